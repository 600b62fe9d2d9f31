// Painting: update regions and WM_PAINT, and the device context CDC over a retained image.
//
// Every window keeps a back buffer of its client size; what is drawn into it stays until
// drawn over (transparent texts rely on it). InvalidateRect adds to the window's update
// region and queues one WM_PAINT; BeginPaint clips the DC to that region (and sends
// WM_ERASEBKGND first when an invalidation asked for erasing); EndPaint validates and
// shows the buffer. UpdateWindow paints at once when the region is not empty.
//
// A CDC draws either on a window's back buffer (CPaintDC, CClientDC) or on an offscreen
// CBitmap of any size (one pixel per printer dot for the label engine). Strings are 8-bit
// code page 1251. Colours are COLORREF 0x00BBGGRR. Rectangles have exclusive right and
// bottom edges. Antialiasing (text and lines) is on by default and can be switched off for
// 1-bit output; rectangle fills and frames are always pixel exact.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace platform {

// ---- update regions ----
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect nullptr = whole window
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect);  // bounding box; FALSE when empty
BOOL UpdateWindow(HWND hwnd);               // sends WM_PAINT now if the region is not empty

enum : UINT {
    RDW_INVALIDATE = 0x0001,
    RDW_ERASE = 0x0004,
    RDW_VALIDATE = 0x0008,
    RDW_ALLCHILDREN = 0x0080,
    RDW_UPDATENOW = 0x0100,
    RDW_ERASENOW = 0x0200,
};
// Invalidates (or validates) rect (nullptr = whole), for children too with RDW_ALLCHILDREN,
// and paints at once with RDW_UPDATENOW / RDW_ERASENOW.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, UINT flags);

// ---- GDI objects (small values; copying is cheap) ----
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };

class CPen {
public:
    CPen() = default;  // the default pen: solid black, 1 px
    CPen(int style, int width, COLORREF colour) : style_(style), width_(width), colour_(colour) {}
    static CPen Null() { return CPen(PS_NULL, 0, 0); }
    int Style() const { return style_; }
    int Width() const { return width_ < 1 ? 1 : width_; }  // width 0 draws 1 px
    COLORREF Colour() const { return colour_; }

private:
    int style_ = PS_SOLID;
    int width_ = 1;
    COLORREF colour_ = 0;
};

class CBrush {
public:
    CBrush() = default;  // the default brush: solid white
    explicit CBrush(COLORREF colour) : colour_(colour) {}
    static CBrush Null() {
        CBrush b;
        b.null_ = true;
        return b;
    }
    bool IsNull() const { return null_; }
    COLORREF Colour() const { return colour_; }

private:
    COLORREF colour_ = RGB(255, 255, 255);
    bool null_ = false;
};

enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, RUSSIAN_CHARSET = 204 };
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };

// Font description. lfHeight > 0: cell height in pixels (ascent + descent); < 0: character
// height (cell minus internal leading); 0: a default of 16 px cell. lfFaceName is a Windows
// face name (code page 1251), mapped to an installed face: Arial / Arial Cyr -> Liberation
// Sans, Arial Narrow -> Liberation Sans Narrow, Times New Roman -> Liberation Serif,
// Courier New -> Liberation Mono, MS Sans Serif -> Liberation Sans, Wingdings -> the
// keypad's arrow and box glyphs from a substitute font; unknown faces -> Liberation Sans.
struct LOGFONT {
    LONG lfHeight = 0;  // bounded to +-kMaxFontHeight when the font is made
    LONG lfWidth = 0;  // 0 = natural width
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    std::string lfFaceName;
};

// The tallest cell or character height, in pixels, that text is laid out at. The installed
// faces' metrics stop growing (they overflow) a little above 20,000 pixels, so taller heights
// are bounded to this one.
constexpr LONG kMaxFontHeight = 16384;

class CFont {
public:
    CFont();  // the default GUI font
    explicit CFont(const LOGFONT& lf);
    // Convenience in the order of CreateFont's main arguments.
    static CFont Create(int height, int weight, bool italic, BYTE charSet, const std::string& face);
    const LOGFONT& GetLogFont() const { return lf_; }
    // The installed family the face name maps to (for tests and diagnostics).
    std::string MappedFamily() const;

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    LOGFONT lf_;
    std::shared_ptr<const Impl> impl_;
};

struct TEXTMETRIC {
    LONG tmHeight = 0;  // cell height = ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
};

// ---- offscreen bitmap ----
// A 32-bit colour image. Rows are arrays of 32-bit pixels 0xAARRGGBB (alpha 0xFF, the layout
// of a 32-bit Windows DIB plus alpha): fast access for dithering.
class CBitmap {
public:
    CBitmap();  // null bitmap (0 x 0)
    CBitmap(int width, int height, COLORREF fill = RGB(255, 255, 255));
    CBitmap(const CBitmap&);
    CBitmap& operator=(const CBitmap&);
    CBitmap(CBitmap&&) noexcept;
    CBitmap& operator=(CBitmap&&) noexcept;
    ~CBitmap();

