// Internals of the device context, bitmaps and fonts, shared by the paint, font, picture and
// testing files.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>

#include <functional>
#include <string>

#include "platform/paint.h"

namespace platform {

struct CBitmap::Impl {
    QImage image;  // Format_RGB32
};

struct CFont::Impl {
    QFont font;
    bool symbol = false;  // Wingdings: bytes map through the substitute glyph table
    QString family;
};

struct CDC::Impl {
    QImage* target = nullptr;
    QPainter painter;
    CPen pen;
    CBrush brush;
    CFont font;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    bool antialias = true;
    POINT current;
    std::function<void()> onDestroy;  // a window DC shows its buffer
};

namespace detail {

QColor ToQColor(COLORREF c);
COLORREF FromQRgb(QRgb rgb);
QRect ToQRect(const RECT& r);
// The text as it is drawn with the font: code page 1251 to Unicode, or the substitute glyphs
// of a symbol font.
QString TextForFont(const std::string& cp1251, const CFont& font);
// The text cell of a font: ascent and descent rounded up, so that every glyph's pixels fall
// inside the cell (descenders included), as the cell of a Windows font does.
struct TextCell {
    int ascent = 0;
    int descent = 0;
    int height = 0;
};
TextCell CellOf(const QFont& font, const QPaintDevice* device = nullptr);

// A DC on an image (window buffer or bitmap), optionally clipped.
std::unique_ptr<CDC::Impl> MakeDcImpl(QImage* target, const QRegion* clip);

}  // namespace detail
}  // namespace platform
