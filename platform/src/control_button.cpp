// Push buttons, check boxes and radio buttons.
//
// Check boxes and radio buttons change their state themselves when clicked (as Windows'
// automatic kinds), then notify BN_CLICKED. Radio buttons form groups: a run of radio buttons
// in template order, a new one starting at a GROUP flag or after any other kind of control;
// clicking one checks it and unchecks the others of its group.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "control.h"
#include "control_fitted_button.h"

namespace platform::detail {

void ButtonControl::Build(const ControlTemplate& t) {
    QAbstractButton* button = nullptr;
    const QString text = QStringFromCp1251(t.text);
    if (t.kind == ControlKind::PushButton) {
        auto* push = new FittedPushButton(text);
        push->setAutoDefault(false);
        push->setDefault((t.flags & RS_DEFAULT) != 0);
        button = push;
    } else if (t.kind == ControlKind::CheckBox && (t.flags & RS_PUSHLIKE) != 0) {
        auto* push = new FittedPushButton(text);
        push->setAutoDefault(false);
        push->setCheckable(true);
        button = push;
    } else if (t.kind == ControlKind::CheckBox) {
        button = new QCheckBox(text);
    } else {
        button = new QRadioButton(text);
        button->setAutoExclusive(false);  // the group is ours: its buttons sit in separate windows
    }
    QObject::connect(button, &QAbstractButton::clicked, this, [this] {
        if (kind_ == ControlKind::RadioButton) SetCheck(BST_CHECKED);
        if (kind_ == ControlKind::RadioButton && group_) {
            for (ButtonControl* other : *group_)
                if (other != this) other->SetCheck(BST_UNCHECKED);
        }
        Notify(BN_CLICKED);
    });
    Attach(button);
}

void ButtonControl::JoinGroup(const std::shared_ptr<std::vector<ButtonControl*>>& group) {
    group_ = group;
    group_->push_back(this);
}

void ButtonControl::SetText(std::string_view cp1251) {
    Control::SetText(cp1251);
    if (auto* fitted = dynamic_cast<FittedPushButton*>(widget_.data())) {
        fitted->SetCaption(QStringFromCp1251(cp1251));
    } else if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) {
        b->setText(QStringFromCp1251(cp1251));
    }
}

std::string ButtonControl::Text() const { return Control::Text(); }

void ButtonControl::SetCheck(int state) {
    auto* b = qobject_cast<QAbstractButton*>(widget_.data());
    if (!b || kind_ == ControlKind::PushButton) return;
    Quiet quiet(*this);
    b->setChecked(state == BST_CHECKED);
}

int ButtonControl::Check() const {
    auto* b = qobject_cast<QAbstractButton*>(widget_.data());
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void ButtonControl::Click() {
    auto* b = qobject_cast<QAbstractButton*>(widget_.data());
    if (b && b->isEnabled() && IsWindowVisible(hwnd_)) b->click();  // as a person: not when hidden or disabled
}

}  // namespace platform::detail
