// The pages of the node-type picker: node types by category plus the scope's
// prototypes, optionally narrowed to what one field accepts. No Qt here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qwk {
class GenElem;
}

// One entry: the value returned when it is chosen (a node type or prototype
// name), the label shown and the picture's resource id.
struct SnItem {
    std::wstring value;
    std::wstring label;
    int iconId = 0;
};

struct SnPage {
    std::wstring title;
    std::vector<SnItem> items;
};

struct X3DSnBook {
    std::vector<SnPage> pages;
};

// The picture of a prototype and of an external prototype on their pages.
constexpr int kProtoPictureId = 7728;
constexpr int kExternProtoPictureId = 7729;
// The number of accepted items up to which the pages merge into one.
constexpr int kMergedPageMaxItems = 14;

// Every page: the 13 category pages in their order, then "Protos" (the root's
// prototype declarations except the one whose body the root is) and
// "ExternProtos", each only when it has a name; every page sorted by label.
// The root may be null: no prototype pages then.
X3DSnBook fillBookWithAllPages(qwk::GenElem* root);

// Every page, keeping only the values the test accepts; 14 or fewer items
// left merge onto page 1 under the title (a value already there is dropped);
// empty pages go; every page sorted by label.
X3DSnBook fillBookWithAccepted(qwk::GenElem* root, const std::function<bool(const std::wstring&)>& accepts,
                               const std::wstring& mergedTitle);

// The pages for a field: with a parent type name the values that the
// parent's field accepts, merged under the field name; with an empty one the
// types allowed among the root nodes, merged under "Roots".
X3DSnBook fillBookForField(qwk::GenElem* root, const std::wstring& parentTypeName,
                           const std::wstring& fieldName);
