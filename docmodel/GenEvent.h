// The change events of a generic document: element events go to element
// listeners, attribute events to attribute listeners.
#pragma once

#include <cstdint>
#include <string>

namespace qwk {

class GenAttr;
class GenElem;

// Element event kinds: 1 attribute value changed, 2 attribute added,
// 3 attribute removed, 4 child inserted, 5 child removed, 6 children swapped,
// 7 element released or destroyed, 8 children about to be cleared.
class GenEvent {
  public:
    enum Kind : int32_t {
        kValueChanged = 1,
        kAttrAdded = 2,
        kAttrRemoved = 3,
        kChildInserted = 4,
        kChildRemoved = 5,
        kChildrenSwapped = 6,
        kReleased = 7,
        kChildrenCleared = 8,
    };

    GenEvent(int32_t kind, GenElem* element, const std::wstring& attrName)
        : kind(kind), element(element), attrName(attrName)
    {
    }
    GenEvent(int32_t kind, GenElem* element, int32_t index, GenElem* child)
        : kind(kind), element(element), other(child), index(index)
    {
    }
    GenEvent(int32_t kind, GenElem* element, GenElem* otherParent, int32_t index, int32_t otherIndex)
        : kind(kind), element(element), other(otherParent), index(index), otherIndex(otherIndex)
    {
    }
    GenEvent(int32_t kind, GenElem* element) : kind(kind), element(element) {}
    virtual ~GenEvent() = default;

    int32_t kind;
    // The element the event is about; for child events the parent.
    GenElem* element = nullptr;
    // The child (kinds 4, 5) or the second parent (kind 6).
    GenElem* other = nullptr;
    std::wstring attrName;
    int32_t index = -1;
    int32_t otherIndex = -1;
};

// Attribute event kinds: 1 value changed, 3 attribute deleted.
class GenAttrEvent {
  public:
    GenAttrEvent(int32_t kind, GenElem* element, GenAttr* attr, const std::wstring& attrName)
        : kind(kind), element(element), attr(attr), attrName(attrName)
    {
    }
    virtual ~GenAttrEvent() = default;

    int32_t kind;
    // The attribute's owner; null for a free-standing attribute.
    GenElem* element;
    GenAttr* attr;
    std::wstring attrName;
};

} // namespace qwk
