/*
 * Builds a three-way warning and turns the index of the chosen button into the answer OvDoc::save
 * acts on.
 */
#include "editor/document/IncompleteFileQuestion.h"

#include "base/Prompter.h"

IncompleteFileAnswer askReplaceIncompleteFile(const std::wstring& path)
{
    qwk::Prompter::Question question;
    question.text = L"The file " + path +
                    L" was read incompletely: errors were found in it.\n"
                    L"Saving replaces the file with only the part that was read.\n"
                    L"Do you want to save the scene under a new name instead?";
    question.title = L"OrvelX3D";
    question.choices = {L"Save As...", L"Replace", L"Cancel"};
    // These are indexes into choices, so 0 is Save As and 2 is Cancel; reordering the buttons
    // means changing them and the cases below.
    question.defaultChoice = 0;
    question.cancelChoice = 2;
    question.icon = qwk::Prompter::Icon::Warning;
    switch (qwk::prompter().ask(question)) {
    case 0:
        return IncompleteFileAnswer::SaveAs;
    case 1:
        return IncompleteFileAnswer::Replace;
    default:
        return IncompleteFileAnswer::Cancel;
    }
}
