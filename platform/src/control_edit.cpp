// Edit fields: one line (with password and digits-only modes) or several lines.
//
// The text limit and the digits-only mode restrict what the user types; a text the program
// sets is taken as it is, as Windows does (the callers cut their texts themselves).
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include "control.h"

namespace platform::detail {
namespace {

// What the user may type into a one-line edit: digits only, at most limit characters.
class EditValidator : public QValidator {
public:
    EditValidator(QObject* parent, bool digitsOnly) : QValidator(parent), digitsOnly_(digitsOnly) {}
    int limit = 0;

    State validate(QString& input, int&) const override {
        if (limit > 0 && input.size() > limit) return Invalid;
        if (digitsOnly_)
            for (QChar c : input)
                if (c < u'0' || c > u'9') return Invalid;
        return Acceptable;
    }

private:
    bool digitsOnly_;
};

}  // namespace

void EditControl::Build(const ControlTemplate& t) {
    const QString text = QStringFromCp1251(t.text);
    if (t.flags & RS_MULTILINE) {
        auto* edit = new QPlainTextEdit(text);
        edit->setReadOnly((t.flags & RS_READONLY) != 0);
        QObject::connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (!quiet()) OnUserEdit();
        });
        Attach(edit);
    } else {
        auto* edit = new QLineEdit(text);
        edit->setReadOnly((t.flags & RS_READONLY) != 0);
        if (t.flags & RS_PASSWORD) edit->setEchoMode(QLineEdit::Password);
        Qt::Alignment h = (t.flags & RS_CENTER) ? Qt::AlignHCenter
                          : (t.flags & RS_RIGHT) ? Qt::AlignRight
                                                 : Qt::AlignLeft;
        edit->setAlignment(h | Qt::AlignVCenter);
        edit->setValidator(new EditValidator(edit, (t.flags & RS_NUMBER) != 0));
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] { OnUserEdit(); });
        Attach(edit);
    }
    SetLimit(t.limit);
}

void EditControl::OnUserEdit() {
    // Several lines have no validator: cut what went past the limit.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_.data()); edit && limit_ > 0) {
        QString text = edit->toPlainText();
        if (text.size() > limit_) {
            Quiet quiet(*this);
            edit->setPlainText(text.left(limit_));
            edit->moveCursor(QTextCursor::End);
        }
    }
    SetWindowText(hwnd_, Text());  // GetWindowText of the control sees what was typed
    Notify(EN_CHANGE);
}

void EditControl::SetText(std::string_view cp1251) {
    Control::SetText(cp1251);
    Quiet quiet(*this);
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setText(QStringFromCp1251(cp1251));
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) e->setPlainText(QStringFromCp1251(cp1251));
}

std::string EditControl::Text() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) return Cp1251FromQString(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) return Cp1251FromQString(e->toPlainText());
    return {};
}

void EditControl::SetLimit(int maxChars) {
    limit_ = maxChars > 0 ? maxChars : 0;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
        if (auto* v = dynamic_cast<EditValidator*>(const_cast<QValidator*>(e->validator()))) v->limit = limit_;
}

void EditControl::SetReadOnly(bool readOnly) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setReadOnly(readOnly);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) e->setReadOnly(readOnly);
}

bool EditControl::KeepsEnter() const { return (flags_ & RS_MULTILINE) != 0; }

void EditControl::TypeText(std::string_view cp1251) {
    if (!widget_ || !widget_->isEnabled()) return;
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->end(false);
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) e->moveCursor(QTextCursor::End);
    for (QChar c : QStringFromCp1251(cp1251)) {
        const int key = c == u'\n' ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget_, &press);
    }
}

}  // namespace platform::detail
