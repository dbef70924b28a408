/*
 * Draws the program's pictograms, each on a 48-unit grid. drawGlyph takes the shorter side of the
 * box, centres a square of that side in it, and scales the painter so one grid unit is side/48
 * pixels. drawOnGrid then draws the chosen pictogram in grid coordinates. Its stroke widths come
 * from makePens and are also in grid units, so they scale with the picture. drawGlyph saves and
 * restores the painter, so the caller's pen, brush, transform and hints come back unchanged,
 * whatever a case leaves set.
 */
#include "glyphs.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Every pictogram is drawn on a 48 x 48 grid and scaled into its box.
constexpr qreal kGrid = 48.0;

// The red of a wrong answer, kept apart from the caller's accent so that the
// cross always reads as "wrong".
const QColor kWrongRed{0xe8, 0x5d, 0x5d};

// The two stroke weights every pictogram uses: bold is 1.45 times as wide as line, and both are in
// grid units.
struct Pens {
    QPen line;
    QPen bold;
};

// The width is in grid units, which show as width times unit pixels. For a 48-pixel box (unit 1)
// the width is max(3, 1.6) = 3 units, or 3 pixels. For a 16-pixel box (unit 1/3) it is max(3, 4.8)
// = 4.8 units, still 1.6 pixels. The floor takes over below a side of 25.6 pixels.
Pens makePens(const QColor& ink, qreal unit) {
    // Lines stay at least 1.6 pixels wide in small pictograms.
    const qreal width = std::max(3.0, 1.6 / unit);
    Pens pens;
    pens.line = QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pens.bold = QPen(ink, width * 1.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pens;
}

// The pen is taken by value, so only the returned copy changes colour; its width, caps and joins
// stay as they were.
QPen recoloured(QPen pen, const QColor& colour) {
    pen.setColor(colour);
    return pen;
}

// The base corners lie size units back from the tip, 0.55 radians to either side of the reversed
// heading. The colour is read from the current pen, so callers set the pen first. save/restore
// keeps the NoPen and fill from leaking into later strokes.
void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, qreal size) {
    // A filled triangle in the pen's colour pointing along angleDeg (0 = right, 90 = down).
    const qreal a = angleDeg * M_PI / 180.0;
    const qreal spread = 0.55;
    QPolygonF head;
    head << tip << QPointF(tip.x() - size * std::cos(a - spread), tip.y() - size * std::sin(a - spread))
         << QPointF(tip.x() - size * std::cos(a + spread), tip.y() - size * std::sin(a + spread));
    const QColor colour = p.pen().color();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
    p.restore();
}

// A cylinder: the full top ellipse has its centre at y 10.5. The sides run down to 36.5, where
// arcTo sweeps from 180 to 360 degrees, the lower half on screen. The middle band repeats that
// lower half at y 23.5. The right of the grid beyond x 31 stays free for the Backup/Restore arrow.
void database(QPainter& p, const Pens& pens) {
    p.setPen(pens.line);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(7, 6, 24, 9));
    QPainterPath body;
    body.moveTo(7, 10.5);
    body.lineTo(7, 36.5);
    body.arcTo(QRectF(7, 32, 24, 9), 180, 180);
    body.lineTo(31, 10.5);
    p.drawPath(body);
    QPainterPath middle;
    middle.moveTo(7, 23.5);
    middle.arcTo(QRectF(7, 19, 24, 9), 180, 180);
    p.drawPath(middle);
}

// The unfilled rounded sheet shared by the document-like pictograms.
void page(QPainter& p, const Pens& pens, const QRectF& r) {
    p.setPen(pens.line);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
}

