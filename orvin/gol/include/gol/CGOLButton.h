// CGOLButton (kind 7): a button of four pictures (up, down, disabled up, disabled down),
// a push button or, with subtype 1, a toggle button. status 0 up, 1 down.
#pragma once

#include <memory>

#include "gol/CGOLObject.h"
#include "gol/CGOLPicture.h"
#include "gol/GOLString.h"

class CGOLButton : public CGOLObject {
public:
    explicit CGOLButton(const GOLD& d);
    ~CGOLButton() override;
    // Stores the four paths and makes the inner picture with the up path.
    BOOL CreateButton(const char* up, const char* down, const char* disabledUp,
                      const char* disabledDown);
    BOOL Paint(GOLDC& dc) override;
    void SetArea(const RECT& r) override;
    void SetShow(BOOL show) override;
    void SetOption(int option) override;
    BOOL OnLButtonDown(int x, int y, HWND wnd) override;
    BOOL OnLButtonUp(int x, int y, HWND wnd) override;
    BOOL Notify() override;

    const char* PicturePathAt(int index) const { return m_paths[index & 3]; }

private:
    bool IsToggle() const { return m_d.subtype == 1; }
    std::unique_ptr<CGOLPicture> m_pPicture;
    GOLString m_paths[4];
};
