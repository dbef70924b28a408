/*
 * Builds the message-box pictures as Draw callables: a vertical white-to-pale-blue body, plus a
 * large icon and a small title-strip icon for each MessageKind. Both icons paint a disc and then
 * hand it to mark, which scales the "i" or "?" to the disc's width, so one mark serves both sizes.
 * discColour gives the kind's colour that both icons share.
 */
#include "messagebox.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace artgen {

namespace {

// The mark inside an icon: "i" for information, "?" for a question.
void mark(QPainter& p, MessageKind kind, const QRectF& disc, const QColor& ink) {
    // Every mark dimension is a fraction of the disc width d; for d = 32 the dot sits 7.04 px
    // above the centre with radius 2.4, and the bar is 4.16 by 11.2 px.
    const qreal d = disc.width();
    const QPointF c = disc.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (kind == MessageKind::Info) {
        p.drawEllipse(QPointF(c.x(), c.y() - d * 0.22), d * 0.075, d * 0.075);
        p.drawRoundedRect(QRectF(c.x() - d * 0.065, c.y() - d * 0.09, d * 0.13, d * 0.35), d * 0.03,
                          d * 0.03);
    } else {
        // The question mark is text centred in the disc, lifted by 2% of d, drawn bold at 66% of
        // d.
        caption(p, disc.translated(0, -d * 0.02), QStringLiteral("?"), uiFont(d * 0.66, true), ink);
    }
    p.restore();
}

QColor discColour(MessageKind kind) {
    // Any kind other than Info, that is Question, gets teal.
    return kind == MessageKind::Info ? palette::blue500 : palette::teal500;
}

} // namespace

Draw messageBody() {
    return [](QPainter& p, const QSize& size) {
        fillVertical(p, QRectF(QPointF(0, 0), QSizeF(size)), palette::white, palette::blue50);
    };
}

Draw messageIcon(MessageKind kind) {
    return [=](QPainter& p, const QSize& size) {
        // The disc is inset 3 px so the halo drawn 3 px outside it fills the picture exactly.
        const QRectF disc = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3, 3, -3, -3);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(discColour(kind), 40));
        p.drawEllipse(disc.adjusted(-3, -3, 3, 3));
        // The gradient centre lies up and left of the disc centre, so the disc is lighter at its
        // top-left and darker towards the bottom-right.
        QRadialGradient g(disc.center() - QPointF(disc.width() * 0.2, disc.height() * 0.25),
                          disc.width() * 0.8);
        g.setColorAt(0, discColour(kind).lighter(125));
        g.setColorAt(1, discColour(kind).darker(115));
        p.setBrush(g);
        p.drawEllipse(disc);
        p.restore();
        // Drawn after restore; mark saves and sets its own antialiasing, pen and brush.
        mark(p, kind, disc, palette::white);
    };
}

Draw messageTitleIcon(MessageKind kind) {
    return [=](QPainter& p, const QSize& size) {
        // A 6 px inset gives a smaller white disc; the mark takes a slightly darkened disc colour
        // so it shows against the white.
        const QRectF disc = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 6, -6, -6);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::white);
        p.drawEllipse(disc);
        p.restore();
        mark(p, kind, disc, discColour(kind).darker(110));
    };
}

} // namespace artgen
