// The node-type picker and the named-node chooser, driven through their
// controls; message boxes go through the recording prompter.
#include "editor/field_values/EditDlgSelNamedNode.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/field_values/NodeTypePictures.h"
#include "tests/editui/DialogDriver.h"

#include "editui/FieldEditScript.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QListWidget>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// A scene with a DEF'd Shape (with a DEF'd Box geometry), a DEF'd Transform
// and a DEF'd Material inside the Shape's Appearance.
struct NamedScene {
    NamedScene()
    {
        shape = G3dBase::createNode(scene, L"Shape");
        shape->setDEF(L"S");
        box = G3dBase::createNodeInField(shape, L"geometry", L"Box");
        box->setDEF(L"B");
        // Has no DEF name, so it is never offered as a candidate although it holds one.
        GenElem* appearance = G3dBase::createNodeInField(shape, L"appearance", L"Appearance");
        material = G3dBase::createNodeInField(appearance, L"material", L"Material");
        material->setDEF(L"M");
        transform = G3dBase::createNode(scene, L"Transform");
        transform->setDEF(L"T");
    }
    // Declared before the scene pointer, whose initializer uses it.
    vrml::G3dDoc doc{L"/scenes/", nullptr, true};
    GenElem* scene = doc.getScene();
    // The node pointers are set in the constructor and only refer to nodes of the document, so
    // they must not be used after it is gone.
    GenElem* shape;
    GenElem* box;
    GenElem* material;
    GenElem* transform;
};

// The list is the same widget for every tab, so a pointer taken once stays good while the tabs
// change its contents.
QListWidget* pickerList(QWidget* dialog)
{
    return control<QListWidget>(dialog, 7175);
}

// Selects the entry with the label on the page on show.
void selectEntry(QWidget* dialog, const char* label)
{
    QListWidget* list = pickerList(dialog);
    const auto found = list->findItems(QString::fromUtf8(label), Qt::MatchExactly);
    // An exact match keeps a label from matching a longer type name that contains it. The ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(found.size(), 1) << label;
    list->setCurrentItem(found.front());
}

void showTab(QWidget* dialog, const char* title)
{
    QTabBar* tabs = control<QTabBar>(dialog, 7172);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QString::fromUtf8(title)) {
            tabs->setCurrentIndex(i);
            return;
        }
    // Reached only when no tab had the title, as the loop returns on the first match.
    ADD_FAILURE() << "no tab " << title;
}

// Stands in the named-node output until the picker writes it.
GenElem* untouchedNode()
{
    // Only the address matters and it is never read through. Being static, it is the same on every
    // call, so a later comparison recognizes it, and it differs from both null and any real node.
    static int marker = 0;
    return reinterpret_cast<GenElem*>(&marker);
}

// Starts with values that the picker would not give back, so a test can tell an output left alone
// from one set to empty or null.
struct Chosen {
    bool ok = false;
    std::wstring name = L"untouched";
    GenElem* named = untouchedNode();
};

// Starts from new outputs on each call, so an earlier choice cannot pass for the result of this
// one. The arguments are ordered differently from chooseNodeType's, which takes the root after
// allTypes.
Chosen choose(GenElem* root, const std::wstring& parent, const std::wstring& field, bool allTypes,
              bool nullAllowed, bool useAllowed)
{
    Chosen c;
    c.ok = chooseNodeType(c.name, c.named, parent, field, allTypes, root, nullAllowed, useAllowed);
    return c;
}

TEST(NodeTypePicker, ShowsOneTabPerPageAsLargePicturesAndRefillsOnATabChange)
{
    NamedScene s;
    // A declared prototype gives the last tab, "Protos", something to show; the loop below expects
    // every page to have entries.
    G3dBase::addProtoDeclare(s.scene, L"Proto1");
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* dialog) {
        QTabBar* tabs = control<QTabBar>(dialog, 7172);
        ASSERT_EQ(tabs->count(), 14);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Appearance"));
        EXPECT_EQ(tabs->tabText(13), QStringLiteral("Protos"));
        QListWidget* list = pickerList(dialog);
        EXPECT_EQ(list->viewMode(), QListView::IconMode);
        EXPECT_EQ(list->iconSize(), QSize(32, 32));
        // Setting NULL (7170) and using a named node (7171) are both switched off in the call to
        // choose() below, so their buttons must be hidden.
        EXPECT_FALSE(control<QPushButton>(dialog, 7170)->isVisible());
        EXPECT_FALSE(control<QPushButton>(dialog, 7171)->isVisible());
        EXPECT_TRUE(list->findItems(QStringLiteral("Material"), Qt::MatchExactly).size() == 1);
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            EXPECT_GT(list->count(), 0);
            for (int i = 0; i < list->count(); ++i)
                EXPECT_FALSE(list->item(i)->icon().isNull());
        }
        showTab(dialog, "Geometry");
        // Material was there on the Appearance page at the start; its absence shows that a tab
        // change replaces the entries and does not add to them.
        EXPECT_TRUE(list->findItems(QStringLiteral("Material"), Qt::MatchExactly).isEmpty());
        // Nothing selected: the picker says so and stays open.
        click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        selectEntry(dialog, "Sphere");
        click(dialog, 1);
    });
    const Chosen c = choose(s.scene, L"", L"", true, false, false);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.name, L"Sphere");
    // Choosing a type overwrites the node output with null, so the caller need not clear it
    // beforehand.
    EXPECT_EQ(c.named, nullptr);
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Select a node type."});
    EXPECT_EQ(prompter.titles, std::vector<std::wstring>{L"OrvelX3D"});
}

