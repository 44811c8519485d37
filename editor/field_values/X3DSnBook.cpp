/*
 * Builds the picker's pages as plain data. All public functions start from the same unsorted book,
 * and the narrowed ones then drop unaccepted items, merge a small remainder onto one page and
 * remove empty pages. Sorting comes last, because merging appends items in page order and would
 * break an earlier sort.
 */
#include "editor/field_values/X3DSnBook.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"

#include <algorithm>

namespace {

using vrml::G3dBase;

// The category pages' titles, category 1 first.
const wchar_t* const kCategoryTitles[] = {
    L"Appearance", L"Geometry", L"Grouping", L"Interpolator", L"Sensor", L"Child", L"Logic",
    L"Geo",        L"Nurbs",    L"Humanoid", L"DIS",          L"3.1",    L"3.2"};

// The category counts from 1 and must have a title in the table above, hence the index minus 1.
// The three lists filled by the query run in parallel: entry i of each describes the same node
// type.
SnPage categoryPage(int category)
{
    SnPage page{kCategoryTitles[category - 1], {}};
    qwk::StringList names;
    qwk::StringList displayNames;
    qwk::LongList icons;
    vrml::nodesOfCategory(category, names, displayNames, icons);
    for (int i = 0; i < names.count(); ++i)
        page.items.push_back({names.get(i), displayNames.get(i), static_cast<int>(icons.get(i))});
    return page;
}

SnPage namePage(const std::wstring& title, const qwk::StringList& names, const std::wstring& skipped,
                int iconId)
{
    SnPage page{title, {}};
    for (int i = 0; i < names.count(); ++i) {
        const std::wstring name = names.get(i);
        if (name != skipped)
            page.items.push_back({name, name, iconId});
    }
    return page;
}

// By label without regard to case, equal labels keeping their order: the
// one order of base/ for such lists.
void sortByLabel(SnPage& page)
{
    qwk::StringList labels;
    for (const SnItem& item : page.items)
        labels.add(item.label);
    qwk::LongList order;
    // Yields positions in sorted order, not sorted labels: for the labels "b", "a" it is 1, 0.
    // Each position must occur once, since the loop below moves the item out of its old place.
    labels.sortedIndexes(order);
    std::vector<SnItem> sorted;
    sorted.reserve(page.items.size());
    for (int i = 0; i < order.count(); ++i)
        sorted.push_back(std::move(page.items[static_cast<size_t>(order.get(i))]));
    page.items = std::move(sorted);
}

// The pages in their order, unsorted.
X3DSnBook unsortedPages(qwk::GenElem* root)
{
    X3DSnBook book;
    for (int category = 1; category <= 13; ++category)
        book.pages.push_back(categoryPage(category));
    // Prototypes are read from the root, so without one the book ends after the category pages.
    if (!root)
        return book;
    qwk::StringList protoNames;
    qwk::StringList externNames;
    G3dBase::getProtoDeclareNames(root, protoNames);
    G3dBase::getExternProtoNames(root, externNames);
    // A prototype is not offered inside its own body.
    SnPage protos = namePage(L"Protos", protoNames, G3dBase::getProtoNameOfBody(root), kProtoPictureId);
    if (!protos.items.empty())
        book.pages.push_back(std::move(protos));
    if (externNames.count() > 0)
        book.pages.push_back(namePage(L"ExternProtos", externNames, std::wstring(), kExternProtoPictureId));
    return book;
}

void sortPages(X3DSnBook& book)
{
    for (SnPage& page : book.pages)
        sortByLabel(page);
}

} // namespace

X3DSnBook fillBookWithAllPages(qwk::GenElem* root)
{
    X3DSnBook book = unsortedPages(root);
    sortPages(book);
    return book;
}

X3DSnBook fillBookWithAccepted(qwk::GenElem* root, const std::function<bool(const std::wstring&)>& accepts,
                               const std::wstring& mergedTitle)
{
    X3DSnBook book = unsortedPages(root);
    size_t itemCount = 0;
    for (SnPage& page : book.pages) {
        // The test sees the value, not the label, since the value is what the picker returns.
        std::erase_if(page.items, [&](const SnItem& item) { return !accepts(item.value); });
        itemCount += page.items.size();
    }
    // Items are counted before duplicates are dropped: 8 types that each stand on two pages count
    // as 16, so the pages stay separate although only 8 would remain.
    if (itemCount > 0 && itemCount <= static_cast<size_t>(kMergedPageMaxItems)) {
        // There is a front page even if it has lost its items, because the category pages are
        // always built and empty ones are removed only further down.
        SnPage& first = book.pages.front();
        for (size_t p = 1; p < book.pages.size(); ++p) {
            for (SnItem& item : book.pages[p].items) {
                const bool held = std::any_of(first.items.begin(), first.items.end(),
                                              [&](const SnItem& kept) { return kept.value == item.value; });
                if (!held)
                    first.items.push_back(std::move(item));
            }
            // Clears the moved-from items as well as the duplicates, so that the page counts as
            // empty and is removed below.
            book.pages[p].items.clear();
        }
        first.title = mergedTitle;
    }
    // When nothing was accepted, this leaves a book without pages.
    std::erase_if(book.pages, [](const SnPage& page) { return page.items.empty(); });
    sortPages(book);
    return book;
}

X3DSnBook fillBookForField(qwk::GenElem* root, const std::wstring& parentTypeName,
                           const std::wstring& fieldName)
{
    if (parentTypeName.empty())
        return fillBookWithAccepted(
            root, [root](const std::wstring& value) { return G3dBase::isChildNodeType(root, value); },
            L"Roots");
    // Capturing by reference is enough here, as the test is used only while this call runs.
    return fillBookWithAccepted(
        root,
        [&](const std::wstring& value) {
            return G3dBase::getTypeAcceptsNodeType(root, parentTypeName, fieldName, value);
        },
        fieldName);
}
