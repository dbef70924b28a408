/*
 * Draws the four tree-node pictures from one factory that switches on TreeNode. Section and Group
 * are built from pixel offsets inside a 1 px inset. Outline reuses the shared Outline glyph.
 * Selected redraws the outline page on a 48-unit grid scaled to the picture, filled in blue with
 * white lines.
 */
#include "tree.h"

#include <QPainterPath>

namespace artgen {

Draw treeNode(TreeNode kind) {
    return [=](QPainter& p, const QSize& size) {
        // Every node shape works inside this 1 px inset rectangle.
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
        p.setRenderHint(QPainter::Antialiasing, true);
        switch (kind) {
        case TreeNode::Section: {
            // A closed book in blue with a darker spine and a light label.
            const QRectF book(r.left() + 3.5, r.top() + 1, r.width() - 6, r.height() - 2);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::blue600);
            p.drawRoundedRect(book, 2, 2);
            p.setBrush(palette::blue900);
            p.drawRoundedRect(QRectF(book.left(), book.top(), 4, book.height()), 1.5, 1.5);
            p.setBrush(palette::white);
            // The label starts 3 px past the 4 px spine and stops 3 px before the book's right
            // edge.
            p.drawRoundedRect(QRectF(book.left() + 7, book.top() + 4, book.width() - 10, 4.5), 1, 1);
            p.setBrush(palette::teal300);
            // A bookmark 3 px wide, hanging 7 px down from the top near the right edge.
            p.drawRect(QRectF(book.right() - 5, book.top(), 3, 7));
            break;
        }
        case TreeNode::Group: {
            // A folder: tab and body in teal with a light front.
            QPainterPath folder;
            // The outline runs along the tab's top, drops 2.5 px down a short slope to the body's
            // top, then goes round the body, which ends 2 px above r's bottom.
            folder.moveTo(r.left() + 1, r.top() + 4);
            folder.lineTo(r.left() + 8, r.top() + 4);
            folder.lineTo(r.left() + 10, r.top() + 6.5);
            folder.lineTo(r.right() - 1, r.top() + 6.5);
            folder.lineTo(r.right() - 1, r.bottom() - 2);
            folder.lineTo(r.left() + 1, r.bottom() - 2);
            folder.closeSubpath();
            p.setPen(QPen(palette::teal500.darker(115), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(palette::teal500);
            p.drawPath(folder);
            p.setBrush(palette::teal300);
            // The front starts 9 px down and ends at r.bottom() - 2, the same row as the body's
            // bottom, so it covers the body's lower part.
            p.drawRoundedRect(QRectF(r.left() + 1, r.top() + 9, r.width() - 2, r.height() - 11), 1.5, 1.5);
            break;
        }
        case TreeNode::Outline:
            drawGlyph(p, Glyph::Outline, r, palette::blue600, palette::teal500);
            break;
        case TreeNode::Selected: {
            // The outline page filled in blue: the node being read.
            p.setPen(Qt::NoPen);
            p.setBrush(palette::blue600);
            // Lengths are in 48ths of the width; a 16 px picture gives an r 14 px wide and a unit
            // of about 0.29 px.
            const qreal unit = r.width() / 48.0;
            const QRectF sheet(r.left() + 9 * unit, r.top() + 5 * unit, 30 * unit, 38 * unit);
            // The sheet is grown by a whole pixel on each side, regardless of the unit.
            p.drawRoundedRect(sheet.adjusted(-1, -1, 1, 1), 2.5, 2.5);
            p.setPen(QPen(palette::white, 1.6, Qt::SolidLine, Qt::RoundCap));
            // Three lines at 14, 24 and 34 units down, each running from 15 to 33 units across.
            for (qreal y : {14.0, 24.0, 34.0}) {
                const qreal yy = r.top() + y * unit;
                p.drawLine(QPointF(r.left() + 15 * unit, yy), QPointF(r.left() + 33 * unit, yy));
            }
            break;
        }
        }
    };
}

} // namespace artgen