TEST(NodeTypePicker, SetNullWinsOverASelectionAndCancelLeavesTheOutputsAlone)
{
    NamedScene s;
    whenModalOpens([](QWidget* dialog) {
        EXPECT_TRUE(control<QPushButton>(dialog, 7170)->isVisible());
        // Selected on purpose, to show that the NULL button does not return the selected type.
        selectEntry(dialog, "Box");
        // This click alone accepts the dialog; no OK follows.
        click(dialog, 7170);
    });
    Chosen c = choose(s.scene, L"Shape", L"geometry", false, true, true);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.name, L"NULL");
    EXPECT_EQ(c.named, nullptr);

    whenModalOpens([](QWidget* dialog) {
        selectEntry(dialog, "Box");
        click(dialog, 2);
    });
    c = choose(s.scene, L"Shape", L"geometry", false, true, true);
    EXPECT_FALSE(c.ok);
    // After Cancel both outputs still hold their starting values, so a caller may keep its old
    // choice in them.
    EXPECT_EQ(c.name, L"untouched");
    EXPECT_EQ(c.named, untouchedNode());
}

TEST(NodeTypePicker, UseNamedNodeReturnsTheChosenNodeWithAnEmptyName)
{
    NamedScene s;
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* picker) {
        // A field that no named node fits: the message, and the picker stays open.
        click(picker, 7171);
        EXPECT_TRUE(picker->isVisible());
        // The picker is still open after the message and has to be closed here, or choose() would
        // not return.
        click(picker, 2);
    });
    // The scene's names belong to a Shape, a Box, a Material and a Transform, and none of these
    // fits textureTransform.
    Chosen c = choose(s.scene, L"Appearance", L"textureTransform", false, true, true);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(prompter.messages,
              std::vector<std::wstring>{L"This scene does not contain any appropriate named nodes."});

    whenModalOpens([](QWidget* picker) {
        // The chooser's callback is registered inside the picker's and before the click that opens
        // the chooser, since that click returns only when the chooser has closed.
        whenModalOpens([](QWidget* chooser) {
            QListWidget* list = control<QListWidget>(chooser, 7180);
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), QStringLiteral("B - Box"));
            list->setCurrentRow(0);
            // Accepting the chooser accepts the picker as well; nothing more is clicked there.
            click(chooser, 1);
        });
        click(picker, 7171);
    });
    c = choose(s.scene, L"Shape", L"geometry", false, true, true);
    EXPECT_TRUE(c.ok);
    // An empty name with a node set means an existing node; a new type has it the other way round.
    EXPECT_EQ(c.name, L"");
    EXPECT_EQ(c.named, s.box);
}

TEST(NodeTypePicker, ASecondPickerDrawsNoPictureAgain)
{
    // Only the second run is checked. Whether the first draws any pictures depends on which tests
    // ran before it in the same process.
    for (int run = 0; run < 2; ++run) {
        const int before = nodeTypePicturesMade();
        whenModalOpens([](QWidget* dialog) { click(dialog, 2); });
        // Works without a scene, which then has no prototypes or named nodes to offer.
        choose(nullptr, L"", L"", true, false, false);
        if (run == 1) {
            EXPECT_EQ(nodeTypePicturesMade(), before);
        }
    }
}

TEST(NodeTypePictures, EveryCatalogueIdAnswersAndUnknownOnesShowTheUnknownMark)
{
    for (const SnPage& page : fillBookWithAllPages(nullptr).pages)
        for (const SnItem& item : page.items)
            if (item.value != L"WindPhysicsModel") { // the tree's bitmaps stop one short of the last type
                EXPECT_TRUE(hasNodeTypePicture(item.iconId)) << item.iconId;
            }
    EXPECT_TRUE(hasNodeTypePicture(7728));
    EXPECT_TRUE(hasNodeTypePicture(7729));
    EXPECT_FALSE(hasNodeTypePicture(5));
    // Equal cache keys mean the same shared pixmap, so an unknown id gets the unknown mark itself
    // and not a second drawing of it.
    EXPECT_EQ(nodeTypePicture(5).cacheKey(), nodeTypePicture(7600).cacheKey());
    EXPECT_NE(nodeTypePicture(7728).cacheKey(), nodeTypePicture(7600).cacheKey());
}

