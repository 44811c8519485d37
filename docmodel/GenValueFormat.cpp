// The text forms of a typed value, plain and wrapped, code by code.
#include "docmodel/GenValue.h"

#include "base/GStringList.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "docmodel/ImageText.h"
#include "docmodel/QuotedStrings.h"
#include "docmodel/ValueTextWrite.h"

namespace qwk {

namespace {

// The double-precision field types keep every digit, so that times and
// geospatial coordinates survive a save; the others keep six.
RealDigits realDigitsOf(int type)
{
    switch (type) {
    case kTypeSFDouble:
    case kTypeMFDouble:
    case kTypeSFTime:
    case kTypeMFTime:
    case kTypeSFVec2d:
    case kTypeMFVec2d:
    case kTypeSFVec3d:
    case kTypeMFVec3d:
    case kTypeSFVec4d:
    case kTypeMFVec4d:
    case kTypeSFMatrix3d:
    case kTypeMFMatrix3d:
    case kTypeSFMatrix4d:
    case kTypeMFMatrix4d:
        return RealDigits::Exact;
    default:
        return RealDigits::Six;
    }
}

std::wstring stringListText(const GStringList* packed, const LineWrap* wrap)
{
    StringList list;
    packed->appendTo(list, std::wstring());
    return wrap ? formatWrappedStringList(list, wrap->maxLineLength) : formatStringList(list);
}

// The wrapped form differs from the plain one only for lists and images; a
// null wrap gives the plain form.
std::wstring formatValue(const GenValue& v, const LineWrap* wrap)
{
    const int type = v.type();
    const RealDigits digits = realDigitsOf(type);
    switch (type) {
    case kTypeSFBool:
        return boolToText(v.getBool());
    case kTypeMFBool:
        return formatBoolList(*v.getBoolList(), wrap);
    case kTypeSFColor:
        return formatColor3F(v.getColor());
    case kTypeMFColor:
        return formatColor3FList(*v.getColor3FList(), wrap);
    case kTypeSFColorRGBA:
        return formatColor4F(v.getColorRGBA());
    case kTypeMFColorRGBA:
        return formatColor4FList(*v.getColor4FList(), wrap);
    case kTypeSFDouble:
    case kTypeSFFloat:
    case kTypeSFTime:
        return realToText(v.getDouble(), digits);
    case kTypeMFDouble:
    case kTypeMFFloat:
    case kTypeMFTime:
        return formatDoubleList(*v.getDoubleList(), digits, wrap);
    case kTypeSFImage:
        return formatImage(v.getImage(), wrap);
    case kTypeMFImage:
        return formatImageList(*v.getImageList(), wrap);
    case kTypeSFInt32:
        return intToText(v.getInt());
    case kTypeMFInt32:
        return formatLongList(*v.getLongList(), wrap);
    case kTypeSFRotation:
        return formatRotation(v.getRotation());
    case kTypeMFRotation:
        return formatRotationList(*v.getRotation3DList(), wrap);
    case kTypeSFString:
    case kTypeSFUrl:
    case kTypeText:
        return v.getString();
    case kTypeMFString:
    case kTypeMFUrl:
        return stringListText(v.getStringList(), wrap);
    case kTypeSFVec2d:
    case kTypeSFVec2f:
        return formatPoint2D(v.getPoint2D(), digits);
    case kTypeMFVec2d:
    case kTypeMFVec2f:
        return formatPoint2DList(*v.getPoint2DList(), digits, wrap);
    case kTypeSFVec3d:
    case kTypeSFVec3f:
        return formatPoint3D(v.getPoint3D(), digits);
    case kTypeMFVec3d:
    case kTypeMFVec3f:
        return formatPoint3DList(*v.getPoint3DList(), digits, wrap);
    case kTypeSFVec4d:
    case kTypeSFVec4f:
        return formatPoint4D(v.getPoint4D(), digits);
    case kTypeMFVec4d:
    case kTypeMFVec4f:
        return formatPoint4DList(*v.getPoint4DList(), digits, wrap);
    case kTypeSFMatrix3d:
    case kTypeSFMatrix3f:
        return formatMatrix3D(v.getMatrix3D(), digits);
    case kTypeMFMatrix3d:
    case kTypeMFMatrix3f:
        return formatMatrix3DList(*v.getMatrix3DList(), digits, wrap);
    case kTypeSFMatrix4d:
    case kTypeSFMatrix4f:
        return formatMatrix4D(v.getMatrix4D(), digits);
    case kTypeMFMatrix4d:
    case kTypeMFMatrix4f:
        return formatMatrix4DList(*v.getMatrix4DList(), digits, wrap);
    case kTypeHexInt:
        return intToHexText(v.getInt());
    case kTypeRect2D:
        return formatRect2D(v.getRect2D());
    case kTypeRect2I:
        return formatRect2I(v.getRect2I());
    case kTypeLength:
        return v.getLength().toText();
    case kTypeLengthList:
        return formatLengthList(*v.getLengthList(), wrap);
    case kTypeColor3I:
        return v.getColor3I().toText();
    case kTypeColor3IList:
        return formatColor3IList(*v.getColor3IList(), wrap);
    case kTypeNColor3I:
        return v.getNColor3I().toText();
    case kTypeNColor3IList:
        return formatNColor3IList(*v.getNColor3IList(), wrap);
    default:
        // Node slots, matrices of any size (which read back
        // only as the empty matrix) and codes without storage.
        return std::wstring();
    }
}

} // namespace

std::wstring GenValue::toString() const
{
    return formatValue(*this, nullptr);
}

std::wstring GenValue::toWrappedString(const std::wstring& indent, int maxLineLength) const
{
    const LineWrap wrap{indent, maxLineLength};
    return formatValue(*this, &wrap);
}

} // namespace qwk
