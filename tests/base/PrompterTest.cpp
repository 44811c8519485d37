/*
 * Pins how ScriptedPrompter answers without a user. Replies are queued beforehand and used up in
 * order; once they run out, a box or question gives its default and a file request an empty name.
 * Boxes and questions also print to stderr, so the tests capture it around those calls, both to
 * check the text and to keep it out of the test output. The last test covers swapping the global
 * prompter.
 */
#include "base/Prompter.h"

#include <gtest/gtest.h>

using qwk::Prompter;
using qwk::ScriptedPrompter;
using Button = Prompter::Button;
using Buttons = Prompter::Buttons;

TEST(Prompter, UnscriptedBoxReturnsItsDefaultButtonAndPrintsItsText)
{
    ScriptedPrompter p;
    struct Case {
        Buttons buttons;
        Button expected;
    };
    const Case cases[] = {{Buttons::Ok, Button::Ok},
                          {Buttons::OkCancel, Button::Ok},
                          {Buttons::YesNo, Button::Yes},
                          {Buttons::YesNoCancel, Button::Yes}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(p.messageBox(L"Save changes?", L"OrvelX3D", c.buttons, Prompter::Icon::Question),
                  c.expected);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "OrvelX3D: Save changes?\n");
    }
}

TEST(Prompter, TextBytesAboveAsciiReachStderrUnchanged)
{
    // Each wchar_t carries one UTF-8 byte, not a character. Encoding them again on output would
    // turn C3 A9 into C3 83 C2 A9.
    ScriptedPrompter p;
    // "é" as the two UTF-8 bytes the text model holds.
    const std::wstring text{L'a', wchar_t(0xC3), wchar_t(0xA9)};
    testing::internal::CaptureStderr();
    // With an empty title the colon and space before the text are dropped too.
    p.messageBox(text, L"", Buttons::Ok, Prompter::Icon::None);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a\xC3\xA9\n");
}

TEST(Prompter, ScriptedRepliesAreTakenInOrderThenDefaultsAgain)
{
    ScriptedPrompter p;
    p.addButtonReply(Button::No);
    p.addButtonReply(Button::Cancel);
    p.addFileNameReply(L"/tmp/a.x3d");
    p.addFileNameReply(L"/tmp/b.wrl");
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.messageBox(L"q1", L"", Buttons::YesNoCancel, Prompter::Icon::Question), Button::No);
    EXPECT_EQ(p.messageBox(L"q2", L"", Buttons::OkCancel, Prompter::Icon::Warning), Button::Cancel);
    // Both button replies are used up, so YesNo falls back to Yes.
    EXPECT_EQ(p.messageBox(L"q3", L"", Buttons::YesNo, Prompter::Icon::Question), Button::Yes);
    testing::internal::GetCapturedStderr();

    qwk::FileNameRequest request{L"*.x3d", L"x3d", L"scene", true};
    EXPECT_EQ(p.saveFileName(request), L"/tmp/a.x3d");
    // Saving and opening draw on the same file name replies: the first went to the save, the
    // second comes here.
    EXPECT_EQ(p.openFileName(request), L"/tmp/b.wrl");
    EXPECT_EQ(p.openFileName(request), L"");
}

TEST(Prompter, AQuestionTakesTheScriptedChoicesThenItsDefaultAndPrintsItsText)
{
    ScriptedPrompter p;
    Prompter::Question question;
    question.text = L"Replace it?";
    question.title = L"OrvelX3D";
    question.choices = {L"Save As...", L"Replace", L"Cancel"};
    question.defaultChoice = 1;
    question.cancelChoice = 2;
    // Choice 2 differs from the default 1, so the two answers below can be told apart.
    p.addChoiceReply(2);
    p.addButtonReply(Button::No);
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.ask(question), 2u);
    EXPECT_EQ(p.ask(question), 1u) << "button replies are for boxes only";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "OrvelX3D: Replace it?\nOrvelX3D: Replace it?\n");
    testing::internal::CaptureStderr();
    // No instead of the default Yes proves that the second question left the button reply in
    // place.
    EXPECT_EQ(p.messageBox(L"q", L"", Buttons::YesNo, Prompter::Icon::Question), Button::No);
    testing::internal::GetCapturedStderr();
}

TEST(Prompter, ProgressDisplayOfTheDefaultPrompterAcceptsEverything)
{
    ScriptedPrompter p;
    auto display = p.makeProgressDisplay();
    ASSERT_NE(display, nullptr);
    testing::internal::CaptureStderr();
    display->show();
    display->setMessage(L"Opening file: a.wrl");
    display->setStatusText(L"0% complete");
    display->hide();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Prompter, SetPrompterInstallsAndRestores)
{
    Prompter& original = qwk::prompter();
    ScriptedPrompter mine;
    mine.addButtonReply(Button::No);
    // setPrompter hands back the prompter it replaces, and null brings the first one back. That
    // has to happen before mine goes out of scope, since prompter() refers to it by address.
    EXPECT_EQ(qwk::setPrompter(&mine), &original);
    EXPECT_EQ(&qwk::prompter(), &mine);
    testing::internal::CaptureStderr();
    EXPECT_EQ(qwk::prompter().messageBox(L"x", L"", Buttons::YesNo, Prompter::Icon::None), Button::No);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(qwk::setPrompter(nullptr), &mine);
    EXPECT_EQ(&qwk::prompter(), &original);
}