    bool IsNull() const;
    int Width() const;
    int Height() const;
    COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside
    void SetPixel(int x, int y, COLORREF colour);
    std::uint32_t* Row(int y);  // nullptr outside
    const std::uint32_t* Row(int y) const;
    void Fill(COLORREF colour);

    // Saving: PNG; BMP with 24 bits; BMP with 1 bit per pixel (palette black, white; a
    // pixel is white when its luminance is at least 128), rows bottom-up padded to 4 bytes.
    bool SavePng(const std::string& path) const;
    bool SaveBmp(const std::string& path) const;
    bool SaveBmp1(const std::string& path) const;
    std::string EncodePng() const;  // PNG bytes, empty on failure

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// ---- device context ----
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { BLACKONWHITE = 1, COLORONCOLOR = 3, HALFTONE = 4 };
enum : DWORD { SRCCOPY = 0x00CC0020u, SRCAND = 0x008800C6u, SRCPAINT = 0x00EE0086u };

enum : UINT {
    DT_LEFT = 0x0000,
    DT_TOP = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800,
};

class CDC {
public:
    // A DC drawing on an offscreen bitmap; the bitmap must outlive the DC.
    explicit CDC(CBitmap& target);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Selection; each returns the previous object.
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);  // TRANSPARENT or OPAQUE (default OPAQUE, as in Windows)
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    bool SetAntialiasing(bool on);  // returns the previous setting

    // Clipping, in the DC's coordinates. The clip of a paint DC starts as the update region.
    void IntersectClipRect(const RECT& rect);
    RECT GetClipBox() const;
    // Whether a part of the rectangle lies inside the clip, so that drawing there can show
    // (true for a DC that draws nowhere: its calls behave as they always do).
    bool RectVisible(const RECT& rect) const;
    // Whether all of the rectangle that lies on the DC is inside the clip, so that a paint
    // there draws all of it.
    bool ClipHolds(const RECT& rect) const;
    // The clip saved and given back (each RestoreDC the last SaveDC), so that a part of a
    // paint can be kept to its own area.
    void SaveDC();
    void RestoreDC();

    // Shapes.
    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillRect(const RECT& rect, const CBrush& brush);
    void FrameRect(const RECT& rect, const CBrush& brush);  // 1 px inside rect
    // Outline with the pen (inside the rectangle), interior with the brush; the shape covers
    // left..right-1, top..bottom-1.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    POINT MoveTo(int x, int y);
    void LineTo(int x, int y);  // the end point itself is not drawn
    void Ellipse(int left, int top, int right, int bottom);
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    // Text. GetTextExtent is exactly the advance DrawText/TextOut use for the same text.
    SIZE GetTextExtent(const std::string& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;
    BOOL TextOut(int x, int y, const std::string& text);  // top-left of the text cell at x,y
    // Draws text in rect with the DT_ flags and returns the height of the text drawn. With
    // DT_CALCRECT nothing is drawn: rect's right and bottom are set to fit the text (the
    // width of the longest line; with DT_WORDBREAK the width stays and the height grows).
    // '&' is shown as it stands (as with DT_NOPREFIX) in both modes. Lines break at '\n'.
    int DrawText(const std::string& text, RECT* rect, UINT format);

    // Copies; source coordinates in the source's space. SRCCOPY copies; SRCAND / SRCPAINT
    // combine bitwise. StretchBlt smooths in HALFTONE mode, else takes nearest pixels.
    BOOL BitBlt(int x, int y, int width, int height, const CDC& src, int sx, int sy,
                DWORD rop = SRCCOPY);
    BOOL BitBlt(int x, int y, int width, int height, const CBitmap& src, int sx, int sy,
                DWORD rop = SRCCOPY);
    BOOL StretchBlt(int x, int y, int width, int height, const CDC& src, int sx, int sy,
                    int sw, int sh, DWORD rop = SRCCOPY);
    BOOL StretchBlt(int x, int y, int width, int height, const CBitmap& src, int sx, int sy,
                    int sw, int sh, DWORD rop = SRCCOPY);

    struct Impl;
    Impl& impl() const { return *impl_; }

protected:
    explicit CDC(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// WM_PAINT handling.
struct PAINTSTRUCT {
    CDC* hdc = nullptr;
    BOOL fErase = FALSE;  // TRUE when the background still needs erasing
    RECT rcPaint;         // bounding box of the update region
};
// Starts painting: erases first when asked (WM_ERASEBKGND), clips to the update region and
// validates it. nullptr for a dead window. EndPaint shows the result.
CDC* BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, PAINTSTRUCT* ps);

// RAII form of BeginPaint / EndPaint.
class CPaintDC {
public:
    explicit CPaintDC(HWND hwnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    CDC* operator->() { return ps_.hdc; }
    CDC& dc() { return *ps_.hdc; }
    bool IsValid() const { return ps_.hdc != nullptr; }
    const PAINTSTRUCT& ps() const { return ps_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
};

// A DC on the window's whole back buffer outside WM_PAINT; what it draws is shown when the
// DC is destroyed. nullptr for a dead window.
std::unique_ptr<CDC> GetClientDC(HWND hwnd);

}  // namespace platform
