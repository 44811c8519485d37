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
#include "docmodel/ValueKinds.h"
#include "docmodel/ValueTextWrite.h"

namespace qwk {

namespace {

// What the text is for: the display, or an XML file.
enum class TextUse { Shown, Saved };

std::wstring stringListText(const GStringList* packed, const LineWrap* wrap, TextUse use)
{
    StringList list;
    packed->appendTo(list, std::wstring());
    if (use == TextUse::Saved)
        return formatSavedStringList(list);
    return wrap ? formatWrappedStringList(list, wrap->maxLineLength) : formatStringList(list);
}

// The wrapped form differs from the plain one only for lists and images; a
// null wrap gives the plain form. Values of real numbers are written by their
// kind (ValueKinds.h).
std::wstring formatValue(const GenValue& v, const LineWrap* wrap, TextUse use)
{
    if (hasRealItems(valueKind(v.type())))
        return formatItems(v, wrap, use == TextUse::Saved);
    switch (v.type()) {
    case kTypeSFBool:
        return boolToText(v.getBool());
    case kTypeMFBool:
        return formatBoolList(*v.getBoolList(), wrap);
    case kTypeSFImage:
        return formatImage(v.getImage(), wrap);
    case kTypeMFImage:
        return formatImageList(*v.getImageList(), wrap);
    case kTypeSFInt32:
        return intToText(v.getInt());
    case kTypeMFInt32:
        return formatLongList(*v.getLongList(), wrap);
    case kTypeSFString:
    case kTypeSFUrl:
    case kTypeText:
        return v.getString();
    case kTypeMFString:
    case kTypeMFUrl:
        return stringListText(v.getStringList(), wrap, use);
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
    return formatValue(*this, nullptr, TextUse::Shown);
}

std::wstring GenValue::toWrappedString(const std::wstring& indent, int maxLineLength) const
{
    const LineWrap wrap{indent, maxLineLength};
    return formatValue(*this, &wrap, TextUse::Shown);
}

std::wstring GenValue::toSavedString() const
{
    return formatValue(*this, nullptr, TextUse::Saved);
}

std::wstring GenValue::toSavedWrappedString(const std::wstring& indent, int maxLineLength) const
{
    const LineWrap wrap{indent, maxLineLength};
    return formatValue(*this, &wrap, TextUse::Saved);
}

} // namespace qwk
