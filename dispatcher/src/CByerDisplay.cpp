// The customer display object: the choice between the customer window and the line display,
// the colour schemes, and the double-buffered, incremental painting into the dispatcher
// window and its copy into the customer window.
#include "dispatcher/CByerDisplay.h"

#include <vector>

#include "ByerText.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/CLineDisplay.h"
#include "platform/window.h"

using namespace dispatcher;
using platform::COLORREF;
using platform::RECT;

namespace {

constexpr ByerColours kDarkScheme{0x202020, 0x000000, 0xFFFFFF, 0x7F7F7F, kBitmapEmblemDark};
constexpr ByerColours kLightScheme{0xF0F0F0, 0xFFFFFF, 0x000000, 0x7F7F7F, kBitmapEmblemLight};

// Colours that show which drawing resource is missing, in the order they are tried.
constexpr COLORREF kNoWindowDC = 0xFF0000;
constexpr COLORREF kNoMemoryDC = 0x00FF00;
constexpr COLORREF kNoMemoryBitmap = 0xFFFF00;
constexpr COLORREF kNoCaptionFont = 0xFF00FF;
constexpr COLORREF kNoValueFont = 0xFFFFFF;
constexpr COLORREF kNoBottomFont = 0x000000;
constexpr COLORREF kNoBackgroundBrush = 0x555555;
constexpr COLORREF kNoPen = 0xAAAAAA;

// Cross-multiplied so that no division rounds: 1024 by 768 gives 3072 on both sides and matches,
// 1280 by 1024 gives 4096 against 3840 and does not.
bool IsFourByThree(int width, int height) { return height * 4 == width * 3; }

// Fills the whole window, through `dc` when one is open on it.
void FillWindow(platform::HWND hwnd, platform::CDC* dc, COLORREF colour) {
    RECT client;
    if (!platform::GetClientRect(hwnd, &client)) return;
    if (dc) {
        dc->FillSolidRect(client, colour);
    } else if (auto clientDC = platform::GetClientDC(hwnd)) {
        clientDC->FillSolidRect(client, colour);
    }
}

}  // namespace

const ByerColours& ByerSchemeColours(std::uint32_t scheme) { return scheme == 1 ? kLightScheme : kDarkScheme; }

// The light twin of a picture is numbered 11 higher than the dark one, except the warm-up picture,
// which has a light number of its own.
unsigned IndicatorBitmapId(IndicatorBitmap bitmap, std::uint32_t scheme) {
    if (scheme != 1) return bitmap;
    return bitmap == kBitmapWarmUp ? kBitmapWarmUpLight : bitmap + 11;
}

CByerDisplay::CByerDisplay(platform::HWND dispatcherWindow, const ByerDisplayRecords& records)
    : m_hWnd(dispatcherWindow), m_records(records) {
    const int screenWidth = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    const int screenHeight = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    // A 4:3 screen gets the line display and no customer window. Other shapes get a window,
    // created empty here and given its place and size by CopyToByerWindow.
    if (IsFourByThree(screenWidth, screenHeight)) {
        m_pLineDisplay = std::make_unique<CLineDisplay>();
        return;
    }
    m_hByerWnd = platform::CreatePopupWindow(RECT{}, &CDispatcher::WindowProc, platform::WS_POPUP | platform::WS_VISIBLE);
    // The object carries on without the window: the methods here test the handle before using it.
    if (!m_hByerWnd) RaiseError(kErrorNoCustomerWindow);
}

CByerDisplay::~CByerDisplay() {
    if (m_hByerWnd) platform::DestroyWindow(m_hByerWnd);
    m_pLineDisplay.reset();
    DeleteDrawingResources();
    for (CBitmapSlot& slot : m_indicators) slot.Free();
}

void CByerDisplay::RaiseError(std::uint32_t code) {
    // The code only rises here: 22 replaces 1 and 23 replaces 22, but a later 22 leaves 23
    // standing.
    if (m_records.state->error < code) m_records.state->error = code;
}

bool CByerDisplay::ShowsDash() const {
    // Looks at the stored values only. The dash that PaintValue draws for a value too wide for its
    // box leaves m_values as it was and is not seen here.
    for (const std::u16string& value : m_values)
        if (value == kDash) return true;
    return false;
}