// Every case starts from the ink line pen and no brush, and switches to fills or accent pens as it
// needs. Only one case runs and drawGlyph restores the painter afterwards, so no case resets what
// it changed.
void drawOnGrid(QPainter& p, Glyph glyph, const QColor& ink, const QColor& accent, qreal unit) {
    const Pens pens = makePens(ink, unit);
    const QPen accentLine = recoloured(pens.line, accent);
    const QPen accentBold = recoloured(pens.bold, accent);
    p.setPen(pens.line);
    p.setBrush(Qt::NoBrush);

    switch (glyph) {
    case Glyph::Home: {
        p.drawPolyline(QPolygonF({{5, 24}, {24, 7}, {43, 24}}));
        QPainterPath body;
        body.moveTo(11, 20);
        body.lineTo(11, 41);
        body.lineTo(37, 41);
        body.lineTo(37, 20);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(19.5, 28, 9, 13), 1.5, 1.5);
        break;
    }
    case Glyph::Bank: {
        // Three books, bottom first. The middle one is filled with the accent and gets a white
        // spine, so the spine still shows on the fill. Each spine sits 7 units in from the book's
        // left edge and is inset 2.5 units at both ends.
        const QRectF books[] = {{7, 31, 34, 10}, {11, 19.5, 31, 10}, {6, 8, 31, 10}};
        for (int i = 0; i < 3; ++i) {
            // Reset on every pass, because the middle book leaves the white pen behind.
            p.setPen(pens.line);
            p.setBrush(i == 1 ? QBrush(accent) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(books[i], 2, 2);
            p.setPen(i == 1 ? recoloured(pens.line, Qt::white) : pens.line);
            const qreal x = books[i].left() + 7;
            p.drawLine(QPointF(x, books[i].top() + 2.5), QPointF(x, books[i].bottom() - 2.5));
        }
        break;
    }
    case Glyph::Outline: {
        page(p, pens, QRectF(9, 5, 30, 38));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (qreal y : {14.0, 24.0, 34.0}) {
            p.drawEllipse(QPointF(16, y), 2.4, 2.4);
        }
        p.setPen(pens.line);
        p.drawLine(QPointF(22, 14), QPointF(32, 14));
        p.drawLine(QPointF(22, 24), QPointF(32, 24));
        p.drawLine(QPointF(22, 34), QPointF(29, 34));
        break;
    }
    case Glyph::Star: {
        QPolygonF star;
        // Ten points 36 degrees apart alternate between radius 19 and radius 8, starting at -90
        // degrees, which points up because y grows downwards. The top tip lands at (24, 6.5) and
        // the two lower tips near y 40.9.
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0) ? 19.0 : 8.0;
            const qreal a = (-90.0 + i * 36.0) * M_PI / 180.0;
            star << QPointF(24 + r * std::cos(a), 25.5 + r * std::sin(a));
        }
        QColor fill = accent;
        // The fill is about 43% opaque (alpha 110 of 255), and the ink outline is stroked over it.
        fill.setAlpha(110);
        p.setBrush(fill);
        p.drawPolygon(star);
        break;
    }
    case Glyph::Exam: {
        page(p, pens, QRectF(9, 8, 30, 35));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The clip is filled with ink and straddles the page's top edge, running from y 4 to 12
        // across the page edge at 8.
        p.drawRoundedRect(QRectF(17, 4, 14, 8), 2.5, 2.5);
        p.setPen(accentBold);
        p.drawPolyline(QPolygonF({{16, 26}, {22, 32}, {32, 20}}));
        break;
    }
    case Glyph::Computer: {
        p.drawRoundedRect(QRectF(4, 7, 40, 27), 3, 3);
        p.drawLine(QPointF(24, 34), QPointF(24, 40));
        p.drawLine(QPointF(15, 41), QPointF(33, 41));
        p.setPen(accentBold);
        p.drawPolyline(QPolygonF({{16, 20.5}, {21.5, 26}, {32, 15.5}}));
        break;
    }
    case Glyph::Search: {
        p.drawEllipse(QPointF(21, 21), 13, 13);
        p.setPen(pens.bold);
        p.drawLine(QPointF(31, 31), QPointF(42, 42));
        p.setPen(accentLine);
        // drawArc takes angles in sixteenths of a degree. This arc runs from 100 to 170 degrees, a
        // short glint in the upper left of the lens.
        p.drawArc(QRectF(13, 13, 16, 16), 100 * 16, 70 * 16);
        break;
    }
    case Glyph::Wrong: {
        page(p, pens, QRectF(7, 4, 27, 36));
        p.drawLine(QPointF(13, 13), QPointF(27, 13));
        p.drawLine(QPointF(13, 20), QPointF(24, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(kWrongRed);
        // The red disc overlaps the page's lower right corner; the white cross is drawn on top of
        // it.
        p.drawEllipse(QPointF(34, 34), 10.5, 10.5);
        p.setPen(recoloured(pens.line, Qt::white));
        p.drawLine(QPointF(30, 30), QPointF(38, 38));
        p.drawLine(QPointF(38, 30), QPointF(30, 38));
        break;
    }
    case Glyph::Update: {
        const QRectF circle(8, 8, 32, 32);
        // Two 140-degree arcs leave 40-degree gaps around 3 and 9 o'clock.
        p.drawArc(circle, 20 * 16, 140 * 16);
        p.drawArc(circle, 200 * 16, 140 * 16);
        // arrowHead takes its colour from this pen, so both heads come out in ink.
        p.setPen(pens.line);
        // Heads at the counter-clockwise ends of both arcs.
        const qreal r = 16;
        const QPointF c(24, 24);
        for (qreal end : {160.0, 340.0}) {
            // Moving counter-clockwise on screen (y down), the tangent at angle a is (-sin a, -cos a).
            const qreal a = end * M_PI / 180.0;
            // Worked for the 160-degree end: the tip is (24 - 15.04, 24 - 5.47), about (8.96,
            // 18.53). The tangent (-0.342, 0.940) gives a heading of about 110 degrees, down and
            // to the left.
            const QPointF tip(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
            const qreal heading = std::atan2(-std::cos(a), -std::sin(a));
            // The head's point is placed 2.5 units past the arc's end, along the heading.
            const QPointF ahead = tip + QPointF(2.5 * std::cos(heading), 2.5 * std::sin(heading));
            arrowHead(p, ahead, heading * 180.0 / M_PI, 9.5);
        }
        p.setPen(accentBold);
        p.drawLine(QPointF(24, 30), QPointF(24, 18));
        p.drawPolyline(QPolygonF({{19, 22}, {24, 17}, {29, 22}}));
        break;
    }
    case Glyph::Globe: {
        p.drawEllipse(QPointF(24, 24), 18, 18);
        // A narrow ellipse 8 by 18 forms the meridian; the accent lines at y 15 and 33 act as
        // latitudes.
        p.drawEllipse(QPointF(24, 24), 8, 18);
        p.drawLine(QPointF(6, 24), QPointF(42, 24));
        p.setPen(accentLine);
        p.drawLine(QPointF(10, 15), QPointF(38, 15));
        p.drawLine(QPointF(10, 33), QPointF(38, 33));
        break;
    }
    case Glyph::Phone: {
        p.drawRoundedRect(QRectF(13, 4, 22, 40), 4.5, 4.5);
        p.drawLine(QPointF(21, 9.5), QPointF(27, 9.5));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(17.5, 14, 13, 19), 1.5, 1.5);
        p.setBrush(ink);
        p.drawEllipse(QPointF(24, 38.5), 2.3, 2.3);
        break;
    }
    case Glyph::Notes: {
        page(p, pens, QRectF(7, 6, 26, 36));
        p.drawLine(QPointF(13, 15), QPointF(26, 15));
        p.drawLine(QPointF(13, 22), QPointF(24, 22));
        p.drawLine(QPointF(13, 29), QPointF(20, 29));
        // The pen is drawn in its own frame: the origin is moved to (33, 27) and the frame turned
        // 40 degrees clockwise on screen. Its shaft runs from -17 to 9 along the local y axis and
        // its point reaches 17. restore returns to the plain grid.
        p.save();
        p.translate(33, 27);
        p.rotate(40);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(-4, -17, 8, 26), 1.5, 1.5);
        QPolygonF tip({{-4, 10}, {4, 10}, {0, 17}});
        p.drawPolygon(tip);
        p.restore();
        break;
    }
    // Both share the cylinder and a shaft at x 39 from y 21 to 41. The chevron sits at the top for
    // Backup, pointing up, and at the bottom for Restore, pointing down.
    case Glyph::Backup:
    case Glyph::Restore: {
        database(p, pens);
        p.setPen(accentBold);
        p.drawLine(QPointF(39, 21), QPointF(39, 41));
        if (glyph == Glyph::Backup) {
            p.drawPolyline(QPolygonF({{33.5, 26.5}, {39, 21}, {44.5, 26.5}}));
        } else {
            p.drawPolyline(QPolygonF({{33.5, 35.5}, {39, 41}, {44.5, 35.5}}));
        }
        break;
    }
    case Glyph::Calculator: {
        p.drawRoundedRect(QRectF(10, 4, 28, 40), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(15, 9, 18, 8), 1.5, 1.5);
        p.setBrush(ink);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Columns are 6.6 apart and rows 6.8, so the keys span x 15 to 32.6, inside the
                // display's 15 to 33.
                p.drawRoundedRect(QRectF(15 + col * 6.6, 22 + row * 6.8, 4.4, 4.4), 1, 1);
            }
        }
        break;
    }
    // Prev and Next are mirror images about x 24 (30 and 18, 17 and 31).
    case Glyph::Prev:
        p.setPen(pens.bold);
        p.drawPolyline(QPolygonF({{30, 11}, {17, 24}, {30, 37}}));
        break;
    case Glyph::Next:
        p.setPen(pens.bold);
        p.drawPolyline(QPolygonF({{18, 11}, {31, 24}, {18, 37}}));
        break;
    case Glyph::HandIn: {
        page(p, pens, QRectF(9, 5, 30, 38));
        p.setPen(accentBold);
        p.drawPolyline(QPolygonF({{16, 25}, {22, 31}, {33, 18}}));
        break;
    }
    case Glyph::Back: {
        p.setPen(pens.bold);
        QPainterPath path;
        path.moveTo(38, 38);
        path.lineTo(38, 27);
        path.cubicTo(38, 20, 34, 17, 27, 17);
        path.lineTo(11, 17);
        p.drawPath(path);
        p.drawPolyline(QPolygonF({{18, 10}, {11, 17}, {18, 24}}));
        break;
    }
    case Glyph::Start: {
        p.drawEllipse(QPointF(24, 24), 18, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawPolygon(QPolygonF({{19.5, 15}, {33, 24}, {19.5, 33}}));
        break;
    }
    // Login puts the door frame on the right, open to the left, with the arrow going from 6 to 30
    // into it. Logout puts the frame on the left, with the arrow going from 18 to 42 out of it.
    // The chevron ends at `to`, 7 units back, so for Login its points are (23,17), (30,24) and
    // (23,31).
    case Glyph::Login:
    case Glyph::Logout: {
        const bool in = glyph == Glyph::Login;
        QPainterPath door;
        if (in) {
            door.moveTo(26, 6);
            door.lineTo(40, 6);
            door.lineTo(40, 42);
            door.lineTo(26, 42);
        } else {
            door.moveTo(22, 6);
            door.lineTo(8, 6);
            door.lineTo(8, 42);
            door.lineTo(22, 42);
        }
        p.drawPath(door);
        p.setPen(accentBold);
        const qreal from = in ? 6 : 18;
        const qreal to = in ? 30 : 42;
        p.drawLine(QPointF(from, 24), QPointF(to, 24));
        p.drawPolyline(QPolygonF({{to - 7, 17}, {to, 24}, {to - 7, 31}}));
        break;
    }
    case Glyph::Help: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(5, 7, 38, 27), 7, 7);
        QPainterPath tail;
        tail.moveTo(14, 31);
        tail.lineTo(12, 42);
        tail.lineTo(24, 33);
        // The bubble and tail are united so that one outline is stroked, with no bubble edge drawn
        // across the base of the tail.
        p.drawPath(bubble.united(tail));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (qreal x : {16.0, 24.0, 32.0}) {
            p.drawEllipse(QPointF(x, 20.5), 2.6, 2.6);
        }
        break;
    }
    case Glyph::Trophy: {
        QPainterPath cup;
        cup.moveTo(14, 7);
        cup.lineTo(34, 7);
        cup.lineTo(33, 19);
        cup.cubicTo(32, 26, 28, 29, 24, 29);
        cup.cubicTo(20, 29, 16, 26, 15, 19);
        cup.closeSubpath();
        p.setBrush(accent);
        p.drawPath(cup);
        p.setBrush(Qt::NoBrush);
        // The left handle sweeps 90 to 270 degrees (the left half of its ellipse). The right
        // handle starts at 270 and sweeps 180, giving the right half.
        p.drawArc(QRectF(6, 9, 10, 11), 90 * 16, 180 * 16);
        p.drawArc(QRectF(32, 9, 10, 11), 270 * 16, 180 * 16);
        p.drawLine(QPointF(24, 29), QPointF(24, 36));
        p.drawRoundedRect(QRectF(15, 36, 18, 6), 1.5, 1.5);
        break;
    }
    case Glyph::Person: {
        p.drawEllipse(QPointF(24, 16), 8.5, 8.5);
        QPainterPath shoulders;
        shoulders.moveTo(7, 43);
        shoulders.cubicTo(8, 30, 40, 30, 41, 43);
        p.drawPath(shoulders);
        break;
    }
    case Glyph::Emblem: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(23, 23), 20, 20);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(18.5, 10, 9, 26), 2, 2);
        p.drawRoundedRect(QRectF(10, 18.5, 26, 9), 2, 2);
        // A capsule across the lower right edge of the disc, outlined in the
        // ink and set off from the disc by a white halo.
        p.save();
        p.translate(37, 37);
        // The frame is turned 45 degrees counter-clockwise on screen about (37, 37). The halo is
        // the capsule grown 2.2 units on every side and filled white. Intersecting the shell with
        // the rectangle left of x 0 fills only the capsule's left half with the accent.
        p.rotate(-45);
        const QRectF capsule(-11, -4.6, 22, 9.2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(capsule.adjusted(-2.2, -2.2, 2.2, 2.2), 6.8, 6.8);
        QPainterPath shell;
        shell.addRoundedRect(capsule, 4.6, 4.6);
        QPainterPath left;
        left.addRect(QRectF(-12, -6, 12, 12));
        p.setBrush(accent);
        p.drawPath(shell.intersected(left));
        // A fixed 1.6-unit pen, unlike makePens, so this outline scales with the box and has no
        // pixel floor.
        p.setPen(QPen(ink, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shell);
        p.drawLine(QPointF(0, -4.6), QPointF(0, 4.6));
        p.restore();
        break;
    }
    }
}

} // namespace

// Example: a 100 x 60 box gives side 60 and unit 1.25. The square's origin is (centre.x - 30,
// top), so in a box that is not square the pictogram is centred along the longer axis.
void drawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& accent) {
    const qreal side = std::min(box.width(), box.height());
    const qreal unit = side / kGrid;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(unit, unit);
    drawOnGrid(p, glyph, ink, accent, unit);
    p.restore();
}

} // namespace artgen
