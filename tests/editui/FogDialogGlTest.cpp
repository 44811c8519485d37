// The Fog dialog: the values it reads and writes, the Visibility spin's
// growing maximum, the preview scene and its pixels, OK and Cancel.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/editui/BackgroundDialogSupport.h"
#include "tests/editui/PreviewPixels.h"

#include "appframe/WnCButton.h"
#include "editui/DlgX3D_Fog.h"
#include "editui/PnFog.h"
#include "runtime/FullPScope.h"
#include "runtime/NodeContainers.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>

namespace editui::test {
namespace {

// Keeps one parsed scene with a Fog node named FG and runs the dialog on that node. Call open()
// first, as run() uses both doc and node. The node belongs to the scene in doc, so a pointer to it
// must not be kept across the next open().
class FogDialogTest : public testing::Test {
  protected:
    // The text goes unchanged into the braces of the Fog node; a field left out keeps its default.
    void open(const std::string& fields)
    {
        doc = sceneFromText("#X3D V3.2 utf8\nPROFILE Immersive\nDEF FG Fog { " + fields + " }\n");
        node = vrml::G3dBase::findNodeByDef(doc->getScene(), L"FG");
        ASSERT_NE(node, nullptr);
    }
    // Queues the steps and then opens the dialog, which blocks until they have closed it. The
    // result is true after ok() and false after cancel(), so the steps must end with one of the
    // two.
    bool run(const std::function<void(DlgX3D_Fog&, QWidget*)>& steps)
    {
        whenModalOpens([&steps](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_Fog*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the Fog dialog";
                return;
            }
            steps(*dialog, window);
            // Without this, steps that forget to close the dialog would leave runFogDialog waiting
            // and hang the test run. Here they cost one failure.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                dialog->endDialog(ADialogBase::kResultCancel);
            }
        });
        return runFogDialog(nullptr, node, doc->getScene());
    }
    // Calls the handler directly, so the focus does not move first and text still being edited
    // reaches OK as it stands.
    static void ok(DlgX3D_Fog& dialog) { dialog.onButtonClicked(ADialogBase::kIdOk); }
    static void cancel(DlgX3D_Fog& dialog) { dialog.onButtonClicked(ADialogBase::kIdCancel); }
    // Reports the loss of focus by hand after typing. A case that wants to go to OK without that
    // step calls typeInto alone.
    static void typeVisibility(DlgX3D_Fog& dialog, QWidget* window, const char* text)
    {
        typeInto(window, 9250, text);
        dialog.onEditKillFocus(9250);
    }
    std::wstring nodeType() const { return vrml::ZNode(node).field(L"fogType").value()->getString(); }
    double nodeRange() const { return vrml::ZNode(node).field(L"visibilityRange").value()->getDouble(); }
    qwk::Color3F nodeColour() const { return vrml::ZNode(node).field(L"color").value()->getColor(); }

    std::unique_ptr<vrml::G3dDoc> doc;
    qwk::GenElem* node = nullptr;
    RecordingPrompter prompter;
};

