/*
 * Builds Draw callables for the login, candidate and exam screens. Each factory returns a lambda
 * that paints at the picture's size, layering vertical gradients, cards, pictograms and captions
 * from the shared paint helpers. Local helpers cover repeated pieces: the full rectangle, wrapped
 * paragraphs, card headings and wave bands. Many coordinates are fixed pixel positions, so the
 * pictures line up with controls placed over them, such as the borderless admission-number edit.
 */
#include "exam.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace artgen {

namespace {

// Returns the picture's whole area as a floating rectangle starting at the origin.
QRectF whole(const QSize& size) {
    return QRectF(QPointF(0, 0), QSizeF(size));
}

// Save and restore keep this font and pen from reaching later drawing. The text wraps at word
// boundaries inside r.
void paragraph(QPainter& p, const QRectF& r, const QString& text, qreal fontPx, const QColor& colour) {
    p.save();
    p.setFont(uiFont(fontPx));
    p.setPen(colour);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.restore();
}

// A heading with its pictogram and a rule under it, at the top of a card.
void cardHeading(QPainter& p, qreal width, Glyph glyph, const char* text) {
    // The pictogram is a 26-pixel square at (24, 20), and the heading starts at x 58. The rule at
    // y 58 keeps a 24-pixel margin on both sides.
    drawGlyph(p, glyph, QRectF(24, 20, 26, 26), palette::blue600, palette::teal500);
    caption(p, QRectF(58, 18, width - 80, 30), QString::fromUtf8(text), uiFont(18, true), palette::blue700,
            Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(24, 58, width - 48, 1), palette::line);
}

// Paints two translucent bands that reach the bottom edge. The second starts 60 rows lower and is
// denser (alpha 46 against 28). For h = 600, the bases are at 450 and 510. The pen and brush stay
// set on the painter afterwards.
void softWaves(QPainter& p, const QSizeF& size, const QColor& colour) {
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 2; ++i) {
        QPainterPath path;
        const qreal base = h - 150 + i * 60;
        path.moveTo(0, base);
        // Each band's top edge is one cubic curve from (0, base) to (w, base - 40), bent by
        // control points at 30% and 65% of the width.
        path.cubicTo(w * 0.3, base - 70 + i * 30, w * 0.65, base + 60, w, base - 40);
        path.lineTo(w, h);
        path.lineTo(0, h);
        path.closeSubpath();
        p.setBrush(withAlpha(colour, 28 + i * 18));
        p.drawPath(path);
    }
}

} // namespace

Draw loginBackground() {
    return [](QPainter& p, const QSize& size) {
        p.setRenderHint(QPainter::Antialiasing, true);
        fillVertical(p, whole(size), palette::blue500, QColor(0x15, 0x4a, 0x92));
        softWaves(p, QSizeF(size), palette::blue300);
    };
}

Draw candidateBackground() {
    return [](QPainter& p, const QSize& size) {
        p.setRenderHint(QPainter::Antialiasing, true);
        fillVertical(p, whole(size), palette::white, QColor(0xe2, 0xee, 0xfb));
        softWaves(p, QSizeF(size), palette::blue300);
    };
}

Draw loginPanel() {
    return [](QPainter& p, const QSize& size) {
        const QRectF r = whole(size);
        card(p, r, 16);
        p.setRenderHint(QPainter::Antialiasing, true);
        // A pale head behind the window's title; the words themselves are a label.
        QPainterPath head;
        // Intersecting the inset rounded card with the top 132 rows fills only the head with the
        // gradient while keeping the card's rounded corners.
        head.addRoundedRect(r.adjusted(5, 5, -5, -5), 15, 15);
        QPainterPath top;
        top.addRect(QRectF(0, 0, size.width(), 132));
        QLinearGradient g(QPointF(0, 5), QPointF(0, 132));
        g.setColorAt(0, QColor(0xe6, 0xf1, 0xfd));
        g.setColorAt(1, palette::white);
        p.fillPath(head.intersected(top), g);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::white);
        // The white disc, centred at (140, 68) with radius 38, sits behind the 60-pixel emblem,
        // whose square (110, 38) + 30 has the same centre.
        p.drawEllipse(QPointF(140, 68), 38, 38);
        drawGlyph(p, Glyph::Emblem, QRectF(110, 38, 60, 60), palette::blue600, palette::teal500);
        caption(p, QRectF(192, 98, 400, 24), QString::fromUtf8("计算机化考试 · 模拟考场"), uiFont(15),
                palette::inkSoft, Qt::AlignLeft | Qt::AlignVCenter);
        p.fillRect(QRectF(60, 136, size.width() - 120, 1), palette::line);

        // The field behind the borderless admission-number edit.
        drawGlyph(p, Glyph::Person, QRectF(274, 166, 22, 22), palette::blue600, palette::teal500);
        p.setPen(QPen(palette::blue200, 1));
        p.setBrush(palette::white);
        // The .5 offsets put the one-pixel border on whole pixels. The field spans x 376.5 to
        // 612.5, behind the edit.
        p.drawRoundedRect(QRectF(376.5, 162.5, 236, 34), 4, 4);

        caption(p, QRectF(0, 302, size.width(), 24),
                QString::fromUtf8("请输入准考证号，点击“登录考场”进入考试"), uiFont(13), palette::inkSoft);
    };
}

