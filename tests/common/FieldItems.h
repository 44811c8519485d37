// The items of a runtime node's list field, for tests that compare them whole.
#pragma once

#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"

#include <vector>

namespace testsupport {

// The items of the named field as the getter's list holds them, in order;
// empty where the field holds no value. For example
// fieldItems<int>(node, L"coordIndex", &qwk::GenValue::getLongList).
template <class Item, class List>
std::vector<Item> fieldItems(const vrml::ZNode& node, const wchar_t* name,
                             const List* (qwk::GenValue::*get)() const)
{
    std::vector<Item> out;
    const qwk::GenValue* value = node.field(name).value();
    if (const List* list = value ? (value->*get)() : nullptr)
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->get(i));
    return out;
}

} // namespace testsupport