// Keeps the order in which the candidates come, so comparing the labels checks the order too.
std::vector<std::wstring> candidateLabels(GenElem* root, const std::wstring& parent,
                                          const std::wstring& field)
{
    std::vector<std::wstring> out;
    for (GenElem* node : namedNodeCandidates(root, parent, field))
        out.push_back(namedNodeLabel(node));
    return out;
}

TEST(NamedNodeChooser, OffersTheNamedNodesThatFitTheField)
{
    NamedScene s;
    struct Case {
        const wchar_t* parent;
        const wchar_t* field;
        std::vector<std::wstring> labels;
    };
    // Without a parent and a field all names are offered. A field name alone already narrows the
    // choice: "children" leaves out the Box and the Material even when the parent is empty.
    const Case cases[] = {
        {L"", L"", {L"B - Box", L"M - Material", L"S - Shape", L"T - Transform"}},
        {L"Shape", L"geometry", {L"B - Box"}},
        {L"Appearance", L"material", {L"M - Material"}},
        {L"Transform", L"children", {L"S - Shape", L"T - Transform"}},
        {L"", L"children", {L"S - Shape", L"T - Transform"}},
    };
    for (const Case& c : cases) {
        // The document's order of names, whatever it is, decides the order.
        std::vector<std::wstring> expected;
        // Walks the document's names in their own order and keeps those the case lists, which
        // gives the expected labels in the order the chooser should use.
        for (GenElem* node : [&] {
                 std::vector<GenElem*> named;
                 G3dBase::getDefNodes(s.scene, named);
                 return named;
             }())
            for (const std::wstring& label : c.labels)
                if (namedNodeLabel(node) == label)
                    expected.push_back(label);
        // Catches a label that matches no node. It would otherwise drop out of the expected list
        // unnoticed and the comparison below would ask for less than the case says.
        EXPECT_EQ(expected.size(), c.labels.size());
        EXPECT_EQ(candidateLabels(s.scene, c.parent, c.field), expected)
            << qwk::toNarrow(c.parent) << "." << qwk::toNarrow(c.field);
    }
}

TEST(NamedNodeChooser, SelectWithoutARowSaysSoAndCancelGivesNone)
{
    NamedScene s;
    RecordingPrompter prompter;
    whenModalOpens([](QWidget* chooser) {
        click(chooser, 1);
        EXPECT_TRUE(chooser->isVisible());
        // Selects a row first, so that the null result below comes from Cancel and not from a
        // missing selection.
        control<QListWidget>(chooser, 7180)->setCurrentRow(0);
        click(chooser, 2);
    });
    EXPECT_EQ(chooseNamedNode(s.scene, L"", L""), nullptr);
    EXPECT_EQ(prompter.messages, std::vector<std::wstring>{L"Select a node."});
}

TEST(NamedNodeChooser, FollowsRemovalAndUndoOfANamedNode)
{
    NamedScene s;
    // The candidates are taken from the document on each call, so the deleted Transform drops out
    // at once and the undo brings it back.
    G3dBase::deleteNodeUndoable(s.scene, s.transform);
    EXPECT_EQ(candidateLabels(s.scene, L"", L"children"), std::vector<std::wstring>{L"S - Shape"});
    ASSERT_TRUE(s.doc.undo(nullptr));
    EXPECT_EQ(candidateLabels(s.scene, L"", L"children").size(), 2u);
}

TEST(NodeTypePicker, AScriptAnswersInPlaceOfTheDialogs)
{
    NamedScene s;
    FieldEditScript script;
    FieldEditScript* previous = setFieldEditScript(&script);
    // Answers are used up in the order they were added: Sphere for the first picker, Cancel for
    // the second, the Box for the chooser.
    script.addAnswer(NodeTypeChoice{L"Sphere", nullptr});
    script.addCancel();
    script.addAnswer<GenElem*>(s.box);
    Chosen c = choose(s.scene, L"Shape", L"geometry", false, true, true);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.name, L"Sphere");
    c = choose(s.scene, L"Shape", L"geometry", false, true, true);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.name, L"untouched");
    EXPECT_EQ(chooseNamedNode(s.scene, L"Shape", L"geometry"), s.box);
    // The script notes the title of each question, the cancelled one included, which shows which
    // dialog would have opened.
    EXPECT_EQ(script.titles(),
              (std::vector<std::wstring>{L"Select Node", L"Select Node", L"Select Named Node"}));
    // The script is a local variable, so it must be uninstalled before the test ends.
    setFieldEditScript(previous);
}

} // namespace
