// Each symbol is laid out on a unit square (0..1 both ways) centred in its box.
#include "Icons.h"

#include <cmath>
#include <vector>

namespace pictures::icons {

namespace {

// Draws the symbols of the button faces from polygons, lines, circles and rounded rectangles given
// as fractions of a square. A symbol builds a Frame from its box, turns the fractions into canvas
// coordinates with it and paints in the ink it is handed; Label works from the box itself. Later
// shapes cover earlier ones: holes, sheets and displays are opaque shapes laid over the ink, so
// the order of the calls is part of the picture. Nothing is kept between calls.
constexpr double kPi = 3.14159265358979323846;

// Maps unit-square coordinates into the square centred in the box.
struct Frame {
    // The left and top edge of the square on the canvas, and its side.
    double x0, y0, s;
    explicit Frame(const Box& b) : x0(b.CentreX() - b.Side() / 2), y0(b.CentreY() - b.Side() / 2), s(b.Side()) {}
    // With x0 at 10 and a side of 40, u = 0.5 gives 30. Values outside 0 to 1 are not clipped, and
    // some symbols reach slightly past the square.
    Point P(double u, double v) const { return {x0 + u * s, y0 + v * s}; }
    // For lengths such as radii and stroke widths, which scale with the side but take no offset.
    double L(double d) const { return d * s; }
};

// Keeps the order of the points, which is the order in which the outline is drawn.
std::vector<Point> Map(const Frame& f, std::initializer_list<Point> unit) {
    std::vector<Point> out;
    for (const Point& p : unit) out.push_back(f.P(p.x, p.y));
    return out;
}

// The edges and the corner radius are all fractions of the side, so the shape keeps its look at
// any size.
void Rect(PictureCanvas& c, const Frame& f, double l, double t, double r, double b, COLORREF ink, double radius = 0) {
    c.RoundRect(f.x0 + l * f.s, f.y0 + t * f.s, f.x0 + r * f.s, f.y0 + b * f.s, radius * f.s, ink);
}

// A triangle pointing in `direction` whose tip lies at distance `tip` from the centre.
std::vector<Point> Triangle(const Frame& f, char direction, double along, double half, double size) {
    // Here u runs along the pointing direction and v across it, both from the centre. Since y
    // grows downwards, 'U' subtracts u from the height. Any letter other than U, D and L points
    // right.
    auto rotate = [&](double u, double v) -> Point {
        switch (direction) {
        case 'U': return f.P(0.5 + v, 0.5 - u);
        case 'D': return f.P(0.5 - v, 0.5 + u);
        case 'L': return f.P(0.5 - u, 0.5 - v);
        default: return f.P(0.5 + u, 0.5 + v);
        }
    };
    // The tip comes first, then the two corners of the base; `along` is the middle between tip and
    // base. For 'U' with 0 and a size of 0.72 the tip is at height 0.14 and the base at 0.86.
    return {rotate(along + size / 2, 0), rotate(along - size / 2, -half), rotate(along - size / 2, half)};
}

}  // namespace

void Arrow(PictureCanvas& c, const Box& b, COLORREF ink, char direction) {
    c.Polygon(Triangle(Frame(b), direction, 0.0, 0.42, 0.72), ink);
}

void DoubleArrow(PictureCanvas& c, const Box& b, COLORREF ink, char direction) {
    Frame f(b);
    // The two triangles span -0.45 to 0.05 and -0.05 to 0.45 along the direction, so they overlap
    // by 0.1 and read as one double arrow.
    c.Polygon(Triangle(f, direction, -0.2, 0.4, 0.5), ink);
    c.Polygon(Triangle(f, direction, 0.2, 0.4, 0.5), ink);
}

void Label(PictureCanvas& c, const Box& b, COLORREF ink, const std::string& utf8, double size) {
    const int height = static_cast<int>(b.Height() * size);
    // The text gets 8 pixels more than the box on either side, and its height does not go below 8:
    // a box 20 high with size 0.3 would give 6.
    c.Text(utf8, static_cast<int>(b.left) - 8, static_cast<int>(b.top), static_cast<int>(b.right) + 8,
           static_cast<int>(b.bottom), height < 8 ? 8 : height, ink);
}

void Printer(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    Rect(c, f, 0.25, 0.05, 0.75, 0.35, ink);              // the paper going in
    Rect(c, f, 0.30, 0.10, 0.70, 0.35, RGB(255, 255, 255));
    // The body is painted after the paper and covers its lower edge, so the sheet seems to stick
    // in the slot.
    Rect(c, f, 0.02, 0.32, 0.98, 0.72, ink, 0.08);         // the body
    Rect(c, f, 0.22, 0.58, 0.78, 0.97, ink);               // the label coming out
    Rect(c, f, 0.28, 0.62, 0.72, 0.92, RGB(255, 255, 255));
    Rect(c, f, 0.34, 0.70, 0.66, 0.74, ink);
    Rect(c, f, 0.34, 0.80, 0.58, 0.84, ink);
    c.Circle(f.P(0.84, 0.44).x, f.P(0.84, 0.44).y, f.L(0.05), kLit);
}

void Feed(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    Rect(c, f, 0.15, 0.45, 0.85, 0.98, ink);
    // Set in by 0.06 on each side, the white leaves a frame of ink that reads as the label.
    Rect(c, f, 0.21, 0.51, 0.79, 0.92, RGB(255, 255, 255));
    c.Polygon(Map(f, {{0.5, 0.0}, {0.82, 0.32}, {0.62, 0.32}, {0.62, 0.42}, {0.38, 0.42}, {0.38, 0.32}, {0.18, 0.32}}),
              ink);
}

void Copy(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    Rect(c, f, 0.05, 0.05, 0.65, 0.70, ink, 0.05);
    Rect(c, f, 0.11, 0.11, 0.59, 0.64, RGB(255, 255, 255));
    // The front sheet comes second and hides the corner of the back one; its white area then
    // carries the digit.
    Rect(c, f, 0.35, 0.30, 0.95, 0.95, ink, 0.05);
    Rect(c, f, 0.41, 0.36, 0.89, 0.89, RGB(255, 255, 255));
    c.Text("2", static_cast<int>(f.P(0.41, 0).x), static_cast<int>(f.P(0, 0.36).y), static_cast<int>(f.P(0.89, 0).x),
           static_cast<int>(f.P(0, 0.89).y), static_cast<int>(f.L(0.5)), ink);
}

void Cross(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Line(f.P(0.12, 0.12), f.P(0.88, 0.88), f.L(0.18), ink);
    c.Line(f.P(0.88, 0.12), f.P(0.12, 0.88), f.L(0.18), ink);
}

void Check(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    // One closed outline instead of two strokes, so the bend and the ends stay sharp.
    c.Polygon(Map(f, {{0.05, 0.55}, {0.2, 0.4}, {0.4, 0.6}, {0.82, 0.15}, {0.97, 0.3}, {0.4, 0.9}}), ink);
}

// The hole is painted, not cut out, so the caller has to pass the colour that lies behind the gear
// as `face`.
void Gear(PictureCanvas& c, const Box& b, COLORREF ink, COLORREF face) {
    Frame f(b);
    Point centre = f.P(0.5, 0.5);
    // Eight spokes, 45 degrees apart, run from 0.2 to 0.48. The disc of 0.36 drawn afterwards
    // covers their inner ends and leaves teeth 0.12 long.
    for (int tooth = 0; tooth < 8; ++tooth) {
        double a = tooth * kPi / 4;
        Point from{centre.x + std::cos(a) * f.L(0.2), centre.y + std::sin(a) * f.L(0.2)};
        Point to{centre.x + std::cos(a) * f.L(0.48), centre.y + std::sin(a) * f.L(0.48)};
        c.Line(from, to, f.L(0.16), ink);
    }
    c.Circle(centre.x, centre.y, f.L(0.36), ink);
    c.Circle(centre.x, centre.y, f.L(0.14), face);
}

void Power(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    Point centre = f.P(0.5, 0.55);
    // The open ring: short strokes along the circle, leaving a gap at the top.
    const double radius = f.L(0.36);
    for (int step = 0; step < 40; ++step) {
        // The top of the circle is at -pi/2, as y grows downwards. Starting 0.6 radians past it
        // and covering 2 pi - 1.2 leaves a gap of 1.2 radians, about 69 degrees, for the upright
        // stroke; each of the 40 steps turns about 0.127.
        double a0 = -kPi / 2 + 0.6 + step * (2 * kPi - 1.2) / 40, a1 = a0 + (2 * kPi - 1.2) / 40;
        c.Line({centre.x + std::cos(a0) * radius, centre.y + std::sin(a0) * radius},
               {centre.x + std::cos(a1) * radius, centre.y + std::sin(a1) * radius}, f.L(0.13), ink);
    }
    c.Line(f.P(0.5, 0.02), f.P(0.5, 0.5), f.L(0.13), ink);
}

void Padlock(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Ring(f.P(0.5, 0.4).x, f.P(0.5, 0.4).y, f.L(0.24), f.L(0.1), ink);
    // The body starts at 0.42, just below the centre of the ring, and hides its lower half, so a
    // shackle remains.
    Rect(c, f, 0.12, 0.42, 0.88, 0.98, ink, 0.06);
    c.Circle(f.P(0.5, 0.64).x, f.P(0.5, 0.64).y, f.L(0.07), RGB(255, 255, 255));
    Rect(c, f, 0.47, 0.66, 0.53, 0.84, RGB(255, 255, 255));
}

void Person(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Circle(f.P(0.5, 0.25).x, f.P(0.5, 0.25).y, f.L(0.22), ink);
    // The shoulders end at 1.15, below the square, so that the lower rounding falls outside it; a
    // caller needs room there or a canvas that ends.
    c.RoundRect(f.P(0.1, 0.55).x, f.P(0, 0.55).y, f.P(0.9, 0).x, f.P(0, 1.15).y, f.L(0.35), ink);
}

void Cart(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Line(f.P(0.0, 0.12), f.P(0.18, 0.12), f.L(0.08), ink);
    // The basket starts at 0.14, left of the end of the handle at 0.18, so the two join without a
    // gap.
    c.Polygon(Map(f, {{0.14, 0.2}, {1.0, 0.2}, {0.88, 0.62}, {0.26, 0.62}}), ink);
    c.Line(f.P(0.26, 0.6), f.P(0.3, 0.76), f.L(0.07), ink);
    c.Line(f.P(0.28, 0.76), f.P(0.9, 0.76), f.L(0.07), ink);
    c.Circle(f.P(0.34, 0.9).x, f.P(0.34, 0.9).y, f.L(0.08), ink);
    c.Circle(f.P(0.82, 0.9).x, f.P(0.82, 0.9).y, f.L(0.08), ink);
}

void Magnifier(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Ring(f.P(0.4, 0.4).x, f.P(0.4, 0.4).y, f.L(0.28), f.L(0.11), ink);
    // The handle starts where the ring passes on the diagonal: 0.4 + 0.28 * 0.707 is about 0.6.
    c.Line(f.P(0.6, 0.6), f.P(0.95, 0.95), f.L(0.17), ink);
}

void Grid(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    // Cells of 0.28 at a step of 0.34 leave gaps of 0.06 and fill 0.02 to 0.98.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Rect(c, f, 0.02 + col * 0.34, 0.02 + row * 0.34, 0.30 + col * 0.34, 0.30 + row * 0.34, ink, 0.04);
}

void Rows(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    // Bars of 0.15 at a step of 0.25, the last from 0.8 to 0.95; the short piece on the left is
    // the bullet of its row.
    for (int row = 0; row < 4; ++row) {
        Rect(c, f, 0.0, 0.05 + row * 0.25, 0.18, 0.2 + row * 0.25, ink);
        Rect(c, f, 0.26, 0.05 + row * 0.25, 1.0, 0.2 + row * 0.25, ink);
    }
}

void House(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    // Roof and walls are one outline; the eaves stand out by 0.14 on both sides.
    c.Polygon(Map(f, {{0.5, 0.02}, {1.0, 0.5}, {0.86, 0.5}, {0.86, 0.98}, {0.14, 0.98}, {0.14, 0.5}, {0.0, 0.5}}), ink);
    Rect(c, f, 0.4, 0.64, 0.6, 0.98, RGB(255, 255, 255));
}

void LevelUp(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Polygon(Map(f, {{0.3, 0.0}, {0.62, 0.34}, {0.42, 0.34}, {0.42, 0.72}, {1.0, 0.72}, {1.0, 0.94}, {0.18, 0.94},
                      {0.18, 0.34}, {-0.02, 0.34}}),
              ink);
}

void Tray(PictureCanvas& c, const Box& b, COLORREF ink, bool into) {
    Frame f(b);
    c.Polygon(Map(f, {{0.0, 0.6}, {0.14, 0.6}, {0.14, 0.84}, {0.86, 0.84}, {0.86, 0.6}, {1.0, 0.6}, {1.0, 1.0},
                      {0.0, 1.0}}),
              ink);
    // The arrow points down into the tray or up out of it. Both versions end at 0.74, clear of the
    // floor that starts at 0.84.
    if (into)
        c.Polygon(Map(f, {{0.4, 0.0}, {0.6, 0.0}, {0.6, 0.4}, {0.8, 0.4}, {0.5, 0.74}, {0.2, 0.4}, {0.4, 0.4}}), ink);
    else
        c.Polygon(Map(f, {{0.5, 0.0}, {0.8, 0.34}, {0.6, 0.34}, {0.6, 0.74}, {0.4, 0.74}, {0.4, 0.34}, {0.2, 0.34}}),
                  ink);
}

void Pencil(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    c.Line(f.P(0.25, 0.75), f.P(0.85, 0.15), f.L(0.2), ink);
    // The base of the point is about 0.3 wide against 0.2 for the shaft, so it covers the whole
    // end of the stroke.
    c.Polygon(Map(f, {{0.08, 0.92}, {0.13, 0.66}, {0.34, 0.87}}), ink);
}

void Database(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    Rect(c, f, 0.12, 0.15, 0.88, 0.85, ink);
    // Three rounded bands, 0.24 high, round off the top and bottom of the block and give it the
    // look of a cylinder.
    for (double v : {0.15, 0.5, 0.85}) {
        c.RoundRect(f.P(0.12, 0).x, f.P(0, v - 0.12).y, f.P(0.88, 0).x, f.P(0, v + 0.12).y, f.L(0.12), ink);
    }
    // The white lines at 0.36 to 0.40 and 0.71 to 0.75 part the block into three discs. They need
    // a loop of their own after the bands, which would otherwise paint over them.
    for (double v : {0.5, 0.85})
        c.RoundRect(f.P(0.18, 0).x, f.P(0, v - 0.14).y, f.P(0.82, 0).x, f.P(0, v - 0.1).y, f.L(0.02),
                    RGB(255, 255, 255));
}

void Scale(PictureCanvas& c, const Box& b, COLORREF ink) {
    Frame f(b);
    Rect(c, f, 0.05, 0.2, 0.95, 0.3, ink, 0.04);   // the pan
    // The stem touches the pan at 0.3 and the body at 0.6, so the three parts read as one piece.
    Rect(c, f, 0.44, 0.3, 0.56, 0.6, ink);
    Rect(c, f, 0.12, 0.6, 0.88, 0.95, ink, 0.06);  // the body with its display
    Rect(c, f, 0.22, 0.68, 0.78, 0.84, RGB(255, 255, 255));
}

void Warning(PictureCanvas& c, const Box& b, COLORREF ink, COLORREF mark) {
    Frame f(b);
    c.Polygon(Map(f, {{0.5, 0.02}, {1.0, 0.95}, {0.0, 0.95}}), ink);
    // Bar and dot form an exclamation mark; the dot starts at 0.735, which leaves a gap below the
    // bar's end at 0.66.
    Rect(c, f, 0.44, 0.3, 0.56, 0.66, mark, 0.03);
    c.Circle(f.P(0.5, 0.8).x, f.P(0.5, 0.8).y, f.L(0.065), mark);
}

}  // namespace pictures::icons
