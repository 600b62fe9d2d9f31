// CByerDisplay: the customer display. Four value boxes (tare, weight or quantity, price,
// cost) with their captions, a strip of eight indicators and the metrological line, laid out
// from the window width and the texts, painted double-buffered into the dispatcher window and
// copied into the customer window beside or below it. On a 4:3 screen there is no customer
// window: the values go to the line display device instead.
//
// Only the dispatcher's thread creates, lays out, updates and paints the display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dispatcher/CBitmapSlot.h"
#include "dispatcher/DispatcherRecords.h"
#include "platform/paint.h"
#include "platform/types.h"

class CLineDisplay;

// The dispatcher's records the display reads (and the two fields it writes: the window
// height of the settings and the dispatcher error of the weighing state).
struct ByerDisplayRecords {
    dispatcher::DisplaySettings* settings = nullptr;
    const dispatcher::DisplayTexts* texts = nullptr;
    const dispatcher::GoodsData* goods = nullptr;
    dispatcher::WeighingState* state = nullptr;
    const dispatcher::HostIndicators* indicators = nullptr;
    const dispatcher::DispatcherInfo* info = nullptr;
    const double* rangeMax = nullptr;  // the weight module's range maxima 1, 2, 3
};

// The boxes, in the order of the display's texts and rectangles.
enum ByerBox : int { kBoxWeight = 0, kBoxPrice = 1, kBoxCost = 2, kBoxTare = 3, kBoxCount = 4 };
constexpr int kIndicatorSlots = 8;
constexpr int kBottomLines = 2;

// Colours of the two schemes (0x00BBGGRR).
struct ByerColours {
    platform::COLORREF background;
    platform::COLORREF box;
    platform::COLORREF text;
    platform::COLORREF bottom;
    unsigned emblem;
};
const ByerColours& ByerSchemeColours(std::uint32_t scheme);

// Indicator bitmaps: dark-scheme resource ids; the light scheme's id is the dark one + 11,
// except the warm-up lamp.
enum IndicatorBitmap : unsigned {
    kBitmapOff = 1011,
    kBitmapZero = 1012,
    kBitmapTare = 1013,
    kBitmapStable = 1014,
    kBitmapA = 1015,
    kBitmapError = 1016,
    kBitmapWeightModule = 1017,
    kBitmapBook = 1018,
    kBitmapPrinter = 1019,
    kBitmapPrinterNotReady = 1020,
    kBitmapWarmUp = 1032,
};
constexpr unsigned kBitmapEmblemDark = 1010;
constexpr unsigned kBitmapEmblemLight = 1021;
constexpr unsigned kBitmapWarmUpLight = 1033;
// The resource id of an indicator bitmap in a colour scheme.
unsigned IndicatorBitmapId(IndicatorBitmap bitmap, std::uint32_t scheme);

// The text drawn where a value does not fit or may not be shown.
constexpr char16_t kDash[] = u"---";

class CByerDisplay {
public:
    // On a 4:3 screen the line display is opened and no customer window is made; otherwise
    // the customer window is created (a failure is recorded as dispatcher error 23).
    CByerDisplay(platform::HWND dispatcherWindow, const ByerDisplayRecords& records);
    virtual ~CByerDisplay();
    CByerDisplay(const CByerDisplay&) = delete;
    CByerDisplay& operator=(const CByerDisplay&) = delete;

    // Lays the display out from the settings and the texts; 1 when every drawing resource
    // was made, 0 otherwise (all of them are deleted again).
    int Layout();
    // WM_PAINT of the dispatcher window: draws what changed into the memory picture and
    // copies it to both windows.
    void Paint();
    // Places the customer window and copies the whole picture into it.
    void CopyToByerWindow();
    void ShowByerWindow(bool show);
    // Texts and indicators of the current records; lays out first when asked. 1, or 22 when
    // a text or bitmap was not shown.
    int Update(bool relayout);
    // Step 0 to 14 of the self-test pattern. 1, or 0 when a bitmap was not shown.
    int ShowWarmUp(int step);
    void MarkFullRedraw() { m_fullRedraw = true; }

