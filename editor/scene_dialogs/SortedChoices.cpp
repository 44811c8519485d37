#include "editor/scene_dialogs/SortedChoices.h"

#include "appframe/QtText.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>

#include <algorithm>

void setSortedChoices(QComboBox& list, std::vector<std::wstring> texts)
{
    setChoices(list, sortedChoiceTexts(texts));
}

QStringList sortedChoiceTexts(const std::vector<std::wstring>& texts)
{
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::wstring& text : texts)
        shown.append(toQString(text));
    std::stable_sort(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return shown;
}

void setChoices(QComboBox& list, const QStringList& texts)
{
    // Refilling is the program's doing, not a choice of the user.
    const QSignalBlocker quiet(&list);
    if (auto* entries = qobject_cast<QStringListModel*>(list.model())) {
        // The entries are one shared list of strings rather than an item
        // object per entry, so a list of many thousand names fills at once.
        entries->setStringList(texts);
    } else {
        list.clear();
        list.addItems(texts);
    }
    list.setCurrentIndex(-1);
}

std::wstring chosenText(const QComboBox& list)
{
    return list.currentIndex() < 0 ? std::wstring() : fromQString(list.currentText());
}

void chooseText(QComboBox& list, const std::wstring& text)
{
    list.setCurrentIndex(text.empty() ? -1 : list.findText(toQString(text), Qt::MatchExactly));
}

QComboBox* makeChoiceList(QWidget* dialog, int id)
{
    auto* list = new QComboBox(dialog);
    list->setObjectName(QString::number(id));
    list->setEditable(false);
    list->setModel(new QStringListModel(list));
    // Sized by a typical entry rather than by measuring every entry, which
    // takes long in lists of many thousand names.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(24);
    return list;
}
