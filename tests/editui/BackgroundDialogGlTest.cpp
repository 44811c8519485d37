// The Background dialog: OK and Cancel on the scene, the scales' keys, the
// colour panels' selection and edits, the tabs, the Textures panel, the
// navigation row and lists of unequal length from files.
#include "tests/editui/BackgroundDialogSupport.h"

#include "base/StringList.h"

namespace editui::test {
namespace {

// Runs the Background dialog on a scene's node and checks three places against each other: the
// dialog's working copy, the Background in its preview, and the scene after the dialog closes.
// Gradient edits reach the copy and the preview at once, while texture URLs stay in the preview
// until OK. The steps run while the dialog is open and end with ok or cancel, so the scene is
// compared only after run returns. Control numbers mean different things on different tabs, so a
// step shows the right tab before it clicks.
const qwk::Color3F kSkyC0(0, 0, 1);
const qwk::Color3F kSkyC1(0, 1, 0);
const qwk::Color3F kG0(1, 0, 0);
const qwk::Color3F kG1(0, 1, 0);
const qwk::Color3F kG2(0, 0, 1);
// First colour of both sky presets, with one colour and with three.
const qwk::Color3F kPresetBlue(0.2f, 0.2f, 1.0f);
const qwk::Color3F kPresetGreen(0.0f, 0.44f, 0.0f);

// Each angle list is one shorter than its colours, since colour 0 has no entry. The six faces have
// different names, so a URL written to the wrong face would show.
const char* const kFullBackground =
    "skyColor [ 0 0 1, 0 1 0 ] skyAngle [ 1 ] "
    "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 0.5 1.2 ] "
    "frontUrl \"f.png\" backUrl \"b.png\" leftUrl \"l.png\" rightUrl \"r.png\" "
    "topUrl \"t.png\" bottomUrl \"d.png\"";

bool enabled(const ACtrl& ctrl)
{
    // A control without a window counts as disabled.
    return ctrl.window() && ctrl.window()->isEnabled();
}

std::vector<double> copyDoubles(DlgX3D_Background& dialog, const wchar_t* name)
{
    // Reads the working copy, which tells what the dialog holds before OK; the node helpers read
    // the scene.
    return doubleValues(vrml::ZNode(dialog.copy()), name);
}

std::vector<qwk::Color3F> copyColours(DlgX3D_Background& dialog, const wchar_t* name)
{
    return colourValues(vrml::ZNode(dialog.copy()), name);
}

// Edits on all three tabs: a sky preset, a ground colour added, a face's list.
void editEverything(DlgX3D_Background& dialog, ScriptedFieldDialogs& dialogs)
{
    dialog.skyPanel()->setThreeColors();
    showTab(dialog, 1);
    dialog.groundPanel()->selectColor(1);
    // Colours 1 and 2 lie at 0.5 and 1.2, so the added one gets 0.85 and the ground ends with four
    // colours.
    dialog.groundPanel()->addColor();
    showTab(dialog, 2);
    qwk::StringList urls;
    urls.add(L"new.png");
    // The answer must be queued before the click that asks for it. On this tab 8050 edits the
    // front face; on the Sky tab the same number switches the angle's unit, so the tab has to be
    // shown first.
    dialogs.script.addAnswer(urls);
    dialog.onButtonClicked(8050);
}

TEST_F(BackgroundDialogTest, CancelAfterEditsOnEveryTabLeavesTheSceneAsItWas)
{
    open(kFullBackground);
    ScriptedFieldDialogs dialogs;
    // Text, undo steps and modified flag are taken before the run, as a cancelled edit could leave
    // the text alone and still show in the other two.
    const std::string before = sceneText(*doc);
    const int steps = undoSteps(*doc);
    const bool modified = doc->isModified();
    EXPECT_FALSE(run([&dialogs](DlgX3D_Background& dialog, QWidget*) {
        editEverything(dialog, dialogs);
        cancel(dialog);
    }));
    EXPECT_EQ(sceneText(*doc), before);
    EXPECT_EQ(undoSteps(*doc), steps);
    EXPECT_EQ(doc->isModified(), modified);
}

TEST_F(BackgroundDialogTest, OkWithoutEditsKeepsTheValuesAndRecordsNoStep)
{
    open(kFullBackground);
    const std::string before = sceneText(*doc);
    const int steps = undoSteps(*doc);
    EXPECT_TRUE(run([](DlgX3D_Background& dialog, QWidget*) {
        // Showing a tab fills its controls, which must not pass for an edit; the loop ends on the
        // tab the dialog starts with.
        for (int tab : {1, 2, 0})
            showTab(dialog, tab);
        ok(dialog);
    }));
    EXPECT_EQ(sceneText(*doc), before);
    EXPECT_EQ(undoSteps(*doc), steps);
}

TEST_F(BackgroundDialogTest, OkWritesTheEditsAndTheUrlsReachTheNodeOnlyThen)
{
    open(kFullBackground);
    ScriptedFieldDialogs dialogs;
    EXPECT_TRUE(run([&dialogs](DlgX3D_Background& dialog, QWidget*) {
        editEverything(dialog, dialogs);
        EXPECT_EQ(stringValues(dialog.previewBackground(), L"frontUrl"),
                  std::vector<std::wstring>{L"new.png"});
        // The copy still has the old list here: URLs pass to the node on OK, unlike the gradients.
        EXPECT_EQ(stringValues(vrml::ZNode(dialog.copy()), L"frontUrl"), std::vector<std::wstring>{L"f.png"});
        // The source is the front list in the preview, already new.png, and not the copy's f.png.
        dialog.onButtonClicked(8057); // Left: Same As Front
        EXPECT_EQ(stringValues(dialog.previewBackground(), L"leftUrl"),
                  std::vector<std::wstring>{L"new.png"});
        ok(dialog);
    }));
    expectValues(nodeDoubles(L"skyAngle"), {1.4, 1.5});
    EXPECT_EQ(nodeColours(L"skyColor").size(), 3u);
    // 0.85 is halfway between 0.5 and 1.2, the angles on either side of the added colour.
    expectValues(nodeDoubles(L"groundAngle"), {0.5, 0.85, 1.2});
    EXPECT_EQ(nodeColours(L"groundColor").size(), 4u);
    EXPECT_EQ(nodeStrings(L"frontUrl"), std::vector<std::wstring>{L"new.png"});
    EXPECT_EQ(nodeStrings(L"leftUrl"), std::vector<std::wstring>{L"new.png"});
    // A face nobody edited keeps its own list through OK.
    EXPECT_EQ(nodeStrings(L"backUrl"), std::vector<std::wstring>{L"b.png"});
}

// The scale shows one key per colour drawn; the sky adds its last colour at
// pi. Lists of unequal length give colour i angle entry i - 1, or pi.
TEST_F(BackgroundDialogTest, TheScalesKeysFollowTheLists)
{
    struct Case {
        const char* name;
        bool sky;
        std::vector<qwk::Color3F> colours;
        std::vector<double> angles;
        std::vector<double> keys;
        std::vector<qwk::Color3F> keyColours;
    };
    // In "sky short of angles" colour 0 is at 0, colour 1 takes the one entry 1.0, and colour 2
    // has none and goes to pi. The sky's closing key then repeats colour 2 at pi, giving four keys
    // for three colours. The ground has no closing key, and angles beyond its colours are ignored,
    // so one colour with three angles gives the single key 0. With no colours there are no keys,
    // even if an angle is left over.
    const std::vector<Case> cases = {
        {"sky of two", true, {kSkyC0, kSkyC1}, {1.5}, {0, 1.5, kPi}, {kSkyC0, kSkyC1, kSkyC1}},
        {"no sky", true, {}, {}, {}, {}},
        {"no sky, stray angle", true, {}, {0.7}, {}, {}},
        {"ground of two", false, {kG0, kG1}, {1.5}, {0, 1.5}, {kG0, kG1}},
        {"sky short of angles", true, {kG0, kG1, kG2}, {1.0}, {0, 1.0, kPi, kPi}, {kG0, kG1, kG2, kG2}},
        {"ground with angles to spare", false, {kG0}, {0.3, 0.6, 0.9}, {0}, {kG0}},
        {"ground without angles", false, {kG0, kG1}, {}, {0, kPi}, {kG0, kG1}},
    };
    open("");
    run([&cases](DlgX3D_Background& dialog, QWidget*) {
        for (const Case& c : cases) {
            const vrml::ZNode copy(dialog.copy());
            qwk::Color3FList colours;
            for (const qwk::Color3F& colour : c.colours)
                colours.add(colour);
            qwk::DoubleList angles;
            for (double a : c.angles)
                angles.add(a);
            // The lists are written straight into the copy, past the panel, so the scale must be
            // refreshed by hand below. Both lists are set each time, because the cases share one
            // dialog and would otherwise see the previous case's values.
            copy.field(c.sky ? L"skyColor" : L"groundColor").setColorList(colours);
            copy.field(c.sky ? L"skyAngle" : L"groundAngle").setDoubleList(angles);
            c.sky ? dialog.refreshSkyScale() : dialog.refreshGroundScale();
            x3d::model2d::ColorScaleVert& scale = c.sky ? dialog.skyScale() : dialog.groundScale();
            expectValues(listValues(scale.keys()), c.keys, c.name);
            expectColours(bandColours(scale), c.keyColours, c.name);
        }
        cancel(dialog);
    });
}

TEST_F(BackgroundDialogTest, SelectingAColourEnablesWhatAppliesToIt)
{
    open("skyColor [ 0 0 1, 0 1 0, 1 0 0 ] skyAngle [ 1 2 ]");
    run([](DlgX3D_Background& dialog, QWidget*) {
        PnBackgroundGnd& sky = *dialog.skyPanel();
        // select is the index asked for, current and shown are the index the panel and its number
        // field must end on, and the two flags say whether the angle field and the Delete button
        // are enabled.
        struct Case {
            const char* name;
            int select;
            int current;
            int shown;
            bool angle;
            bool remove;
        };
        // Indexes are held to 0..2, so 3 gives 2 and -4 gives 0. Colour 0 sits at angle 0 by
        // definition, which is why it has no angle to edit and cannot be deleted.
        const Case cases[] = {
            {"colour 2", 2, 2, 2, true, true},    {"past the last", 3, 2, 2, true, true},
            {"colour 0", 0, 0, 0, false, false},  {"colour 1", 1, 1, 1, true, true},
            {"negative", -4, 0, 0, false, false},
        };
        EXPECT_EQ(sky.colorNumberRow().minimum(), 0);
        EXPECT_EQ(sky.colorNumberRow().maximum(), 2);
        for (const Case& c : cases) {
            sky.selectColor(c.select);
            EXPECT_EQ(sky.currentIndex(), c.current) << c.name;
            EXPECT_EQ(sky.colorNumberRow().edit().getValue(), c.shown) << c.name;
            EXPECT_EQ(enabled(sky.angleRow().edit()), c.angle) << c.name;
            EXPECT_EQ(enabled(sky.deleteRow().button()), c.remove) << c.name;
            EXPECT_TRUE(enabled(sky.addRow().button())) << c.name;
        }
        sky.selectColor(1);
        // One radian shows as about 57.296; the tolerance allows for the digits the field keeps.
        EXPECT_NEAR(sky.angleRow().edit().getValue(), 1 * 180 / kPi, 1e-3) << "shown in degrees";
        EXPECT_TRUE(sameColour(sky.colorRow().getColor(), kSkyC1));

        // An empty list: only the presets act.
        sky.setNoColors();
        // -1 stands for no selection, while the number field shows 0.
        EXPECT_EQ(sky.currentIndex(), -1);
        EXPECT_EQ(sky.colorNumberRow().edit().getValue(), 0);
        EXPECT_FALSE(enabled(sky.colorRow().button()));
        EXPECT_FALSE(enabled(sky.addRow().button()));
        EXPECT_FALSE(enabled(sky.deleteRow().button()));
        EXPECT_FALSE(enabled(sky.angleRow().edit()));
        // These calls go past the disabled buttons to the panel itself: on an empty list each must
        // leave the list empty and not index into it.
        sky.addColor();
        sky.deleteColor();
        sky.setCurrentAngle(1);
        EXPECT_TRUE(copyColours(dialog, L"skyColor").empty());
        EXPECT_TRUE(enabled(sky.presetRow().second()));
        cancel(dialog);
    });
}

// One edit on the ground panel: the scene's fields, the colour selected before the edit, the edit,
// then the lists and the selection expected after it. A current of -1 means nothing is selected.
struct EditCase {
    const char* name;
    std::string fields;
    int select;
    std::function<void(PnBackgroundGnd&)> edit;
    std::vector<qwk::Color3F> colours;
    std::vector<double> angles;
    int current;
};

TEST_F(BackgroundDialogTest, AddDeleteAndTypedAnglesGiveTheseLists)
{
    qwk::Color3F blueRedMid;
    // Add between two colours mixes them in HSV, so a plain RGB mean of blue and red, (0.5, 0,
    // 0.5), would not match.
    blueRedMid.interpolateHsv(kG2, kG0, 0.5f);
    // Add puts the new colour after the selected one, halfway to the next angle or to pi when
    // there is none: from 1 that is (1 + pi) / 2, and from colour 0 with the next at 1 it is 0.5.
    // The selection stays. Delete takes the colour's own angle with it, so removing colour 1 from
    // angles 1 and 2 leaves 2; removing the last colour selects 0. A typed angle is held between
    // its neighbours: 0.5 under a previous 1 becomes 1, 2.5 over a next 2 becomes 2, and 4 on the
    // last colour becomes pi.
    const std::vector<EditCase> cases = {
        {"add on a single colour",
         "groundColor [ 1 0 0 ]",
         0,
         [](PnBackgroundGnd& p) { p.addColor(); },
         {kG0, kG0},
         {kPi / 2},
         0},
        {"add after the last",
         "groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]",
         1,
         [](PnBackgroundGnd& p) { p.addColor(); },
         {kG0, kG1, kG1},
         {1, (1 + kPi) / 2},
         1},
        {"add between two",
         "groundColor [ 0 0 1, 1 0 0, 0 1 0 ] groundAngle [ 1 2 ]",
         0,
         [](PnBackgroundGnd& p) { p.addColor(); },
         {kG2, blueRedMid, kG0, kG1},
         {0.5, 1, 2},
         0},
        {"delete keeps the index",
         "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 1 2 ]",
         1,
         [](PnBackgroundGnd& p) { p.deleteColor(); },
         {kG0, kG2},
         {2},
         1},
        {"delete the last selects 0",
         "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 1 2 ]",
         2,
         [](PnBackgroundGnd& p) { p.deleteColor(); },
         {kG0, kG1},
         {1},
         0},
        {"delete on colour 0 does nothing",
         "groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]",
         0,
         [](PnBackgroundGnd& p) { p.deleteColor(); },
         {kG0, kG1},
         {1},
         0},
        {"angle below the previous",
         "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 1 2 ]",
         2,
         [](PnBackgroundGnd& p) { p.setCurrentAngle(0.5); },
         {kG0, kG1, kG2},
         {1, 1},
         2},
        {"angle above the next",
         "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 1 2 ]",
         1,
         [](PnBackgroundGnd& p) { p.setCurrentAngle(2.5); },
         {kG0, kG1, kG2},
         {2, 2},
         1},
        {"an equal angle",
         "groundColor [ 1 0 0, 0 1 0, 0 0 1 ] groundAngle [ 1 2 ]",
         2,
         [](PnBackgroundGnd& p) { p.setCurrentAngle(1); },
         {kG0, kG1, kG2},
         {1, 1},
         2},
        {"last colour's angle up to pi",
         "groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]",
         1,
         [](PnBackgroundGnd& p) { p.setCurrentAngle(4); },
         {kG0, kG1},
         {kPi},
         1},
        {"one-colour preset",
         "groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]",
         1,
         [](PnBackgroundGnd& p) { p.setOneColor(); },
         {kPresetGreen, kPresetGreen},
         {1.5},
         0},
        {"three-colour preset",
         "",
         0,
         [](PnBackgroundGnd& p) { p.setThreeColors(); },
         {qwk::Color3F(0, 0.44f, 0), qwk::Color3F(0, 0.33f, 0), qwk::Color3F(0, 0.22f, 0)},
         {1.4, 1.5},
         0},
        {"no-colour preset",
         "groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]",
         1,
         [](PnBackgroundGnd& p) { p.setNoColors(); },
         {},
         {},
         -1},
    };
    for (const EditCase& c : cases) {
        // Every case gets its own scene and dialog, so no list or selection carries over to the
        // next.
        open(c.fields);
        run([&c](DlgX3D_Background& dialog, QWidget*) {
            showTab(dialog, 1);
            PnBackgroundGnd& ground = *dialog.groundPanel();
            // Selecting comes before the edit because Add, Delete and the angle act on the
            // selected colour.
            ground.selectColor(c.select);
            c.edit(ground);
            expectColours(copyColours(dialog, L"groundColor"), c.colours, c.name);
            expectValues(copyDoubles(dialog, L"groundAngle"), c.angles, c.name);
            EXPECT_EQ(ground.currentIndex(), c.current) << c.name;
            // The preview Background holds what the copy holds.
            expectColours(colourValues(dialog.previewBackground(), L"groundColor"), c.colours, c.name);
            expectValues(doubleValues(dialog.previewBackground(), L"groundAngle"), c.angles, c.name);
            // Cancel is enough, as the copy and the preview have been compared by now; the scene
            // is not looked at here.
            cancel(dialog);
        });
    }
}

TEST_F(BackgroundDialogTest, ATypedAngleOutsideItsNeighboursIsShownHeld)
{
    open("skyColor [ 1 0 0, 0 1 0, 0 0 1 ] skyAngle [ 1 2 ]");
    run([](DlgX3D_Background& dialog, QWidget* window) {
        PnBackgroundGnd& sky = *dialog.skyPanel();
        sky.selectColor(2);
        // The field shows degrees, so 10 is about 0.175 radians, below colour 1's angle of 1. The
        // typed text is taken when the field loses focus, hence the call that follows.
        typeInto(window, 9251, "10");
        dialog.onEditKillFocus(9251);
        // The field is rewritten with the angle that was kept, 57.296 degrees, and does not go on
        // showing the typed 10.
        EXPECT_NEAR(sky.angleRow().edit().getValue(), 1 * 180 / kPi, 1e-3);
        expectValues(copyDoubles(dialog, L"skyAngle"), {1, 1});
        // A number no field can hold is not taken.
        typeInto(window, 9251, "1e400");
        dialog.onEditKillFocus(9251);
        expectValues(copyDoubles(dialog, L"skyAngle"), {1, 1});
        EXPECT_NEAR(sky.angleRow().edit().getValue(), 1 * 180 / kPi, 1e-3);
        cancel(dialog);
    });
}

TEST_F(BackgroundDialogTest, TheSkyPresetsAndTheColourDialog)
{
    open("");
    ScriptedFieldDialogs dialogs;
    run([&dialogs](DlgX3D_Background& dialog, QWidget*) {
        PnBackgroundGnd& sky = *dialog.skyPanel();
        dialog.onButtonClicked(8055);
        expectColours(copyColours(dialog, L"skyColor"), {kPresetBlue});
        // The sky's one-colour preset writes one colour and no angle; the ground's writes the same
        // colour twice with an angle of 1.5.
        EXPECT_TRUE(copyDoubles(dialog, L"skyAngle").empty());
        dialog.onButtonClicked(8056);
        expectColours(colourValues(dialog.previewBackground(), L"skyColor"),
                      {kPresetBlue, qwk::Color3F(0.5f, 0.5f, 1), qwk::Color3F(0.9f, 0.9f, 1)});
        expectValues(doubleValues(dialog.previewBackground(), L"skyAngle"), {1.4, 1.5});
        EXPECT_EQ(sky.currentIndex(), 0);

        sky.selectColor(1);
        // Answers are used in order, one for each opened colour dialog: yellow for the first
        // click, Cancel for the second.
        dialogs.script.addAnswer(qwk::Color3F(1, 1, 0));
        dialog.onButtonClicked(8051);
        dialogs.script.addCancel();
        dialog.onButtonClicked(8051);
        // Still yellow after the cancelled second dialog, in the copy and on the button.
        EXPECT_TRUE(sameColour(copyColours(dialog, L"skyColor")[1], qwk::Color3F(1, 1, 0)));
        EXPECT_TRUE(sameColour(sky.colorRow().getColor(), qwk::Color3F(1, 1, 0)));
        // Two titles prove that the second click did open a dialog, so the unchanged colour is the
        // result of Cancel.
        EXPECT_EQ(dialogs.script.titles(), (std::vector<std::wstring>{L"Sky Color", L"Sky Color"}));
        cancel(dialog);
    });
}

TEST_F(BackgroundDialogTest, TabsShowTheirScaleAndModeAndAlwaysDegrees)
{
    open("skyColor [ 1 0 0, 0 1 0 ] skyAngle [ 1 ] groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]");
    run([](DlgX3D_Background& dialog, QWidget*) {
        tick(dialog);
        // A Switch choice of 0 shows the scale and -1 hides it. The tick comes first, here and
        // after each change of tab, so that the preview has caught up.
        EXPECT_EQ(whichChoice(dialog.skySwitch()), 0);
        EXPECT_EQ(whichChoice(dialog.groundSwitch()), -1);
        EXPECT_EQ(navigationMode(dialog), L"BkgndSky");

        dialog.skyPanel()->selectColor(1);
        // On the Sky tab 8050 switches the angle from degrees to radians.
        dialog.onButtonClicked(8050); // radians
        EXPECT_FALSE(dialog.skyPanel()->angleRow().degreesShown());

        showTab(dialog, 1);
        tick(dialog);
        EXPECT_EQ(whichChoice(dialog.skySwitch()), -1);
        EXPECT_EQ(whichChoice(dialog.groundSwitch()), 0);
        EXPECT_EQ(navigationMode(dialog), L"BkgndGnd");

        showTab(dialog, 2);
        tick(dialog);
        EXPECT_EQ(whichChoice(dialog.skySwitch()), -1);
        EXPECT_EQ(whichChoice(dialog.groundSwitch()), -1);
        // The Textures tab hides both scales but has no navigation mode of its own: the ground's
        // stays in force.
        EXPECT_EQ(navigationMode(dialog), L"BkgndGnd");

        showTab(dialog, 0);
        PnBackgroundGnd& sky = *dialog.skyPanel();
        // The switch to radians made earlier does not outlast a change of tab.
        EXPECT_TRUE(sky.angleRow().degreesShown());
        sky.selectColor(1);
        EXPECT_NEAR(sky.angleRow().edit().getValue(), 180 / kPi, 1e-3);
        cancel(dialog);
    });
}

TEST_F(BackgroundDialogTest, TheTexturesPanelShowsEditsAndCopiesFaces)
{
    // The front is given as an empty list and the back as two URLs, of which the label shows the
    // first.
    open("frontUrl [ ] backUrl [ \"b1.png\" \"b2.png\" ]");
    ScriptedFieldDialogs dialogs;
    run([&dialogs](DlgX3D_Background& dialog, QWidget*) {
        showTab(dialog, 2);
        PnBackgroundT& textures = *dialog.texturePanel();
        EXPECT_EQ(textures.face(PnBackgroundT::kFront).secondLabel().getText(), L"");
        EXPECT_EQ(textures.face(PnBackgroundT::kBack).secondLabel().getText(), L"b1.png");
        // Only back, left and right have a Same As Front control; for the front itself, the top
        // and the bottom the panel returns null.
        for (auto face : {PnBackgroundT::kFront, PnBackgroundT::kTop, PnBackgroundT::kBottom})
            EXPECT_EQ(textures.sameAsFront(face), nullptr);
        for (auto face : {PnBackgroundT::kBack, PnBackgroundT::kLeft, PnBackgroundT::kRight})
            EXPECT_NE(textures.sameAsFront(face), nullptr);

        // Same As Front with an empty front list empties the face.
        dialog.onButtonClicked(8056);
        EXPECT_TRUE(stringValues(dialog.previewBackground(), L"backUrl").empty());
        EXPECT_EQ(textures.face(PnBackgroundT::kBack).secondLabel().getText(), L"");

        // Edit: rendering is off while the URL dialog runs, on after OK and Cancel.
        vrml::View3D* view = dialog.preview().getView3D();
        // Starts as true so that the check below fails if the edit callback is never called.
        bool renderingDuring = true;
        // The callback runs while the URL dialog is up, the one moment when the switched-off
        // rendering can be observed.
        dialogs.script.addEdit<qwk::StringList>([&](qwk::StringList& urls) {
            renderingDuring = view->isRenderingEnabled();
            urls.add(L"top.png");
        });
        dialog.onButtonClicked(8054);
        EXPECT_FALSE(renderingDuring);
        EXPECT_TRUE(view->isRenderingEnabled());
        EXPECT_EQ(stringValues(dialog.previewBackground(), L"topUrl"), std::vector<std::wstring>{L"top.png"});
        EXPECT_EQ(textures.face(PnBackgroundT::kTop).secondLabel().getText(), L"top.png");
        dialogs.script.addCancel();
        dialog.onButtonClicked(8054);
        // Cancel leaves by another path than OK, so rendering is checked again, along with the
        // list it must not touch.
        EXPECT_TRUE(view->isRenderingEnabled());
        EXPECT_EQ(stringValues(dialog.previewBackground(), L"topUrl"), std::vector<std::wstring>{L"top.png"});
        EXPECT_EQ(dialogs.script.titles(), (std::vector<std::wstring>{L"Top Texture", L"Top Texture"}));
        cancel(dialog);
    });
}

// Ticks the preview until the test holds, for at most two seconds.
bool settles(DlgX3D_Background& dialog, const std::function<bool()>& test)
{
    // qWaitFor calls the lambda again and again while events run, so the test passed in must bear
    // repeated calls. One tick goes before each check, since the viewer's moves advance with the
    // preview; the result is false if the time runs out.
    return QTest::qWaitFor(
        [&] {
            BackgroundDialogTest::tickPreview(dialog);
            return test();
        },
        2000);
}

TEST_F(BackgroundDialogTest, TheNavigationRowFollowsTheViewer)
{
    open("skyColor [ 0 0 1 ]");
    run([](DlgX3D_Background& dialog, QWidget*) {
        EXPECT_EQ(dialog.navigationRow().label().getText(), L"Direction: (0, 0, -1)");
        vrml::View3D* view = dialog.preview().getView3D();
        ASSERT_NE(view, nullptr);
        // Turned to the side first, so that Reset has something to undo; z + 1 near 0 then means
        // looking along -z again.
        view->setViewDirection(qwk::Point3D(1, 0, 0));
        dialog.onButtonClicked(DlgX3D_Background::kResetButton);
        EXPECT_TRUE(settles(dialog, [view] { return std::abs(view->getViewDirection().z + 1) < 1e-6; }));

        // Tilted downwards; Straighten is judged by the y part alone, which must return to 0.
        view->setViewDirection(qwk::Point3D(0, -0.5, -1));
        dialog.onButtonClicked(DlgX3D_Background::kStraightenButton);
        EXPECT_TRUE(settles(dialog, [view] { return std::abs(view->getViewDirection().y) < 1e-6; }));

        dialog.onButtonClicked(DlgX3D_Background::kSpinButton);
        // The straightened view looks along -z, the direction this text names, so a different
        // label shows that Spin is turning the view.
        EXPECT_TRUE(settles(dialog, [&dialog] {
            return dialog.navigationRow().label().getText() != L"Direction: (0, 0, -1)";
        }));
        cancel(dialog);
    });
}

// Files may hold lists of unequal length: shown without being read past their
// ends, written back as they came until that gradient is edited.
TEST_F(BackgroundDialogTest, UnequalListsComeBackUnchangedUntilEdited)
{
    // The sky has three colours and one angle where two belong; the ground has one colour and
    // three angles where none belongs.
    const char* const fields = "skyColor [ 1 0 0, 0 1 0, 0 0 1 ] skyAngle [ 1 ] "
                               "groundColor [ 1 0 0 ] groundAngle [ 0.3 0.6 0.9 ]";
    open(fields);
    EXPECT_TRUE(run([](DlgX3D_Background& dialog, QWidget*) {
        // Goes one past the last colour on purpose. Index 3 is held to colour 2, which has no
        // angle entry and so shows pi, 180 degrees.
        for (int i = 0; i < 4; ++i)
            dialog.skyPanel()->selectColor(i);
        EXPECT_NEAR(dialog.skyPanel()->angleRow().edit().getValue(), 180, 1e-3) << "colour 2 at pi";
        showTab(dialog, 1);
        for (int i = 0; i < 2; ++i)
            dialog.groundPanel()->selectColor(i);
        ok(dialog);
    }));
    // Selecting alone is no edit, so OK neither fills the sky's missing angle nor drops the
    // ground's spare ones.
    expectValues(nodeDoubles(L"skyAngle"), {1});
    EXPECT_EQ(nodeColours(L"skyColor").size(), 3u);
    expectValues(nodeDoubles(L"groundAngle"), {0.3, 0.6, 0.9});

    EXPECT_TRUE(run([](DlgX3D_Background& dialog, QWidget*) {
        // A marker drag on the sky and an Add on the ground.
        BkgndSkyModeWorker& worker = *dialog.skyWorker();
        // Colour 2 is the one without an angle entry, so the drag starts from pi.
        dialog.skyPanel()->selectColor(2);
        const vrml::ZNode marker = markerShapeOf(dialog.skyScale().leftPointer());
        ASSERT_TRUE(worker.acceptPickedNode(marker));
        worker.beginDrag(marker);
        // The first dragTo only fixes where the marker was gripped; the second moves it 0.5 up
        // from there.
        worker.dragTo(qwk::Point3D(-4, 0, 0));
        worker.dragTo(qwk::Point3D(-4, 0.5, 0));
        EXPECT_TRUE(worker.endDrag(marker));
        showTab(dialog, 1);
        dialog.groundPanel()->addColor();
        ok(dialog);
    }));
    const std::vector<double> sky = nodeDoubles(L"skyAngle");
    // The edit brings the list to its proper length: the given angle 1 stays and colour 2 gets an
    // entry.
    ASSERT_EQ(sky.size(), 2u);
    EXPECT_DOUBLE_EQ(sky[0], 1);
    // Upwards means a smaller angle on the sky's scale, where 6 units of height cover pi: pi - 0.5
    // * pi / 6 is about 2.880.
    EXPECT_NEAR(sky[1], kPi - 0.5 * kPi / 6, 1e-6);
    EXPECT_EQ(nodeColours(L"groundColor").size(), 2u);
    // The three stray angles are gone. The added colour is halfway between colour 0's angle 0 and
    // pi.
    expectValues(nodeDoubles(L"groundAngle"), {kPi / 2});
}

TEST_F(BackgroundDialogTest, MarkersDragBetweenTheNeighboursAndTicksSelect)
{
    open("skyColor [ 1 0 0, 0 1 0, 0 0 1 ] skyAngle [ 1 2 ] groundColor [ 1 0 0, 0 1 0 ] groundAngle [ 1 ]");
    run([](DlgX3D_Background& dialog, QWidget*) {
        BkgndSkyModeWorker& worker = *dialog.skyWorker();
        PnBackgroundGnd& sky = *dialog.skyPanel();
        // Ticks: each colour's selects it; the sky's tick at pi selects nothing.
        EXPECT_FALSE(worker.acceptPickedNode(tickOf(dialog.skyScale(), 1)));
        EXPECT_EQ(sky.currentIndex(), 1);
        // Three colours give four ticks, the fourth being the sky's closing key at pi, which
        // belongs to no colour of its own.
        EXPECT_FALSE(worker.acceptPickedNode(tickOf(dialog.skyScale(), 3)));
        EXPECT_EQ(sky.currentIndex(), 1);

        const vrml::ZNode marker = markerShapeOf(dialog.skyScale().rightPointer());
        ASSERT_TRUE(worker.acceptPickedNode(marker));
        worker.beginDrag(marker);
        worker.dragTo(qwk::Point3D(-2.5, 0, 0));
        worker.dragTo(qwk::Point3D(-2.5, -0.2, 0));
        // The drag goes 0.2 down from the grip point, so the marker must end 0.2 below the height
        // for angle 1.
        const double height = DlgX3D_Background::skyHeightOfAngle(1) - 0.2;
        EXPECT_NEAR(translationOf(dialog.skyScale().leftPointer()).y, height, 1e-9);
        // Both pointers follow, although just the right one was dragged.
        EXPECT_NEAR(translationOf(dialog.skyScale().rightPointer()).y, height, 1e-9);
        // The angle is worked out from the height, the reverse of how the pointer is placed.
        EXPECT_NEAR(copyDoubles(dialog, L"skyAngle")[0], DlgX3D_Background::skyAngleOfHeight(height), 1e-9);
        // Past the next colour it stops there.
        worker.dragTo(qwk::Point3D(-2.5, -5, 0));
        // Five units down would pass colour 2, so the angle stops at that colour's 2 radians, and
        // the panel's field follows the drag.
        EXPECT_NEAR(copyDoubles(dialog, L"skyAngle")[0], 2, 1e-9);
        EXPECT_NEAR(sky.angleRow().edit().getValue(), 2 * 180 / kPi, 1e-3);
        EXPECT_TRUE(worker.endDrag(marker));

        // Colour 0's markers do not move.
        sky.selectColor(0);
        const double top = translationOf(dialog.skyScale().leftPointer()).y;
        // Colour 0's marker is still accepted and the drag runs its normal course; it is the angle
        // that stays at 0.
        ASSERT_TRUE(worker.acceptPickedNode(marker));
        worker.beginDrag(marker);
        worker.dragTo(qwk::Point3D(-2.5, 0, 0));
        worker.dragTo(qwk::Point3D(-2.5, -1, 0));
        EXPECT_DOUBLE_EQ(translationOf(dialog.skyScale().leftPointer()).y, top);
        EXPECT_TRUE(worker.endDrag(marker));

        // The ground worker moves the ground's colour, angle 0 at the bottom.
        showTab(dialog, 1);
        BkgndGndModeWorker& ground = *dialog.groundWorker();
        dialog.groundPanel()->selectColor(1);
        const vrml::ZNode groundMarker = markerShapeOf(dialog.groundScale().leftPointer());
        ASSERT_TRUE(ground.acceptPickedNode(groundMarker));
        ground.beginDrag(groundMarker);
        ground.dragTo(qwk::Point3D(-4, 0, 0));
        // On the ground's scale upwards means a larger angle, the opposite of the sky, so 0.3 is
        // added to the height for angle 1.
        ground.dragTo(qwk::Point3D(-4, 0.3, 0));
        EXPECT_NEAR(copyDoubles(dialog, L"groundAngle")[0],
                    DlgX3D_Background::groundAngleOfHeight(DlgX3D_Background::groundHeightOfAngle(1) + 0.3),
                    1e-9);
        EXPECT_TRUE(ground.endDrag(groundMarker));
        cancel(dialog);
    });
}

} // namespace
} // namespace editui::test
