// Progress bars and sliders.
//
// A progress bar keeps its 16-bit range and position itself (the position always inside the
// range) and paints at once on every change, so a caller that keeps the GUI thread busy
// between steps still shows its progress. A slider notifies WM_HSCROLL (WM_VSCROLL when
// vertical) with the TB_ code of what the user did and the new position; a vertical one has
// its minimum at the top, as in Windows.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

#include "control.h"

namespace platform::detail {

// ---- progress bar ----
void ProgressControl::Build(const ControlTemplate&) {
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    Attach(bar);
    Show();
}

void ProgressControl::Show() {
    auto* bar = qobject_cast<QProgressBar*>(widget_.data());
    if (!bar) return;
    // Long work steps the bar without the event loop running, so a shown bar is painted at
    // once; but only when its filled part grows or shrinks by a pixel, or a bar stepped
    // 100,000 times would be set and painted 100,000 times.
    const bool filled = high_ > low_;
    const int fill = filled ? static_cast<int>(static_cast<long long>(pos_ - low_) * bar->width() / (high_ - low_)) : 0;
    if (bar->isVisible() && filled && fill == paintedFill_ && bar->maximum() == high_ && bar->minimum() == low_) return;
    // An empty range would make the toolkit's bar a busy indicator: show it empty instead.
    if (filled) {
        bar->setRange(low_, high_);
        bar->setValue(pos_);
    } else {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
    if (!bar->isVisible()) return;
    paintedFill_ = fill;
    bar->repaint();
}

void ProgressControl::SetRange(WORD low, WORD high) {
    low_ = low;
    high_ = high;
    pos_ = std::clamp(pos_, low_, std::max(low_, high_));
    Show();
}

int ProgressControl::SetPos(int pos) {
    const int previous = pos_;
    pos_ = std::clamp(pos, low_, std::max(low_, high_));
    Show();
    return previous;
}

int ProgressControl::SetStep(int step) {
    const int previous = step_;
    step_ = step;
    return previous;
}

int ProgressControl::StepIt() {
    const int previous = pos_;
    pos_ += step_;
    // Past the end the bar starts over from the beginning.
    if (pos_ > high_ || pos_ < low_) pos_ = step_ >= 0 ? low_ : std::max(low_, high_);
    Show();
    return previous;
}

int ProgressControl::DeltaPos(int delta) { return SetPos(pos_ + delta); }

// ---- slider ----
namespace {
int TrackbarCode(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
        case QAbstractSlider::SliderToMinimum: return TB_TOP;
        case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
        case QAbstractSlider::SliderMove: return TB_THUMBTRACK;
        default: return -1;
    }
}
}  // namespace

void SliderControl::Build(const ControlTemplate& t) {
    const bool vertical = (t.flags & RS_VERTICAL) != 0;
    auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal);
    slider->setInvertedAppearance(vertical);
    slider->setRange(0, 100);
    QObject::connect(slider, &QAbstractSlider::actionTriggered, this,
                     [this](int action) { pendingAction_ = TrackbarCode(action); });
    QObject::connect(slider, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (pendingAction_ >= 0) NotifyScroll(static_cast<WORD>(pendingAction_), value);
        pendingAction_ = -1;
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, this, [this, slider] {
        NotifyScroll(TB_THUMBPOSITION, slider->value());
        NotifyScroll(TB_ENDTRACK, slider->value());
    });
    Attach(slider);
}

void SliderControl::SetRange(int minimum, int maximum) {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    if (!slider) return;
    Quiet quiet(*this);
    slider->setRange(minimum, std::max(minimum, maximum));
}

int SliderControl::Min() const {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    return slider ? slider->minimum() : 0;
}

int SliderControl::Max() const {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    return slider ? slider->maximum() : 0;
}

void SliderControl::SetPos(int pos) {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    if (!slider) return;
    Quiet quiet(*this);
    slider->setValue(pos);  // the toolkit keeps it inside the range
}

void SliderControl::SetPageSize(int size) {
    if (auto* slider = qobject_cast<QSlider*>(widget_.data())) slider->setPageStep(size);
}

int SliderControl::Pos() const {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    return slider ? slider->value() : 0;
}

void SliderControl::UserSlide(int pos) {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    if (!slider || !slider->isEnabled()) return;
    slider->setSliderDown(true);
    slider->setSliderPosition(pos);
    slider->setSliderDown(false);
}

void SliderControl::UserTouchTrack(bool nearEnd) {
    auto* slider = qobject_cast<QSlider*>(widget_.data());
    if (!slider || !slider->isEnabled()) return;
    constexpr int kInset = 3;
    const bool vertical = slider->orientation() == Qt::Vertical;
    // The maximum's end is the right one, or the bottom of a vertical slider (minimum on top).
    const int length = vertical ? slider->height() : slider->width();
    const int along = nearEnd ? length - kInset : kInset;
    const QPointF local = vertical ? QPointF(slider->width() / 2.0, along) : QPointF(along, slider->height() / 2.0);
    const QPointF global = slider->mapToGlobal(local);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &e);
    }
}

}  // namespace platform::detail
