/*
 * Draws the small vector pictures (glyphs) that go on the generated buttons, each looked up by
 * name. ParseGlyphName turns a picture name into a base name plus a style: a gold title bar, muted
 * greys, or both. DrawGlyph finds the base name in a table of drawing lambdas that is built on
 * first use. It then sets the painter so that a 24 by 24 design box fills the target rectangle,
 * and hands the lambda an Ink, whose helpers draw every shape with the same outline, casing and
 * muting rules. Any text in a glyph uses font families that SetFontFolder loads into file-level
 * state, so that call must come before drawing.
 */
#include "artwork/Glyphs.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace artwork {

namespace {

// These font family names are filled by SetFontFolder and read by Ink::Text and the two accessors
// at the end. Each keeps its previous value until its own font loads.
std::string gLabelFamily;
std::string gSerifFamily;

// The inks of every glyph; none is close to the key colour.
const QColor kLight(0xF2, 0xF5, 0xFF);
const QColor kGold(0xFF, 0xC8, 0x30);
const QColor kCyan(0x5C, 0xD6, 0xFF);
const QColor kRed(0xF0, 0x40, 0x34);
const QColor kOrange(0xFF, 0x8C, 0x1A);
const QColor kGreen(0x4C, 0xD0, 0x5A);
const QColor kBlue(0x3A, 0x7B, 0xFF);
const QColor kGrey(0xA8, 0xB2, 0xC4);
const QColor kBrown(0xB0, 0x70, 0x38);
// The dark navy used for every fill outline and every stroke casing. It goes through the same
// muting as the inks.
const QColor kOutline(0x08, 0x10, 0x30);

// The drawing context of one glyph: a painter whose coordinates are the 24 by 24 design box.
class Ink {
public:
    // Ink holds a reference to the painter, so it must not outlive it. It draws in whatever
    // coordinates the painter's current transform gives; DrawGlyph sets these to the design box.
    // The style is copied into the member.
    Ink(QPainter& painter, const GlyphStyle& style) : p_(painter), style_(style) {}

    // Passes the colour through unchanged unless the style is muted. A muted colour becomes a luma
    // grey, weighted 30/59/11 by integer arithmetic, squeezed into 70..210, with blue raised by 6
    // for a cool tint. Example: kGold (255, 200, 48) gives grey 19978/100 = 199, then toned 70 +
    // 10945/100 = 179, so the result is (179, 179, 185).
    QColor C(const QColor& color) const
    {
        if (!style_.muted)
            return color;
        const int grey = (color.red() * 30 + color.green() * 59 + color.blue() * 11) / 100;
        const int toned = 70 + grey * 55 / 100;
        return QColor(toned, toned, toned + 6);
    }

