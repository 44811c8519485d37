/*
 * Checks that the entry functions take their answers from an installed FieldEditScript and open no
 * dialog. Answers, edits and cancels are queued first, and each call then takes the next one, so
 * the calls must follow the queue's order. A cancel makes the call return false, and an answer
 * that is missing or of the wrong type throws std::logic_error. The script also records the title
 * of each call.
 */
#include "editui/FieldEditScript.h"
#include "base/Colors.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "editui/FieldGridDialogs.h"
#include "editui/FieldListDialogs.h"
#include "editui/FieldValueDialogs.h"
#include "editui/FileChoosers.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Installs the script for one test and removes it afterwards.
struct InstalledScript {
    InstalledScript() { setFieldEditScript(&script); }
    // Runs before the script member is destroyed, so the installed pointer does not outlive the
    // script.
    ~InstalledScript() { setFieldEditScript(nullptr); }
    FieldEditScript script;
};

} // namespace

TEST(FieldEditScript, EntryFunctionsTakeScriptedAnswersWithoutDialogs)
{
    InstalledScript installed;
    installed.script.addAnswer(qwk::Color3F(1.0f, 0.0f, 0.0f));
    installed.script.addCancel();
    installed.script.addAnswer(qwk::Rotation3D(qwk::Point3D(0.0, 0.0, 1.0), 2.0));

    qwk::Color3F colour(0.5f, 0.5f, 0.5f);
    qwk::Color4F rgba(0.1f, 0.2f, 0.3f, 0.4f);
    qwk::Rotation3D rotation;
    EXPECT_TRUE(editSFColorValue(L"", colour));
    EXPECT_FALSE(editSFColorRGBAValue(L"color", rgba));
    EXPECT_TRUE(editSFRotationValue(L"orientation", rotation));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    EXPECT_EQ(colour, qwk::Color3F(1.0f, 0.0f, 0.0f));
    // The cancel was second in the queue and so met the second call, which must leave its value
    // alone.
    EXPECT_EQ(rgba, qwk::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(rotation.axis.z, 1.0);
    EXPECT_EQ(rotation.angle, 2.0);
    // The cancelled call and the one with an empty title are recorded too.
    EXPECT_EQ(installed.script.titles(), (std::vector<std::wstring>{L"", L"color", L"orientation"}));
    EXPECT_FALSE(installed.script.hasAnswersLeft());
}

TEST(FieldEditScript, MissingOrMismatchedAnswerIsReported)
{
    InstalledScript installed;
    qwk::Color3F colour;
    // Nothing is queued yet, so the call must throw; its title still appears in the list checked
    // at the end.
    EXPECT_THROW(editSFColorValue(L"none left", colour), std::logic_error);
    // A rotation is queued for a call that edits a colour.
    installed.script.addAnswer(qwk::Rotation3D());
    EXPECT_THROW(editSFColorValue(L"wrong type", colour), std::logic_error);
    EXPECT_EQ(installed.script.titles(), (std::vector<std::wstring>{L"none left", L"wrong type"}));
}

TEST(FieldEditScript, EveryFamilyOfEntryFunctionsTakesItsAnswer)
{
    InstalledScript installed;
    FieldEditScript& script = installed.script;
    qwk::ImageHandle* image = qwk::ImageMan::instance()->createImage(1, 1, 1);

    script.addAnswer(2.5);
    script.addAnswer(std::wstring(L"line"));
    // addEdit queues a function that works on the value in place. This one makes the image 2 wide
    // and 1 high, hence the width of 2 expected below.
    script.addEdit<qwk::ImageHandle>([](qwk::ImageHandle& h) { h.setPixels(2, 1, 1, nullptr); });
    // Writes through to the caller's buffer: pixel starts at 0 and must end as 9.
    script.addEdit<ImagePixelBytes>([](ImagePixelBytes& p) { p.bytes[0] = 9; });
    // Meets editUrlList, the fifth call, whose list must still hold "kept".
    script.addCancel();
    script.addAnswer(std::wstring(L"/tex/a.png"));
    script.addCancel();
    script.addAnswer(std::wstring(L"/x.wrl"));
    qwk::Point3DList points;
    points.add(qwk::Point3D(1, 2, 3));
    script.addAnswer(points);

    double number = 0.0;
    std::wstring text;
    uint8_t pixel = 0;
    qwk::StringList urls;
    urls.add(L"kept");
    std::wstring url = L"old";
    std::wstring chosen = L"old";
    std::wstring scene;
    EXPECT_TRUE(editSFDoubleValue(L"speed", number));
    EXPECT_TRUE(editSFStringLine(L"name", text));
    EXPECT_TRUE(editSFImageValue(L"image", image));
    EXPECT_TRUE(editSFImagePixels(&pixel, 1, 1, 1));
    EXPECT_FALSE(editUrlList(L"url", urls, 2));
    EXPECT_TRUE(editFileUrlValue(L"file", url, 2));
    EXPECT_FALSE(chooseImageFile(chosen));
    EXPECT_TRUE(chooseSceneFile(scene));
    // A separate, empty list, so the point found in it can only have come from the script.
    qwk::Point3DList edited;
    EXPECT_TRUE(editMFVec3dValues(L"point", edited));

    EXPECT_EQ(number, 2.5);
    EXPECT_EQ(text, L"line");
    EXPECT_EQ(image->image()->width(), 2);
    EXPECT_EQ(pixel, 9);
    EXPECT_EQ(urls.get(0), L"kept");
    EXPECT_EQ(url, L"/tex/a.png");
    EXPECT_TRUE(chosen.empty()); // a cancelled chooser empties its path
    EXPECT_EQ(scene, L"/x.wrl");
    // An ASSERT, because get(0) on the next line needs an element.
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.get(0).z, 3.0);
    // Nine calls give nine titles: the pixel editor records its fixed caption, and the two file
    // choosers, which take no title, record empty ones.
    EXPECT_EQ(script.titles(), (std::vector<std::wstring>{L"speed", L"name", L"image", L"SFImage - Pixels",
                                                          L"url", L"file", L"", L"", L"point"}));
    image->release();
}
