/*
 * Draws node pictures in code instead of loading them. A picture index is first looked up among
 * the fixed marks and then in the node catalogue, and whatever neither knows gets the question
 * mark. The bitmap source at the end maps resource ids to these indexes and keeps each 16 pixel
 * picture after its first use.
 */
#include "editor/field_values/NodePictures.h"

#include "appframe/BitmapSource.h"
#include "appframe/QtText.h"
#include "docmodel/GenElemDef.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>

namespace {

// The marks of what is no built-in node type.
struct Mark {
    int index;
    const char* letters;
    QColor fill;
    bool round;
};

// Entry 0 must stay in this table: drawNodePicture falls back to it by calling itself, and that
// call ends only because the mark is found here.
const Mark kMarks[] = {
    {0, "?", QColor(150, 150, 150), false},
    {vrml::G3dBase::protoInstanceTypeId(), "P", QColor(235, 200, 60), true},
    {vrml::G3dBase::externProtoInstanceTypeId(), "E", QColor(235, 140, 40), true},
    {vrml::G3dBase::useTypeId(), "U", QColor(120, 200, 235), true},
};

// Up to two letters: the capitals of the name ("IndexedFaceSet" -> "IF"), or
// its first letter when it has fewer than two.
QString initialsOf(const std::wstring& name)
{
    QString capitals;
    for (wchar_t c : name)
        if (c >= L'A' && c <= L'Z' && capitals.size() < 2)
            capitals += QChar(static_cast<char16_t>(c));
    // With fewer than two capitals the first letter wins, even over a capital further on: "Sphere"
    // gives "S" and "fooBar" gives "F". An empty name gives no letters.
    if (capitals.size() < 2 && !name.empty())
        capitals = QString(QChar(static_cast<char16_t>(name[0]))).toUpper();
    return capitals;
}

// One colour per component: components next to each other in number get
// far-apart hues (a step of 137 degrees), light enough for dark letters.
QColor componentColor(int component)
{
    // Components 1, 2 and 3 get the hues 137, 274 and 51 (411 - 360). The modulo keeps the hue
    // within the 0 to 359 that fromHsv accepts.
    return QColor::fromHsv((component * 137) % 360, 120, 235);
}

QImage drawSquare(int size, const QColor& fill, const QString& letters, bool round)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Smoothing stays off so that no edge pixel is blended with the black background; such a blend
    // would no longer be pure black and would show as a dark rim.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Never pure black inside: black is the transparent colour.
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(fill);
    const QRectF box(0.5, 0.5, size - 2, size - 2);
    if (round)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
    QFont font;
    // At size 16 two letters are 7 pixels high and a single one 9; at size 32 it is 14 and 18.
    font.setPixelSize(letters.size() > 1 ? size * 7 / 16 : size * 9 / 16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(box, Qt::AlignCenter, letters);
    return image;
}

} // namespace

QImage drawNodePicture(int pictureIndex, int size)
{
    for (const Mark& mark : kMarks)
        if (mark.index == pictureIndex)
            return drawSquare(size, mark.fill, QString::fromLatin1(mark.letters), mark.round);
    const qwk::GenElemDef* def =
        vrml::isNodeTypeId(pictureIndex) ? vrml::getElemFactory()->findDefById(pictureIndex) : nullptr;
    const vrml::G3dBasicNodeDef* node = vrml::nodeTypeDef(def);
    if (!node)
        return drawNodePicture(0, size);
    return drawSquare(size, componentColor(node->componentNumber()), initialsOf(def->name()), false);
}

namespace {

class NodePictureSource : public BitmapSource {
  public:
    QImage bitmap(int id) const override
    {
        if (id < kNodeBitmapFirst || id > kNodeBitmapLast)
            return {};
        // A null image means not drawn yet. The array is mutable because the const bitmap call
        // fills it on demand; id 7328, for example, is slot 128.
        QImage& picture = made_[static_cast<size_t>(id - kNodeBitmapFirst)];
        if (picture.isNull())
            picture = drawNodePicture(id - kNodeBitmapFirst, 16);
        return picture;
    }

  private:
    mutable std::array<QImage, kNodeBitmapLast - kNodeBitmapFirst + 1> made_;
};

} // namespace

const BitmapSource& nodePictures()
{
    static const NodePictureSource source;
    return source;
}