// Each case opens the dialog on the given fields, applies its edit if it has one, compares what is
// shown and then what OK writes to the node.
TEST_F(FogDialogTest, ReadsAndWritesTheTypeAndTheRange)
{
    struct Case {
        const char* name;
        std::string fields;
        std::function<void(DlgX3D_Fog&, QWidget*)> edit;
        // 0 is linear, 1 exponential and -1 neither.
        int shownType;
        double shownRange;
        std::wstring writtenType;
        double writtenRange;
        // Zero means the preview is not checked for this case.
        double previewRange;
    };
    // The type is matched with its case, so lower-case exponential counts as linear. A negative
    // range is read as 0; a typed -5 stays on show and reaches the preview, but is written as 0.
    // 1e400 overflows a double and the field falls back to 7. 1e39 fits a double but not a float,
    // whose limit is about 3.4e38, so it stays on show while the node keeps 7.
    const std::vector<Case> cases = {
        {"upper-case exponential", "fogType \"EXPONENTIAL\" visibilityRange 5", nullptr, 1, 5, L"EXPONENTIAL",
         5, 0},
        {"lower-case exponential", "fogType \"exponential\"", nullptr, 0, 0, L"LINEAR", 0, 0},
        {"neither radio", "fogType \"EXPONENTIAL\"",
         [](DlgX3D_Fog& dialog, QWidget*) {
             // Both radios are switched off in code to reach the state without a selection, for
             // which LINEAR is written.
             dialog.fogPanel()->typeRow().first().setChecked(false);
             dialog.fogPanel()->typeRow().second().setChecked(false);
         },
         -1, 0, L"LINEAR", 0, 0},
        {"negative range read", "visibilityRange -5", nullptr, 0, 0, L"LINEAR", 0, 0},
        {"negative range typed", "visibilityRange 7",
         [](DlgX3D_Fog& dialog, QWidget* window) { typeVisibility(dialog, window, "-5"); }, 0, -5, L"LINEAR",
         0, -5},
        {"infinite range typed", "visibilityRange 7",
         [](DlgX3D_Fog& dialog, QWidget* window) { typeVisibility(dialog, window, "1e400"); }, 0, 7,
         L"LINEAR", 7, 0},
        {"range past single precision, straight to OK", "visibilityRange 7",
         [](DlgX3D_Fog&, QWidget* window) { typeInto(window, 9250, "1e39"); }, 0, 1e39, L"LINEAR", 7, 0},
    };
    for (const Case& c : cases) {
        open(c.fields);
        EXPECT_TRUE(run([&c](DlgX3D_Fog& dialog, QWidget* window) {
            // A case with nullptr holds an empty function, which must not be called.
            if (c.edit)
                c.edit(dialog, window);
            PnFog& panel = *dialog.fogPanel();
            EXPECT_EQ(panel.typeRow().getSelection(), c.shownType) << c.name;
            EXPECT_DOUBLE_EQ(panel.visibilityRow().edit().getValue(), c.shownRange) << c.name;
            if (c.previewRange != 0) {
                EXPECT_DOUBLE_EQ(dialog.previewFog().field(L"visibilityRange").value()->getDouble(),
                                 c.previewRange)
                    << c.name;
            }
            ok(dialog);
        })) << c.name;
        EXPECT_EQ(nodeType(), c.writtenType) << c.name;
        EXPECT_DOUBLE_EQ(nodeRange(), c.writtenRange) << c.name;
    }
}

TEST_F(FogDialogTest, TheVisibilityMaximumGrows)
{
    open("visibilityRange 12");
    run([](DlgX3D_Fog& dialog, QWidget*) {
        NdCtrlSDoubleSpin& spin = dialog.fogPanel()->visibilityRow();
        EXPECT_EQ(spin.maxSteps(), 150);
        // Position 121 is passed straight to the scroll handler. One step is a tenth, so the
        // preview gets 12.1, and the maximum grows although 121 is still below the old 150.
        dialog.onScroll(0, 121, spin.spin().window());
        EXPECT_EQ(spin.maxSteps(), 400);
        EXPECT_DOUBLE_EQ(dialog.previewFog().field(L"visibilityRange").value()->getDouble(), 12.1);
        cancel(dialog);
    });
    open("visibilityRange 100");
    run([](DlgX3D_Fog& dialog, QWidget*) {
        // A range of 100 is 1000 steps, so the maximum already lies above the value when the
        // dialog opens.
        EXPECT_EQ(dialog.fogPanel()->visibilityRow().maxSteps(), 1300);
        cancel(dialog);
    });
}