    // Fills a shape with a navy outline. The outline is a pen width in design units, so it grows
    // with the box. An outline of zero or less draws the fill alone. Pen and brush stay set on the
    // painter afterwards, which is why every helper sets both before it draws.
    void Fill(const QPainterPath& path, const QColor& color, double outline = 1.1)
    {
        if (outline > 0)
            p_.setPen(QPen(C(kOutline), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p_.setPen(Qt::NoPen);
        p_.setBrush(C(color));
        p_.drawPath(path);
    }
    // Draws the path twice with no fill. The navy pen is 1.4 units wider than the coloured one, so
    // 0.7 units of casing show on each side of the coloured line.
    void Stroke(const QPainterPath& path, const QColor& color, double width)
    {
        // A dark casing under the stroke keeps thin lines readable on the blue face.
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(C(kOutline), width + 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(path);
        p_.setPen(QPen(C(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(path);
    }
    // Closing the subpath makes the outline run back to the first point; Lines leaves its path
    // open instead.
    void Poly(std::initializer_list<QPointF> points, const QColor& color, double outline = 1.1)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
        Fill(path, color, outline);
    }
    // Joins the points in order into one open polyline. The first point starts the path and each
    // later one adds a segment.
    void Lines(std::initializer_list<QPointF> points, const QColor& color, double width)
    {
        QPainterPath path;
        bool first = true;
        for (const QPointF& point : points) {
            if (first)
                path.moveTo(point);
            else
                path.lineTo(point);
            first = false;
        }
        Stroke(path, color, width);
    }
    void Line(double x1, double y1, double x2, double y2, const QColor& color, double width)
    {
        Lines({{x1, y1}, {x2, y2}}, color, width);
    }
    void Circle(double cx, double cy, double r, const QColor& color, double outline = 1.1)
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), r, r);
        Fill(path, color, outline);
    }
    void Ellipse(double cx, double cy, double rx, double ry, const QColor& color, double outline = 1.1)
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), rx, ry);
        Fill(path, color, outline);
    }
    // Draws only the circle's outline, as a cased stroke of the given width, so the inside stays
    // whatever lies under it.
    void Ring(double cx, double cy, double r, const QColor& color, double width)
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), r, r);
        Stroke(path, color, width);
    }
    // A radius of zero gives square corners. Because the outline comes after the radius, a caller
    // that wants a thinner or missing outline must also pass the radius, as in Rect(x, y, w, h,
    // colour, 0, 0).
    void Rect(double x, double y, double w, double h, const QColor& color, double radius = 0, double outline = 1.1)
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
        Fill(path, color, outline);
    }
    // An arc of the circle (centre, radius) from `start` degrees sweeping `span` (counter-clockwise,
    // 0 at three o'clock), as a stroke.
    void Arc(double cx, double cy, double r, double start, double span, const QColor& color, double width)
    {
        // arcMoveTo puts the current point at the arc's start, so the stroke begins on the circle
        // rather than with a line from the path's origin. A negative span sweeps clockwise on
        // screen.
        QPainterPath path;
        const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
        path.arcMoveTo(box, start);
        path.arcTo(box, start, span);
        Stroke(path, color, width);
    }
    // Text in the label face, centred on (cx, cy), `size` design units high.
    void Text(const QString& text, double cx, double cy, double size, const QColor& color, bool serif = false)
    {
        // Bold face at 100 pixels gives a precise outline that is then scaled down. The bounding
        // box of the outline, not the baseline, is centred on (cx, cy). Example: size 12 gives a
        // scale of 12/72 = 0.167, so the 100-pixel face becomes about 16.7 units and its capitals
        // about 12. The transform is applied to the path, not to the painter, so the 0.9 outline
        // stays in design units. This relies on SetFontFolder having filled the family names.
        QFont font(QString::fromStdString(serif ? gSerifFamily : gLabelFamily));
        font.setPixelSize(100);
        font.setBold(true);
        QPainterPath path;
        path.addText(0, 0, font, text);
        const QRectF bounds = path.boundingRect();
        const double scale = size / 72.0;  // cap height of the face is about 72 of its 100 pixels
        QTransform t;
        t.translate(cx - bounds.center().x() * scale, cy - bounds.center().y() * scale);
        t.scale(scale, scale);
        Fill(t.map(path), color, 0.9);
    }
    // A five-pointed star.
    void Star(double cx, double cy, double outer, const QColor& color)
    {
        // Ten points alternate between the outer radius and 0.45 of it, every 36 degrees. They
        // start at -90 degrees, which on the y-down screen puts the first tip straight up.
        QPolygonF points;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? outer : outer * 0.45;
            const double a = -M_PI / 2 + i * M_PI / 5;
            points << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        QPainterPath path;
        path.addPolygon(points);
        path.closeSubpath();
        Fill(path, color);
    }
    // A head and shoulders.
    void Bust(double cx, double top, double scale, const QColor& color)
    {
        // The shoulders are a closed curve whose base runs along top+19*scale, with control points
        // at top+11*scale. The head is a circle of radius 4.2*scale centred at top+6*scale.
        // Example: scale 1.05 from top 2 puts the shoulders' base at y 21.95, just inside the box.
        QPainterPath body;
        body.moveTo(cx - 7 * scale, top + 19 * scale);
        body.cubicTo(cx - 7 * scale, top + 11 * scale, cx + 7 * scale, top + 11 * scale, cx + 7 * scale, top + 19 * scale);
        body.closeSubpath();
        Fill(body, color);
        Circle(cx, top + 6 * scale, 4.2 * scale, color);
    }
    void Triangle(double cx, double cy, double size, int direction, const QColor& color)
    {
        // direction: 0 up, 1 right, 2 down, 3 left
        const double s = size;
        // s is half the base's width. The tip lies 0.62s from the centre and the base 0.55s the
        // other way. Every direction other than 0, 1 and 2 falls to the left-pointing case.
        // Example: down-arrow (12, 12.5, 9.5, 2) has its tip at y 18.39 and its base at y 7.275,
        // spanning x 2.5..21.5.
        switch (direction) {
        case 0:
            Poly({{cx, cy - s * 0.62}, {cx + s, cy + s * 0.55}, {cx - s, cy + s * 0.55}}, color);
            break;
        case 1:
            Poly({{cx + s * 0.62, cy}, {cx - s * 0.55, cy + s}, {cx - s * 0.55, cy - s}}, color);
            break;
        case 2:
            Poly({{cx, cy + s * 0.62}, {cx + s, cy - s * 0.55}, {cx - s, cy - s * 0.55}}, color);
            break;
        default:
            Poly({{cx - s * 0.62, cy}, {cx + s * 0.55, cy + s}, {cx + s * 0.55, cy - s}}, color);
            break;
        }
    }
    void Check(const QColor& color, double width)
    {
        // The tick uses fixed design-box coordinates, so it always fills the whole glyph; only the
        // colour and width vary.
        Lines({{4.5, 12.5}, {9.5, 18}, {19.5, 5.5}}, color, width);
    }
    void Cross(double inset, const QColor& color, double width)
    {
        // These are the two diagonals of the 24-unit box, each end pulled in by inset. Example:
        // inset 5 runs from (5, 5) to (19, 19).
        Line(inset, inset, 24 - inset, 24 - inset, color, width);
        Line(24 - inset, inset, inset, 24 - inset, color, width);
    }
    void Gear(double cx, double cy, double r, const QColor& color)
    {
        // The gear takes 16 steps of 22.5 degrees. Even steps lie at r and odd ones at 0.75r. Each
        // step draws a chord between its two angles, and neighbouring steps join with a radial
        // line, so the teeth get flat tops and straight sides. The added centre circle, with
        // odd-even filling, cuts a hole of radius 0.32r.
        QPainterPath path;
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            const double a0 = i * M_PI / teeth;
            const double a1 = (i + 1) * M_PI / teeth;
            const double rr = i % 2 == 0 ? r : r * 0.75;
            const QPointF p0(cx + rr * std::cos(a0), cy + rr * std::sin(a0));
            const QPointF p1(cx + rr * std::cos(a1), cy + rr * std::sin(a1));
            if (i == 0)
                path.moveTo(p0);
            else
                path.lineTo(p0);
            path.lineTo(p1);
        }
        path.closeSubpath();
        path.addEllipse(QPointF(cx, cy), r * 0.32, r * 0.32);
        path.setFillRule(Qt::OddEvenFill);
        Fill(path, color);
    }
    void CircleArrow(double cx, double cy, double r, bool clockwise, const QColor& color)
    {
        // The 290-degree arc leaves a 70-degree gap centred on twelve o'clock, between 60 and 120
        // degrees, in either direction. The end angle is 120-290 = -170 degrees clockwise, or
        // 60+290 = 350 degrees counter-clockwise.
        Arc(cx, cy, r, clockwise ? 120 : 60, clockwise ? -290 : 290, color, 2.4);
        const double a = (clockwise ? 120 - 290 : 60 + 290) * M_PI / 180;
        const double x = cx + r * std::cos(a);
        // The y term subtracts because Qt's arc angles turn counter-clockwise on a y-down screen,
        // so the arc point is (cx + r cos a, cy - r sin a).
        const double y = cy - r * std::sin(a);
        // The arrow head points along the direction of travel at the end of the arc.
        const double tx = clockwise ? std::sin(a) : -std::sin(a);
        const double ty = clockwise ? std::cos(a) : -std::cos(a);
        // Differentiating (cos a, -sin a) gives (-sin a, -cos a) for counter-clockwise travel;
        // clockwise travel is its negation. The normal is the tangent turned a quarter. The head's
        // tip sits 4 units ahead of the arc's end, and its base sits 1 unit back, spread 3.2 units
        // either side.
        const double nx = -ty;
        const double ny = tx;
        Poly({{x + tx * 4, y + ty * 4}, {x + nx * 3.2 - tx, y + ny * 3.2 - ty}, {x - nx * 3.2 - tx, y - ny * 3.2 - ty}}, color);
    }
    void Document(const QColor& paper)
    {
        // The page cuts its top-right corner from (15, 2) to (19, 6). The grey lines then draw the
        // folded flap over that cut. All coordinates are fixed in the design box.
        Poly({{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}}, paper);
        Lines({{15, 2}, {15, 6}, {19, 6}}, kGrey, 0.8);
    }
    void TextLines(double x, double y, double w, int count, double gap, const QColor& color)
    {
        // Lines are gap apart and w long, and the last one is shortened by 35% of w. A count of
        // zero draws nothing; a count of one draws a single shortened line.
        for (int i = 0; i < count; ++i)
            Line(x, y + i * gap, x + w - (i == count - 1 ? w * 0.35 : 0), y + i * gap, color, 1.2);
    }
    void Bars(std::initializer_list<double> heights, const QColor& color)
    {
        // Bars are 4 wide and 5.5 apart, starting at x 4 and standing on y 21, so a height h puts
        // the top at 21 - h. Three bars span x 4..19; a fourth would reach 24.5, past the box. The
        // baseline is drawn after the bars, so it lies over their feet.
        double x = 4;
        for (double h : heights) {
            Rect(x, 21 - h, 4, h, color);
            x += 5.5;
        }
        Line(2.5, 21.5, 21.5, 21.5, kLight, 1.2);
    }
    void Dollar(double cx, double cy, double size, const QColor& color) { Text("$", cx, cy, size, color); }
    void Eye(double cx, double cy, double w, const QColor& iris)
    {
        // The lens is two quadratic curves through (cx - w, cy) and (cx + w, cy), with control
        // points 0.95w above and below. The iris has radius 0.42w, and the pupil, at 0.18w, has no
        // outline.
        QPainterPath lid;
        lid.moveTo(cx - w, cy);
        lid.quadTo(cx, cy - w * 0.95, cx + w, cy);
        lid.quadTo(cx, cy + w * 0.95, cx - w, cy);
        Fill(lid, kLight);
        Circle(cx, cy, w * 0.42, iris);
        Circle(cx, cy, w * 0.18, kOutline, 0);
    }
    void Globe(double cx, double cy, double r)
    {
        // A blue disc carries a meridian ellipse 0.45r wide and an equator. Two arcs of larger
        // circles, centred 1.35r above and below, give the curved latitude lines. The green land
        // shapes are scaled by r, so the whole globe resizes with one argument.
        Circle(cx, cy, r, kBlue);
        Ellipse(cx, cy, r * 0.45, r, kBlue, 0.9);
        Line(cx - r, cy, cx + r, cy, kCyan, 0.9);
        Arc(cx, cy - r * 1.35, r * 1.1, 235, 70, kCyan, 0.8);
        Arc(cx, cy + r * 1.35, r * 1.1, 55, 70, kCyan, 0.8);
        Poly({{cx - r * 0.5, cy - r * 0.35}, {cx - r * 0.1, cy - r * 0.6}, {cx + r * 0.2, cy - r * 0.2}, {cx - r * 0.3, cy + r * 0.1}},
             kGreen, 0.6);
        Poly({{cx + r * 0.2, cy + r * 0.2}, {cx + r * 0.6, cy + r * 0.1}, {cx + r * 0.45, cy + r * 0.6}}, kGreen, 0.6);
    }
    void Dish(double cx, double cy)
    {
        // The legs are drawn first so that the dish covers where they meet it. The thin arm ends
        // at the red dot at (cx + 4.5, cy - 6.5).
        Line(cx, cy + 3, cx - 3, cy + 9, kGrey, 1.6);
        Line(cx, cy + 3, cx + 3, cy + 9, kGrey, 1.6);
        QPainterPath dish;
        dish.moveTo(cx - 8, cy - 6);
        dish.quadTo(cx - 6, cy + 6, cx + 6, cy + 4);
        dish.closeSubpath();
        Fill(dish, kLight);
        Line(cx - 1, cy - 1, cx + 4, cy - 6, kGrey, 1.0);
        Circle(cx + 4.5, cy - 6.5, 1.4, kRed);
    }
    void Flag(double x, double y, const QColor& cloth, const QColor& mark)
    {
        // The pole is 1.8 wide and 19 tall from (x, y). The cloth starts at the pole's right edge,
        // is 13.2 wide and about 9 tall, with two cubic curves making its top and bottom wave. The
        // star sits in the middle of the cloth.
        Rect(x, y, 1.8, 19, kGrey, 0, 0.8);
        QPainterPath cloth1;
        cloth1.moveTo(x + 1.8, y + 1);
        cloth1.cubicTo(x + 6, y - 1, x + 9, y + 3, x + 15, y + 1);
        cloth1.lineTo(x + 15, y + 10);
        cloth1.cubicTo(x + 9, y + 12, x + 6, y + 8, x + 1.8, y + 10);
        cloth1.closeSubpath();
        Fill(cloth1, cloth);
        Star(x + 8, y + 5.5, 2.6, mark);
    }
    // Draws exactly the Bust, under a second name.
    void Person(double cx, double top, double scale, const QColor& color) { Bust(cx, top, scale, color); }