void CByerDisplay::ShowByerWindow(bool show) {
    if (m_hByerWnd) platform::ShowWindow(m_hByerWnd, show ? platform::SW_SHOWNA : platform::SW_HIDE);
}

void CByerDisplay::InvalidateWindows() {
    platform::InvalidateRect(m_hWnd, nullptr, platform::FALSE);
    if (m_hByerWnd) platform::InvalidateRect(m_hByerWnd, nullptr, platform::FALSE);
}

COLORREF CByerDisplay::SchemeBackground() const {
    return ByerSchemeColours(m_records.settings->colourScheme).background;
}

// Fills both windows with the colour of each missing drawing resource in turn; true when
// something was missing (the display is then not drawn). `windowDC` is the paint DC of the
// dispatcher window, null when it could not be had.
bool CByerDisplay::PaintSignalColours(platform::CDC* windowDC) {
    const struct {
        bool present;
        COLORREF colour;
    } items[] = {
            {windowDC != nullptr, kNoWindowDC},
            {m_memDC != nullptr, kNoMemoryDC},
            {m_memBitmap != nullptr, kNoMemoryBitmap},
            {m_captionFont != nullptr, kNoCaptionFont},
            {m_valueFont != nullptr, kNoValueFont},
            {m_bottomFont != nullptr, kNoBottomFont},
            {m_backgroundBrush != nullptr, kNoBackgroundBrush},
            {m_pen != nullptr, kNoPen},
    };
    bool missing = false;
    // Each fill covers the one before, so the last missing item decides the colour left visible:
    // with no memory DC and no pen, 0x00FF00 ends up under 0xAAAAAA.
    for (const auto& item : items) {
        if (item.present) continue;
        missing = true;
        if (windowDC) FillWindow(m_hWnd, windowDC, item.colour);
        if (m_hByerWnd) FillWindow(m_hByerWnd, nullptr, item.colour);
    }
    if (missing) RaiseError(kErrorDrawing);
    return missing;
}

void CByerDisplay::PaintFull() {
    const ByerColours& colours = ByerSchemeColours(m_records.settings->colourScheme);
    platform::CDC& dc = *m_memDC;
    // Wipes the whole picture, values and indicators included, so Paint must call this before
    // drawing those and must then draw all of them.
    dc.FillRect(RECT{0, 0, m_width, m_height}, *m_backgroundBrush);
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetTextColor(colours.text);
    for (int box = 0; box < kBoxCount; ++box) {
        const RECT& r = m_boxRects[box];
        const int width = byertext::Width(dc, *m_captionFont, m_captions[box]);
        byertext::Draw(dc, *m_captionFont, r.left + (r.Width() - width) / 2, r.top, m_captions[box]);
    }
    dc.SetTextColor(colours.bottom);
    for (int line = 0; line < kBottomLines; ++line)
        byertext::Draw(dc, *m_bottomFont, m_bottomRects[line].left, m_bottomRects[line].top, m_bottom[line]);
    if (!m_emblem.Draw(dc, m_emblemRect)) RaiseError(kErrorDrawing);
}

// The value right-aligned a gap's quarter inside its rectangle, measured as if every digit
// after the separator were '0' (so the text does not jump as the digits change); "---"
// centred when it does not fit.
void CByerDisplay::PaintValue(int box) {
    const ByerColours& colours = ByerSchemeColours(m_records.settings->colourScheme);
    platform::CDC& dc = *m_memDC;
    const RECT& r = m_valueRects[box];
    const char16_t separator = m_records.texts->separators[m_records.settings->separatorIndex & 1];
    std::u16string measuring = m_values[box];
    // With '.' as the separator, "12.345" is measured as "12.000": find gives 2 and zeroing starts
    // at 3. Without a separator it starts at 0 and the whole text counts as zeros.
    const std::size_t separatorAt = measuring.find(separator);
    for (std::size_t i = separatorAt == std::u16string::npos ? 0 : separatorAt + 1; i < measuring.size(); ++i)
        measuring[i] = u'0';

    const platform::CBrush previousBrush = dc.SelectObject(*m_boxBrush);
    const platform::CPen previousPen = dc.SelectObject(*m_pen);
    // The filled rectangle wipes the previous value, which an update without PaintFull relies on.
    dc.Rectangle(r);
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetTextColor(colours.text);
    const int measured = byertext::Width(dc, *m_valueFont, measuring);
    // An exact fit already counts as too wide and gets the dash.
    if (measured < r.Width()) {
        // The value rectangle already ends m_gap / 4 inside the box, so the text ends twice that
        // from the box edge: with a gap of 40, the rectangle stops 10 short and the text 20.
        const int right = m_boxRects[box].right - 2 * (m_gap / 4);
        byertext::Draw(dc, *m_valueFont, right - measured, r.top, m_values[box]);
    } else {
        const int dash = byertext::Width(dc, *m_valueFont, kDash);
        byertext::Draw(dc, *m_valueFont, r.left + (r.Width() - dash) / 2, r.top, kDash);
    }
}

