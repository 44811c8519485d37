/*
 * Draws the command icons in code. A command id is looked up in a table that gives shape, colour
 * and letter; the row is then painted onto a transparent pixmap for each pixel ratio, and the
 * pixmaps are gathered into one icon. Arrows and curves exist only as right-pointing drawings, and
 * the other directions come from rotating the painter. A plain letter icon skips the table and
 * uses the same painting.
 */
#include "view3d/window/FrameCommandIcons.h"

#include "view3d/window/FrameCommandIds.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// Each picture is drawn on a 16-unit grid, once per pixel ratio the icon offers.
constexpr int kGrid = 16;

// The order matters: drawGlyph takes values from CurveLeft on as curves, so arrows must stay
// before it. Letter comes last and is handled before that test.
enum class Glyph {
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    CurveLeft,
    CurveRight,
    CurveUp,
    CurveDown,
    Letter
};

struct IconRow {
    int id;
    Glyph glyph;
    QColor colour;
    const char* letter;
};

// The colours must stay above the table, whose rows copy them during initialisation in file order.
const QColor kMoveColour(0, 90, 200);
const QColor kTurnColour(0, 140, 60);
const QColor kExamineColour(170, 60, 0);
const QColor kPlainColour(40, 40, 40);

const IconRow kIconRows[] = {
    {frame3d::kMoveLeft, Glyph::ArrowLeft, kMoveColour, ""},
    {frame3d::kMoveRight, Glyph::ArrowRight, kMoveColour, ""},
    {frame3d::kMoveUp, Glyph::ArrowUp, kMoveColour, ""},
    {frame3d::kMoveDown, Glyph::ArrowDown, kMoveColour, ""},
    {frame3d::kMoveForward, Glyph::ArrowUp, kPlainColour, ""},
    {frame3d::kMoveBack, Glyph::ArrowDown, kPlainColour, ""},
    {frame3d::kTurnLeft, Glyph::CurveLeft, kTurnColour, ""},
    {frame3d::kTurnRight, Glyph::CurveRight, kTurnColour, ""},
    {frame3d::kTurnUp, Glyph::CurveUp, kTurnColour, ""},
    {frame3d::kTurnDown, Glyph::CurveDown, kTurnColour, ""},
    {frame3d::kExamineLeft, Glyph::CurveLeft, kExamineColour, ""},
    {frame3d::kExamineRight, Glyph::CurveRight, kExamineColour, ""},
    {frame3d::kExamineUp, Glyph::CurveUp, kExamineColour, ""},
    {frame3d::kExamineDown, Glyph::CurveDown, kExamineColour, ""},
    {frame3d::kStraightenUp, Glyph::Letter, kPlainColour, "S"},
    {frame3d::kInitialPosition, Glyph::Letter, kPlainColour, "I"},
    {frame3d::kLighting, Glyph::Letter, kPlainColour, "L"},
    {frame3d::kWireframe, Glyph::Letter, kPlainColour, "W"},
    {frame3d::kHeadlight, Glyph::Letter, kPlainColour, "H"},
    {frame3d::kStandardViewFirst + 2, Glyph::Letter, kMoveColour, "L"},
    {frame3d::kStandardViewFirst + 0, Glyph::Letter, kMoveColour, "F"},
    {frame3d::kStandardViewFirst + 3, Glyph::Letter, kMoveColour, "T"},
    {frame3d::kStandardViewFirst + 1, Glyph::Letter, kMoveColour, "R"},
    {frame3d::kFirstViewpoint, Glyph::Letter, kTurnColour, "1"},
    {frame3d::kPreviousViewpoint, Glyph::ArrowLeft, kTurnColour, ""},
    {frame3d::kNextViewpoint, Glyph::ArrowRight, kTurnColour, ""},
    {frame3d::kViewpointTour, Glyph::Letter, kTurnColour, "V"},
    {frame3d::kCircularTour, Glyph::Letter, kTurnColour, "C"},
};

// A straight arrow pointing right; rotated for the other directions.
void drawArrow(QPainter& p)
{
    // The shaft ends at 11, inside the head that spans 9 to 14, so no gap shows between them.
    p.drawLine(QPointF(3, 8), QPointF(11, 8));
    p.drawPolygon(QPolygonF({QPointF(9, 4), QPointF(14, 8), QPointF(9, 12)}));
}

// A quarter arc ending in a head that points right; rotated likewise.
void drawCurve(QPainter& p)
{
    QPainterPath arc;
    arc.moveTo(3, 12);
    arc.quadTo(3, 6, 10, 6);
    // Without this the brush would fill the area under the arc; it is set again from the pen
    // colour for the solid head.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(14, 6), QPointF(10, 9)}));
}

void drawGlyph(QPainter& p, const IconRow& row)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(row.colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(row.colour);
    if (row.glyph == Glyph::Letter) {
        p.setBrush(Qt::NoBrush);
        // The frame spans 1.5 to 14.5; half the pen width of 1.6 reaches out to 0.7, so the line
        // isn't cut off at the edge of the grid.
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        QFont font = p.font();
        // The size counts in grid units, so the letter grows with the pixel ratio like the rest of
        // the picture.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, row.letter);
        return;
    }
    const bool curve = row.glyph >= Glyph::CurveLeft;
    // Qt's y axis points down and positive angles turn clockwise, so from pointing right one
    // quarter gives down, two left and three up.
    int quarterTurns = 0;
    switch (row.glyph) {
    case Glyph::ArrowLeft:
    case Glyph::CurveLeft:
        quarterTurns = 2;
        break;
    case Glyph::ArrowUp:
    case Glyph::CurveUp:
        quarterTurns = 3;
        break;
    case Glyph::ArrowDown:
    case Glyph::CurveDown:
        quarterTurns = 1;
        break;
    default:
        break;
    }
    // Rotates about the grid's centre instead of its corner. For one quarter turn the arrow tip
    // (14, 8) becomes (6, 0) from the centre, then (0, 6), and ends at (8, 14), pointing down.
    p.translate(kGrid / 2.0, kGrid / 2.0);
    p.rotate(90.0 * quarterTurns);
    p.translate(-kGrid / 2.0, -kGrid / 2.0);
    if (curve)
        drawCurve(p);
    else
        drawArrow(p);
}

QPixmap paint(const IconRow& row, int ratio)
{
    QPixmap pixmap(kGrid * ratio, kGrid * ratio);
    // At ratio 2 the pixmap has 32 pixels a side but still measures 16 units, so the same
    // coordinates fit. The ratio must be set before the painter opens.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    drawGlyph(p, row);
    return pixmap;
}

} // namespace

QIcon frameCommandIcon(int id)
{
    // An id without a table row keeps this question mark. The search runs to the end, so if an id
    // were listed twice the last row would win.
    IconRow row{id, Glyph::Letter, kPlainColour, "?"};
    for (const IconRow& known : kIconRows)
        if (known.id == id)
            row = known;
    QIcon icon;
    for (const int ratio : {1, 2})
        icon.addPixmap(paint(row, ratio));
    return icon;
}

QIcon frameLetterIcon(const char* letter)
{
    // The id is a filler that painting doesn't read. The letter pointer is used only during this
    // call, as the pixmaps are finished before it returns.
    const IconRow row{0, Glyph::Letter, kPlainColour, letter};
    QIcon icon;
    for (const int ratio : {1, 2})
        icon.addPixmap(paint(row, ratio));
    return icon;
}
