#include "editor/field_values/FieldValueSummary.h"

#include "appframe/FieldValueTable.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <algorithm>
#include <optional>

namespace {

// "1 item" or "N items".
std::wstring countText(int n, const std::wstring& noun)
{
    return n == 1 ? L"1 " + noun : std::to_wstring(n) + L" " + noun + L"s";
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
        return countText(field.nodeCount(), L"node");
    const qwk::GenValue* value = field.value();
    const FieldValueRow* row = fieldValueRow(fieldType);
    if (row && row->listCount) {
        const std::optional<int> n = value ? row->listCount(*value) : std::nullopt;
        return n ? countText(*n, row->itemNoun) : std::wstring();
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
