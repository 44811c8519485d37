// The help topics of the node types and the titles of nodes held in fields.
#include "editui/NodeHelpTopics.h"
#include "editui/NodeTitle.h"
#include "tests/common/ScratchFolder.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "appframe/QtText.h"
#include "editor/frame/HelpTopics.h"
#include "runtime/ZNode.h"
#include "x3dcatalog/G3dQueries.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

namespace editui::test {
namespace {

TEST(NodeHelpTopics, TopicFileOfEachType)
{
    struct Case {
        int typeId;
        const wchar_t* file;
    };
    // A type without a topic, 305 here, and an unknown number such as 9999 both give an empty name
    // instead of an error.
    const Case cases[] = {
        {12, L"ch12s03.html"}, {6, L"ch15s02.html"}, {16, L"ch15s09.html"}, {33, L"ch15s15.html"},
        {64, L"ch14s05.html"}, {305, L""},           {9999, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpTopicFileOf(c.typeId), c.file) << c.typeId;
    // The file name alone keeps only the last two digits of each number.
    EXPECT_EQ(vrml::helpTopicName(1, 7), L"ch12s07.html");
    // The chapter is the first argument plus 11: 1 gives 12, and 95 gives 106, which is cut to 06.
    // The section 123 is cut to 23 in the same way.
    EXPECT_EQ(vrml::helpTopicName(95, 123), L"ch06s23.html");
}

// Takes the URLs opened with file: instead of the desktop, so that nothing starts.
class HelpUrls : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // Qt now calls setSource on the browser for file URLs, so the browser's source tells which
        // page was opened.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "setSource");
    }
    void TearDown() override
    {
        // The handler and the help folder outlive a single test. Left registered, the handler
        // would still point at this fixture's browser after its destruction.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        setHelpFolder(QString());
    }

    ScratchFolder folder;
    QTextBrowser browser;
    RecordingPrompter prompter;
};

TEST_F(HelpUrls, OpensTheTopicFileOfTheFolder)
{
    const std::string page = folder.write("ch12s03.html", "<html><body>Box</body></html>");
    setHelpFolder(QString::fromStdString(folder.path()));
    EXPECT_TRUE(showHelpTopic(12));
    EXPECT_EQ(browser.source(), QUrl::fromLocalFile(QString::fromStdString(page)));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(HelpUrls, AMissingFileOrFolderIsSaidWithThePathLookedFor)
{
    setHelpFolder(QString::fromStdString(folder.path()));
    EXPECT_FALSE(showHelpTopic(33));
    // The first call looks in an existing folder that lacks the page, the second in a subfolder
    // that is not there. Both messages must carry the full path, and the empty source shows that
    // no URL was handed over.
    setHelpFolder(QString::fromStdString(folder.file("none")));
    EXPECT_FALSE(showHelpTopic(33));
    const std::vector<std::wstring> want = {
        L"Could not open file: " + fromQString(QString::fromStdString(folder.file("ch15s15.html"))),
        L"Could not open file: " + fromQString(QString::fromStdString(folder.file("none/ch15s15.html"))),
    };
    EXPECT_EQ(prompter.messages, want);
    EXPECT_TRUE(browser.source().isEmpty());
}

TEST_F(HelpUrls, ATypeWithoutTopicOpensNothing)
{
    // A folder is set, so the refusal comes from the type alone. Unlike a missing page, it gives
    // no message.
    setHelpFolder(QString::fromStdString(folder.path()));
    EXPECT_FALSE(showHelpTopic(305));
    EXPECT_FALSE(showHelpTopic(-1));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(NodeTitle, TypeNameWithTheDefName)
{
    auto doc = sceneFromText("#X3D V3.2 utf8\nPROFILE Immersive\nDEF Red Material { }\nMaterial { }\n");
    qwk::GenElem* red = vrml::G3dBase::findNodeByDef(doc->getScene(), L"Red");
    // The second Material has no DEF to search for, so it is found as the sibling right after Red,
    // whatever else the scene holds before them.
    qwk::GenElem* plain = doc->getScene()->getChild(doc->getScene()->indexOfChild(red) + 1);
    EXPECT_EQ(nodeTitle(vrml::ZNode()), L"");
    EXPECT_EQ(nodeTitle(vrml::ZNode(red)), L"Material (DEF=Red)");
    EXPECT_EQ(nodeTitle(vrml::ZNode(plain)), L"Material");
}

} // namespace
} // namespace editui::test
