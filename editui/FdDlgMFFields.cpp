/*
 * Edits a list of images or of strings through a list box that shows one text line per element.
 * The button handlers take the selected row, change the list that m_kind picks, and then call
 * fillList, which rebuilds every line because each carries its index. That rebuild drops the
 * selection, so deleting and moving select a row again afterwards. The elements themselves are
 * edited in further dialogs, reached through editString and editSFImageValue.
 */
#include "editui/FdDlgMFFields.h"

#include "appframe/QtText.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/NumberText.h"
#include "base/WideText.h"
#include "editui/FieldValueDialogs.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

std::wstring entryPrefix(int index)
{
    std::wstring number = qwk::intToText(index);
    // Pads to two characters so that short lists line up: 7 gives "[ 7] " and 12 gives "[12] ".
    // The test also guards the subtraction, which is unsigned and would wrap to a huge count for
    // an index of three digits.
    if (number.size() < 2)
        number.insert(0, 2 - number.size(), L' ');
    return L"[" + number + L"] ";
}

} // namespace

FdDlgMFFields::FdDlgMFFields(const std::wstring& title, int32_t kind, const StringEditing& editing)
    : m_title(title), m_kind(kind), m_editing(editing)
{
    setWindowTitle(toQString(title));
    setMinimumDialogUnits(278, 230);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("5031"));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    body->addWidget(m_list, 1);

    auto* buttons = new QVBoxLayout;
    // Only handlers without a parameter fit this table; the two move buttons share onMove, which
    // takes a step, and are connected separately below.
    const struct {
        int id;
        const wchar_t* text;
        void (FdDlgMFFields::*handler)();
    } rows[] = {{5030, L"Insert", &FdDlgMFFields::onInsert},
                {5032, L"Add New", &FdDlgMFFields::onAddNew},
                {5035, L"Edit", &FdDlgMFFields::onEdit},
                {5038, L"Delete", &FdDlgMFFields::onDelete}};
    for (const auto& row : rows) {
        QPushButton* button = makeButton(row.id, row.text);
        // The member pointer is copied into the lambda, because the table and its loop variable
        // are gone by the time a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, handler = row.handler] { (this->*handler)(); });
        buttons->addWidget(button);
    }
    QPushButton* up = makeButton(5036, L"Move Up");
    QPushButton* down = makeButton(5037, L"Move Down");
    connect(up, &QPushButton::clicked, this, [this] { onMove(-1); });
    connect(down, &QPushButton::clicked, this, [this] { onMove(1); });
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    addOkCancel(layout);
}

std::wstring FdDlgMFFields::imageEntryText(int index, int width, int height, int components)
{
    return entryPrefix(index) + L"W = " + qwk::intToText(width) + L" H = " + qwk::intToText(height) +
           L" NC = " + qwk::intToText(components);
}

std::wstring FdDlgMFFields::stringEntryText(int index, const std::wstring& text)
{
    // Keeps a text of several lines on one list line: at index 3, "a\r\nb" shows as "[ 3] a|b".
    // Only the shown text changes, not the stored string.
    return entryPrefix(index) + qwk::replaceAll(qwk::replaceAll(text, L"\r", L""), L"\n", L"|");
}

int FdDlgMFFields::count() const
{
    return m_kind == kImageList ? m_images.count() : m_strings.count();
}

void FdDlgMFFields::fillList()
{
    QStringList texts;
    const int n = count();
    texts.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (m_kind == kImageList) {
            const qwk::ImageHandle* handle = m_images.get(i);
            // An entry without a handle or an image still gets a line, with zero sizes, so that a
            // list box row is always the index of its element.
            const qwk::Image* image = handle ? handle->image() : nullptr;
            texts.append(
                toQString(image ? imageEntryText(i, image->width(), image->height(), image->components())
                                : imageEntryText(i, 0, 0, 0)));
        } else {
            texts.append(toQString(stringEntryText(i, m_strings.get(i))));
        }
    }
    m_list->clear();
    m_list->addItems(texts);
    select(-1);
}

