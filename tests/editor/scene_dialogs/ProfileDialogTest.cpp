// The "Profile and Components" dialog: the profiles it lists, the component
// levels each profile offers and keeps, and the scene nodes left outside.
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "editor/scene_dialogs/FileDlgProfile.h"
#include "tests/editui/DialogDriver.h"
#include "x3ddoc/G3dDoc.h"

#include <QComboBox>
#include <QListWidget>

namespace {

using Ids = FileDlgProfile;

// Copies the texts out in row order, so that a handler can keep the state of a list at one moment
// and the test can check it after the dialog has closed.
std::vector<std::wstring> rows(QWidget* dialog, int id)
{
    std::vector<std::wstring> out;
    auto* list = control<QListWidget>(dialog, id);
    for (int i = 0; i < list->count(); ++i)
        out.push_back(fromQString(list->item(i)->text()));
    return out;
}

std::vector<std::wstring> profileEntries(QWidget* dialog)
{
    std::vector<std::wstring> out;
    auto* list = control<QComboBox>(dialog, Ids::kProfileList);
    for (int i = 0; i < list->count(); ++i)
        out.push_back(fromQString(list->itemText(i)));
    return out;
}

// The combo is set by index, as a choice in the list would do. A name that is not listed gives -1
// from findText, which leaves the combo without a choice.
void chooseProfile(QWidget* dialog, const wchar_t* name)
{
    auto* list = control<QComboBox>(dialog, Ids::kProfileList);
    list->setCurrentIndex(list->findText(toQString(name)));
}

// Selects exactly the rows whose text is given, as a user's clicks would.
void selectRows(QWidget* dialog, int id, std::initializer_list<const wchar_t*> texts)
{
    auto* list = control<QListWidget>(dialog, id);
    list->clearSelection();
    for (const wchar_t* text : texts) {
        // The whole text has to match, so "NURBS (Level 1)" cannot pick another level by accident.
        const auto found = list->findItems(toQString(text), Qt::MatchExactly);
        // A missing row is recorded as a failure but does not stop the handler, which still has to
        // go on and close the dialog.
        if (found.isEmpty())
            ADD_FAILURE() << "no row " << toQString(text).toStdString();
        for (QListWidgetItem* item : found)
            item->setSelected(true);
    }
}

// "name level" of the components in order.
std::vector<std::wstring> components(const qwk::StringList& names, const qwk::LongList& levels)
{
    std::vector<std::wstring> out;
    // The two lists belong together by index. If there are fewer levels than names, the gap shows
    // as "NURBS -1" in the comparison and no index past the end is read.
    for (int i = 0; i < names.count(); ++i)
        out.push_back(names.get(i) + L" " + std::to_wstring(i < levels.count() ? levels.get(i) : -1));
    return out;
}

// Clears both lists and then adds to both for each entry, which keeps name i and level i together.
void setComponents(qwk::StringList& names, qwk::LongList& levels,
                   std::initializer_list<std::pair<const wchar_t*, int>> entries)
{
    names.clear();
    levels.clear();
    for (const auto& [name, level] : entries) {
        names.add(name);
        levels.add(level);
    }
}

TEST(ProfileDialog, ListsTheSceneProfilesAndFullOffersNothing)
{
    std::wstring profile; // an empty profile stands for "Full"
    qwk::StringList names;
    qwk::LongList levels;
    // These two are given so that the test can see them dropped: with Full, OK has to hand back
    // empty lists.
    setComponents(names, levels, {{L"NURBS", 1}, {L"Geospatial", 1}});
    std::vector<std::wstring> listed, available, selected;
    std::wstring shown;
    whenModalOpens([&](QWidget* dialog) {
        listed = profileEntries(dialog);
        shown = fromQString(control<QComboBox>(dialog, Ids::kProfileList)->currentText());
        available = rows(dialog, Ids::kAvailableList);
        selected = rows(dialog, Ids::kSelectedList);
        click(dialog, Ids::kOk);
    });
    // The document may be null; the profile and its components are handled without a scene.
    ASSERT_TRUE(runProfile(nullptr, profile, names, levels));
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Core", L"Interchange", L"Interactive", L"MPEG4Interactive",
                                                 L"Immersive", L"CADInterchange", L"Full"}));
    EXPECT_EQ(shown, L"Full");
    EXPECT_TRUE(available.empty());
    EXPECT_TRUE(selected.empty());
    // The empty name that came in goes out as the explicit "Full".
    EXPECT_EQ(profile, L"Full");
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(levels.count(), 0);
}

