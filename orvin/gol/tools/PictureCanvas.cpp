// Shapes are shaded pixel by pixel: rounded rectangles and circles from their distance to the
// edge, polygons from 4 x 4 samples per pixel, so edges come out smooth at any size.
#include "PictureCanvas.h"

#include <algorithm>
#include <cmath>

#include <platform/text.h>

namespace pictures {

namespace {

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Signed distance from x, y to a rounded rectangle (negative inside).
double RoundRectDistance(double x, double y, double l, double t, double r, double b, double radius) {
    double cx = (l + r) / 2, cy = (t + b) / 2;
    // Half the size of the inner rectangle whose corners are the centres of the corner arcs. The
    // radius must not exceed half the shorter side, or these turn negative; RoundRectGradient
    // limits it first.
    double hx = (r - l) / 2 - radius, hy = (b - t) / 2 - radius;
    double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // In a corner both q values are positive and hypot gives the distance to the arc's centre;
    // elsewhere the larger one decides. For a 10 x 10 square at 0, 0 with radius 2, the point 5,
    // 0.5 has qx = -3 and qy = 1.5, so the result is 1.5 + 0 - 2 = -0.5: half a pixel inside.
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Even-odd test: a ray to the right flips the result at each edge it crosses, with j trailing i so
// that the last point joins the first. Comparing with > on both ends counts a shared vertex once
// and rules out horizontal edges, which would divide by zero.
bool Inside(const std::vector<Point>& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

}  // namespace

COLORREF Mix(COLORREF a, COLORREF b, double t) {
    // Needs t within 0..1 to stay in a byte; Blend and the gradient both ensure that. From 200 to
    // 100 at t = 0.25 gives 175.
    auto channel = [t](int ca, int cb) { return static_cast<platform::BYTE>(std::lround(ca + (cb - ca) * t)); };
    return platform::RGB(channel(platform::GetRValue(a), platform::GetRValue(b)),
                         channel(platform::GetGValue(a), platform::GetGValue(b)),
                         channel(platform::GetBValue(a), platform::GetBValue(b)));
}

PictureCanvas::PictureCanvas(int width, int height, COLORREF fill) : m_bitmap(width, height, fill) {}

void PictureCanvas::Fill(COLORREF colour) { m_bitmap.Fill(colour); }

void PictureCanvas::Blend(int x, int y, COLORREF colour, double coverage) {
    // Dropping pixels off the canvas here lets shapes run past its edges, as the tile frame in
    // PCHK.bmp does with its negative coordinates.
    if (coverage <= 0 || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    m_bitmap.SetPixel(x, y, coverage >= 1 ? colour : Mix(m_bitmap.GetPixel(x, y), colour, coverage));
}

template <typename Coverage, typename Colour>
void PictureCanvas::Shade(double left, double top, double right, double bottom, Coverage coverage, Colour colour) {
    // One pixel of margin keeps the soft edge, which reaches half a pixel beyond the shape. The
    // range is cut to the canvas, with x1 and y1 exclusive.
    int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    int x1 = std::min(Width(), static_cast<int>(std::ceil(right)) + 1);
    int y1 = std::min(Height(), static_cast<int>(std::ceil(bottom)) + 1);
    // Coverage is measured at the pixel's centre, hence the 0.5, while the colour depends on the
    // row alone.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, colour(y), coverage(x + 0.5, y + 0.5));
}

void PictureCanvas::RoundRect(double l, double t, double r, double b, double radius, COLORREF colour) {
    RoundRectGradient(l, t, r, b, radius, colour, colour);
}

void PictureCanvas::RoundRectGradient(double l, double t, double r, double b, double radius, COLORREF top,
                                      COLORREF bottom) {
    radius = std::min({radius, (r - l) / 2, (b - t) / 2});
    // Coverage is 0.5 on the edge itself, 1 from half a pixel inside and 0 from half a pixel
    // outside. The test b > t avoids dividing by a zero height.
    Shade(
        l, t, r, b, [&](double x, double y) { return Clamp01(0.5 - RoundRectDistance(x, y, l, t, r, b, radius)); },
        [&](int y) { return Mix(top, bottom, b > t ? Clamp01((y - t) / (b - t)) : 0); });
}

void PictureCanvas::Circle(double cx, double cy, double radius, COLORREF colour) {
    Shade(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [&](double x, double y) { return Clamp01(0.5 - (std::hypot(x - cx, y - cy) - radius)); },
        [&](int) { return colour; });
}

// The radius runs to the middle of the band, with half the width on either side: 17.5 with width 2
// covers 16.5 to 18.5, so an unlit lamp is as large as a lit one.
void PictureCanvas::Ring(double cx, double cy, double radius, double width, COLORREF colour) {
    Shade(
        cx - radius - width, cy - radius - width, cx + radius + width, cy + radius + width,
        [&](double x, double y) { return Clamp01(0.5 - (std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2)); },
        [&](int) { return colour; });
}

void PictureCanvas::Polygon(const std::vector<Point>& points, COLORREF colour) {
    // Also protects points[0] below from an empty list.
    if (points.size() < 3) return;
    double l = points[0].x, r = l, t = points[0].y, b = t;
    for (const Point& p : points) {
        l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    }
    Shade(
        l, t, r, b,
        [&](double x, double y) {
            // The samples lie at -0.375, -0.125, 0.125 and 0.375 from the pixel's centre on both
            // axes; 8 hits of 16 give a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += Inside(points, x - 0.375 + sx * 0.25, y - 0.375 + sy * 0.25);
            return hits / 16.0;
        },
        [&](int) { return colour; });
}

void PictureCanvas::Line(Point a, Point b, double width, COLORREF colour) {
    double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // Equal end points have no direction to divide by, so such a stroke draws nothing, not even a
    // dot.
    if (length <= 0) return;
    // The normal scaled to half the width: from 0, 0 to 10, 0 with width 4 it is 0, 2, so the
    // stroke spans y from -2 to 2.
    double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour);
}

void PictureCanvas::Text(const std::string& utf8, int left, int top, int right, int bottom, int height,
                         COLORREF colour, bool narrow, bool wrap) {
    platform::CDC dc(m_bitmap);
    dc.SetAntialiasing(true);
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetTextColor(colour);
    dc.SelectObject(platform::CFont::Create(height, platform::FW_BOLD, false, platform::RUSSIAN_CHARSET,
                                            narrow ? "Arial Narrow" : "Arial"));
    // The bytes must match the font's Russian character set chosen above.
    std::string text = platform::Utf8ToCp1251(utf8);
    const unsigned flags = platform::DT_CENTER | (wrap ? platform::DT_WORDBREAK : 0u);
    platform::RECT measure{0, 0, right - left, 0};
    // Only measures: the rectangle's width is given so that wrapping falls as in the real drawing,
    // and its height is filled in.
    dc.DrawText(text, &measure, flags | platform::DT_CALCRECT);
    int textHeight = measure.bottom - measure.top;
    // Centres the whole block of lines: 18 high between 2 and 30, it starts at 2 + (28 - 18) / 2 =
    // 7. A block taller than the rectangle starts above it, and DT_NOCLIP keeps it whole.
    platform::RECT box{left, top + (bottom - top - textHeight) / 2, right, bottom};
    dc.DrawText(text, &box, flags | platform::DT_NOCLIP);
}

}  // namespace pictures
