// Where the simulator panel stands and whether it is folded. A person drags the panel by its
// title bar and folds it to that bar (and opens it again) with the bar's button, so that it
// never has to cover the host's screens; the place and the fold are kept in the stand-in's
// registry key (below SCALE_ROOT) and come back at the next start.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

namespace standins::weighing {

class SimulatorPanelPlace {
public:
    // The panel's title bar (a static text of titleHeight pixels at its top) and fold button.
    SimulatorPanelPlace(platform::HWND panel, int titleId, int foldId, int titleHeight);
    ~SimulatorPanelPlace();
    SimulatorPanelPlace(const SimulatorPanelPlace&) = delete;
    SimulatorPanelPlace& operator=(const SimulatorPanelPlace&) = delete;

    // Puts the panel where it was left (and folds it again), or at `fallback` when nothing is
    // kept or the kept place would leave the title bar off the screen.
    void Restore(platform::POINT fallback);
    void ToggleFold();
    bool Folded() const { return folded_; }

    static constexpr const char* kRegistryKey = "\\Software\\Standins\\SimulatorPanel";

    // The kept place when the title bar (width x titleHeight at `kept`) stays reachable on a
    // screen of that size (at least 40 pixels of it across, all of its height), else fallback.
    static platform::POINT Reachable(platform::POINT kept, int width, int titleHeight, int screenWidth,
                                     int screenHeight, platform::POINT fallback);

private:
    bool DragMessage(platform::MSG& m);
    void BeginDrag(platform::POINT screen);
    void EndDrag();
    void MoveTo(platform::POINT screen);
    void Keep() const;
    void Resize();

    platform::HWND panel_;
    platform::HWND title_;
    int foldId_;
    int titleHeight_;
    int fullHeight_ = 0;
    bool folded_ = false;
    bool dragging_ = false;
    platform::POINT grab_{};   // the pressed point's offset from the panel's top left corner
    platform::WNDPROC titleProc_;
    platform::PreTranslateHook hostHook_;   // the host's hook, called while no drag runs
};

}  // namespace standins::weighing