TEST(ProfileDialog, KeepsOnlyOfferedLevelsAndOneLevelPerComponent)
{
    std::wstring profile = L"Interchange";
    qwk::StringList names;
    qwk::LongList levels;
    // Navigation 1 is part of Interchange itself, Bogus is no component.
    setComponents(names, levels, {{L"NURBS", 1}, {L"Navigation", 1}, {L"Bogus", 1}, {L"Navigation", 2}});
    std::vector<std::wstring> selectedAtStart, selectedAfterAdd, availableAfterAdd, selectedAfterRemove;
    // Starts as true although false is expected, so the check cannot pass if the handler never
    // ran.
    bool navigationOneOffered = true;
    whenModalOpens([&](QWidget* dialog) {
        // Of the four components given, two remain: Navigation 1 is already covered by the profile
        // and Bogus is unknown, so neither is selected. What is left is Navigation 2 and NURBS 1.
        selectedAtStart = rows(dialog, Ids::kSelectedList);
        const auto offered = rows(dialog, Ids::kAvailableList);
        navigationOneOffered =
            std::find(offered.begin(), offered.end(), L"Navigation (Level 1)") != offered.end();
        // NURBS is already selected at level 1, so adding level 2 must replace it and not stand
        // beside it. Level 1 then has to return to the available list, or the user could not go
        // back to it.
        selectRows(dialog, Ids::kAvailableList, {L"NURBS (Level 2)"});
        click(dialog, Ids::kAdd);
        selectedAfterAdd = rows(dialog, Ids::kSelectedList);
        availableAfterAdd = rows(dialog, Ids::kAvailableList);
        selectRows(dialog, Ids::kSelectedList, {L"Navigation (Level 2)"});
        click(dialog, Ids::kRemove);
        selectedAfterRemove = rows(dialog, Ids::kSelectedList);
        click(dialog, Ids::kOk);
    });
    ASSERT_TRUE(runProfile(nullptr, profile, names, levels));
    // The selection follows the offers' order, not the order given.
    EXPECT_EQ(selectedAtStart, (std::vector<std::wstring>{L"Navigation (Level 2)", L"NURBS (Level 1)"}));
    EXPECT_FALSE(navigationOneOffered);
    EXPECT_EQ(selectedAfterAdd, (std::vector<std::wstring>{L"Navigation (Level 2)", L"NURBS (Level 2)"}));
    EXPECT_NE(std::find(availableAfterAdd.begin(), availableAfterAdd.end(), L"NURBS (Level 1)"),
              availableAfterAdd.end());
    EXPECT_EQ(selectedAfterRemove, std::vector<std::wstring>{L"NURBS (Level 2)"});
    EXPECT_EQ(profile, L"Interchange");
    // Of the starting components only NURBS is left, at the level chosen in the dialog: Navigation
    // was removed there, and the two that were never selected are not handed back either.
    EXPECT_EQ(components(names, levels), std::vector<std::wstring>{L"NURBS 2"});
}

TEST(ProfileDialog, AnotherProfileRebuildsTheOffersAndCancelChangesNothing)
{
    std::wstring profile = L"Interchange";
    qwk::StringList names;
    qwk::LongList levels;
    setComponents(names, levels, {{L"NURBS", 1}});
    std::vector<std::wstring> selectedInFull;
    // Both start at 0, so the greater-than check below also fails if the handler never ran.
    size_t offeredInCore = 0, offeredInInterchange = 0;
    whenModalOpens([&](QWidget* dialog) {
        offeredInInterchange = rows(dialog, Ids::kAvailableList).size();
        // Core itself contains less than Interchange, so more component levels are left to offer.
        // That is why the test expects a larger count here and not a smaller one.
        chooseProfile(dialog, L"Core");
        offeredInCore = rows(dialog, Ids::kAvailableList).size();
        chooseProfile(dialog, L"Full");
        selectedInFull = rows(dialog, Ids::kSelectedList);
        click(dialog, Ids::kCancel);
    });
    EXPECT_FALSE(runProfile(nullptr, profile, names, levels));
    EXPECT_GT(offeredInCore, offeredInInterchange);
    EXPECT_TRUE(selectedInFull.empty());
    EXPECT_EQ(profile, L"Interchange");
    // The dialog passed through Core and Full, where the selection was emptied, yet the caller's
    // values are as before. They may be written on OK alone, not while the user is choosing.
    EXPECT_EQ(components(names, levels), std::vector<std::wstring>{L"NURBS 1"});
}

