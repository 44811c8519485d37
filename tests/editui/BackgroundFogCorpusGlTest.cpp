// Every Background and Fog of the corpus scenes opens in its dialog, shows
// each tab, and comes back unchanged after OK without edits.
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"
#include "tests/editui/BackgroundDialogSupport.h"

#include "editui/DlgX3D_Fog.h"
#include "editui/PnFog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace editui::test {
namespace {

// A cheap text search picks the scenes worth parsing, and a walk of each loaded scene lists its
// Background and Fog nodes. The test then runs each listed node through its modal dialog and
// compares the scene's text from before and after.
bool mentionsBackgroundOrFog(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // The match is a case-sensitive substring search over the raw bytes. A false hit costs only a
    // load, since collect decides by node type.
    for (const char* word : {"skyColor", "groundAngle", "frontUrl", "Fog"})
        if (s.find(word) != std::string::npos)
            return true;
    return false;
}

void collect(qwk::GenElem* element, std::vector<qwk::GenElem*>& out)
{
    if (!element)
        return;
    // A USE is not listed, so a node shared by DEF and USE is not edited again through its
    // references.
    if (vrml::G3dBase::isNode(element) && !vrml::G3dBase::isUse(element)) {
        const int type = vrml::G3dBase::typeId(element);
        if (type == DlgX3D_Background::kBackgroundType || type == DlgX3D_Fog::kFogType)
            out.push_back(element);
    }
    for (int i = 0; i < element->childCount(); ++i)
        collect(element->getChild(i), out);
}

TEST(BackgroundFogCorpus, EveryNodeOpensShowsItsTabsAndComesBackUnchanged)
{
    const std::filesystem::path corpus(ORVEL_CORPUS_DIR);
    if (!std::filesystem::exists(corpus))
        ORVEL_ENV_MISSING() << "no corpus";
    RecordingPrompter prompter;
    int nodes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".wrl" && ext != ".x3dv" && ext != ".x3d") ||
            !mentionsBackgroundOrFog(entry.path()))
            continue;
        vrml::G3dDoc doc(entry.path().wstring(), nullptr, true);
        if (!doc.loadFile(entry.path().wstring()))
            continue;
        // These pointers lead into doc's scene, so they are used only within this file's
        // iteration.
        std::vector<qwk::GenElem*> found;
        collect(doc.getScene(), found);
        for (qwk::GenElem* node : found) {
            ++nodes;
            // Taken afresh for each node, so a change made by one node's dialog is not reported
            // again for the next.
            const std::string before = sceneText(doc);
            // Set up before the run call, which blocks until the dialog ends.
            whenModalOpens([](QWidget* window) {
                if (auto* background = dynamic_cast<DlgX3D_Background*>(window)) {
                    // Ending on 0 also covers the return to the first tab, and OK is pressed from
                    // there.
                    for (int tab : {1, 2, 0})
                        background->selectPanel(tab);
                    background->onButtonClicked(ADialogBase::kIdOk);
                } else if (auto* fog = dynamic_cast<DlgX3D_Fog*>(window)) {
                    fog->onButtonClicked(ADialogBase::kIdOk);
                } else {
                    ADD_FAILURE() << "not a Background or Fog dialog";
                }
            });
            const bool ok = vrml::G3dBase::typeId(node) == DlgX3D_Fog::kFogType
                                ? runFogDialog(nullptr, node, doc.getScene())
                                : runBackgroundDialog(nullptr, node, doc.getScene());
            EXPECT_TRUE(ok) << entry.path();
            EXPECT_EQ(sceneText(doc), before) << entry.path();
        }
    }
    // Without this, a filter or walk that matched nothing would let the test pass with no dialog
    // opened.
    EXPECT_GT(nodes, 0) << "the corpus holds Backgrounds and Fogs";
}

} // namespace
} // namespace editui::test
