/*
 * Turns a Text node's strings and its font style into positioned lines of glyphs in the render
 * node. FontData gathers the numeric and justification settings, while selectFont passes family,
 * style and language to the render node and gets the font from it. The layout then takes two
 * passes: the first measures and fits every line, the second justifies each one against the totals
 * of all. The resulting box is kept both here and in the render node, and the two are always set
 * or reset together.
 */
#include "noderuntime/TextData.h"

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/CharLine.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/RnText.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vrml {

namespace {

// The style node's data, told by its type id.
const FontStyleData* fontStyleDataOf(PNode* node)
{
    // The type id is what makes the static cast below valid; a node of any other type gives null.
    const int type = nodeTypeId(node);
    if (type != NodeType::FontStyle && type != NodeType::ScreenFontStyle)
        return nullptr;
    return static_cast<const FontStyleData*>(node->getPrivData());
}

int majorJustifyOf(const std::wstring& text)
{
    if (text == L"END")
        return 3;
    if (text == L"MIDDLE")
        return 2;
    // BEGIN, FIRST and any unknown word share this value, so the major axis has three outcomes,
    // unlike the minor one.
    return 1;
}

int minorJustifyOf(const std::wstring& text)
{
    if (text == L"BEGIN")
        return 1;
    if (text == L"MIDDLE")
        return 2;
    if (text == L"END")
        return 3;
    // FIRST and unknown words give 0, which keeps them apart from BEGIN with 1.
    return 0;
}

} // namespace

FontStyleData::FontStyleData(PNode* owner)
    : NodePrivData(owner), size(cacheValue(owner, L"size")), pointSize(cacheValue(owner, L"pointSize")),
      spacing(cacheValue(owner, L"spacing")), horizontal(cacheValue(owner, L"horizontal")),
      leftToRight(cacheValue(owner, L"leftToRight")), topToBottom(cacheValue(owner, L"topToBottom")),
      justify(cacheValue(owner, L"justify")), family(cacheValue(owner, L"family")),
      style(cacheValue(owner, L"style")), language(cacheValue(owner, L"language"))
{
}

FontData::FontData(PNode& text, PNode* fontStyle)
{
    // Read before the style is looked at, because maxExtent belongs to the Text node and applies
    // without a style too.
    if (const qwk::GenValue* extent = cacheValue(&text, L"maxExtent"))
        maxExtent = extent->getDouble();
    styleTypeId = nodeTypeId(fontStyle);
    const FontStyleData* style = fontStyleDataOf(fontStyle);
    if (!style)
        return;
    // Each setting is taken only if its field exists; otherwise the member keeps its default.
    if (style->size)
        size = style->size->getDouble();
    if (style->pointSize)
        pointSize = style->pointSize->getDouble();
    if (style->spacing)
        spacing = style->spacing->getDouble();
    if (style->horizontal)
        horizontal = style->horizontal->getBool();
    if (style->leftToRight)
        leftToRight = style->leftToRight->getBool();
    if (style->topToBottom)
        topToBottom = style->topToBottom->getBool();
    // The sign is dropped, so a size of -2 lays out like 2.
    size = std::fabs(size);
    spacing = std::fabs(spacing);
    const qwk::GStringList* justify = style->justify ? style->justify->getStringList() : nullptr;
    // The first entry sets the major axis and the second the minor one. A list holding only END
    // sets the major value to 3 and leaves the minor one at its default.
    const int count = justify ? justify->count() : 0;
    if (count >= 1)
        majorJustify = majorJustifyOf(justify->get(0));
    if (count >= 2)
        minorJustify = minorJustifyOf(justify->get(1));
}

TextData::TextData(PNode* owner)
    : X3DGeometryData(owner), fontStyle_(cacheField(owner, L"fontStyle")),
      solid_(cacheValue(owner, L"solid")), length_(cacheValue(owner, L"length")),
      string_(cacheValue(owner, L"string"))
{
}

bool TextData::isSolid() const
{
    return solid_ && solid_->getBool();
}

void TextData::getLineLengths(qwk::DoubleList& out, const qwk::StringList& lines) const
{
    const qwk::DoubleList* lengths = length_ ? length_->getDoubleList() : nullptr;
    const int given = lengths ? lengths->count() : 0;
    // Gives exactly one length per line, so layout can index both lists alike. Three lines with a
    // single length of 5 yield 5, 0, 0; surplus lengths are ignored.
    for (int i = 0; i < lines.count(); ++i)
        out.add(i < given ? lengths->get(i) : 0.0);
}

GlFont* TextData::selectFont(RnText& renderNode, PNode* fontStyle) const
{
    renderNode.hasFontStyle = fontStyle != nullptr;
    if (const FontStyleData* style = fontStyleDataOf(fontStyle)) {
        // The families are appended, so without clearing first the list would grow with each
        // layout.
        renderNode.family.clear();
        if (const qwk::GStringList* family = style->family ? style->family->getStringList() : nullptr)
            family->appendTo(renderNode.family, L"");
        renderNode.style = style->style ? style->style->getString() : std::wstring();
        renderNode.language = style->language ? style->language->getString() : std::wstring();
    }
    return renderNode.getFont();
}

void TextData::copyToPrimitive(RenderNode* renderNode)
{
    if (RnText* text = asRnText(renderNode))
        layout(*text);
}

// Used when there is nothing to show, so that neither old glyphs nor an old extent survive.
void TextData::clearLayout(RnText& text)
{
    text.clearLines();
    bounds_.reset();
    text.bounds.reset();
}

void TextData::layout(RnText& text)
{
    PNode* node = owner();
    if (!node)
        return;
    const qwk::GStringList* strings = string_ ? string_->getStringList() : nullptr;
    if (!strings || strings->count() == 0) {
        clearLayout(text);
        return;
    }
    qwk::StringList lines;
    strings->appendTo(lines, L"");
    qwk::DoubleList lengths;
    getLineLengths(lengths, lines);

    PNode* styleNode = sfNodeOf(fontStyle_);
    const FontData params(*node, styleNode);
    GlFont* font = selectFont(text, styleNode);
    // Without a font no line can be measured, so the result is the same as for an empty string
    // list.
    if (!font) {
        clearLayout(text);
        return;
    }

    std::vector<std::unique_ptr<CharLine>> laid;
    double maxWidth = 0.0;
    double maxHeight = 0.0;
    double sumWidth = 0.0;
    double sumHeight = 0.0;
    for (int i = 0; i < lines.count(); ++i) {
        auto line = std::make_unique<CharLine>(lines.get(i), *font);
        // Glyphs are laid out before the font size is applied; the scale and the measures are then
        // set together so that they agree.
        line->layoutGlyphs(params.horizontal, params.leftToRight, params.topToBottom, *font);
        line->scaleX = params.size;
        line->scaleY = params.size;
        line->width *= params.size;
        line->height *= params.size;
        // Must follow the scaling, so that maxExtent and the requested length are compared with
        // the line's size after the font size is applied.
        line->fitLength(params.maxExtent, lengths.get(i), params.horizontal);
        maxWidth = std::max(maxWidth, line->width);
        maxHeight = std::max(maxHeight, line->height);
        sumWidth += line->width;
        sumHeight += line->height;
        laid.push_back(std::move(line));
    }
    const int count = static_cast<int>(laid.size());
    // A separate pass, because a line's place depends on the maxima and sums over all lines, known
    // only once the first loop has ended.
    for (int i = 0; i < count; ++i)
        laid[size_t(i)]->justify(params.majorJustify, params.minorJustify, params.horizontal,
                                 params.leftToRight, params.topToBottom, maxWidth, maxHeight, sumWidth,
                                 sumHeight, i, count, params.spacing);

    // The old lines are replaced only after the new ones are complete.
    text.clearLines();
    qwk::DBoundingBox box;
    for (const auto& line : laid) {
        text.lines.emplace_back(line->createRnCharLine());
        qwk::DBoundingBox lineBox;
        // The bounds are read after justification, so the united box covers the lines where they
        // finally stand.
        line->getBounds(lineBox);
        box.unite(lineBox);
    }
    bounds_ = box;
    // Called once bounds_ holds the new box, so that an ancestor asking for the extent afterwards
    // does not get the old one.
    node->markAncestorsChanged();
    text.bounds = box;
}

} // namespace vrml
