// A small drawing surface for the generated pictures: shapes with smooth edges (coverage
// blended into the bitmap), strokes, and texts in the platform's fonts.
#pragma once

#include <string>
#include <vector>

#include <platform/paint.h>

namespace pictures {

using platform::COLORREF;

struct Point {
    double x, y;
};

class PictureCanvas {
public:
    PictureCanvas(int width, int height, COLORREF fill);

    int Width() const { return m_bitmap.Width(); }
    int Height() const { return m_bitmap.Height(); }
    const platform::CBitmap& Bitmap() const { return m_bitmap; }

    void Fill(COLORREF colour);
    // A rectangle with rounded corners of `radius`; its right and bottom edges are exclusive.
    void RoundRect(double left, double top, double right, double bottom, double radius, COLORREF colour);
    // A vertical blend from `top` to `bottom` inside the rounded rectangle.
    void RoundRectGradient(double left, double top, double right, double bottom, double radius, COLORREF topColour,
                           COLORREF bottomColour);
    void Circle(double cx, double cy, double radius, COLORREF colour);
    void Ring(double cx, double cy, double radius, double width, COLORREF colour);
    void Polygon(const std::vector<Point>& points, COLORREF colour);
    // A straight stroke of `width` with square ends.
    void Line(Point from, Point to, double width, COLORREF colour);
    // A text centred in the rectangle (several lines split at '\n', and at blanks where a
    // line is wider than the rectangle when `wrap` is set), in the platform's bold sans face
    // (`narrow` for the condensed one); the UTF-8 text is drawn as it stands.
    void Text(const std::string& utf8, int left, int top, int right, int bottom, int height, COLORREF colour,
              bool narrow = false, bool wrap = false);

    bool SaveBmp(const std::string& path) const { return m_bitmap.SaveBmp(path); }

private:
    // Blends `colour` into pixel x, y with the coverage 0..1.
    void Blend(int x, int y, COLORREF colour, double coverage);
    template <typename Coverage, typename Colour>
    void Shade(double left, double top, double right, double bottom, Coverage coverage, Colour colour);

    platform::CBitmap m_bitmap;
};

// Mixes two colours: t = 0 gives a, t = 1 gives b.
COLORREF Mix(COLORREF a, COLORREF b, double t);

}  // namespace pictures
