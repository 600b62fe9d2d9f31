/*
 * Chooses a push button's font from its current width and caption. A new caption, a new size and a
 * font set from outside all end in Fit, which starts from the remembered base font rather than the
 * last narrowed one, so a button that grows gets its full size back.
 */
#include "control_fitted_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>

namespace platform::detail {

namespace {

// The size of the font in its own unit (pixels when it has them, points otherwise).
double SizeOf(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF(); }

void Resize(QFont& f, double size) {
    if (f.pixelSize() > 0) {
        f.setPixelSize(static_cast<int>(size));
    } else {
        f.setPointSizeF(size);
    }
}

bool Fits(const QFont& f, const QString& text, int width) {
    return QFontMetrics(f).horizontalAdvance(text) <= width;
}

}  // namespace

void FittedPushButton::SetCaption(const QString& text) {
    setText(text);
    Fit();
}

void FittedPushButton::changeEvent(QEvent* event) {
    // A font set from outside (the dialog's) is the one to fit from.
    if (event->type() == QEvent::FontChange && !fitting_) {
        base_ = font();
        baseKnown_ = true;
        Fit();
    }
    QPushButton::changeEvent(event);
}

void FittedPushButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    Fit();
}

void FittedPushButton::Fit() {
    if (fitting_) return;
    if (!baseKnown_) {
        base_ = font();
        baseKnown_ = true;
    }
    const int margin = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin);
    const int width = this->width() - margin;
    QFont chosen = base_;
    if (!Fits(base_, text(), width)) {
        QFont narrow = base_;
        narrow.setFamily("Liberation Sans Narrow");
        const double full = SizeOf(base_);
        // From a base size of 10 it tries 10, 9, 8, 7 and 6; when none fits, chosen stays at the
        // last size tried.
        for (double size = full; size >= full * 3 / 5 && size > 0; size -= 1) {
            Resize(narrow, size);
            chosen = narrow;
            if (Fits(narrow, text(), width)) break;
        }
    }
    // setFont raises FontChange at once; without the flag changeEvent would take the narrowed font
    // for a new base and fit again.
    fitting_ = true;
    setFont(chosen);
    fitting_ = false;
}

}  // namespace platform::detail