Draw loginNotice() {
    return [](QPainter& p, const QSize& size) {
        card(p, whole(size), 12);
        p.setRenderHint(QPainter::Antialiasing, true);
        cardHeading(p, size.width(), Glyph::Outline, "考场须知");
        const char* const rules[] = {
            "请核对准考证号，登录后进入考场。",   "考试时长150分钟，时间到自动交卷。",
            "答完本部分试题，方可进入下一部分。", "进入下一部分后，不能返回修改。",
            "交卷后可查看成绩和答题情况。",
        };
        // Rules are 46 rows apart from y 78, so the fifth sits at y 262. Each number is centred on
        // its teal disc at (36, y + 11) by a 20-wide box starting at x 26.
        qreal y = 78;
        int number = 1;
        for (const char* rule : rules) {
            p.setPen(Qt::NoPen);
            p.setBrush(palette::teal500);
            p.drawEllipse(QPointF(36, y + 11), 10, 10);
            caption(p, QRectF(26, y, 20, 22), QString::number(number++), uiFont(13, true), palette::white);
            caption(p, QRectF(56, y, size.width() - 76, 22), QString::fromUtf8(rule), uiFont(15),
                    palette::ink, Qt::AlignLeft | Qt::AlignVCenter);
            y += 46;
        }
    };
}

Draw loginIllustration() {
    return [](QPainter& p, const QSize& size) {
        card(p, whole(size), 12);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The computer's 124-pixel square is centred horizontally but reaches from c.y - 66 to c.y
        // + 58, sitting 4 pixels above the discs' centre.
        const QPointF c(size.width() / 2.0, 140);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::blue50);
        p.drawEllipse(c, 106, 106);
        p.setBrush(palette::blue100);
        p.drawEllipse(c, 80, 80);
        drawGlyph(p, Glyph::Computer, QRectF(c.x() - 62, c.y() - 66, 124, 124), palette::blue600,
                  palette::teal500);
        // Small pictograms around the computer: paper, calculator, clock-like mark.
        drawGlyph(p, Glyph::Exam, QRectF(c.x() - 138, c.y() - 92, 44, 44), palette::blue500,
                  palette::teal500);
        drawGlyph(p, Glyph::Calculator, QRectF(c.x() + 96, c.y() - 84, 40, 40), palette::blue500,
                  palette::teal500);
        drawGlyph(p, Glyph::Emblem, QRectF(c.x() + 90, c.y() + 46, 42, 42), palette::teal500,
                  palette::blue300);
        caption(p, QRectF(0, 262, size.width(), 30), QString::fromUtf8("人机对话 · 模拟真实机考环境"),
                uiFont(17, true), palette::blue700);
    };
}

Draw candidateFrame() {
    return [](QPainter& p, const QSize& size) {
        card(p, whole(size), 12);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::teal500);
        // A teal bar runs down the left edge with 18 pixels clear at top and bottom. A faint
        // 110-pixel person sits 20 pixels in from the lower right corner.
        p.drawRoundedRect(QRectF(5, 18, 4, size.height() - 36), 2, 2);
        drawGlyph(p, Glyph::Person, QRectF(size.width() - 130, size.height() - 130, 110, 110),
                  withAlpha(palette::blue300, 45), palette::teal500);
    };
}

Draw candidatePhoto() {
    return [](QPainter& p, const QSize& size) {
        card(p, whole(size), 10);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The dashed photo area keeps 20-pixel margins at top and sides and 50 at the bottom for
        // the caption, which starts 46 rows above the bottom edge.
        const QRectF photo(20, 20, size.width() - 40, size.height() - 70);
        p.setPen(QPen(palette::blue200, 1, Qt::DashLine));
        p.setBrush(palette::blue50);
        p.drawRoundedRect(photo, 6, 6);
        drawGlyph(p, Glyph::Person, photo.adjusted(30, 26, -30, -10), palette::blue300, palette::teal500);
        caption(p, QRectF(0, size.height() - 46, size.width(), 30), QString::fromUtf8("考生照片"), uiFont(15),
                palette::inkSoft);
    };
}

Draw candidateNotice() {
    return [](QPainter& p, const QSize& size) {
        // Unlike the other cards, this one is filled with the pale blue50 instead of the card's
        // default colour.
        card(p, whole(size), 10, palette::blue50);
        p.setRenderHint(QPainter::Antialiasing, true);
        drawGlyph(p, Glyph::Help, QRectF(18, 16, 24, 24), palette::blue600, palette::teal500);
        caption(p, QRectF(48, 14, size.width() - 60, 28), QString::fromUtf8("温馨提示"), uiFont(16, true),
                palette::blue700, Qt::AlignLeft | Qt::AlignVCenter);
        paragraph(p, QRectF(18, 48, size.width() - 36, size.height() - 56),
                  QString::fromUtf8("请核对考生信息，确认无误后点击“开始考试”。"), 14, palette::ink);
    };
}

Draw examHeader() {
    return [](QPainter& p, const QSize& size) {
        fillVertical(p, whole(size), QColor(0xf8, 0xfb, 0xff), QColor(0xe3, 0xee, 0xfa));
        p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), palette::blue200);
    };
}

Draw examCentre() {
    return [](QPainter& p, const QSize& size) {
        fillVertical(p, whole(size), QColor(0xee, 0xf4, 0xfb), QColor(0xe4, 0xee, 0xf9));
    };
}

Draw examFooter() {
    return [](QPainter& p, const QSize& size) {
        // The buttons ride on the upper band; the clock and progress on the lower.
        buttonStrip(p, QRectF(0, 0, size.width(), 88));
        fillVertical(p, QRectF(0, 88, size.width(), size.height() - 88), palette::white, palette::blue50);
        p.fillRect(QRectF(0, 88, size.width(), 1), palette::blue200);
    };
}

} // namespace artgen
