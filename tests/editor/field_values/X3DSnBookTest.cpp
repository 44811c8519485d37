// The node-type picker's pages, built without widgets from the catalogue, a
// scope and a field.
#include "editor/field_values/X3DSnBook.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// Member order matters here: the initializer of scene calls doc, so doc has to be declared, and so
// constructed, first. The tests declare their prototypes under scene and pass the same element as
// the scope that is searched.
struct Scene {
    vrml::G3dDoc doc{L"/scenes/", nullptr, true};
    GenElem* scene = doc.getScene();
};

std::vector<std::wstring> titles(const X3DSnBook& book)
{
    std::vector<std::wstring> out;
    for (const SnPage& page : book.pages)
        out.push_back(page.title);
    return out;
}

std::vector<std::wstring> labels(const SnPage& page)
{
    std::vector<std::wstring> out;
    for (const SnItem& item : page.items)
        out.push_back(item.label);
    return out;
}

// Returns a pointer into the given book, or null if no page has the title. The book must outlive
// the pointer, so a result that is read later needs a named book; a temporary one will do only for
// a null check in the same expression.
const SnPage* pageTitled(const X3DSnBook& book, const std::wstring& title)
{
    for (const SnPage& page : book.pages)
        if (page.title == title)
            return &page;
    return nullptr;
}

// The labels stand in the base library's one case-insensitive, stable order.
void expectSortedWithoutCase(const SnPage& page)
{
    // The labels are sorted again, and a page that already stands in order gives back the indexes
    // 0, 1, 2 and so on. Labels "Beta", "alpha" would give 1, 0 and fail at item 0. As the sort is
    // stable, equal labels pass in whichever order they stand, so their order needs a check of its
    // own, as in the prototype test.
    qwk::StringList shown;
    for (const SnItem& item : page.items)
        shown.add(item.label);
    qwk::LongList order;
    shown.sortedIndexes(order);
    for (int i = 0; i < order.count(); ++i)
        EXPECT_EQ(order.get(i), i) << qwk::toNarrow(page.title) << " item " << i;
}

// The position in this list is the category number less one: category 1 is Appearance and category
// 13 is 3.2. The first test relies on that when it picks a page by category.
const std::vector<std::wstring> kCategoryTitles = {
    L"Appearance", L"Geometry", L"Grouping", L"Interpolator", L"Sensor", L"Child", L"Logic",
    L"Geo",        L"Nurbs",    L"Humanoid", L"DIS",          L"3.1",    L"3.2"};

TEST(X3DSnBook, EveryPageHoldsItsCategoryFromTheCatalogueSortedByLabel)
{
    // Without a scope there are no prototypes to offer, so the category pages are the whole book.
    const X3DSnBook book = fillBookWithAllPages(nullptr);
    ASSERT_EQ(titles(book), kCategoryTitles);
    for (int category = 1; category <= 13; ++category) {
        qwk::StringList names;
        qwk::StringList displayNames;
        qwk::LongList icons;
        vrml::nodesOfCategory(category, names, displayNames, icons);
        // Categories count from 1 and pages from 0, so category 2 is read from pages[1], Geometry.
        // The ASSERT on the titles has already made sure that all 13 indexes exist.
        const SnPage& page = book.pages[static_cast<size_t>(category - 1)];
        // Sets compare content without regard to order, as the page is sorted and the catalogue's
        // list need not be. A set also swallows duplicates, so the item count is compared
        // separately below.
        std::set<std::tuple<std::wstring, std::wstring, int>> expected;
        std::set<std::tuple<std::wstring, std::wstring, int>> shown;
        for (int i = 0; i < names.count(); ++i)
            expected.insert({names.get(i), displayNames.get(i), static_cast<int>(icons.get(i))});
        for (const SnItem& item : page.items)
            shown.insert({item.value, item.label, item.iconId});
        EXPECT_EQ(shown, expected) << "category " << category;
        EXPECT_EQ(page.items.size(), static_cast<size_t>(names.count()));
        EXPECT_FALSE(page.items.empty());
        expectSortedWithoutCase(page);
    }
    const SnPage& geometry = book.pages[1];
    const auto box = std::find_if(geometry.items.begin(), geometry.items.end(),
                                  [](const SnItem& item) { return item.value == L"Box"; });
    ASSERT_NE(box, geometry.items.end());
    EXPECT_EQ(box->iconId, 7600 + vrml::nodeTypeIdOf(L"Box"));
}