private:
    QPainter& p_;
    GlyphStyle style_;
};

using GlyphDrawing = std::function<void(Ink&)>;

// The table is a function-local static, built once on first call; the language makes that first
// initialisation thread-safe. Keys are base names as ParseGlyphName leaves them. With a std::map
// initialiser list, a repeated key keeps its first entry. Each lambda draws in the 24 by 24 design
// box, and later calls paint over earlier ones.
const std::map<std::string, GlyphDrawing>& Drawings()
{
    static const std::map<std::string, GlyphDrawing> drawings = {
        {"about", [](Ink& g) {
             g.Document(kLight);
             g.Star(12, 9, 3.6, kGold);
             g.TextLines(8, 15, 8, 2, 3, kGrey);
         }},
        {"activity-vice-leader", [](Ink& g) {
             g.Bust(10, 2, 0.95, kCyan);
             g.Rect(14, 11, 8, 10, kLight, 1);
             g.TextLines(15.5, 14, 5, 3, 2.3, kBlue);
         }},
        {"ad-viewing-mode", [](Ink& g) {
             g.Rect(2, 4, 20, 14, kLight, 2);
             g.Rect(4, 6, 16, 10, kBlue, 1, 0.6);
             g.Line(8, 21, 16, 21, kGrey, 1.6);
             g.Circle(12, 10, 2.6, kRed);
             g.Poly({{10, 11}, {14, 11}, {12, 15}}, kRed, 0.6);
         }},
        {"airplane", [](Ink& g) {
             g.Poly({{12, 2}, {13.6, 4}, {13.6, 9}, {22, 14}, {22, 16}, {13.6, 13.5}, {13.4, 18.5}, {16, 20.5}, {16, 22},
                     {12, 21}, {8, 22}, {8, 20.5}, {10.6, 18.5}, {10.4, 13.5}, {2, 16}, {2, 14}, {10.4, 9}, {10.4, 4}},
                    kLight);
         }},
        {"alphabetical", [](Ink& g) {
             g.Text("A", 8, 7, 8, kLight);
             g.Text("Z", 8, 18, 8, kGold);
             g.Line(17, 4, 17, 19, kCyan, 1.8);
             g.Triangle(17, 19, 3.2, 2, kCyan);
         }},
        {"arrow_left", [](Ink& g) { g.Poly({{2, 12}, {11, 3}, {11, 8}, {22, 8}, {22, 16}, {11, 16}, {11, 21}}, kCyan); }},
        {"arrow_right", [](Ink& g) { g.Poly({{22, 12}, {13, 3}, {13, 8}, {2, 8}, {2, 16}, {13, 16}, {13, 21}}, kCyan); }},
        {"ballot-viewing-mode", [](Ink& g) {
             g.Rect(6, 3, 10, 11, kLight, 0.5);
             g.Lines({{8, 8}, {10.5, 11}, {14.5, 5}}, kGreen, 1.6);
             g.Rect(3, 12, 18, 10, kBlue, 1);
             // The dark slot has no outline, so it reads as an opening cut across the top of the
             // box.
             g.Rect(7, 11.5, 10, 2, kOutline, 0, 0);
         }},
        {"barnstorming", [](Ink& g) {
             g.Bust(9, 1, 0.85, kLight);
             g.Rect(3, 17, 12, 5, kBrown, 0.5);
             // Both arcs are centred on (15, 9) with radii 4 and 7.5 and span -40 to 40 degrees,
             // so they open to the right of the figure.
             g.Arc(15, 9, 4, -40, 80, kGold, 1.4);
             g.Arc(15, 9, 7.5, -40, 80, kGold, 1.4);
         }},
        {"book", [](Ink& g) {
             g.Rect(5, 2, 14, 20, kRed, 1.5);
             g.Rect(5, 18, 14, 4, kLight, 0.5);
             g.Line(8, 2.5, 8, 17.5, kOutline, 1.0);
             g.Rect(10, 6, 6, 3, kGold, 0.5, 0.6);
         }},
        {"books", [](Ink& g) {
             g.Rect(3, 16, 18, 5, kRed, 1);
             g.Rect(4, 10.5, 16, 5, kBlue, 1);
             g.Rect(5, 5, 14, 5, kGreen, 1);
             g.Line(6, 18.5, 18, 18.5, kGold, 0.8);
             g.Line(7, 13, 17, 13, kGold, 0.8);
             g.Line(8, 7.5, 16, 7.5, kGold, 0.8);
         }},
        {"cancel", [](Ink& g) { g.Cross(5, kRed, 3.4); }},
        {"change", [](Ink& g) {
             // The gold arc covers 20..160 degrees across the top and ends in the head at the
             // left. The cyan arc covers 200..340 degrees across the bottom and ends in the head
             // at the right, so the two chase each other around.
             g.Arc(12, 12, 7.5, 20, 140, kGold, 2.2);
             g.Poly({{2, 11}, {7, 11}, {4.5, 15}}, kGold);
             g.Arc(12, 12, 7.5, 200, 140, kCyan, 2.2);
             g.Poly({{22, 13}, {17, 13}, {19.5, 9}}, kCyan);
         }},
        {"chart", [](Ink& g) { g.Bars({7, 13, 10}, kCyan); }},
        {"chart_arrow", [](Ink& g) {
             g.Bars({5, 9, 13}, kCyan);
             g.Lines({{3, 14}, {9, 9}, {13, 11}, {20, 3}}, kGold, 1.8);
             g.Poly({{21.5, 1.5}, {21.5, 7}, {16.5, 3}}, kGold, 0.8);
         }},
        {"chart_highest_first", [](Ink& g) {
             g.Bars({15, 11, 7}, kGold);
             g.Text("1", 6, 3.5, 5, kLight);
         }},
        {"checkmark", [](Ink& g) { g.Check(kGreen, 3.6); }},
        {"chemistry_tube", [](Ink& g) {
             g.Rect(8, 2, 8, 2.5, kGrey, 0.8);
             QPainterPath tube;
             tube.moveTo(9, 4);
             tube.lineTo(15, 4);
             tube.lineTo(15, 17);
             // A sweep of -180 from 0 degrees runs clockwise on screen, from three o'clock through
             // six to nine, which rounds the bottom of the tube.
             tube.arcTo(QRectF(9, 14, 6, 6), 0, -180);
             tube.closeSubpath();
             g.Fill(tube, kLight);
             QPainterPath liquid;
             liquid.moveTo(9.6, 11);
             liquid.lineTo(14.4, 11);
             liquid.lineTo(14.4, 17);
             liquid.arcTo(QRectF(9.6, 14.6, 4.8, 4.8), 0, -180);
             liquid.closeSubpath();
             // The liquid is the same shape inset by 0.6 and starting lower at y 11. It has no
             // outline, so it sits inside the glass's own outline.
             g.Fill(liquid, kGreen, 0);
             g.Circle(17.5, 8, 1.3, kGreen, 0.6);
             g.Circle(19, 4.5, 0.9, kGreen, 0.6);
         }},
        {"child-pu-listing-mode", [](Ink& g) {
             g.Rect(8, 2, 8, 6, kGold, 1);
             g.Lines({{12, 8}, {12, 11}}, kLight, 1.2);
             g.Lines({{4.5, 14}, {4.5, 11}, {19.5, 11}, {19.5, 14}}, kLight, 1.2);
             g.Line(12, 11, 12, 14, kLight, 1.2);
             g.Rect(1.5, 14, 6, 6, kCyan, 1);
             g.Rect(9, 14, 6, 6, kCyan, 1);
             g.Rect(16.5, 14, 6, 6, kCyan, 1);
         }},
        {"clear", [](Ink& g) {
             g.Rect(6, 7, 12, 15, kGrey, 1.2);
             g.Rect(4, 4, 16, 3, kLight, 1);
             g.Rect(9.5, 2, 5, 2, kLight, 0.5);
             g.Line(9.5, 10, 9.5, 19, kOutline, 1);
             g.Line(14.5, 10, 14.5, 19, kOutline, 1);
         }},
        {"close-button", [](Ink& g) {
             g.Rect(3, 3, 18, 18, kRed, 3);
             g.Cross(7.5, kLight, 2.4);
         }},
        {"closest", [](Ink& g) {
             g.Rect(4, 8, 6, 13, kBlue, 0.5);
             g.Rect(14, 7, 6, 14, kRed, 0.5);
             g.Line(3, 4, 21, 4, kGold, 1.2);
             // The two triangles point right and left at either end of the gold line, facing each
             // other between the two columns.
             g.Triangle(9, 4, 2.2, 1, kGold);
             g.Triangle(15, 4, 2.2, 3, kGold);
         }},
        {"coalition", [](Ink& g) {
             g.Ring(9, 12, 6, kCyan, 2.4);
             g.Ring(15, 12, 6, kGold, 2.4);
         }},
        {"commit", [](Ink& g) {
             g.Circle(12, 12, 9.5, kGold);
             g.Ring(12, 12, 7, kBrown, 0.9);
             g.Lines({{7.5, 12.5}, {10.5, 15.5}, {16.5, 8.5}}, kLight, 2.2);
         }},
        {"community", [](Ink& g) {
             g.Bust(7, 5, 0.7, kCyan);
             g.Bust(17, 5, 0.7, kGold);
             g.Bust(12, 8, 0.8, kLight);
         }},
        {"computer", [](Ink& g) {
             g.Rect(2.5, 3, 19, 13, kGrey, 1.5);
             g.Rect(4.5, 5, 15, 9, kBlue, 0.5, 0.7);
             g.Poly({{9, 16}, {15, 16}, {16, 20}, {8, 20}}, kGrey);
             g.Line(5, 21, 19, 21, kGrey, 1.8);
             g.Line(6.5, 8, 12, 8, kCyan, 1);
             g.Line(6.5, 11, 15, 11, kCyan, 1);
         }},
        {"continue", [](Ink& g) {
             g.Circle(12, 12, 9.5, kGreen);
             g.Triangle(13, 12, 5, 1, kLight);
         }},
        {"create-crusader", [](Ink& g) {
             g.Flag(6, 2, kRed, kGold);
             g.Circle(6, 18, 4.5, kGreen);
             g.Line(6, 15.5, 6, 20.5, kLight, 1.5);
             g.Line(3.5, 18, 8.5, 18, kLight, 1.5);
         }},
        {"crown", [](Ink& g) {
             g.Poly({{3, 8}, {8, 13}, {12, 4}, {16, 13}, {21, 8}, {19.5, 19}, {4.5, 19}}, kGold);
             g.Rect(4.5, 19, 15, 3, kGold, 0.5);
             g.Circle(12, 15, 1.6, kRed, 0.6);
             g.Circle(3, 8, 1.3, kLight, 0.5);
             g.Circle(12, 4, 1.3, kLight, 0.5);
             g.Circle(21, 8, 1.3, kLight, 0.5);
         }},
        {"crusader", [](Ink& g) {
             g.Bust(9, 5, 0.85, kLight);
             g.Line(18, 2, 18, 22, kGrey, 1.4);
             g.Poly({{18, 2.5}, {23, 5}, {18, 7.5}}, kRed);
         }},
        {"default-viewing-mode", [](Ink& g) {
             g.Poly({{2, 5}, {8, 3}, {16, 5}, {22, 3}, {22, 19}, {16, 21}, {8, 19}, {2, 21}}, kGreen);
             g.Line(8, 3.5, 8, 18.5, kOutline, 0.8);
             g.Line(16, 5.5, 16, 20.5, kOutline, 0.8);
             g.Circle(12, 11, 2.2, kRed, 0.8);
         }},
        {"details", [](Ink& g) {
             g.Rect(3, 3, 14, 18, kLight, 1.5);
             g.TextLines(5.5, 7, 9, 4, 3.5, kBlue);
             g.Ring(17, 15, 3.8, kGold, 1.8);
             g.Line(19.8, 17.8, 22.5, 20.5, kGold, 2.2);
         }},
        {"difficulty-easy", [](Ink& g) {
             g.Rect(3, 15, 5, 6, kGreen, 0.8);
             g.Rect(9.5, 10, 5, 11, kGrey, 0.8);
             g.Rect(16, 5, 5, 16, kGrey, 0.8);
         }},
        {"difficulty-medium", [](Ink& g) {
             g.Rect(3, 15, 5, 6, kGold, 0.8);
             g.Rect(9.5, 10, 5, 11, kGold, 0.8);
             g.Rect(16, 5, 5, 16, kGrey, 0.8);
         }},
        {"difficulty-hard", [](Ink& g) {
             g.Rect(3, 15, 5, 6, kRed, 0.8);
             g.Rect(9.5, 10, 5, 11, kRed, 0.8);
             g.Rect(16, 5, 5, 16, kRed, 0.8);
         }},
        {"dollar_bank", [](Ink& g) {
             g.Poly({{2, 8}, {12, 2}, {22, 8}}, kLight);
             // Four columns 4.5 apart sit between the roof and the step, with thinner outlines
             // than the roof.
             for (double x : {4.5, 9.0, 13.5, 18.0})
                 g.Rect(x, 9, 2.2, 9, kLight, 0, 0.8);
             g.Rect(2, 18, 20, 3.5, kLight, 0, 1);
             g.Dollar(12, 6, 3.2, kGreen);
         }},
        {"down-arrow", [](Ink& g) { g.Triangle(12, 12.5, 9.5, 2, kCyan); }},
        {"down-arrow-32x32", [](Ink& g) {
             g.Circle(12, 12, 10, kBlue);
             g.Lines({{6.5, 9.5}, {12, 15.5}, {17.5, 9.5}}, kLight, 3);
         }},
        {"dynamism", [](Ink& g) {
             QPainterPath wave;
             wave.moveTo(2, 12);
             wave.cubicTo(6, 2, 9, 2, 12, 12);
             wave.cubicTo(15, 22, 18, 22, 22, 12);
             g.Stroke(wave, kCyan, 2.6);
             g.Circle(12, 12, 2, kGold);
         }},
        {"economy", [](Ink& g) {
             g.Ellipse(9, 18, 6, 2.4, kGold);
             g.Ellipse(9, 15, 6, 2.4, kGold);
             g.Ellipse(9, 12, 6, 2.4, kGold);
             g.Lines({{14, 14}, {17, 9}, {20, 11}, {22, 4}}, kGreen, 1.8);
             g.Poly({{22.5, 2}, {23, 7}, {19, 5}}, kGreen, 0.7);
         }},
        {"empty_slot", [](Ink& g) {
             QPainterPath ring;
             ring.addEllipse(QPointF(12, 12), 8, 8);
             g.Stroke(ring, kGrey, 1.2);
             g.Line(12, 8.5, 12, 15.5, kGrey, 1.2);
             g.Line(8.5, 12, 15.5, 12, kGrey, 1.2);
         }},
        {"energy", [](Ink& g) { g.Poly({{14, 1.5}, {5, 13.5}, {11, 13.5}, {9, 22.5}, {19, 9.5}, {13, 9.5}}, kGold); }},
        {"exit", [](Ink& g) {
             g.Rect(3, 2, 11, 20, kBrown, 1);
             g.Circle(11.5, 12, 1, kGold, 0.5);
             g.Line(12, 12, 21, 12, kLight, 2.2);
             g.Triangle(20, 12, 3.4, 1, kLight);
         }},
        {"exit_24x24", [](Ink& g) {
             g.Circle(12, 12, 10, kRed);
             g.Cross(7.5, kLight, 2.6);
         }},
        {"exit_orange_22x22", [](Ink& g) {
             g.Circle(12, 12, 10, kOrange);
             g.Cross(7.5, kLight, 2.6);
         }},
        {"eye", [](Ink& g) { g.Eye(12, 12, 10, kCyan); }},
        {"fast-forward", [](Ink& g) {
             g.Triangle(8.5, 12, 7, 1, kLight);
             g.Triangle(17.5, 12, 7, 1, kLight);
         }},
        {"flag", [](Ink& g) { g.Flag(4, 3, kBlue, kLight); }},
        {"flag_crusader", [](Ink& g) {
             g.Flag(4, 3, kRed, kGold);
             g.Line(4.8, 22, 4.8, 22.5, kGrey, 1);
         }},
        {"foot-soldiers-viewing-mode", [](Ink& g) {
             g.Poly({{2, 4}, {9, 2}, {15, 4}, {22, 2}, {22, 16}, {15, 18}, {9, 16}, {2, 18}}, kGreen);
             g.Ellipse(8, 13, 2, 3.2, kBrown, 0.7);
             g.Ellipse(14, 8, 2, 3.2, kBrown, 0.7);
             g.Ellipse(11, 21, 5, 1.5, kGold, 0.6);
         }},
        {"fs", [](Ink& g) {
             // A marching boot.
             g.Poly({{7, 2}, {14, 2}, {14, 12}, {20, 14.5}, {21.5, 17}, {21.5, 20}, {4, 20}, {4, 14}, {7, 12}}, kBrown);
             // The sole has no outline, so its navy fill joins the boot's outline into one dark
             // base.
             g.Rect(3.5, 20, 18.5, 2.5, kOutline, 0.5, 0);
             g.Line(7.5, 6, 13.5, 6, kGold, 1);
             g.Line(7.5, 9, 13.5, 9, kGold, 1);
         }},
        {"globe", [](Ink& g) { g.Globe(12, 12, 9.5); }},
        {"globe_arrows", [](Ink& g) {
             g.Globe(12, 12, 7);
             g.Arc(12, 12, 10.2, 100, 120, kGold, 1.8);
             g.Triangle(2.5, 15, 2.6, 2, kGold);
             g.Arc(12, 12, 10.2, 280, 120, kGold, 1.8);
             g.Triangle(21.5, 9, 2.6, 0, kGold);
         }},
        {"hand_stop", [](Ink& g) {
             g.Circle(12, 12, 10.5, kRed);
             // The four fingers are drawn before the palm, so the palm's rounded rectangle covers
             // their lower ends.
             for (double x : {7.5, 10.5, 13.5, 16.5})
                 g.Rect(x - 1.2, 5, 2.4, 9, kLight, 1.2, 0.6);
             g.Rect(6.3, 11, 11.4, 8, kLight, 3, 0.6);
         }},
        {"highscores", [](Ink& g) {
             g.Rect(9, 8, 6, 14, kGold, 0.5);
             g.Rect(3, 12, 6, 10, kGrey, 0.5);
             g.Rect(15, 15, 6, 7, kBrown, 0.5);
             g.Star(12, 4, 3.4, kGold);
         }},
        {"hn", [](Ink& g) {
             // A chamber of seats shared out between two sides.
             for (int row = 0; row < 3; ++row) {
                 // The chamber has three rows, with radii 4.5, 8.3 and 12.1 and with 3, 5 and 7
                 // seats. Seats are spaced evenly over a half circle from the left. Integer
                 // division gives seats/2 red seats per row: 1, 2 and 3. That makes 6 red and 9
                 // cyan seats out of 15.
                 const double r = 4.5 + row * 3.8;
                 const int seats = 3 + row * 2;
                 for (int s = 0; s < seats; ++s) {
                     const double a = M_PI - (s + 0.5) * M_PI / seats;
                     g.Circle(12 + r * std::cos(a), 19 - r * std::sin(a), 1.6, s < seats / 2 ? kRed : kCyan, 0.6);
                 }
             }
             g.Rect(3, 20, 18, 2, kLight, 0.5, 0.6);
         }},
        {"human", [](Ink& g) { g.Bust(12, 2, 1.05, kCyan); }},
        {"influence", [](Ink& g) {
             g.Circle(6, 12, 3, kGold);
             g.Arc(6, 12, 7, -45, 90, kGold, 1.8);
             g.Arc(6, 12, 11.5, -45, 90, kGold, 1.8);
             g.Arc(6, 12, 16, -30, 60, kGold, 1.8);
         }},
        {"info", [](Ink& g) {
             g.Circle(12, 12, 10, kCyan);
             g.Text("i", 12, 12.5, 12, kLight);
         }},
        {"info_20x20", [](Ink& g) {
             g.Circle(12, 12, 10.5, kLight);
             g.Text("i", 12, 12.5, 13, kBlue);
         }},
        {"justice_scales", [](Ink& g) {
             g.Line(12, 3, 12, 20, kGold, 1.6);
             g.Rect(7, 20, 10, 2, kGold, 0.5);
             g.Line(3, 6, 21, 6, kGold, 1.6);
             g.Lines({{2, 13}, {5, 6}, {8, 13}}, kLight, 0.8);
             g.Lines({{16, 13}, {19, 6}, {22, 13}}, kLight, 0.8);
             g.Poly({{1.5, 13}, {8.5, 13}, {5, 16}}, kGold);
             g.Poly({{15.5, 13}, {22.5, 13}, {19, 16}}, kGold);
         }},
        {"leak", [](Ink& g) {
             g.Rect(2, 2, 13, 15, kLight, 1);
             g.TextLines(4, 6, 8, 3, 3, kGrey);
             QPainterPath drop;
             drop.moveTo(18, 8);
             drop.cubicTo(20, 12, 22, 14, 22, 17);
             // The arc sweeps clockwise from three o'clock to nine around the bottom of an 8-unit
             // circle. The last curve returns to the drop's point at (18, 8).
             drop.arcTo(QRectF(14, 13, 8, 8), 0, -180);
             drop.cubicTo(14, 14, 16, 12, 18, 8);
             g.Fill(drop, kCyan);
         }},
        {"left-arrow", [](Ink& g) { g.Triangle(11.5, 12, 9.5, 3, kCyan); }},
        {"lightbulb_lit", [](Ink& g) {
             g.Circle(12, 10, 6.5, kGold);
             g.Rect(9, 15.5, 6, 5, kGrey, 1);
             g.Line(9.5, 18, 14.5, 18, kOutline, 0.7);
             for (int i = 0; i < 5; ++i) {
                 // Five rays at 180, 225, 270, 315 and 360 degrees go, on the y-down screen, left,
                 // up-left, up, up-right and right. Each runs from radius 8.5 to 11 around the
                 // bulb's centre.
                 const double a = M_PI + i * M_PI / 4;
                 g.Line(12 + 8.5 * std::cos(a), 10 + 8.5 * std::sin(a), 12 + 11 * std::cos(a), 10 + 11 * std::sin(a), kGold, 1.2);
             }
         }},
        {"load-game", [](Ink& g) {
             g.Poly({{2, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 20}, {2, 20}}, kGold);
             // The folder's back is drawn first, and then the slanted front flap over it.
             g.Poly({{4, 11}, {22.5, 11}, {20, 20}, {2, 20}}, kOrange);
             g.Line(15, 16, 15, 3, kLight, 2);
             g.Triangle(15, 3.5, 3.2, 0, kLight);
         }},
        {"magnifying_glass_large", [](Ink& g) {
             // The handle is drawn first so that the lens covers its inner end.
             g.Line(14, 14, 21.5, 21.5, kBrown, 3.6);
             g.Circle(9.5, 9.5, 7.5, kCyan);
             g.Circle(9.5, 9.5, 5.2, kBlue, 0.6);
             g.Arc(9.5, 9.5, 3.6, 100, 70, kLight, 1.2);
         }},
        {"man", [](Ink& g) {
             g.Bust(12, 2, 1.05, kLight);
             g.Poly({{12, 14.5}, {13.5, 16}, {12.7, 21.5}, {11.3, 21.5}, {10.5, 16}}, kRed, 0.6);
         }},
        {"memo", [](Ink& g) {
             g.Rect(4, 3, 16, 19, kGold, 1.5);
             g.Rect(4, 3, 16, 4, kRed, 1);
             g.TextLines(7, 11, 10, 3, 3.5, kOutline);
         }},
        {"momentum-viewing-mode", [](Ink& g) {
             QPainterPath swoosh;
             swoosh.moveTo(2, 20);
             swoosh.cubicTo(8, 20, 14, 16, 18, 6);
             g.Stroke(swoosh, kGreen, 3);
             g.Poly({{21, 2}, {21.5, 10}, {14.5, 6.5}}, kGreen);
         }},
        {"money_big_dollar", [](Ink& g) { g.Dollar(12, 12, 18, kGreen); }},
        {"money_dollar", [](Ink& g) {
             g.Rect(1.5, 6, 21, 12, kGreen, 1.5);
             g.Rect(3.5, 8, 17, 8, kGreen, 1, 0.6);
             g.Circle(12, 12, 3.6, kLight, 0.6);
             g.Dollar(12, 12, 5, kGreen);
         }},
        {"moneybag", [](Ink& g) {
             QPainterPath bag;
             bag.moveTo(9, 7);
             bag.cubicTo(2, 11, 2, 22, 12, 22);
             bag.cubicTo(22, 22, 22, 11, 15, 7);
             bag.closeSubpath();
             g.Fill(bag, kBrown);
             g.Poly({{8, 2}, {16, 2}, {14, 7}, {10, 7}}, kBrown);
             g.Line(9, 7, 15, 7, kGold, 1.4);
             g.Dollar(12, 15, 8, kGold);
         }},
        {"new-game", [](Ink& g) {
             g.Document(kLight);
             g.TextLines(8, 10, 8, 3, 3, kGrey);
             g.Circle(17, 17, 5.5, kGreen);
             g.Line(17, 14, 17, 20, kLight, 1.6);
             g.Line(14, 17, 20, 17, kLight, 1.6);
         }},
        {"no", [](Ink& g) {
             g.Ring(12, 12, 8.5, kRed, 3);
             g.Line(6, 18, 18, 6, kRed, 3);
         }},
        {"off", [](Ink& g) {
             g.Bust(12, 2, 1.0, kGrey);
             g.Line(4, 20, 20, 4, kRed, 2.6);
         }},
        {"offer", [](Ink& g) {
             g.Rect(2, 5, 20, 14, kLight, 1);
             g.Lines({{2.5, 5.5}, {12, 13}, {21.5, 5.5}}, kGrey, 1);
             g.Circle(12, 13, 2.6, kRed, 0.7);
         }},
        {"ok", [](Ink& g) {
             g.Circle(12, 12, 10, kGreen);
             g.Lines({{7, 12.5}, {10.5, 16}, {17, 8.5}}, kLight, 2.6);
         }},
        {"omniscient", [](Ink& g) {
             g.Poly({{12, 2}, {22.5, 21}, {1.5, 21}}, kGold);
             g.Eye(12, 14.5, 5.5, kBlue);
         }},
        {"options_24x24", [](Ink& g) { g.Gear(12, 12, 10, kGrey); }},
        {"pause", [](Ink& g) {
             g.Rect(6, 4, 4.5, 16, kLight, 1);
             g.Rect(13.5, 4, 4.5, 16, kLight, 1);
         }},
        {"pencil", [](Ink& g) {
             g.Poly({{17, 2.5}, {21.5, 7}, {8, 20.5}, {3.5, 16}}, kGold);
             g.Poly({{3.5, 16}, {8, 20.5}, {2, 22}}, kLight);
             g.Poly({{17, 2.5}, {21.5, 7}, {19.5, 9}, {15, 4.5}}, kRed, 0.8);
         }},
        {"people_three", [](Ink& g) {
             g.Bust(5.5, 7, 0.65, kGrey);
             g.Bust(18.5, 7, 0.65, kGrey);
             g.Bust(12, 4, 0.85, kLight);
         }},
        {"person", [](Ink& g) {
             g.Bust(12, 2, 1.05, kGold);
             g.Poly({{9.5, 14}, {12, 17.5}, {14.5, 14}}, kLight, 0.6);
         }},
        {"picture_puzzle", [](Ink& g) {
             QPainterPath jigsaw;
             jigsaw.moveTo(4, 6);
             jigsaw.lineTo(9, 6);
             // Each knob arc sweeps -220 degrees on a 5-unit circle that straddles the edge, so it
             // bulges out of the piece. arcTo joins the current point to the arc's start with a
             // straight line. The first knob bulges up from the top edge and the second right from
             // the side edge.
             jigsaw.arcTo(QRectF(9, 2.5, 5, 5), 200, -220);
             jigsaw.lineTo(19, 6);
             jigsaw.lineTo(19, 11);
             jigsaw.arcTo(QRectF(17.5, 11, 5, 5), 110, -220);
             jigsaw.lineTo(19, 21);
             jigsaw.lineTo(4, 21);
             jigsaw.closeSubpath();
             g.Fill(jigsaw, kCyan);
         }},
        {"pointer", [](Ink& g) { g.Poly({{5, 2}, {5, 19}, {9.5, 15}, {13, 22}, {16, 20.5}, {12.5, 14}, {18.5, 13.5}}, kLight); }},
        {"poll", [](Ink& g) {
             g.Rect(4, 3, 16, 19, kLight, 1.5);
             g.Rect(8, 1.5, 8, 3.5, kGrey, 1);
             for (int i = 0; i < 3; ++i) {
                 g.Lines({{6.5, 9.5 + i * 4.5}, {8, 11 + i * 4.5}, {10.5, 8 + i * 4.5}}, kGreen, 1.2);
                 g.Line(12, 9.8 + i * 4.5, 17.5, 9.8 + i * 4.5, kBlue, 1.2);
             }
         }},
        {"polling", [](Ink& g) {
             g.Circle(12, 12, 9.5, kBlue);
             QPainterPath slice;
             slice.moveTo(12, 12);
             // The gold slice runs from 90 degrees clockwise to -40. The red one continues from
             // -40 to -140, leaving 130 degrees of blue. The shares are therefore 130, 100 and 130
             // degrees.
             slice.arcTo(QRectF(2.5, 2.5, 19, 19), 90, -130);
             slice.closeSubpath();
             g.Fill(slice, kGold);
             QPainterPath second;
             second.moveTo(12, 12);
             second.arcTo(QRectF(2.5, 2.5, 19, 19), -40, -100);
             second.closeSubpath();
             g.Fill(second, kRed);
         }},
        {"pressing", [](Ink& g) {
             g.Rect(3, 16, 18, 6, kGrey, 1.5);
             g.Ellipse(12, 14, 7, 3, kRed);
             g.Rect(5, 11, 14, 3, kRed, 0, 0);
             g.Ellipse(12, 11, 7, 3, kRed);
             g.Line(12, 1.5, 12, 6.5, kLight, 1.8);
             g.Triangle(12, 7, 2.6, 2, kLight);
         }},
        {"primaries", [](Ink& g) {
             QPainterPath left;
             left.moveTo(12, 2.5);
             // A sweep of +180 from twelve o'clock covers the left half and -180 the right half.
             // Together they fill the circle.
             left.arcTo(QRectF(2.5, 2.5, 19, 19), 90, 180);
             left.closeSubpath();
             g.Fill(left, kRed);
             QPainterPath right;
             right.moveTo(12, 2.5);
             right.arcTo(QRectF(2.5, 2.5, 19, 19), 90, -180);
             right.closeSubpath();
             g.Fill(right, kBlue);
             g.Text("P", 7.6, 12, 10, kLight);
             g.Text("G", 16.4, 12, 10, kLight);
         }},
        {"question_mark_24x24", [](Ink& g) {
             g.Circle(12, 12, 10, kGold);
             g.Text("?", 12, 12.5, 13, kOutline);
         }},
        {"quit-game", [](Ink& g) {
             // The arc from 120 degrees sweeping 300 ends at 60, leaving a 60-degree gap at the
             // top where the vertical line stands.
             g.Arc(12, 13, 8, 120, 300, kRed, 2.8);
             g.Line(12, 2.5, 12, 12, kRed, 2.8);
         }},
        {"quotation_two", [](Ink& g) {
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(2, 3, 20, 14), 4, 4);
             bubble.moveTo(6, 16);
             bubble.lineTo(5, 22);
             bubble.lineTo(12, 16.5);
             // simplified() merges the tail and the rounded box into one outline, so the navy pen
             // does not trace their overlap inside the bubble.
             g.Fill(bubble.simplified(), kLight);
             // These are the typographic opening and closing double quotes, drawn together as one
             // centred text.
             g.Text("\u201C\u201D", 12, 12.5, 9, kBlue);
         }},
        {"radar_disk_active", [](Ink& g) {
             g.Dish(11, 13);
             g.Arc(16, 6, 3.5, -20, 110, kCyan, 1.3);
             g.Arc(16, 6, 6.5, -20, 110, kCyan, 1.3);
         }},
        {"reading", [](Ink& g) {
             QPainterPath left;
             left.moveTo(12, 6);
             left.cubicTo(9, 4, 5, 4, 2, 5);
             left.lineTo(2, 20);
             left.cubicTo(5, 19, 9, 19, 12, 21);
             left.closeSubpath();
             g.Fill(left, kLight);
             QPainterPath right;
             right.moveTo(12, 6);
             right.cubicTo(15, 4, 19, 4, 22, 5);
             right.lineTo(22, 20);
             right.cubicTo(19, 19, 15, 19, 12, 21);
             right.closeSubpath();
             g.Fill(right, kLight);
             g.TextLines(4, 9, 6, 3, 3, kGrey);
             g.TextLines(14, 9, 6, 3, 3, kGrey);
         }},
        {"reset", [](Ink& g) { g.CircleArrow(12, 12, 7.5, false, kGold); }},
        {"ribbon", [](Ink& g) {
             // Both tails are drawn before the medal, so the gold disc covers their upper ends.
             g.Poly({{8, 12}, {4, 22}, {7.5, 20.5}, {9.5, 23}, {12, 14}}, kBlue);
             g.Poly({{16, 12}, {20, 22}, {16.5, 20.5}, {14.5, 23}, {12, 14}}, kBlue);
             g.Circle(12, 9, 7, kGold);
             g.Circle(12, 9, 4.3, kRed, 0.7);
         }},
        {"right-arrow", [](Ink& g) { g.Triangle(12.5, 12, 9.5, 1, kCyan); }},
        {"save-game", [](Ink& g) {
             g.Poly({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}, kBlue);
             g.Rect(7, 3, 10, 6, kLight, 0.5, 0.8);
             // The shutter's opening is a plain blue rectangle with no outline, drawn over the
             // light label.
             g.Rect(14, 4, 2, 4, kBlue, 0, 0);
             g.Rect(6, 13, 12, 8, kLight, 0.5, 0.8);
         }},
        {"shield", [](Ink& g) {
             QPainterPath shield;
             shield.moveTo(12, 2);
             shield.lineTo(21, 5);
             shield.cubicTo(21, 14, 17, 19, 12, 22.5);
             shield.cubicTo(7, 19, 3, 14, 3, 5);
             shield.closeSubpath();
             g.Fill(shield, kBlue);
             g.Star(12, 11, 4.2, kGold);
         }},
        {"spin", [](Ink& g) {
             g.Rect(5, 5, 14, 14, kLight, 1);
             g.TextLines(7.5, 9, 9, 3, 3, kGrey);
             // The two 150-degree arcs sit on opposite sides of the page. Each ends in a triangle
             // placed at its end, giving a pair of turning arrows.
             g.Arc(12, 12, 10.5, 100, 150, kGold, 1.8);
             g.Triangle(2.5, 15.5, 2.4, 2, kGold);
             g.Arc(12, 12, 10.5, 280, 150, kGold, 1.8);
             g.Triangle(21.5, 8.5, 2.4, 0, kGold);
         }},
        {"star", [](Ink& g) { g.Star(12, 12.8, 10.5, kGold); }},
        {"talk", [](Ink& g) {
             QPainterPath first;
             first.addRoundedRect(QRectF(1.5, 2, 14, 10), 3, 3);
             first.moveTo(4, 11);
             first.lineTo(3, 16);
             first.lineTo(8.5, 11.5);
             // Each bubble is simplified separately so that each gets its own single outline. The
             // cyan bubble is drawn second and overlaps the first.
             g.Fill(first.simplified(), kLight);
             QPainterPath second;
             second.addRoundedRect(QRectF(9, 9, 13.5, 9.5), 3, 3);
             second.moveTo(19.5, 18);
             second.lineTo(21, 22.5);
             second.lineTo(15.5, 18);
             g.Fill(second.simplified(), kCyan);
         }},
        {"target", [](Ink& g) {
             g.Circle(12, 12, 10, kRed);
             g.Circle(12, 12, 6.8, kLight, 0.6);
             g.Circle(12, 12, 3.6, kRed, 0.6);
         }},
        {"targeted", [](Ink& g) {
             g.Ring(12, 12, 7.5, kRed, 2);
             g.Line(12, 1.5, 12, 8, kLight, 1.6);
             g.Line(12, 16, 12, 22.5, kLight, 1.6);
             g.Line(1.5, 12, 8, 12, kLight, 1.6);
             g.Line(16, 12, 22.5, 12, kLight, 1.6);
             g.Circle(12, 12, 1.6, kRed, 0.5);
         }},
        {"thermometer", [](Ink& g) {
             g.Rect(9.5, 2, 5, 15, kLight, 2.5);
             g.Circle(12, 18.5, 4, kRed);
             // The column has no outline, so it reads as one with the red bulb it joins.
             g.Rect(11, 8, 2, 9, kRed, 0, 0);
             for (int i = 0; i < 3; ++i)
                 g.Line(15.5, 5 + i * 3.5, 18, 5 + i * 3.5, kLight, 1);
         }},
        {"thumbs_up", [](Ink& g) {
             g.Rect(2.5, 11, 4.5, 10, kBlue, 1);
             QPainterPath hand;
             hand.moveTo(8, 11);
             hand.lineTo(11, 3.5);
             hand.cubicTo(13.5, 3, 14.5, 5, 13.5, 10);
             hand.lineTo(20, 10);
             hand.cubicTo(22, 10, 22, 13, 20.5, 13.5);
             hand.cubicTo(22, 14.5, 21.5, 16.5, 20, 17);
             hand.cubicTo(21, 18, 20.5, 20.5, 18.5, 21);
             hand.lineTo(8, 21);
             hand.closeSubpath();
             g.Fill(hand, kGold);
         }},
        {"timer", [](Ink& g) {
             g.Rect(10, 1, 4, 3, kGrey, 0.5);
             g.Circle(12, 13.5, 9, kLight);
             g.Line(12, 13.5, 12, 7.5, kRed, 1.6);
             g.Line(12, 13.5, 16, 15.5, kOutline, 1.2);
             g.Circle(12, 13.5, 1.2, kOutline, 0);
         }},
        {"toggle-primaries", [](Ink& g) {
             g.Rect(2, 7, 20, 10, kGrey, 5);
             g.Circle(16.5, 12, 4.2, kGreen);
         }},
        {"trophy", [](Ink& g) {
             // The left handle covers 90..270 degrees and the right one sweeps -180 from 90. These
             // give the two outward half circles beside the cup.
             g.Arc(5.5, 8, 3.5, 90, 180, kGold, 1.6);
             g.Arc(18.5, 8, 3.5, 90, -180, kGold, 1.6);
             QPainterPath cup;
             cup.moveTo(5, 3);
             cup.lineTo(19, 3);
             cup.cubicTo(19, 11, 16, 14, 12, 14);
             cup.cubicTo(8, 14, 5, 11, 5, 3);
             cup.closeSubpath();
             g.Fill(cup, kGold);
             // The stem has a thin outline and joins the cup to the brown base.
             g.Rect(11, 14, 2, 4, kGold, 0, 0.8);
             g.Rect(7, 18, 10, 4, kBrown, 0.8);
         }},
        {"up-arrow", [](Ink& g) { g.Triangle(12, 11.5, 9.5, 0, kCyan); }},
        {"up-arrow-32x32", [](Ink& g) {
             g.Circle(12, 12, 10, kBlue);
             g.Lines({{6.5, 14.5}, {12, 8.5}, {17.5, 14.5}}, kLight, 3);
         }},
        {"update", [](Ink& g) {
             // The tray outline rises at both ends around the arrow, which drops into it.
             g.Poly({{2, 14}, {6, 14}, {6, 18}, {18, 18}, {18, 14}, {22, 14}, {22, 22}, {2, 22}}, kGrey);
             g.Line(12, 2, 12, 12, kGreen, 2.8);
             g.Triangle(12, 13, 4.5, 2, kGreen);
         }},
        {"user_group", [](Ink& g) {
             g.Bust(8, 4, 0.8, kCyan);
             g.Bust(16, 6, 0.8, kGold);
         }},
        {"vice-leader", [](Ink& g) {
             g.Bust(11, 2, 1.0, kLight);
             g.Star(18.5, 17, 4.5, kGrey);
         }},
        {"watchlist", [](Ink& g) {
             g.Rect(2, 2, 14, 20, kLight, 1);
             g.TextLines(4.5, 6, 9, 4, 3.5, kBlue);
             g.Eye(17, 17, 6, kCyan);
         }},
        {"yes", [](Ink& g) { g.Check(kGreen, 3); }},
    };
    return drawings;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length check comes first so that the subtraction cannot wrap for text shorter than end.
    // An empty end always matches.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string LoadFont(const std::string& file)
{
    // A negative id means Qt could not load the file. If the file declares several families, only
    // the first is returned.
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
    if (id < 0)
        throw std::runtime_error("Cannot load the font " + file + ".");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error("The font " + file + " names no family.");
    return families.front().toStdString();
}

}  // namespace

