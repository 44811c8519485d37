/*
 * Checks that a WnCDocument makes its application document through the factory it is given, starts
 * unmodified, and on destruction disposes of that document only while it is still linked. The log
 * shows which calls were made.
 */
#include "appframe/WnCDocument.h"
#include "tests/appframe/HostDoubles.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using appframe::test::Log;

TEST(FrameworkDocument, MakesTheEditorsDocumentAndDisposesOfOneStillLinked)
{
    Log log;
    std::optional<WnCDocument> document(std::in_place, appframe::test::hostDocFactory(log));
    ASSERT_NE(document->appDoc(), nullptr);
    EXPECT_EQ(document->appDoc()->owner(), &*document);
    EXPECT_FALSE(document->IsModified());
    document->SetModifiedFlag(true);
    EXPECT_TRUE(document->IsModified());
    document->SetModifiedFlag(false);
    EXPECT_FALSE(document->IsModified());
    document.reset();
    EXPECT_EQ(log, (Log{"createAppDoc 0", "dispose"}));

    log.clear();
    document.emplace(appframe::test::hostDocFactory(log));
    AppDoc* doc = document->appDoc();
    document->clearAppDoc();
    document.reset();
    EXPECT_EQ(log, Log{"createAppDoc 0"}) << "an unlinked document is not disposed of";
    // clearAppDoc() cut the link, so the test has to dispose of the document itself.
    doc->dispose();
}

} // namespace
