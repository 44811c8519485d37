// The node an IMPORT makes visible: the Inline's EXPORT statements map the
// exported name to a node first, the Inline's DEF names after them, and the
// importing scene finds that node by the IMPORT's AS name.
#include "EditTestSupport.h"
#include "tests/common/TestPaths.h"

#include "base/WideText.h"
#include "tests/common/RequireEnv.h"
#include "x3ddoc/ImportedNodeStack.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace edit_test;

namespace {

TEST(ImportLookup, ExportedNamesResolveThroughTheInlinesExportStatements)
{
    ServedFiles files;
    G3dDoc* inner = files.serve(L"inner.x3d");
    GenElem* innerScene = inner->getScene();
    addDef(innerScene, L"Transform", L"TG");
    addDef(innerScene, L"PointLight", L"Lamp");
    addDef(innerScene, L"Group", L"Plain");
    G3dBase::addExport(innerScene, L"TG", L"BOX_TRANSFORM");
    G3dBase::addExport(innerScene, L"Lamp", L"");
    // An EXPORT whose AS is a DEF name of the Inline wins over that DEF.
    G3dBase::addExport(innerScene, L"Lamp", L"Plain");

    auto doc = newScene();
    GenElem* scene = doc->getScene();
    GenElem* inlineNode = addDef(scene, L"Inline", L"MVB_INLINE");
    G3dBase::setUrls(inlineNode, listOf({L"inner.x3d"}));

    struct Case {
        const wchar_t* exported;
        const wchar_t* as;
        const wchar_t* nodeType;
    };
    const Case cases[] = {
        {L"BOX_TRANSFORM", L"BOX_TG", L"Transform"}, // through EXPORT ... AS
        {L"Lamp", L"LAMP", L"PointLight"},           // through an EXPORT without AS
        {L"Plain", L"P", L"PointLight"},             // the EXPORT before the DEF name
        {L"TG", L"T", L"Transform"},                 // no EXPORT offers it: the DEF name
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(G3dBase::importNodeUndoable(scene, L"MVB_INLINE", c.exported, c.as));
        GenElem* found = G3dBase::findNodeByDef(scene, c.as);
        ASSERT_NE(found, nullptr) << qwk::toNarrow(c.as);
        EXPECT_EQ(found->getName(), c.nodeType) << qwk::toNarrow(c.as);
        EXPECT_EQ(found->parent(), nullptr) << "the document's own copy";
    }
    EXPECT_EQ(doc->importedNodes().count(), 4);
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"NOBODY"), nullptr);
    // Nothing is imported for a name neither an EXPORT nor a DEF offers.
    ASSERT_TRUE(G3dBase::importNodeUndoable(scene, L"MVB_INLINE", L"Missing", L"M"));
    EXPECT_EQ(doc->importedNodes().count(), 4);
    EXPECT_EQ(G3dBase::findNodeByDef(scene, L"M"), nullptr);
}

TEST(ImportLookup, CorpusImportOfAnExportedTransform)
{
    const std::filesystem::path path = std::filesystem::path(ORVEL_CORPUS_DIR) /
                                       "xj3d-parsetest/parsetest/import_export/moving_box_import1.x3dv";
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    G3dDoc doc(qwk::toWide(path.string()), nullptr, true);
    ASSERT_TRUE(doc.loadFile(qwk::toWide(path.string())));
    GenElem* scene = doc.getScene();
    ASSERT_EQ(G3dBase::importCount(scene), 1);
    GenElem* box = G3dBase::findNodeByDef(scene, L"BOX_TG");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getName(), L"Transform");
    EXPECT_EQ(box->getDEF(), L"TG") << "the copy keeps its name of the Inline's scene";
    EXPECT_FALSE(G3dBase::findField(box, L"translation").isNull());
}

} // namespace