TEST(X3DSnBook, PrototypePagesFollowTheCategoriesAndKeepEqualLabelsInOrder)
{
    Scene s;
    // The names go in unsorted, with three that differ only in case. The expected page keeps those
    // three as declared, Beta, beta, BETA, between alpha and zeta.
    for (const wchar_t* name : {L"zeta", L"Beta", L"beta", L"alpha", L"BETA"})
        G3dBase::addProtoDeclare(s.scene, name);
    G3dBase::addExternProto(s.scene, L"Far");
    const X3DSnBook book = fillBookWithAllPages(s.scene);
    // 13 category pages plus one for each kind of prototype, so the prototype pages are at indexes
    // 13 and 14.
    ASSERT_EQ(book.pages.size(), 15u);
    EXPECT_EQ(book.pages[13].title, L"Protos");
    EXPECT_EQ(labels(book.pages[13]),
              (std::vector<std::wstring>{L"alpha", L"Beta", L"beta", L"BETA", L"zeta"}));
    EXPECT_EQ(book.pages[13].items[0].iconId, kProtoPictureId);
    EXPECT_EQ(book.pages[13].items[0].value, L"alpha");
    EXPECT_EQ(book.pages[14].title, L"ExternProtos");
    EXPECT_EQ(labels(book.pages[14]), std::vector<std::wstring>{L"Far"});
    EXPECT_EQ(book.pages[14].items[0].iconId, kExternProtoPictureId);
}

TEST(X3DSnBook, ThePrototypeWhoseBodyIsEditedIsNotOffered)
{
    Scene s;
    GenElem* declaration = G3dBase::addProtoDeclare(s.scene, L"P");
    GenElem* body = vrml::G3dProtoDeclare::getProtoBody(declaration);
    ASSERT_NE(body, nullptr);
    // A second P is declared inside the body of the first. With that body as the scope neither is
    // offered, and the Protos page is left out instead of standing empty.
    G3dBase::addProtoDeclare(body, L"P");
    EXPECT_EQ(pageTitled(fillBookWithAllPages(body), L"Protos"), nullptr) << "no other name remains";

    // One more name in the body brings the page back, which shows that the scope does offer
    // prototypes and that only P is held back.
    G3dBase::addProtoDeclare(body, L"Q");
    const X3DSnBook inside = fillBookWithAllPages(body);
    const SnPage* protos = pageTitled(inside, L"Protos");
    ASSERT_NE(protos, nullptr);
    EXPECT_EQ(labels(*protos), std::vector<std::wstring>{L"Q"});
    // Outside the body the same names are all offered.
    const X3DSnBook outside = fillBookWithAllPages(s.scene);
    // From the scene only P is listed: Q is declared inside P's body and does not show at this
    // level.
    ASSERT_NE(pageTitled(outside, L"Protos"), nullptr);
    EXPECT_EQ(labels(*pageTitled(outside, L"Protos")), std::vector<std::wstring>{L"P"});
}

// n values: the first seven of the Geometry page, the rest from Grouping.
std::set<std::wstring> firstValues(size_t n)
{
    // The set's size is tested before each insert, so a repeated value does not use up a place.
    // For n = 14 Grouping gives 7 values, for n = 15 it gives 8. n must be at least 7, since the
    // Geometry loop does not look at it.
    std::set<std::wstring> values;
    const X3DSnBook all = fillBookWithAllPages(nullptr);
    for (const SnItem& item : all.pages[1].items)
        if (values.size() < 7)
            values.insert(item.value);
    for (const SnItem& item : all.pages[2].items)
        if (values.size() < n)
            values.insert(item.value);
    return values;
}

