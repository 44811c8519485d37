// Runtime data of Text and of its FontStyle or ScreenFontStyle: the strings
// are laid out line by line into the Text's render node with the chosen font.
#pragma once

#include "base/BoundingBox.h"
#include "noderuntime/X3DGeometryData.h"

namespace qwk {
class DoubleList;
class GenValue;
class StringList;
} // namespace qwk

namespace vrml {

class GlFont;
class PField;
class RnText;

// The style values of one FontStyle or ScreenFontStyle; a field
// the type lacks ("size" of ScreenFontStyle, "pointSize" of FontStyle) is null.
class FontStyleData : public NodePrivData {
  public:
    explicit FontStyleData(PNode* owner);

    const qwk::GenValue* size;
    const qwk::GenValue* pointSize;
    const qwk::GenValue* spacing;
    const qwk::GenValue* horizontal;
    const qwk::GenValue* leftToRight;
    const qwk::GenValue* topToBottom;
    const qwk::GenValue* justify;
    const qwk::GenValue* family;
    const qwk::GenValue* style;
    const qwk::GenValue* language;
};

// The layout parameters of one Text update, from the Text and its style node.
class FontData {
  public:
    FontData(PNode& text, PNode* fontStyle);
    virtual ~FontData() = default;

    bool horizontal = true;
    bool leftToRight = true;
    bool topToBottom = true;
    double size = 1.0;
    double pointSize = 10.0;
    double spacing = 1.0;
    // 1 BEGIN, 2 MIDDLE, 3 END.
    int majorJustify = 1;
    // 0 FIRST, 1 BEGIN, 2 MIDDLE, 3 END.
    int minorJustify = 0;
    double maxExtent = 0.0;
    int styleTypeId = 0;
};

class TextData : public X3DGeometryData {
  public:
    explicit TextData(PNode* owner);

    // A Text builds no tables; its render node is laid out on update.
    void onFieldChanged(RenderNode* /*geometryNode*/, const std::wstring& /*fieldName*/) override {}
    bool isColorPerVertex() const override { return false; }
    bool isSolid() const override;

    // Per line, its "length" entry or 0 without one.
    void getLineLengths(qwk::DoubleList& out, const qwk::StringList& lines) const;
    // Hands the style's family, style and language to the render node, then
    // asks it for its font; null only when no font exists.
    GlFont* selectFont(RnText& renderNode, PNode* fontStyle) const;
    // The text's box from the last layout; empty before any and after an
    // update without strings or font.
    const qwk::DBoundingBox& bounds() const { return bounds_; }

  protected:
    // The Text's render update: lines laid out anew into the RnText.
    void copyToPrimitive(RenderNode* renderNode) override;

  private:
    void layout(RnText& text);
    // No strings or no font: the render node and the box show nothing.
    void clearLayout(RnText& text);

    qwk::DBoundingBox bounds_;
    PField* fontStyle_;
    const qwk::GenValue* solid_;
    // "maxExtent" is read by FontData.
    const qwk::GenValue* length_;
    const qwk::GenValue* string_;
};

} // namespace vrml
