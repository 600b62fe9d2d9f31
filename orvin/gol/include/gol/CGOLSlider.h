// CGOLSlider (kind 6): a scroll bar for touch: two arrow buttons, a track and a square
// thumb, position `status` from 0 to the maximum `size`; subtype 1 horizontal, 0 vertical.
// A slider too short for a track (3.5 thicknesses or less) is compact: two arrows only.
#pragma once

#include <memory>

#include "gol/CGOLButton.h"
#include "gol/CGOLPicture.h"

class CGOLSlider : public CGOLObject {
public:
    explicit CGOLSlider(const GOLD& d);
    ~CGOLSlider() override;
    // Pictures: track, thumb, first arrow up/down, second arrow up/down.
    BOOL CreateSlider(const char* track, const char* thumb, const char* firstUp,
                      const char* firstDown, const char* secondUp, const char* secondDown);
    void SetArea(const RECT& r) override;
    void SetSize(int maximum) override;
    BOOL Paint(GOLDC& dc) override;
    BOOL OnLButtonDown(int x, int y, HWND wnd) override;
    BOOL OnLButtonUp(int x, int y, HWND wnd) override;

    // Geometry, for the list and for tests.
    BOOL IsCompact() const { return m_bCompact; }
    int Thickness() const;
    int Length() const;
    RECT FirstArrowArea() const;
    RECT SecondArrowArea() const;
    RECT TrackArea() const;
    RECT ThumbArea();  // places the thumb for the current position first

private:
    bool Horizontal() const { return m_d.subtype == 1; }
    void Arrange();
    void PlaceThumb();

    std::unique_ptr<CGOLButton> m_pFirst;
    std::unique_ptr<CGOLButton> m_pSecond;
    std::unique_ptr<CGOLPicture> m_pTrack;
    std::unique_ptr<CGOLPicture> m_pThumb;
    BOOL m_bCompact = FALSE;
};
