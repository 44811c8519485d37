// Reading a typed value from its text form, code by code.
#include "docmodel/GenValue.h"

#include "base/Colors.h"
#include "base/DMatrix.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "docmodel/ImageText.h"
#include "docmodel/QuotedStrings.h"
#include "docmodel/ValueTextRead.h"

namespace qwk {

bool GenValue::fromString(const std::wstring& text)
{
    switch (type_) {
    case kTypeSFBool:
        return setBool(parseBool(text));
    case kTypeMFBool:
        return setBoolList(*parseBoolList(text));
    case kTypeSFColor:
        return setColor(parseColor3F(text));
    case kTypeMFColor:
        return setColor3FList(*parseColor3FList(text));
    case kTypeSFColorRGBA:
        return setColorRGBA(parseColor4F(text));
    case kTypeMFColorRGBA:
        return setColor4FList(*parseColor4FList(text));
    case kTypeSFDouble:
    case kTypeSFFloat:
    case kTypeSFTime:
        return setDouble(parseDouble(text));
    case kTypeMFDouble:
    case kTypeMFFloat:
    case kTypeMFTime:
        return setDoubleList(*parseDoubleList(text));
    case kTypeSFImage: {
        // The value takes its own reference; the reader's one is dropped, so
        // the value holds the only one.
        ImageHandle* image = parseImage(text);
        const bool stored = setImage(image);
        releaseImage(image);
        return stored;
    }
    case kTypeMFImage: {
        // The list takes its own references; the parsed list gives back its own.
        ImageRefList images;
        parseImageList(text, images);
        return setImageList(images);
    }
    case kTypeSFInt32:
        return setInt(parseInt(text));
    case kTypeMFInt32:
        return setLongList(*parseLongList(text));
    case kTypeSFRotation:
        return setRotation(parseRotation(text));
    case kTypeMFRotation:
        return setRotation3DList(*parseRotationList(text));
    case kTypeSFString:
    case kTypeSFUrl:
        return setString(text);
    case kTypeMFString:
    case kTypeMFUrl:
        return setStringList(*parseStringList(text));
    case kTypeSFVec2d:
    case kTypeSFVec2f:
        return setPoint2D(parsePoint2D(text));
    case kTypeMFVec2d:
    case kTypeMFVec2f:
        return setPoint2DList(*parsePoint2DList(text));
    case kTypeSFVec3d:
    case kTypeSFVec3f:
        return setPoint3D(parsePoint3D(text));
    case kTypeMFVec3d:
    case kTypeMFVec3f:
        return setPoint3DList(*parsePoint3DList(text));
    case kTypeSFVec4d:
    case kTypeSFVec4f:
        return setPoint4D(parsePoint4D(text));
    case kTypeMFVec4d:
    case kTypeMFVec4f:
        return setPoint4DList(*parsePoint4DList(text));
    case kTypeSFMatrix3d:
    case kTypeSFMatrix3f:
        return setMatrix3D(parseMatrix3D(text));
    case kTypeMFMatrix3d:
    case kTypeMFMatrix3f:
        return setMatrix3DList(*parseMatrix3DList(text));
    case kTypeSFMatrix4d:
    case kTypeSFMatrix4f:
        return setMatrix4D(parseMatrix4D(text));
    case kTypeMFMatrix4d:
    case kTypeMFMatrix4f:
        return setMatrix4DList(*parseMatrix4DList(text));
    case kTypeHexInt:
        return setInt(parseHexInt(text));
    case kTypeRect2D:
        return setRect2D(parseRect2D(text));
    case kTypeRect2I:
        return setRect2I(parseRect2I(text));
    case kTypeLength:
        return setLength(parseLength(text));
    case kTypeLengthList:
        return setLengthList(*parseLengthList(text));
    case kTypeColor3I:
        return setColor3I(parseColor3I(text));
    case kTypeColor3IList:
        return setColor3IList(*parseColor3IList(text));
    case kTypeNColor3I:
        return setNColor3I(parseNColor3I(text));
    case kTypeNColor3IList:
        return setNColor3IList(*parseNColor3IList(text));
    case kTypeDMatrix:
        return setDMatrix(*parseMatrixData(text));
    case kTypeText:
        return setText(parseTextValue(text));
    default:
        // Nodes are child elements, not text; other codes have no value.
        return false;
    }
}

} // namespace qwk
