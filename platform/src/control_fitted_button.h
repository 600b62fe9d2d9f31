// A push button whose caption is always shown whole: a caption wider than the button is
// drawn in the condensed face of the button's font, and smaller down to three fifths of its
// size, whichever fits first (the dialogs' boxes are given; their captions were measured
// with other fonts than this system renders).
#pragma once

#include <QPushButton>

namespace platform::detail {

class FittedPushButton : public QPushButton {
public:
    explicit FittedPushButton(const QString& text) : QPushButton(text) {}
    void SetCaption(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();
    QFont base_;
    bool baseKnown_ = false;
    bool fitting_ = false;
};

}  // namespace platform::detail
