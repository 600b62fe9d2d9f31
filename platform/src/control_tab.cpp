// Tab controls: a row of tabs over a framed page area. The pages themselves are child
// dialogs (or any windows) the owner places over that area and shows and hides on
// TCN_SELCHANGE; the control only keeps the tabs.
#include <QTabBar>
#include <QTabWidget>

#include "control.h"

namespace platform::detail {

void TabControl::Build(const ControlTemplate&) {
    auto* tabs = new QTabWidget;
    tabs->setDocumentMode(false);
    QObject::connect(tabs, &QTabWidget::currentChanged, this, [this] { Notify(TCN_SELCHANGE); });
    Attach(tabs);
}

int TabControl::Insert(int index, std::string_view text) {
    auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
    if (!tabs) return -1;
    Quiet quiet(*this);
    if (index < 0 || index > tabs->count()) index = tabs->count();
    return tabs->insertTab(index, new QWidget, QStringFromCp1251(text));
}

int TabControl::Count() const {
    auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
    return tabs ? tabs->count() : 0;
}

int TabControl::Current() const {
    auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
    return tabs ? tabs->currentIndex() : -1;
}

int TabControl::SetCurrent(int index) {
    auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
    if (!tabs || index < 0 || index >= tabs->count()) return -1;
    Quiet quiet(*this);
    const int previous = tabs->currentIndex();
    tabs->setCurrentIndex(index);
    return previous;
}

RECT TabControl::PageRect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(dialogHwnd_, &topLeft);
    auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
    const int bar = tabs ? tabs->tabBar()->sizeHint().height() : 0;
    return RECT{topLeft.x, topLeft.y + bar, topLeft.x + r.Width(), topLeft.y + r.Height()};
}

void TabControl::UserSelect(int index) {
    auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
    if (!tabs || !tabs->isEnabled() || index < 0 || index >= tabs->count()) return;
    tabs->tabBar()->setCurrentIndex(index);
}

}  // namespace platform::detail