TEST(X3DSnBook, FourteenAcceptedItemsMergeOntoOnePageFifteenDoNot)
{
    // Both sides of the merge limit. The accepted values come from two categories, so 14 items
    // must end on one page named after the field, while 15 stay on Geometry and Grouping.
    for (size_t n : {14u, 15u}) {
        const std::set<std::wstring> accepted = firstValues(n);
        const X3DSnBook book = fillBookWithAccepted(
            nullptr, [&](const std::wstring& v) { return accepted.count(v) > 0; }, L"field");
        size_t total = 0;
        for (const SnPage& page : book.pages) {
            EXPECT_FALSE(page.items.empty()) << "empty pages go";
            expectSortedWithoutCase(page);
            // The sum over the pages shows that neither merging nor dropping empty pages loses or
            // repeats an item.
            total += page.items.size();
        }
        EXPECT_EQ(total, n);
        if (n == 14)
            EXPECT_EQ(titles(book), std::vector<std::wstring>{L"field"});
        else
            EXPECT_EQ(titles(book), (std::vector<std::wstring>{L"Geometry", L"Grouping"}));
    }
}

TEST(X3DSnBook, MergingDropsAValuePageOneAlreadyHolds)
{
    Scene s;
    // A prototype named like a node type shows the value twice before merging.
    G3dBase::addProtoDeclare(s.scene, L"Box");
    G3dBase::addProtoDeclare(s.scene, L"Sphere");
    const X3DSnBook book = fillBookWithAccepted(
        s.scene, [](const std::wstring& v) { return v == L"Box" || v == L"Sphere" || v == L"Material"; },
        L"field");
    ASSERT_EQ(titles(book), std::vector<std::wstring>{L"field"});
    std::vector<std::wstring> values;
    for (const SnItem& item : book.pages[0].items)
        values.push_back(item.value);
    // The merged page is sorted as a whole: Material, from another category, lands between the two
    // geometry nodes, and each name is there once.
    EXPECT_EQ(values, (std::vector<std::wstring>{L"Box", L"Material", L"Sphere"}));
    // The Box kept is the one met first: the catalogue's, with its own picture.
    EXPECT_EQ(book.pages[0].items[0].iconId, 7600 + vrml::nodeTypeIdOf(L"Box"));
}

TEST(X3DSnBook, PagesForAField)
{
    Scene s;
    // An empty parent and field stand for no field at all; the book then holds what may be a child
    // node.
    struct Case {
        const wchar_t* parent;
        const wchar_t* field;
    };
    for (const Case& c : {Case{L"Shape", L"appearance"}, Case{L"Shape", L"geometry"}, Case{L"", L""},
                          Case{L"Shape", L"noSuchField"}}) {
        SCOPED_TRACE(qwk::toNarrow(c.parent) + "." + qwk::toNarrow(c.field));
        const X3DSnBook book = fillBookForField(s.scene, c.parent, c.field);
        size_t total = 0;
        for (const SnPage& page : book.pages) {
            for (const SnItem& item : page.items) {
                // The first character is the terminator when parent is empty, which selects the
                // child-node rule instead of the field's rule.
                if (*c.parent)
                    EXPECT_TRUE(G3dBase::getTypeAcceptsNodeType(s.scene, c.parent, c.field, item.value));
                else
                    EXPECT_TRUE(G3dBase::isChildNodeType(s.scene, item.value)) << qwk::toNarrow(item.value);
            }
            total += page.items.size();
        }
        const std::wstring field = c.field;
        if (field == L"appearance") {
            // Few enough nodes fit this field for the pages to merge, so the title is the field's
            // name and not the category's.
            ASSERT_EQ(titles(book), std::vector<std::wstring>{L"appearance"});
            EXPECT_EQ(book.pages[0].items[0].value, L"Appearance");
        } else if (field == L"geometry") {
            ASSERT_NE(pageTitled(book, L"Geometry"), nullptr);
            EXPECT_EQ(pageTitled(book, L"Appearance"), nullptr);
            // More than the 14 items that would merge, which is why the Geometry page keeps its
            // own title.
            EXPECT_GT(total, 14u);
        } else if (field.empty()) {
            EXPECT_GT(total, 0u);
            // With no field name a merged page is titled Roots, so that title may appear exactly
            // when the total is within the merge limit.
            EXPECT_EQ(pageTitled(book, L"Roots") != nullptr, total <= 14u);
            EXPECT_NE(pageTitled(book, L"Grouping"), nullptr);
        } else {
            EXPECT_TRUE(book.pages.empty()) << "a field accepting nothing leaves no page";
        }
    }
}

} // namespace