int FdDlgMFFields::selected() const
{
    // Goes by the selection, not the current row, so a row that is current but not selected counts
    // as none.
    const QList<QListWidgetItem*> items = m_list->selectedItems();
    return items.isEmpty() ? -1 : m_list->row(items.front());
}

void FdDlgMFFields::select(int row)
{
    m_list->setCurrentRow(row);
    if (row < 0)
        m_list->clearSelection();
}

bool FdDlgMFFields::editString(std::wstring& text)
{
    // The order of the tests decides when several flags are set: titledEditor wins over
    // fileChooser, and that over oneLine. With no flag set the general string editor runs under
    // the caption "String".
    if (m_editing.titledEditor)
        return editSFStringValue(m_title, text);
    if (m_editing.fileChooser)
        return editFileUrlValue(m_title, text, m_editing.filterKind);
    if (m_editing.oneLine)
        return editSFStringLine(L"String", text);
    return editSFStringValue(L"String", text);
}

void FdDlgMFFields::addElement(int before)
{
    if (m_kind == kImageList) {
        qwk::ImageHandle* image = qwk::ImageMan::instance()->createEmptyImage();
        const bool confirmed = editSFImageValue(L"Image", image);
        if (confirmed) {
            if (before < 0)
                m_images.add(image);
            else
                m_images.insertAt(before, image);
        }
        // The list holds its own reference now; a cancelled image goes.
        image->release();
        return;
    }
    std::wstring text;
    if (!editString(text))
        return;
    if (before < 0)
        m_strings.add(text);
    else
        m_strings.insertAt(before, text);
}

void FdDlgMFFields::onInsert()
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select a position for insertion.");
        return;
    }
    addElement(row);
    fillList();
}

void FdDlgMFFields::onAddNew()
{
    addElement(-1);
    fillList();
}

void FdDlgMFFields::onEdit()
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select an item to edit.");
        return;
    }
    if (m_kind == kImageList) {
        // The handle is shared with the caller's list and the image dialog
        // rewrites a handle in place: edit a copy, which replaces the entry
        // only after OK, so that Cancel of this dialog still changes nothing.
        qwk::ImageHandle* copy = qwk::ImageMan::instance()->createEmptyImage();
        copy->copyFrom(m_images.get(row));
        if (editSFImageValue(L"Image", copy)) {
            m_images.removeAt(row);
            // Removing the last entry leaves row equal to the count, so the copy is appended
            // instead. With three images and row 2, two remain after the removal and add puts the
            // copy back at index 2.
            if (row < m_images.count())
                m_images.insertAt(row, copy);
            else
                m_images.add(copy);
        }
        copy->release();
    } else {
        // The editor works on a local copy, so cancelling it leaves the stored string as it was.
        std::wstring text = m_strings.get(row);
        if (editString(text))
            m_strings.setAt(row, text);
    }
    fillList();
}

void FdDlgMFFields::onDelete()
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select an item to delete.");
        return;
    }
    if (m_kind == kImageList)
        m_images.removeAt(row);
    else
        m_strings.removeAt(row);
    fillList();
    const int n = count();
    // Selects the element that moved up into the freed place, or the new last one: deleting row 4
    // of five leaves four rows and selects row 3. An emptied list selects nothing.
    select(n == 0 ? -1 : (row < n ? row : n - 1));
}

void FdDlgMFFields::onMove(int step)
{
    const int row = selected();
    if (row < 0) {
        warn(L"Please select a position to move.");
        return;
    }
    const int other = row + step;
    // At either end of the list the move does nothing, and the selection survives because fillList
    // is not reached.
    if (other < 0 || other >= count())
        return;
    if (m_kind == kImageList)
        m_images.swap(row, other);
    else
        m_strings.swap(row, other);
    fillList();
    // Must come after fillList, which clears the selection. Following the element to its new row
    // lets repeated clicks carry it further.
    select(other);
}
