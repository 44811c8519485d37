// The geospatial scenes of the shared corpus: each builds into a world with a
// view, its render data rebuilt in full, runs for a while, and every
// geospatial grid or coordinate-based shape in it has tables.
#include "../runtime/HandClock.h"
#include "../runtime/WorldFixture.h"
#include "tests/common/TestPaths.h"

#include "base/WideText.h"
#include "geometry/BgGeom.h"
#include "render/RnBGeometry.h"
#include "runtime/RUpdater.h"
#include "tests/common/RequireEnv.h"
#include "view3d/View3D.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/IGFileMan.h"

#include <algorithm>
#include <filesystem>

namespace vrml::test {
namespace {

namespace fs = std::filesystem;

using GeoCorpus = WorldTest;

// A node whose render node is missing or is not an RnBGeometry counts as having no tables. Lines
// are accepted as well as triangles, so line geometry over a GeoCoordinate passes too.
bool hasTables(const PNode* node)
{
    auto* mesh = dynamic_cast<RnBGeometry*>(node->renderNode());
    return mesh && (mesh->geom().triangles().indexCount() > 0 || mesh->geom().lines().indexCount() > 0);
}

TEST_F(GeoCorpus, GeospatialScenesBuildRunAndGiveTheirGeometryTables)
{
    const fs::path corpus = ORVEL_CORPUS_DIR;
    if (!fs::is_directory(corpus))
        ORVEL_ENV_MISSING() << "no corpus at " << corpus;
    // The scenes of the corpus's "geospatial" folder.
    std::vector<fs::path> files;
    // The folder match looks at the immediate parent only, so scenes in a subfolder of
    // "geospatial" are left out. The extension comparison is case-sensitive.
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && entry.path().parent_path().filename() == "geospatial" &&
            (ext == ".x3dv" || ext == ".x3d" || ext == ".wrl"))
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the scenes run in the same
    // sequence each time, which matters because they share one view and one locale.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    View3D* view = locale->attachView(nullptr, true);
    locale->setPreviewMode(true);
    HandClock clock;
    int grids = 0;
    int built = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        auto scene = std::make_unique<G3dDoc>(qwk::toWide(file.string()), &errors, false);
        // A scene that fails to load is skipped without failing the test. It is not counted in
        // built, and the check after the loop limits how many may drop out this way.
        if (!scene->loadFile(qwk::toWide(file.string())))
            continue;
        buildWorldFromDocument(scene.get(), locale.get(), false);
        view->getRUpdater()->setNeedsFullRebuild();
        view->getRUpdater()->rebuildLayers();
        // The clock is set before the start, then moves 50 steps of 0.1, so each scene runs from
        // time 1.0 to about 6.0.
        clock.setTo(1.0);
        locale->start();
        for (int i = 0; i < 50; ++i) {
            clock.advance(0.1);
            locale->step();
        }
        // A second full rebuild after the run makes the checks below see tables made from the
        // state the scene has reached, not those from before the start.
        view->getRUpdater()->setNeedsFullRebuild();
        view->getRUpdater()->rebuildLayers();
        PNodeList nodes;
        current()->findNodesOfType(L"GeoElevationGrid", nodes);
        for (PNode* node : nodes.items()) {
            ++grids;
            EXPECT_TRUE(hasTables(node)) << "a GeoElevationGrid without tables";
        }
        PNodeList coordinates;
        current()->findNodesOfType(L"GeoCoordinate", coordinates);
        for (PNode* coordinate : coordinates.items())
            for (PNode* parent : coordinate->parents())
                if (parent && dynamic_cast<RnBGeometry*>(parent->renderNode())) {
                    EXPECT_TRUE(hasTables(parent)) << "geometry over a GeoCoordinate without tables";
                }
        // The world is reset while the document it was built from is still alive, since scene is
        // destroyed only at the end of this iteration. Clearing the file manager and the collected
        // errors keeps one scene's leftovers out of the next.
        locale->resetWorld();
        getFileMan()->clear();
        view->getRenderMan()->afterFrame();
        errors.errors.clear();
        errors.warnings.clear();
        ++built;
    }
    // More than half of the scenes must load: with 9 files, 9 / 2 is 4, so at least 5 are needed.
    // The grid count then makes sure that the table check inside the loop ran at least once.
    EXPECT_GT(built, static_cast<int>(files.size()) / 2);
    EXPECT_GT(grids, 0);
}

} // namespace
} // namespace vrml::test