    // What the display holds, for the dispatcher and for tests.
    bool ShowsDash() const;  // any value box shows "---"
    const std::u16string& Caption(int box) const { return m_captions[box]; }
    const std::u16string& Value(int box) const { return m_values[box]; }
    const std::u16string& BottomLine(int line) const { return m_bottom[line]; }
    unsigned IndicatorId(int slot) const { return m_indicatorIds[slot]; }
    const platform::RECT& BoxRect(int box) const { return m_boxRects[box]; }
    const platform::RECT& ValueRect(int box) const { return m_valueRects[box]; }
    const platform::RECT& IndicatorRect(int slot) const { return m_indicatorRects[slot]; }
    const platform::RECT& IndicatorStrip() const { return m_indicatorStrip; }
    const platform::RECT& BottomRect(int line) const { return m_bottomRects[line]; }
    const platform::RECT& EmblemRect() const { return m_emblemRect; }
    int CaptionSize() const { return m_captionSize; }
    int ValueSize() const { return m_valueSize; }
    int BottomSize() const { return m_bottomSize; }
    int Gap() const { return m_gap; }
    platform::HWND ByerWindow() const { return m_hByerWnd; }
    CLineDisplay* LineDisplay() const { return m_pLineDisplay.get(); }

private:
    // Layout steps.
    std::u16string NumberTemplate(int box) const;
    int ChooseValueSize(const std::u16string (&templates)[kBoxCount]);
    int ReferenceBox(int* characters) const;
    int ChooseCaptionSize(int characters, int width);
    void PlaceBoxes(const std::u16string (&templates)[kBoxCount]);
    void PlaceIndicators();
    void ChooseBottomSize();
    void PlaceBottomLines();
    bool MakeDrawingResources();
    void DeleteDrawingResources();
    std::u16string ComposeMetrologicalLine() const;

    // Texts and indicators.
    void SetCaptions(bool pieceGoods);
    void FormatValues();
    void CheckValues(bool selfTest);
    bool FitOrDash(const platform::CFont& font, std::u16string& text, int width);
    void SetIndicators();
    void SetWarmUpIndicators(int step);
    bool LoadIndicators();
    void InvalidateWindows();
    void RaiseError(std::uint32_t code);
    void NotShown();  // a text or bitmap could not be shown: drawing error

    // Painting.
    bool PaintSignalColours(platform::CDC* windowDC);
    void PaintFull();
    void PaintValue(int box);
    platform::COLORREF SchemeBackground() const;

    platform::HWND m_hWnd = nullptr;
    platform::HWND m_hByerWnd = nullptr;
    std::unique_ptr<CLineDisplay> m_pLineDisplay;
    ByerDisplayRecords m_records;

    std::u16string m_captions[kBoxCount];
    std::u16string m_values[kBoxCount];
    std::u16string m_bottom[kBottomLines];

    platform::RECT m_boxRects[kBoxCount]{};
    platform::RECT m_valueRects[kBoxCount]{};
    platform::RECT m_indicatorStrip{};
    platform::RECT m_indicatorRects[kIndicatorSlots]{};
    platform::RECT m_bottomRects[kBottomLines]{};
    platform::RECT m_emblemRect{};

    CBitmapSlot m_emblem;
    CBitmapSlot m_indicators[kIndicatorSlots];
    unsigned m_indicatorIds[kIndicatorSlots]{};

    std::unique_ptr<platform::CFont> m_captionFont;
    std::unique_ptr<platform::CFont> m_valueFont;
    std::unique_ptr<platform::CFont> m_bottomFont;
    std::unique_ptr<platform::CBrush> m_boxBrush;
    std::unique_ptr<platform::CBrush> m_backgroundBrush;
    std::unique_ptr<platform::CPen> m_pen;
    std::unique_ptr<platform::CBitmap> m_memBitmap;
    std::unique_ptr<platform::CDC> m_memDC;
    int m_captionSize = 0;
    int m_valueSize = 0;
    int m_bottomSize = 0;
    int m_gap = 0;
    int m_width = 0;   // the width the drawing resources were made for
    int m_height = 0;
    bool m_fullRedraw = true;
    bool m_notShown = false;  // since the start of the current update or self-test step

    // What the last paint drew, so that only changes are drawn again.
    std::u16string m_paintedCaptions[kBoxCount];
    std::u16string m_paintedValues[kBoxCount];
    unsigned m_paintedIndicators[kIndicatorSlots]{};
};
