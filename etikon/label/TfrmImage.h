// The preview form of ShowImage: a small stay-on-top window centred on the primary monitor
// that shows the drawn label above a 40-pixel panel with the button "Закрыть"; the button
// or the Escape key closes it. Modal: Show returns when the window is closed.
#pragma once

#include "platform/paint.h"
#include "platform/types.h"

#include <functional>

namespace etikon {

class TfrmImage {
public:
    static constexpr int kPanelHeight = 40;
    static constexpr int kMinWidth = 115, kMinHeight = 90;
    static constexpr int kButtonWidth = 81, kButtonHeight = 25;

    explicit TfrmImage(const platform::CBitmap& image) : image_(image) {}
    // Shows the form modally; false when no window could be made.
    bool ShowModal();

    // Called with the form's window once it is shown (hosts that script the preview, and
    // tests, close it from there).
    using TShownHook = std::function<void(platform::HWND form, platform::HWND closeButton)>;
    static void SetShownHook(TShownHook hook);

private:
    platform::LRESULT FormProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);
    platform::LRESULT ButtonProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);

    platform::CBitmap image_;
    platform::HWND form_ = nullptr;
};

}  // namespace etikon
