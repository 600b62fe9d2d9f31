// List boxes and combo boxes (a drop-down list, or a drop-down with an editable field).
//
// Indexes count from 0; a bad index gives LB_ERR (-1). A sorted box puts what AddString adds
// in its place, comparing without case; InsertString puts a text where it is told.
// The window of a combo box is as high as its field: the template's height is that of the
// field with its list open, as in Windows, so the rest stays free for the controls below.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "control.h"
#include "window_internal.h"

namespace platform::detail {

namespace {

// A press on the empty part of a list box, below its last item, leaves the selection as it
// is, as a Windows list box does; the toolkit's own list would clear it.
class KeepSelectionOnEmptyPart : public QObject {
public:
    explicit KeepSelectionOnEmptyPart(QListWidget* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return !list_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid();
        default:
            return false;
        }
    }

private:
    QListWidget* list_;
};

}  // namespace

void ListControl::Build(const ControlTemplate& t) {
    if (!IsCombo()) {
        auto* list = new QListWidget;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->viewport()->installEventFilter(new KeepSelectionOnEmptyPart(list));
        QObject::connect(list, &QListWidget::currentRowChanged, this, [this] { Notify(LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this] { Notify(LBN_DBLCLK); });
        Attach(list);
        return;
    }
    auto* combo = new QComboBox;
    combo->setEditable((t.flags & RS_DROPDOWN) != 0);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::activated, this, [this] { Notify(CBN_SELCHANGE); });
    if (QLineEdit* field = combo->lineEdit()) {
        if (t.limit > 0) field->setMaxLength(t.limit);
        QObject::connect(field, &QLineEdit::textEdited, this, [this] {
            SetWindowText(hwnd_, Text());  // GetWindowText of the control sees what was typed
            Notify(CBN_EDITCHANGE);
        });
    }
    Attach(combo);
    const int fieldHeight = std::min(t.height, combo->sizeHint().height());
    const int rowHeight = std::max(1, combo->fontMetrics().height() + 4);
    combo->setMaxVisibleItems(std::max(1, (t.height - fieldHeight) / rowHeight));
    MoveWindow(hwnd_, t.x, t.y, t.width, fieldHeight, TRUE);
}

int ListControl::SortedIndex(std::string_view text) const {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (Cp1251CompareNoCase(text, ItemText(i)) < 0) return i;
    return n;
}

int ListControl::Add(std::string_view text) {
    return Insert((flags_ & RS_SORT) ? SortedIndex(text) : Count(), text);
}

int ListControl::Insert(int index, std::string_view text) {
    const int n = Count();
    if (index == -1) index = n;
    if (index < 0 || index > n) return LB_ERR;
    Quiet quiet(*this);
    const QString s = QStringFromCp1251(text);
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) list->insertItem(index, s);
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) {
        const QString field = combo->currentText();
        combo->insertItem(index, s);
        // Adding to an empty combo must not select the new item.
        if (n == 0) combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(field);
    }
    return index;
}

int ListControl::Delete(int index) {
    if (index < 0 || index >= Count()) return LB_ERR;
    Quiet quiet(*this);
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) delete list->takeItem(index);
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->removeItem(index);
    return Count();
}

void ListControl::Reset() {
    Quiet quiet(*this);
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) list->clear();
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->clear();
}

int ListControl::Count() const {
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) return combo->count();
    return 0;
}

int ListControl::CurSel() const {
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) {
        const int row = list->currentRow();
        return row >= 0 && list->item(row)->isSelected() ? row : LB_ERR;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) return combo->currentIndex();
    return LB_ERR;
}

int ListControl::SetCurSel(int index) {
    if (index < -1 || index >= Count()) return LB_ERR;
    Quiet quiet(*this);
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) {
        if (index < 0) {
            list->clearSelection();
            list->setCurrentRow(-1);
        } else {
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->setCurrentIndex(index);
    return index;
}

std::string ListControl::ItemText(int index) const {
    if (index < 0 || index >= Count()) return {};
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) return Cp1251FromQString(list->item(index)->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) return Cp1251FromQString(combo->itemText(index));
    return {};
}

int ListControl::FindExact(std::string_view text) const {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (Cp1251EqualNoCase(ItemText(i), text)) return i;
    return LB_ERR;
}

// The combo box's field, or the selected item; a list box gives its selected item.
std::string ListControl::Text() const {
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data()); combo && combo->isEditable())
        return Cp1251FromQString(combo->currentText());
    return ItemText(CurSel());
}

void ListControl::SetText(std::string_view cp1251) {
    auto* combo = qobject_cast<QComboBox*>(widget_.data());
    if (!combo) return;
    Quiet quiet(*this);
    if (combo->isEditable()) {
        Control::SetText(cp1251);
        combo->setEditText(QStringFromCp1251(cp1251));
    } else if (int i = FindExact(cp1251); i != LB_ERR) {
        combo->setCurrentIndex(i);  // a drop-down list shows only its own items
    }
}

void ListControl::SetItemColor(int index, COLORREF color) {
    if (!widget_ || index < 0 || index >= Count()) return;
    // A row is the font's height and a pixel above and below it; the square leaves those out.
    const int side = std::max(1, widget_->fontMetrics().height());
    QPixmap square(side + 1, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.fillRect(1, 0, side, side, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    painter.setPen(Qt::black);
    painter.drawRect(1, 0, side - 1, side - 1);
    painter.end();
    if (auto* list = qobject_cast<QListWidget*>(widget_.data())) {
        list->setIconSize(square.size());
        list->item(index)->setIcon(QIcon(square));
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) {
        combo->setIconSize(square.size());
        combo->setItemIcon(index, QIcon(square));
    }
}

void ListControl::UserSelect(int index) {
    if (!widget_ || !widget_->isEnabled() || index < 0 || index >= Count()) return;
    if (auto* list = qobject_cast<QListWidget*>(widget_.data()))
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
}

void ListControl::UserDoubleClick(int index) {
    auto* list = qobject_cast<QListWidget*>(widget_.data());
    if (!list || !list->isEnabled() || index < 0 || index >= Count()) return;
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    emit list->itemDoubleClicked(list->item(index));
}

void ListControl::UserClickBelowItems() {
    auto* list = qobject_cast<QListWidget*>(widget_.data());
    if (!list || !list->isEnabled()) return;
    QWidget* view = list->viewport();
    const QPointF at(view->width() / 2.0, view->height() - 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, view->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
}

void ListControl::TypeText(std::string_view cp1251) {
    auto* combo = qobject_cast<QComboBox*>(widget_.data());
    if (!combo || !combo->isEditable() || !combo->isEnabled()) return;
    QLineEdit* field = combo->lineEdit();
    field->end(false);
    for (QChar c : QStringFromCp1251(cp1251)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

}  // namespace platform::detail
