#include "editor/field_values/FieldValueSummary.h"

#include "base/GStringList.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <algorithm>
#include <optional>

namespace {

// "1 item" or "N items".
std::wstring countText(int n, const wchar_t* singular, const wchar_t* plural)
{
    return n == 1 ? std::wstring(L"1 ") + singular : std::to_wstring(n) + L" " + plural;
}

// The item count of a list value of the type, or none when the value holds
// no list of it.
std::optional<int> listCount(int type, const qwk::GenValue& v)
{
    auto countOf = [](const auto* list) -> std::optional<int> {
        if (!list)
            return std::nullopt;
        return list->count();
    };
    switch (type) {
    case qwk::kTypeMFBool:
        return countOf(v.getBoolList());
    case qwk::kTypeMFColor:
        return countOf(v.getColor3FList());
    case qwk::kTypeMFColorRGBA:
        return countOf(v.getColor4FList());
    case qwk::kTypeMFDouble:
    case qwk::kTypeMFFloat:
    case qwk::kTypeMFTime:
        return countOf(v.getDoubleList());
    case qwk::kTypeMFImage:
        return countOf(v.getImageList());
    case qwk::kTypeMFInt32:
        return countOf(v.getLongList());
    case qwk::kTypeMFRotation:
        return countOf(v.getRotation3DList());
    case qwk::kTypeMFString:
    case qwk::kTypeMFUrl:
        return countOf(v.getStringList());
    case qwk::kTypeMFVec2d:
    case qwk::kTypeMFVec2f:
        return countOf(v.getPoint2DList());
    case qwk::kTypeMFVec3d:
    case qwk::kTypeMFVec3f:
        return countOf(v.getPoint3DList());
    default:
        return std::nullopt;
    }
}

bool isCountedList(int type)
{
    switch (type) {
    case qwk::kTypeMFBool:
    case qwk::kTypeMFColor:
    case qwk::kTypeMFColorRGBA:
    case qwk::kTypeMFDouble:
    case qwk::kTypeMFFloat:
    case qwk::kTypeMFTime:
    case qwk::kTypeMFImage:
    case qwk::kTypeMFInt32:
    case qwk::kTypeMFRotation:
    case qwk::kTypeMFString:
    case qwk::kTypeMFUrl:
    case qwk::kTypeMFVec2d:
    case qwk::kTypeMFVec2f:
    case qwk::kTypeMFVec3d:
    case qwk::kTypeMFVec3f:
        return true;
    default:
        return false;
    }
}

std::wstring countedListText(int type, int n)
{
    switch (type) {
    case qwk::kTypeMFColor:
    case qwk::kTypeMFColorRGBA:
        return countText(n, L"color", L"colors");
    case qwk::kTypeMFImage:
        return countText(n, L"image", L"images");
    case qwk::kTypeMFRotation:
        return countText(n, L"rotation", L"rotations");
    default:
        return countText(n, L"item", L"items");
    }
}

std::wstring nodeText(qwk::GenElem* node)
{
    if (!node)
        return std::wstring();
    std::wstring text = vrml::G3dBase::getNodeTypeName(node);
    const std::wstring def = vrml::G3dBase::getDef(node);
    if (!def.empty())
        text += L" [ " + def + L" ] ";
    return text;
}

// The text of the list's first items, enough of them to fill the cut: every
// item writes at least a digit and a blank. The rest is never formatted.
template <class List>
std::wstring listHeadText(int type, const List& list, bool (qwk::GenValue::*set)(const List&))
{
    const int keep = std::min(list.count(), static_cast<int>(kFieldSummaryMaxChars / 2 + 1));
    List head;
    for (int i = 0; i < keep; ++i)
        head.add(list.get(i));
    qwk::GenValue value(type);
    (value.*set)(head);
    return value.toString();
}

// The value's text form, built only as far as the cut for the values that
// can be megabytes long.
std::wstring valueTextHead(int type, const qwk::GenValue& v)
{
    switch (type) {
    case qwk::kTypeSFImage:
        return qwk::formatImage(v.getImage(), nullptr, kFieldSummaryMaxChars);
    case qwk::kTypeMFVec4d:
    case qwk::kTypeMFVec4f:
        if (const qwk::Point4DList* list = v.getPoint4DList())
            return listHeadText(v.type(), *list, &qwk::GenValue::setPoint4DList);
        break;
    case qwk::kTypeMFMatrix3d:
    case qwk::kTypeMFMatrix3f:
        if (const qwk::Matrix3DList* list = v.getMatrix3DList())
            return listHeadText(v.type(), *list, &qwk::GenValue::setMatrix3DList);
        break;
    case qwk::kTypeMFMatrix4d:
    case qwk::kTypeMFMatrix4f:
        if (const qwk::Matrix4DList* list = v.getMatrix4DList())
            return listHeadText(v.type(), *list, &qwk::GenValue::setMatrix4DList);
        break;
    default:
        break;
    }
    return v.toString();
}

} // namespace

std::wstring fieldValueSummary(int fieldType, const vrml::G3dField& field)
{
    if (field.isNull())
        return std::wstring();
    if (fieldType == qwk::kTypeSFNode)
        return nodeText(field.getNode());
    if (fieldType == qwk::kTypeMFNode)
        return countText(field.nodeCount(), L"node", L"nodes");
    const qwk::GenValue* value = field.value();
    if (isCountedList(fieldType)) {
        const std::optional<int> n = value ? listCount(fieldType, *value) : std::nullopt;
        return n ? countedListText(fieldType, *n) : std::wstring();
    }
    if (!value)
        return std::wstring();
    // The value's own text writes booleans in lower case; the lists show the
    // classic keywords.
    if (fieldType == qwk::kTypeSFBool)
        return value->getBool() ? L"TRUE" : L"FALSE";
    std::wstring text = valueTextHead(fieldType, *value);
    if (text.size() > kFieldSummaryMaxChars)
        text.resize(kFieldSummaryMaxChars);
    return text;
}
