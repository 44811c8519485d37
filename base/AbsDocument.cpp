/*
 * Builds a document tree of named elements and attribute lists. newRoot starts the tree, and the
 * add methods of each element extend it, text and CData children all passing through
 * addContentChild. Owners hold their parts by unique_ptr, so the returned pointers are borrowed:
 * they survive later additions but end with their owner.
 */
#include "base/AbsDocument.h"

namespace qwk {

AbsAttrList::~AbsAttrList() = default;

AbsAttr* AbsAttrList::find(const std::wstring& name) const
{
    // With duplicate names the first attribute is found, so setValue changes that one and leaves
    // the others.
    for (const auto& attr : items_)
        if (attr->name == name)
            return attr.get();
    return nullptr;
}

void AbsAttrList::setValue(const std::wstring& name, const std::wstring& value)
{
    if (AbsAttr* attr = find(name))
        attr->value = value;
    else
        items_.push_back(std::make_unique<AbsAttr>(name, value));
}

AbsAttr* AbsAttrList::append(const std::wstring& name, const std::wstring& value)
{
    // No lookup is made, so this can add a second attribute of the same name.
    items_.push_back(std::make_unique<AbsAttr>(name, value));
    return items_.back().get();
}

AbsAttr* AbsAttrList::obtain(const std::wstring& name)
{
    // An existing attribute keeps its value; a new one starts empty.
    if (AbsAttr* attr = find(name))
        return attr;
    items_.push_back(std::make_unique<AbsAttr>(name, std::wstring()));
    return items_.back().get();
}

AbsElem::~AbsElem() = default;

AbsElem* AbsElem::addChild(const std::wstring& childName, int childTypeId)
{
    children.push_back(std::make_unique<AbsElem>(childName, childTypeId));
    return children.back().get();
}

AbsElem* AbsElem::addContentChild(const wchar_t* childName, int kind, const StringList& textLines)
{
    AbsElem* child = addChild(childName, 0);
    child->nodeKind = kind;
    child->lines = textLines;
    return child;
}

AbsElem* AbsElem::addTextChild(const StringList& textLines)
{
    return addContentChild(L"#XText", kText, textLines);
}

AbsElem* AbsElem::addCDataChild(const StringList& textLines)
{
    return addContentChild(L"#CData", kCData, textLines);
}

namespace {

StringList oneLine(const std::wstring& text)
{
    StringList lines;
    // Empty text gives a list with no lines, not a list with one empty line.
    if (!text.empty())
        lines.add(text);
    return lines;
}

} // namespace

AbsElem* AbsElem::addTextLineChild(const std::wstring& text)
{
    return addTextChild(oneLine(text));
}

AbsElem* AbsElem::addCDataLineChild(const std::wstring& text)
{
    return addCDataChild(oneLine(text));
}

AbsDocument::~AbsDocument() = default;

AbsElem* AbsDocument::newRoot(const std::wstring& name, int typeId)
{
    // Replacing the root destroys the previous tree, and pointers into it become invalid.
    root = std::make_unique<AbsElem>(name, typeId);
    return root.get();
}

} // namespace qwk
