// End to end in the program's own window: a scene with a relative texture
// and Inline, saved with Save As into another folder, still shows both, and
// so does the saved file opened again from there.
#include "tests/common/RequireEnv.h"
#include "tests/editor/EditedProgramChecks.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "base/StringList.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/view/OvlView.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

namespace {

using namespace editorcmd;

const char* const kScene = R"(#VRML V2.0 utf8
Viewpoint { position 0 0 10 }
Shape { appearance Appearance { texture ImageTexture { url "tex/red.png" } } geometry Box { size 4 4 4 } }
Inline { url "parts/part.wrl" }
)";

const char* const kPart = R"(#VRML V2.0 utf8
Transform { translation 0 0 -20 children Shape { geometry Sphere {} } }
)";

// The url list of the first element of the type, joined with "|".
std::wstring urlsOfFirst(const qwk::GenElem* e, const std::wstring& type)
{
    if (e->getName() == type) {
        qwk::StringList urls;
        e->appendAttrStrings(L"url", urls);
        std::wstring joined;
        for (int i = 0; i < urls.count(); ++i)
            joined += (i ? L"|" : L"") + urls.get(i);
        return joined;
    }
    for (int i = 0; i < e->childCount(); ++i)
        if (std::wstring found = urlsOfFirst(e->getChild(i), type); !found.empty())
            return found;
    return std::wstring();
}

// The Inline among the roots of the view's world has its content.
bool inlineLoaded(EditedProgram& p)
{
    auto* view = dynamic_cast<OvlView*>(p.doc()->view());
    const vrml::PNodeList* roots =
        view ? view->locale()->currentWorld()->topScope()->rootField()->value().mfNode() : nullptr;
    for (int i = 0; roots && i < roots->count(); ++i)
        if (roots->at(i) && roots->at(i)->typeId() == 56)
            return roots->at(i)->urlLoaded;
    return false;
}

bool redAtCentre(const QImage& picture)
{
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

TEST(SaveAsEndToEnd, TexturesAndInlinesFollowTheSceneIntoAnotherFolder)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    ScratchFolder source;
    ASSERT_TRUE(source.ok());
    EditedProgram p(source.write("scene.wrl", kScene));
    RecordingPrompter prompter;
    std::filesystem::create_directories(p.folder.file("tex"));
    std::filesystem::create_directories(p.folder.file("parts"));
    std::filesystem::create_directories(p.folder.file("saved"));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(p.folder.file("tex/red.png")), "PNG"));
    p.folder.write("parts/part.wrl", kPart);
    if (!p.drawing())
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";

    ASSERT_TRUE(p.openWithKeys(p.path, prompter));
    EXPECT_TRUE(redAtCentre(settledPicture(p)));
    EXPECT_TRUE(inlineLoaded(p));

    // Save As VRML 97 into the folder "saved": the open document names the
    // same files from there, and its world still shows them.
    const std::string saved = p.folder.file("saved/moved.wrl");
    prompter.addFileNameReply(qwk::toWide(saved));
    ASSERT_TRUE(p.frame()->commands().execute(kSaveAsVrml20));
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(urlsOfFirst(p.doc()->document(), L"ImageTexture"), L"../tex/red.png");
    EXPECT_EQ(urlsOfFirst(p.doc()->document(), L"Inline"), L"../parts/part.wrl");
    EXPECT_TRUE(redAtCentre(settledPicture(p)));
    EXPECT_TRUE(inlineLoaded(p));

    // The saved file, opened again from its own folder, shows them too.
    ASSERT_TRUE(p.openWithKeys(saved, prompter));
    EXPECT_EQ(p.doc()->getFilename(), qwk::toWide(saved));
    EXPECT_EQ(urlsOfFirst(p.doc()->document(), L"ImageTexture"), L"../tex/red.png");
    EXPECT_EQ(urlsOfFirst(p.doc()->document(), L"Inline"), L"../parts/part.wrl");
    EXPECT_TRUE(redAtCentre(settledPicture(p)));
    EXPECT_TRUE(inlineLoaded(p));
    EXPECT_TRUE(prompter.messages.empty()) << qwk::toNarrow(prompter.messages.front());
}

} // namespace
