// Product pictures: a light card with a drawing of the goods and their name under it, large
// enough to stay sharp when a self-service button shows it at twice a hot-key tile's size.
// Slides: a dark panel with an offer in large type and the drawings of its goods.
#include "DemoPictures.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DemoCatalogue.h"
#include "PictureStyle.h"

namespace demo {

namespace {

using pictures::Box;
using pictures::COLORREF;
using pictures::PictureCanvas;
using pictures::Point;
using pictures::RGB;

// ProductPicture places its card, drawing and name in fixed pixels made for this side, so a change
// here needs those numbers changed too.
constexpr int kPictureSide = 256;
constexpr int kHelpSide = 320;  // the help screen's picture
constexpr int kSlideWidth = 1024, kSlideHeight = 640;  // the slideshow window
constexpr double kPi = 3.14159265358979323846;

// Draws a polygon of 72 corners, one every 5 degrees. The radii rx and ry are taken along the
// ellipse's own axes, and each corner is then rotated by turn, in radians, and moved to the
// centre. As y grows downwards, a positive turn is clockwise on the picture.
void Ellipse(PictureCanvas& c, double cx, double cy, double rx, double ry, COLORREF colour, double turn = 0) {
    std::vector<Point> points;
    for (int i = 0; i < 72; ++i) {
        const double a = 2 * kPi * i / 72;
        const double x = rx * std::cos(a), y = ry * std::sin(a);
        points.push_back({cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn)});
    }
    c.Polygon(points, colour);
}

// Each drawing fills the square box it is given; u and v run from 0 to 1 across it.
struct Square {
    // Only a reference is kept, so the box has to live as long as the Square that uses it.
    const Box& b;
    double X(double u) const { return b.left + u * b.Side(); }
    double Y(double v) const { return b.top + v * b.Side(); }
    // For lengths such as radii and line widths: scaled by the side like X and Y, but without the
    // box's offset.
    double L(double d) const { return d * b.Side(); }
};

void Leaf(PictureCanvas& c, const Square& s, double u, double v, double turn) {
    // The negative turns that the fruits pass raise the leaf's right tip.
    Ellipse(c, s.X(u), s.Y(v), s.L(0.13), s.L(0.06), RGB(46, 150, 60), turn);
}

void Apple(PictureCanvas& c, const Square& s) {
    // Two overlapping circles make the body, from 0.08 to 0.92 across. Between them a notch is
    // left at the top, at about 0.305 for u = 0.5, and the stalk starts just below it at 0.32.
    c.Circle(s.X(0.38), s.Y(0.58), s.L(0.3), RGB(200, 24, 36));
    c.Circle(s.X(0.62), s.Y(0.58), s.L(0.3), RGB(200, 24, 36));
    c.Circle(s.X(0.36), s.Y(0.48), s.L(0.08), RGB(240, 110, 110));
    c.Line({s.X(0.5), s.Y(0.32)}, {s.X(0.54), s.Y(0.12)}, s.L(0.04), RGB(100, 60, 20));
    Leaf(c, s, 0.66, 0.16, -0.5);
}

void Banana(PictureCanvas& c, const Square& s) {
    // The outline has 50 points: 0 to 24 along the outer curve from left to right, 25 to 49 back
    // along the inner one. Halfway, at an angle of 90 degrees, the curves lie at v = 0.72 and
    // 0.52, which makes the fruit 0.2 thick there.
    std::vector<Point> outline;
    for (int i = 0; i <= 24; ++i) {  // the outer curve, then the inner one back
        const double a = kPi * (0.15 + 0.7 * i / 24);
        outline.push_back({s.X(0.5 - 0.45 * std::cos(a)), s.Y(0.1 + 0.62 * std::sin(a))});
    }
    // Running backwards joins the two curves at their near ends; in the same direction as before,
    // the polygon would cross itself.
    for (int i = 24; i >= 0; --i) {
        const double a = kPi * (0.15 + 0.7 * i / 24);
        outline.push_back({s.X(0.5 - 0.36 * std::cos(a)), s.Y(0.1 + 0.42 * std::sin(a))});
    }
    c.Polygon(outline, RGB(246, 204, 30));
    c.Circle(outline.front().x, outline.front().y, s.L(0.035), RGB(90, 60, 20));
    // Index 24 is the last point of the outer curve, the right tip. It has to follow the loop's
    // bound if that is changed.
    c.Circle(outline[24].x, outline[24].y, s.L(0.035), RGB(90, 60, 20));
}

void Orange(PictureCanvas& c, const Square& s) {
    c.Circle(s.X(0.5), s.Y(0.55), s.L(0.38), RGB(244, 140, 0));
    c.Circle(s.X(0.38), s.Y(0.44), s.L(0.09), RGB(255, 196, 90));
    c.Circle(s.X(0.5), s.Y(0.19), s.L(0.03), RGB(90, 110, 20));
    Leaf(c, s, 0.62, 0.15, -0.3);
}

void Tomato(PictureCanvas& c, const Square& s) {
    Ellipse(c, s.X(0.5), s.Y(0.57), s.L(0.42), s.L(0.34), RGB(226, 40, 30));
    Ellipse(c, s.X(0.36), s.Y(0.48), s.L(0.08), s.L(0.05), RGB(250, 130, 110));
    // Five strokes fan out from one point. Their angles run from 1.1 to 1.9 pi, where the sine is
    // negative, so subtracting it leads down onto the fruit: the middle one ends at v = 0.36.
    for (int i = 0; i < 5; ++i) {
        const double a = kPi * (1.1 + 0.2 * i);
        c.Line({s.X(0.5), s.Y(0.26)}, {s.X(0.5 + 0.16 * std::cos(a)), s.Y(0.26 - 0.1 * std::sin(a))}, s.L(0.05),
               RGB(40, 130, 40));
    }
}

void Cucumber(PictureCanvas& c, const Square& s) {
    // The width 0.24 is twice the radius of the two circles, which therefore round off the ends
    // without a step.
    c.Line({s.X(0.18), s.Y(0.74)}, {s.X(0.82), s.Y(0.3)}, s.L(0.24), RGB(40, 120, 40));
    c.Circle(s.X(0.18), s.Y(0.74), s.L(0.12), RGB(40, 120, 40));
    c.Circle(s.X(0.82), s.Y(0.3), s.L(0.12), RGB(40, 120, 40));
    // The spots follow the slant of the body a little above its middle line: t = 0.25 gives u =
    // 0.35 and v = 0.55.
    for (double t : {0.25, 0.45, 0.65}) c.Circle(s.X(0.2 + 0.6 * t), s.Y(0.66 - 0.44 * t), s.L(0.025), RGB(150, 210, 120));
}

void Potato(PictureCanvas& c, const Square& s) {
    Ellipse(c, s.X(0.4), s.Y(0.6), s.L(0.3), s.L(0.22), RGB(190, 150, 90), 0.3);
    Ellipse(c, s.X(0.64), s.Y(0.48), s.L(0.24), s.L(0.2), RGB(176, 136, 80), -0.2);
    // These points hold fractions of the square, not pixels; X and Y convert them in the call.
    for (const Point p : {Point{0.3, 0.58}, Point{0.5, 0.66}, Point{0.68, 0.44}, Point{0.42, 0.46}})
        c.Circle(s.X(p.x), s.Y(p.y), s.L(0.02), RGB(110, 80, 40));
}

void Milk(PictureCanvas& c, const Square& s) {
    // The roof's base lies at v = 0.28, exactly where the carton begins, so no gap shows between
    // them.
    c.Polygon({{s.X(0.3), s.Y(0.28)}, {s.X(0.5), s.Y(0.1)}, {s.X(0.7), s.Y(0.28)}}, RGB(40, 110, 200));
    c.RoundRect(s.X(0.3), s.Y(0.28), s.X(0.7), s.Y(0.95), 2, RGB(250, 250, 252));
    c.RoundRect(s.X(0.3), s.Y(0.5), s.X(0.7), s.Y(0.72), 0, RGB(40, 110, 200));
    // The text gets the same rectangle as the blue band, cut to whole pixels. It must come after
    // the band, which would cover it.
    c.Text("МОЛОКО", static_cast<int>(s.X(0.3)), static_cast<int>(s.Y(0.5)), static_cast<int>(s.X(0.7)),
           static_cast<int>(s.Y(0.72)), static_cast<int>(s.L(0.1)), RGB(255, 255, 255), true);
}

void Cheese(PictureCanvas& c, const Square& s) {
    c.Polygon({{s.X(0.08), s.Y(0.8)}, {s.X(0.92), s.Y(0.8)}, {s.X(0.92), s.Y(0.46)}, {s.X(0.2), s.Y(0.3)}},
              RGB(250, 200, 40));
    // The darker strip goes over the yellow wedge, and the holes come last so that they lie on top
    // of both.
    c.Polygon({{s.X(0.08), s.Y(0.8)}, {s.X(0.92), s.Y(0.46)}, {s.X(0.92), s.Y(0.5)}, {s.X(0.16), s.Y(0.8)}},
              RGB(226, 170, 20));
    for (const Point p : {Point{0.4, 0.62}, Point{0.66, 0.56}, Point{0.8, 0.7}, Point{0.28, 0.5}})
        c.Circle(s.X(p.x), s.Y(p.y), s.L(0.05), RGB(214, 160, 20));
}

void Kefir(PictureCanvas& c, const Square& s) {
    // Cap, neck and body share their edges at v = 0.16 and 0.3; move one and its neighbour has to
    // move with it.
    c.RoundRect(s.X(0.42), s.Y(0.06), s.X(0.58), s.Y(0.16), 3, RGB(30, 140, 70));
    c.RoundRect(s.X(0.44), s.Y(0.16), s.X(0.56), s.Y(0.3), 0, RGB(244, 246, 250));
    c.RoundRect(s.X(0.32), s.Y(0.3), s.X(0.68), s.Y(0.95), s.L(0.06), RGB(244, 246, 250));
    c.RoundRect(s.X(0.32), s.Y(0.52), s.X(0.68), s.Y(0.74), 0, RGB(30, 140, 70));
    c.Text("КЕФИР", static_cast<int>(s.X(0.32)), static_cast<int>(s.Y(0.52)), static_cast<int>(s.X(0.68)),
           static_cast<int>(s.Y(0.74)), static_cast<int>(s.L(0.1)), RGB(255, 255, 255), true);
}

// The colours are parameters, while the other goods fix their own. The product picture and the
// basket pass the same pair, so a new crust colour has to be changed in both places.
void Loaf(PictureCanvas& c, const Square& s, COLORREF crust, COLORREF cut) {
    c.RoundRect(s.X(0.06), s.Y(0.36), s.X(0.94), s.Y(0.8), s.L(0.2), crust);
    for (double u : {0.26, 0.42, 0.58, 0.74})
        c.Line({s.X(u - 0.05), s.Y(0.66)}, {s.X(u + 0.05), s.Y(0.44)}, s.L(0.035), cut);
}

void Rye(PictureCanvas& c, const Square& s) {
    c.RoundRect(s.X(0.1), s.Y(0.3), s.X(0.9), s.Y(0.84), s.L(0.08), RGB(80, 44, 24));
    // The lighter band is the top of the loaf, down to v = 0.42. The seeds, at 0.35 to 0.38, all
    // lie inside it.
    c.RoundRect(s.X(0.1), s.Y(0.3), s.X(0.9), s.Y(0.42), s.L(0.06), RGB(104, 60, 32));
    for (const Point p : {Point{0.3, 0.36}, Point{0.5, 0.35}, Point{0.7, 0.37}, Point{0.4, 0.38}, Point{0.6, 0.36}})
        Ellipse(c, s.X(p.x), s.Y(p.y), s.L(0.02), s.L(0.01), RGB(210, 180, 120));
}

// The help topics' drawings: a scale with goods on its pan, a price label, a basket of goods.
void Scale(PictureCanvas& c, const Square& s) {
    c.RoundRect(s.X(0.1), s.Y(0.7), s.X(0.9), s.Y(0.92), s.L(0.04), RGB(120, 132, 150));
    c.RoundRect(s.X(0.16), s.Y(0.74), s.X(0.5), s.Y(0.88), s.L(0.02), RGB(20, 40, 80));
    c.Text("1.234", static_cast<int>(s.X(0.16)), static_cast<int>(s.Y(0.74)), static_cast<int>(s.X(0.5)),
           static_cast<int>(s.Y(0.88)), static_cast<int>(s.L(0.1)), RGB(120, 255, 140));
    c.RoundRect(s.X(0.44), s.Y(0.6), s.X(0.56), s.Y(0.7), 0, RGB(90, 100, 116));
    c.RoundRect(s.X(0.18), s.Y(0.56), s.X(0.82), s.Y(0.62), s.L(0.02), RGB(170, 180, 196));
    // The goods' box ends at v = 0.54, just above the pan at 0.56. It is a named variable because
    // the Square refers to it.
    const Box goods{s.X(0.3), s.Y(0.14), s.X(0.7), s.Y(0.54)};
    Apple(c, Square{goods});
}

void PriceLabel(PictureCanvas& c, const Square& s) {
    c.RoundRect(s.X(0.16), s.Y(0.08), s.X(0.84), s.Y(0.92), s.L(0.03), RGB(150, 150, 150));
    // Drawn 0.01 inside the grey shape on each side, so that a thin grey outline remains.
    c.RoundRect(s.X(0.17), s.Y(0.09), s.X(0.83), s.Y(0.91), s.L(0.03), RGB(255, 255, 255));
    // Comparing doubles with == works here because both sides come from the same literal 0.16. It
    // makes the first line reach to 0.7 and the other two to 0.5.
    for (double v : {0.16, 0.26, 0.34})
        c.RoundRect(s.X(0.22), s.Y(v), s.X(v == 0.16 ? 0.7 : 0.5), s.Y(v + 0.04), 0, RGB(60, 60, 60));
    c.RoundRect(s.X(0.46), s.Y(0.42), s.X(0.78), s.Y(0.52), 0, RGB(20, 20, 20));
    const int bars[] = {1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
    for (std::size_t i = 0; i < std::size(bars); ++i)
        if (bars[i]) {
            // The 28 entries share a width of 0.56, so each is 0.02 wide: entry 0 starts at 0.22
            // and entry 27 ends at 0.78. Neighbouring ones merge into a wider bar.
            const double u = 0.22 + 0.56 * i / std::size(bars);
            c.RoundRect(s.X(u), s.Y(0.58), s.X(u + 0.56 / std::size(bars)), s.Y(0.84), 0, RGB(0, 0, 0));
        }
}

void Basket(PictureCanvas& c, const Square& s) {
    // The order gives the depth: handle, goods, then the basket's front, which hides the lower
    // part of the goods from v = 0.48 on, and last its slats.
    c.Ring(s.X(0.5), s.Y(0.46), s.L(0.3), s.L(0.04), RGB(120, 80, 40));
    // The temporary Box lives until the end of this statement, so the reference in Square stays
    // valid for the whole call.
    Loaf(c, Square{Box{s.X(0.14), s.Y(0.16), s.X(0.6), s.Y(0.62)}}, RGB(214, 150, 60), RGB(244, 206, 140));
    Orange(c, Square{Box{s.X(0.44), s.Y(0.2), s.X(0.82), s.Y(0.58)}});
    c.Polygon({{s.X(0.06), s.Y(0.48)}, {s.X(0.94), s.Y(0.48)}, {s.X(0.82), s.Y(0.92)}, {s.X(0.18), s.Y(0.92)}},
              RGB(170, 110, 50));
    for (double u : {0.3, 0.43, 0.57, 0.7})
        c.Line({s.X(u), s.Y(0.54)}, {s.X(u), s.Y(0.86)}, s.L(0.025), RGB(130, 80, 30));
}

// Maps a Look to its drawing, scaled into the box. Group draws nothing, and as there is no
// default, a Look added without a case would draw nothing either.
void Drawing(PictureCanvas& c, Look look, const Box& box) {
    const Square s{box};
    switch (look) {
    case Look::Apple: Apple(c, s); break;
    case Look::Banana: Banana(c, s); break;
    case Look::Orange: Orange(c, s); break;
    case Look::Tomato: Tomato(c, s); break;
    case Look::Cucumber: Cucumber(c, s); break;
    case Look::Potato: Potato(c, s); break;
    case Look::Milk: Milk(c, s); break;
    case Look::Cheese: Cheese(c, s); break;
    case Look::Kefir: Kefir(c, s); break;
    case Look::Loaf: Loaf(c, s, RGB(214, 150, 60), RGB(244, 206, 140)); break;
    case Look::Rye: Rye(c, s); break;
    case Look::Scale: Scale(c, s); break;
    case Look::Label: PriceLabel(c, s); break;
    case Look::Basket: Basket(c, s); break;
    case Look::Group: break;
    }
}

bool Save(const PictureCanvas& c, const std::filesystem::path& path) {
    std::error_code ec;
    // The error code is left unread: if the folder is missing, SaveBmp fails and the message below
    // names the file.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (c.SaveBmp(path.string())) return true;
    std::fprintf(stderr, "scale-demodata: cannot write %s\n", path.c_str());
    return false;
}

bool ProductPicture(const std::filesystem::path& shared, const Product& p) {
    PictureCanvas c(kPictureSide, kPictureSide, pictures::kWindowFace);
    c.RoundRect(2, 2, 254, 254, 22, pictures::kWindowEdge);
    // The 4 pixels left free on each side show the card below as a border.
    c.RoundRectGradient(6, 6, 250, 250, 18, RGB(255, 255, 255), RGB(232, 238, 246));
    // The name ends above the bottom right corner where the hot-key screen puts the mark of the
    // current product (the bottom 60 of these 256 pixels, on a tile of half this size).
    Drawing(c, p.look, {70, 6, 186, 122});
    // Long names in the condensed face, so that they break between words, not inside one.
    const bool narrow = p.name.size() > 12;
    // Text is given UTF-8, but the length for the condensed face is taken from the name in code
    // page 1251, where a letter is one byte: "Яблоки Гала" has 11 and keeps the normal face, "Сыр
    // Российский" has 14 and gets the narrow one. In UTF-8 the Cyrillic letters would count twice.
    c.Text(platform::Cp1251ToUtf8(p.name), 10, 124, 246, 194, 34, pictures::kInk, narrow, true);
    return Save(c, Below(shared, PictureFile(p)));
}

// A help topic's picture: its drawing on a light card, as large as the help screen shows it.
bool HelpPicture(const std::filesystem::path& shared, const HelpTopic& topic) {
    PictureCanvas c(kHelpSide, kHelpSide, pictures::kWindowFace);
    c.RoundRect(2, 2, kHelpSide - 2, kHelpSide - 2, 22, pictures::kWindowEdge);
    c.RoundRectGradient(6, 6, kHelpSide - 6, kHelpSide - 6, 18, RGB(255, 255, 255), RGB(232, 238, 246));
    // Leaves 20 pixels free on each side, so the drawing is 280 pixels square.
    Drawing(c, topic.look, {20, 20, kHelpSide - 20.0, kHelpSide - 20.0});
    return Save(c, Below(shared, topic.pictureFile));
}

struct Slide {
    const char* headline;
    const char* offer;
    Look goods[3];
};

const Slide kSlideTexts[] = {
    {"Свежие фрукты", "каждый день", {Look::Apple, Look::Banana, Look::Orange}},
    {"Хлеб из пекарни", "утром и вечером", {Look::Loaf, Look::Rye, Look::Loaf}},
    {"Взвесьте сами", "выберите товар на экране", {Look::Tomato, Look::Cucumber, Look::Potato}},
};

// DrawPictures takes the file name and the content of a slide by the same index, so the two tables
// must also agree in order.
static_assert(std::size(kSlideTexts) == std::size(kSlides), "one drawing per slide");

bool SlidePicture(const std::filesystem::path& path, const Slide& slide) {
    PictureCanvas c(kSlideWidth, kSlideHeight, pictures::kPanel);
    c.RoundRectGradient(0, 0, kSlideWidth, kSlideHeight, 0, RGB(22, 48, 96), RGB(8, 20, 44));
    c.Text(slide.headline, 0, 40, kSlideWidth, 180, 110, RGB(255, 255, 255));
    c.Text(slide.offer, 0, 180, kSlideWidth, 260, 56, pictures::kAmber);
    for (int i = 0; i < 3; ++i) {
        // The cards are 240 wide and start at 92, 392 and 692. The last ends at 932, which leaves
        // the same 92 pixels on the right of the 1024.
        const double left = 92 + i * 300;
        c.RoundRect(left, 300, left + 240, 540, 28, RGB(236, 240, 246));
        // The box is 200 pixels square and sits 20 inside the card on each side.
        Drawing(c, slide.goods[i], {left + 20, 320, left + 220, 520});
    }
    return Save(c, path);
}

}  // namespace

bool DrawPictures(const std::filesystem::path& shared) {
    bool ok = true;
    // Groups (type 2) get no picture of their own. The call stands before "&& ok" here and in the
    // loops below, so that every remaining picture is still drawn after one has failed; the other
    // way round, the first failure would skip the rest.
    for (const Product& p : kProducts)
        if (p.type != 2) ok = ProductPicture(shared, p) && ok;
    for (const HelpTopic& t : kHelpTopics) ok = HelpPicture(shared, t) && ok;
    for (std::size_t i = 0; i < std::size(kSlides); ++i) ok = SlidePicture(Below(shared, kSlides[i]), kSlideTexts[i]) && ok;
    return ok;
}

}  // namespace demo