// The order of the suffix checks matters. "_zee" must be last in the name, then "_bw" before it.
// So "memo_bw_zee" becomes "memo", titled and muted, but "memo_zee_bw" becomes "memo_zee", muted
// only. "-off-32x32" is rewritten, not removed: "down-arrow-off-32x32" becomes "down-arrow-32x32",
// muted, which is a drawing of its own in the table.
GlyphName ParseGlyphName(const std::string& name)
{
    GlyphName parsed{name, {}};
    std::string& base = parsed.base;
    if (EndsWith(base, "_zee")) {
        base.resize(base.size() - 4);
        parsed.style.title = true;
    }
    if (EndsWith(base, "_bw")) {
        base.resize(base.size() - 3);
        parsed.style.muted = true;
    }
    const std::string offSized = "-off-32x32";
    if (EndsWith(base, offSized)) {
        base = base.substr(0, base.size() - offSized.size()) + "-32x32";
        parsed.style.muted = true;
    }
    return parsed;
}

// Expects a base name. A raw picture name still carrying "_bw" or "_zee" does not match.
bool HasGlyph(const std::string& base) { return Drawings().count(base) != 0; }

// Returns false before touching the painter when the base name has no drawing. Otherwise
// everything it changes, including the antialiasing hint and transforms, sits inside save and
// restore, so the caller's painter is left as it was.
bool DrawGlyph(QPainter& painter, const std::string& base, const QRectF& box, const GlyphStyle& style)
{
    const auto found = Drawings().find(base);
    if (found == Drawings().end())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRectF area = box;
    if (style.title) {
        // A title glyph sits over a short gold bar, so the heading icons read as one family.
        const double bar = std::max(2.0, box.height() * 0.12);
        Ink bars(painter, style);
        painter.save();
        painter.translate(box.left(), box.bottom() - bar);
        // This maps the bar's own 24 by 3 unit space onto the strip, so the rectangle (3, 0.3, 18,
        // 2.4) covers the middle three quarters of the width. The muted style tints the bar as
        // well.
        painter.scale(box.width() / 24.0, bar / 3.0);
        bars.Rect(3, 0.3, 18, 2.4, kGold, 1.2, 0.6);
        painter.restore();
        area = QRectF(box.left() + box.width() * 0.12, box.top(), box.width() * 0.76, box.height() * 0.8);
    }
    painter.translate(area.left(), area.top());
    // A box that is not square scales x and y unequally and stretches the glyph. Every pen width
    // is in design units, so outlines thicken in proportion: 1.1 units is 1.1 pixels on a 24-pixel
    // box and 2.2 on a 48-pixel one.
    painter.scale(area.width() / 24.0, area.height() / 24.0);
    Ink ink(painter, style);
    found->second(ink);
    painter.restore();
    return true;
}

void SetFontFolder(const std::string& folder)
{
    // The label font loads first. If it throws, neither family changes. If the serif font throws,
    // the label family has already been replaced. Both files are looked for directly inside
    // folder.
    gLabelFamily = LoadFont(folder + "/LiberationSans-Bold.ttf");
    gSerifFamily = LoadFont(folder + "/LiberationSerif-Bold.ttf");
}

// The reference tracks the file-level name, so it shows the family from the latest successful
// SetFontFolder call.
const std::string& LabelFontFamily() { return gLabelFamily; }

const std::string& SerifFontFamily() { return gSerifFamily; }

}  // namespace artwork
