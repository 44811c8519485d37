#include "editui/FieldEditScript.h"
#include "base/Colors.h"
#include "base/Rotation3D.h"
#include "editui/FieldValueDialogs.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Installs the script for one test and removes it afterwards.
struct InstalledScript {
    InstalledScript() { setFieldEditScript(&script); }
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
    EXPECT_EQ(rgba, qwk::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(rotation.axis.z, 1.0);
    EXPECT_EQ(rotation.angle, 2.0);
    EXPECT_EQ(installed.script.titles(), (std::vector<std::wstring>{L"", L"color", L"orientation"}));
    EXPECT_FALSE(installed.script.hasAnswersLeft());
}

TEST(FieldEditScript, MissingOrMismatchedAnswerIsReported)
{
    InstalledScript installed;
    qwk::Color3F colour;
    EXPECT_THROW(editSFColorValue(L"none left", colour), std::logic_error);
    installed.script.addAnswer(qwk::Rotation3D());
    EXPECT_THROW(editSFColorValue(L"wrong type", colour), std::logic_error);
    EXPECT_EQ(installed.script.titles(), (std::vector<std::wstring>{L"none left", L"wrong type"}));
}