TEST(ProfileDialog, ListsSceneNodesOutsideTheProfileUntilTheirComponentIsAdded)
{
    vrml::G3dDoc doc(L"/scenes/", nullptr, true);
    qwk::GenElem* scene = doc.getScene();
    ASSERT_NE(scene, nullptr);
    // Transform is part of Interchange and must not be listed. GeoLOD is added before GeoLocation
    // so that scene order and sorted order differ. Comparing with case would also put GeoLOD
    // first, as 'O' sorts before 'o'; without case the 'c' of "geolocation" comes before the 'd'
    // of "geolod".
    for (const wchar_t* type : {L"GeoLOD", L"Transform", L"GeoLocation"})
        ASSERT_NE(scene->addChild(0, type, scene->childCount(), L"", L"", L"", L""), nullptr);

    std::wstring profile = L"Interchange";
    qwk::StringList names;
    qwk::LongList levels;
    std::vector<std::wstring> missingAtStart, missingAfterAdd, missingInFull;
    whenModalOpens([&](QWidget* dialog) {
        missingAtStart = rows(dialog, Ids::kMissingList);
        // Both missing nodes need Geospatial at level 1, so this single row is enough to empty the
        // list. It is read right after Add, which means the list has to follow the selection and
        // not wait for OK.
        selectRows(dialog, Ids::kAvailableList, {L"Geospatial (Level 1)"});
        click(dialog, Ids::kAdd);
        missingAfterAdd = rows(dialog, Ids::kMissingList);
        chooseProfile(dialog, L"Core");
        chooseProfile(dialog, L"Full");
        // Full leaves no node outside, so the list has to be empty here without any component
        // being selected.
        missingInFull = rows(dialog, Ids::kMissingList);
        click(dialog, Ids::kCancel);
    });
    EXPECT_FALSE(runProfile(&doc, profile, names, levels));
    // Sorted without regard to case: "GeoLocation" before "GeoLOD".
    EXPECT_EQ(missingAtStart,
              (std::vector<std::wstring>{L"Node: GeoLocation - Component: Geospatial (Level 1)",
                                         L"Node: GeoLOD - Component: Geospatial (Level 1)"}));
    EXPECT_TRUE(missingAfterAdd.empty());
    EXPECT_TRUE(missingInFull.empty());
}

TEST(ProfileDialog, OkWithoutAProfileAsksForOne)
{
    RecordingPrompter prompter;
    // An unknown name leaves the combo without a choice. It is not treated like an empty name,
    // which shows Full.
    std::wstring profile = L"NoSuchProfile";
    qwk::StringList names;
    qwk::LongList levels;
    bool stayedOpen = false;
    // The expected text is empty, so a different start value is needed to notice a handler that
    // never ran.
    std::wstring shown = L"?";
    whenModalOpens([&](QWidget* dialog) {
        shown = fromQString(control<QComboBox>(dialog, Ids::kProfileList)->currentText());
        click(dialog, Ids::kOk);
        // Read between the two clicks on OK: the first is refused and must leave the dialog open,
        // so that a profile can still be chosen.
        stayedOpen = dialog->isVisible();
        chooseProfile(dialog, L"Immersive");
        click(dialog, Ids::kOk);
    });
    EXPECT_TRUE(runProfile(nullptr, profile, names, levels));
    EXPECT_EQ(shown, L"");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Select a profile."});
    EXPECT_EQ(profile, L"Immersive");
}

} // namespace