void CByerDisplay::Paint() {
    if (!platform::IsWindow(m_hWnd) || m_records.settings->windowWidth == 0) return;
    platform::CPaintDC paint(m_hWnd);
    // Returning here leaves m_fullRedraw and the painted copies untouched, so a pending full
    // redraw waits for the first paint with its resources present.
    if (PaintSignalColours(paint.IsValid() ? &paint.dc() : nullptr)) return;

    bool full = m_fullRedraw;
    // A changed caption forces a full redraw, because captions lie on the bare background and only
    // PaintFull clears it; otherwise a shorter caption would leave the ends of a longer one
    // showing.
    for (int box = 0; box < kBoxCount; ++box)
        if (m_captions[box] != m_paintedCaptions[box]) full = true;
    if (full) PaintFull();

    std::vector<RECT> changed;
    for (int box = 0; box < kBoxCount; ++box) {
        // The painted copies describe the memory picture as last drawn. PaintFull has just wiped
        // it, so after that even an unchanged value must be drawn again.
        if (!full && m_values[box] == m_paintedValues[box]) continue;
        PaintValue(box);
        changed.push_back(m_valueRects[box]);
    }
    for (int slot = 0; slot < kIndicatorSlots; ++slot) {
        if (!full && m_indicatorIds[slot] == m_paintedIndicators[slot]) continue;
        if (!m_indicators[slot].Draw(*m_memDC, m_indicatorRects[slot])) RaiseError(kErrorDrawing);
        changed.push_back(m_indicatorRects[slot]);
    }
    for (int box = 0; box < kBoxCount; ++box) {
        m_paintedCaptions[box] = m_captions[box];
        m_paintedValues[box] = m_values[box];
    }
    for (int slot = 0; slot < kIndicatorSlots; ++slot) m_paintedIndicators[slot] = m_indicatorIds[slot];

    // The background, captions and bottom lines have changed too, so one copy of the whole picture
    // replaces the single rectangles.
    if (full) changed.assign(1, RECT{0, 0, m_width, m_height});
    for (const RECT& r : changed)
        if (!paint->BitBlt(r.left, r.top, r.Width(), r.Height(), *m_memDC, r.left, r.top)) RaiseError(kErrorDrawing);

    CopyToByerWindow();
    platform::BringWindowToTop(m_hWnd);
    m_fullRedraw = false;
}

void CByerDisplay::CopyToByerWindow() {
    if (!m_hByerWnd || !m_memDC) return;
    const int screenWidth = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    const int screenHeight = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    // On a landscape screen the window starts one display width from the left; otherwise it starts
    // at half the screen height, so 1080 by 1920 gives y = 960. Moving it at each copy lets it
    // follow a change of screen or layout size.
    if (screenHeight < screenWidth)
        platform::MoveWindow(m_hByerWnd, m_width, 0, m_width, m_height, platform::FALSE);
    else
        platform::MoveWindow(m_hByerWnd, 0, screenHeight / 2, m_width, m_height, platform::FALSE);
    auto dc = platform::GetClientDC(m_hByerWnd);
    // The whole picture is copied, not just the changed parts, and without scaling, since the
    // window has just been given the picture's size.
    if (!dc || !dc->BitBlt(0, 0, m_width, m_height, *m_memDC, 0, 0)) RaiseError(kErrorDrawing);
    platform::BringWindowToTop(m_hByerWnd);
}
