// CGOLWindow (kind 13): the only object with a window of its own. It holds a background
// picture, a timer, and the objects whose `parent` is its id, which CGOL paints into it and
// routes touches to. Its area is in screen coordinates (a child window's, such as the
// keypad's, in its parent window's client coordinates).
#pragma once

#include <memory>
#include <string>

#include "gol/CGOLObject.h"
#include "gol/CGOLPicture.h"

class CGOLWindow : public CGOLObject {
public:
    explicit CGOLWindow(const GOLD& d);
    ~CGOLWindow() override;
    // Makes the window (a popup, or a child of the drawing window) and its background.
    virtual BOOL CreateWindow(const char* picture, BOOL child);

    void Draw(BOOL background) override;
    BOOL Paint(GOLDC& dc) override;
    void SetShow(BOOL show) override;
    void SetEnable(BOOL enable) override;
    void SetTimer(int ms) override;
    void SetArea(const RECT& r) override;
    void SetPicture(const char* name) override;

    void SetBackgroundDirty() { m_bBackgroundDirty = TRUE; }
    BOOL BackgroundDirty() const { return m_bBackgroundDirty; }
    BOOL TimerRunning() const { return m_bTimerRunning; }
    const std::string& ClassName() const { return m_className; }
    CGOLPicture* Background() { return m_pBackground.get(); }

protected:
    void KeepBackground();
    void GiveBackKept();

    std::unique_ptr<CGOLPicture> m_pBackground;
    std::string m_keptPath;     // the background's path held while hidden (empty: none)
    unsigned m_keptSerial = 0;  // the cache entry that reference was taken from
    BOOL m_bTimerRunning = FALSE;
    BOOL m_bBackgroundDirty = TRUE;
    BOOL m_bChild = FALSE;
    std::string m_className;
};