TEST_F(FogDialogTest, ThePreviewSceneFollowsTheControls)
{
    open("color 0 0 1");
    ScriptedFieldDialogs dialogs;
    run([&dialogs](DlgX3D_Fog& dialog, QWidget*) {
        // The blocks, the labels, the ground, the Background and the Fog.
        vrml::PNodeList transforms;
        dialog.preview().getScene()->findNodesOfType(L"Transform", transforms);
        std::vector<double> blockZs;
        std::vector<std::wstring> labels;
        for (int i = 0; i < transforms.count(); ++i) {
            // The transforms carry no names here and are told apart by shape: the one with 40
            // children holds the blocks, and those with a single child at x = 4 and a negative z
            // are the labels.
            const vrml::ZNode root(transforms.at(i));
            const vrml::ZNodeList children = root.field(L"children").nodeList();
            const qwk::Point3D at = translationOf(root);
            if (children.count() == 40) {
                // Every second child is a block's transform, so 40 children give 20 positions.
                for (int b = 0; b < children.count(); b += 2)
                    blockZs.push_back(translationOf(children.at(b)).z);
            } else if (children.count() == 1 && at.x == 4.0 && at.z < 0) {
                const vrml::ZNode shape = children.at(0).field(L"children").nodeList().at(0);
                // Joins the label's text with its distance from the origin. An entry such as 50@50
                // shows that the label stands where it says.
                labels.push_back(stringValues(vrml::zNodeGeometry(shape), L"string").at(0) + L"@" +
                                 std::to_wstring(static_cast<int>(-at.z)));
            }
        }
        ASSERT_EQ(blockZs.size(), 20u);
        EXPECT_DOUBLE_EQ(blockZs.front(), 0);
        EXPECT_DOUBLE_EQ(blockZs.back(), -190);
        EXPECT_EQ(labels, (std::vector<std::wstring>{L"10@10", L"20@20", L"30@30", L"40@40", L"50@50",
                                                     L"100@100", L"200@200"}));
        EXPECT_TRUE(sameColour(dialog.previewFog().field(L"color").value()->getColor(), kBlue));
        // In X3D, fog does not tint a Background, so the preview's sky has to be given the fog
        // colour separately and is checked along with it each time.
        expectColours(colourValues(dialog.previewBackground(), L"skyColor"), {kBlue});

        // Scripts the answer of the next colour dialog, which button 8050 opens.
        dialogs.script.addAnswer(qwk::Color3F(1, 0, 0));
        dialog.onButtonClicked(8050);
        EXPECT_TRUE(sameColour(dialog.previewFog().field(L"color").value()->getColor(), kRed));
        expectColours(colourValues(dialog.previewBackground(), L"skyColor"), {kRed});
        dialogs.script.addCancel();
        dialog.onButtonClicked(8050);
        // The cancelled colour dialog leaves red in place. The two titles below show that it did
        // open a second time.
        EXPECT_TRUE(sameColour(dialog.fogPanel()->colorRow().getColor(), kRed));
        EXPECT_EQ(dialogs.script.titles(), (std::vector<std::wstring>{L"Fog Color", L"Fog Color"}));

        // 8052 is the exponential radio and 8051 the linear one; the preview must follow at once,
        // without OK.
        dialog.onButtonClicked(8052);
        EXPECT_EQ(dialog.previewFog().field(L"fogType").value()->getString(), L"EXPONENTIAL");
        dialog.onButtonClicked(8051);
        EXPECT_EQ(dialog.previewFog().field(L"fogType").value()->getString(), L"LINEAR");
        cancel(dialog);
    });
}

TEST_F(FogDialogTest, CancelKeepsTheNodeAndOkWritesAllThree)
{
    // The same three edits are made both times and only the closing button differs.
    for (bool confirm : {false, true}) {
        open("color 1 1 1 fogType \"LINEAR\" visibilityRange 5");
        ScriptedFieldDialogs dialogs;
        // Comparing the whole scene as text also catches a change to something other than the
        // three fields.
        const std::string before = sceneText(*doc);
        EXPECT_EQ(run([&](DlgX3D_Fog& dialog, QWidget* window) {
                      dialogs.script.addAnswer(qwk::Color3F(0, 1, 0));
                      dialog.onButtonClicked(8050);
                      dialog.onButtonClicked(8052);
                      typeVisibility(dialog, window, "50");
                      confirm ? ok(dialog) : cancel(dialog);
                  }),
                  confirm);
        if (!confirm) {
            EXPECT_EQ(sceneText(*doc), before);
            continue;
        }
        EXPECT_TRUE(sameColour(nodeColour(), kGreen));
        EXPECT_EQ(nodeType(), L"EXPONENTIAL");
        EXPECT_DOUBLE_EQ(nodeRange(), 50);
    }
}

