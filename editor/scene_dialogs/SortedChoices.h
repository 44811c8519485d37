// The selection-only drop-down lists of the scene dialogs that keep their
// entries sorted: filled in one go, read and chosen by entry text.
#pragma once

#include <QtCore/qcontainerfwd.h>

#include <string>
#include <vector>

class QComboBox;
class QWidget;

// Replaces the entries by the texts sorted without regard to case, equal
// texts keeping their order; nothing is chosen afterwards.
void setSortedChoices(QComboBox& list, std::vector<std::wstring> texts);
// The texts in the order setSortedChoices gives them, for lists that share
// one set of entries: sorted once, then handed to setChoices of each list.
QStringList sortedChoiceTexts(const std::vector<std::wstring>& texts);
// Replaces the entries by the texts in their order; nothing is chosen afterwards.
void setChoices(QComboBox& list, const QStringList& texts);
// The chosen entry's text; empty when nothing is chosen.
std::wstring chosenText(const QComboBox& list);
// Chooses the first entry with that text; nothing when none has it.
void chooseText(QComboBox& list, const std::wstring& text);

// A selection-only drop-down list of the dialog, named by its control id.
QComboBox* makeChoiceList(QWidget* dialog, int id);