// ---------------------------------------------------------------- pixels

class ShownFogDialog : public FogDialogTest {
  protected:
    // Reading pixels back needs a real display, so another platform is reported as a missing
    // environment and not as a wrong picture.
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
    }
    static bool show(DlgX3D_Fog& dialog, QWidget* window)
    {
        return testsupport::showPreview(dialog.preview().host(), window);
    }
    static QImage picture(DlgX3D_Fog& dialog) { return testsupport::nextFrame(*dialog.preview().host()); }
    // Set inside the callback and reported after run() has returned, because the callback must
    // still close the dialog and a return there leaves only the lambda.
    bool noContext = false;
};

// The margin of 15 keeps near-greys out: 120 100 100 counts as red, 110 100 100 does not.
bool redDominated(const QColor& c)
{
    return c.red() > c.green() + 15 && c.red() > c.blue() + 15;
}

bool greenDominated(const QColor& c)
{
    return c.green() > c.red() + 15 && c.green() > c.blue() + 15;
}

std::string rgb(const QColor& c)
{
    return std::to_string(c.red()) + " " + std::to_string(c.green()) + " " + std::to_string(c.blue());
}

TEST_F(ShownFogDialog, RedFogCoversTheFarGroundAndTheSky)
{
    open("color 1 0 0 visibilityRange 30");
    run([this](DlgX3D_Fog& dialog, QWidget* window) {
        if (!show(dialog, window)) {
            noContext = true;
            cancel(dialog);
            return;
        }
        QImage image = picture(dialog);
        // A point just below the upper edge, well above the horizon.
        const QColor sky = image.pixelColor(image.width() / 8, 2);
        EXPECT_TRUE(redDominated(sky)) << "the sky " << rgb(sky);
        // The viewer looks level: the horizon runs across the middle, and the
        // ground an eighth of the height below it lies some 50 metres away.
        const int belowHorizon = image.height() * 5 / 8;
        // Some 50 metres is beyond the visibility range of 30, where linear fog hides a surface
        // completely, so the green ground must show the fog's red.
        const QColor far = image.pixelColor(2, belowHorizon);
        EXPECT_TRUE(redDominated(far)) << "the far ground " << rgb(far);

        // No fog: the far ground is green again.
        PnFog& panel = *dialog.fogPanel();
        // A visibility range of 0 switches fog off in X3D.
        typeVisibility(dialog, window, "0");
        EXPECT_DOUBLE_EQ(panel.visibilityRow().edit().getValue(), 0);
        image = picture(dialog);
        const QColor clear = image.pixelColor(2, belowHorizon);
        EXPECT_TRUE(greenDominated(clear)) << "unfogged " << rgb(clear);

        // The preview cannot be navigated: a drag changes no pixel.
        const QImage before = picture(dialog);
        QWidget* host = dialog.preview().host();
        const QPoint from(host->width() / 2, host->height() / 2);
        QTest::mousePress(host, Qt::LeftButton, {}, from);
        // Built by hand so that the move carries the held left button, as it does in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 30)),
                         host->mapToGlobal(QPointF(from + QPoint(60, 30))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(host, &move);
        QTest::mouseRelease(host, Qt::LeftButton, {}, from + QPoint(60, 30));
        EXPECT_EQ(picture(dialog), before);
        cancel(dialog);
    });
    if (noContext)
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
}

} // namespace
} // namespace editui::test
