/*
 * Drives the modal list editors for string and image fields through their own controls and checks
 * what the caller's list holds afterwards. Every test queues a callback with whenModalOpens before
 * it calls the edit function, because that call returns only once the dialog has closed. The
 * callback selects rows, clicks buttons by numeric id and ends with button 1 to accept or 2 to
 * cancel. What it sees is copied into locals and compared after the call. The image tests also
 * follow reference counts and the image cache, since list, dialog and test share handles.
 */
#include "DialogDriver.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/StringList.h"
#include "editui/FdDlgMFFields.h"
#include "editui/FieldListDialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

QListWidget* listBox(QWidget* dialog)
{
    return control<QListWidget>(dialog, 5031);
}

// Returns copies, so the texts can still be compared once the dialog and its items are gone.
std::vector<QString> entries(QWidget* dialog)
{
    std::vector<QString> texts;
    for (int i = 0; i < listBox(dialog)->count(); ++i)
        texts.push_back(listBox(dialog)->item(i)->text());
    return texts;
}

// Asks for selected items and not for the current row, because a QListWidget can have a current
// row while nothing is selected. The result is -1 for no selection.
int selectedRow(QWidget* dialog)
{
    const auto items = listBox(dialog)->selectedItems();
    return items.isEmpty() ? -1 : listBox(dialog)->row(items.front());
}

void selectRow(QWidget* dialog, int row)
{
    listBox(dialog)->setCurrentRow(row);
}

qwk::StringList strings(std::initializer_list<const wchar_t*> texts)
{
    qwk::StringList list;
    for (const wchar_t* t : texts)
        list.add(t);
    return list;
}

// Image handles of the test's own, each with a size and one marker byte.
struct Images {
    // createImage leaves one reference with the test and list.add takes a second, so an untouched
    // handle counts 2. The marker tells the images apart: image 1 carries 11.
    explicit Images(int n)
    {
        for (int i = 0; i < n; ++i) {
            qwk::ImageHandle* h = qwk::ImageMan::instance()->createImage(1, 1, 1);
            h->image()->pixels()[0] = static_cast<uint8_t>(10 + i);
            handles.push_back(h);
            list.add(h);
        }
    }
    // Gives back only the references taken by createImage. A test that retains a handle once more
    // has to release it itself.
    ~Images()
    {
        for (qwk::ImageHandle* h : handles)
            h->release();
    }
    std::vector<qwk::ImageHandle*> handles;
    qwk::ImageRefList list;
};

} // namespace

TEST(FieldListDialog, EntryTexts)
{
    // Width comes before height in the text but after it in no argument: index 0, then 4, 2 and 3
    // give W, H and NC. The index is padded to two characters.
    EXPECT_EQ(FdDlgMFFields::imageEntryText(0, 4, 2, 3), L"[ 0] W = 4 H = 2 NC = 3");
    EXPECT_EQ(FdDlgMFFields::stringEntryText(10, L"x"), L"[10] x");
    // A line feed becomes a bar and a carriage return vanishes, so CR LF yields one bar and the
    // lone CR between c and d yields nothing.
    EXPECT_EQ(FdDlgMFFields::stringEntryText(3, L"a\r\nb\nc\rd"), L"[ 3] a|b|cd");

    // Eleven strings take the index to two digits, and the last one holds a line break to be shown
    // as a bar.
    qwk::StringList list = strings({L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j", L"k\r\nl"});
    std::vector<QString> shown;
    whenModalOpens([&](QWidget* dialog) {
        shown = entries(dialog);
        click(dialog, 2);
    });
    EXPECT_FALSE(editMFStringValues(L"MFString - s", list, false));
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0], QStringLiteral("[ 0] a"));
    EXPECT_EQ(shown[10], QStringLiteral("[10] k|l"));
    // The bar exists only in the shown text; the stored string keeps its CR LF.
    EXPECT_EQ(list.get(10), L"k\r\nl");
}

// Runs the same edit through four entry points. Each one opens the list dialog and from there a
// nested string editor, and the table says which editor, caption and label must appear.
TEST(FieldListDialog, TheStringEditorFollowsTheFlagOrder)
{
    struct Case {
        const char* name;
        std::function<bool(qwk::StringList&)> call;
        int button;
        // The id of an edit control that tells the editors apart: finding it in the nested window
        // shows which one was opened.
        int editorEdit;
        QString caption;
        // Zero means the label is not read, so the local stays empty and matches the empty text in
        // the table.
        int labelId;
        QString label;
    };
    const Case cases[] = {
        {"editMFUrlValues", [](qwk::StringList& l) { return editMFUrlValues(L"Script URLs", l); }, 5030, 5141,
         "SFString", 5140, "Script URLs"},
        {"editUrlList", [](qwk::StringList& l) { return editUrlList(L"Texture URLs", l, 2); }, 5032, 5022,
         "Texture URLs", 0, ""},
        {"one line", [](qwk::StringList& l) { return editMFStringValues(L"MFString - s", l, true); }, 5035,
         5142, "SFString", 5143, "String"},
        {"multi-line", [](qwk::StringList& l) { return editMFStringValues(L"MFString - s", l, false); }, 5030,
         5141, "SFString", 5140, "String"},
    };
    for (const Case& c : cases) {
        qwk::StringList list = strings({L"first", L"second"});
        QString caption, label;
        bool editorFound = false;
        std::vector<QString> after;
        whenModalOpens([&](QWidget* dialog) {
            selectRow(dialog, 1);
            // Has to be queued before the click on the list dialog's button, as that click does
            // not return until the editor has closed.
            whenModalOpens([&](QWidget* editor) {
                caption = editor->windowTitle();
                // Controls carry their id in decimal as object name. A plain findChild gives null
                // for a missing one, which is recorded here and reported after the call.
                editorFound = editor->findChild<QWidget*>(QString::number(c.editorEdit)) != nullptr;
                if (c.labelId)
                    label = control<QLabel>(editor, c.labelId)->text();
                // Edit 5141 is the multi-line one, a QPlainTextEdit, and is filled directly; the
                // other editors take typed text.
                if (c.editorEdit == 5141)
                    control<QPlainTextEdit>(editor, 5141)->setPlainText("new");
                else
                    typeText(editor, c.editorEdit, "new");
                click(editor, 1);
            });
            click(dialog, c.button);
            after = entries(dialog);
            click(dialog, 1);
        });
        ASSERT_TRUE(c.call(list)) << c.name;
        EXPECT_EQ(caption, c.caption) << c.name;
        EXPECT_TRUE(editorFound) << c.name;
        EXPECT_EQ(label, c.label) << c.name;
        // Row 1 was selected in each case. Button 5030 inserts before it, 5032 appends whatever
        // the selection is, and 5035 replaces the selected text.
        if (c.button == 5030)
            EXPECT_EQ(after, (std::vector<QString>{"[ 0] first", "[ 1] new", "[ 2] second"})) << c.name;
        else if (c.button == 5032)
            EXPECT_EQ(after, (std::vector<QString>{"[ 0] first", "[ 1] second", "[ 2] new"})) << c.name;
        else
            EXPECT_EQ(after, (std::vector<QString>{"[ 0] first", "[ 1] new"})) << c.name;
        EXPECT_EQ(list.get(1), c.button == 5032 ? L"second" : L"new") << c.name;
    }
}

// The nested callback clicks only Browse and never OK: choosing a file closes the URL editor as
// accepted, and the path becomes the new entry.
TEST(FieldListDialog, BrowseInTheUrlEditorAppendsTheChosenPath)
{
    RecordingPrompter prompter;
    prompter.addFileNameReply(L"/data/tex/wood.png");
    qwk::StringList list;
    whenModalOpens([](QWidget* dialog) {
        whenModalOpens([](QWidget* editor) { click(editor, 5023); });
        click(dialog, 5032);
        click(dialog, 1);
    });
    ASSERT_TRUE(editUrlList(L"url", list, 2));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), L"/data/tex/wood.png");
    ASSERT_EQ(prompter.requests.size(), 1u);
    EXPECT_EQ(prompter.requests[0].defaultExtension, L"*.jpg");
}

TEST(FieldListDialog, SelectionMessagesChangeNothing)
{
    RecordingPrompter prompter;
    qwk::StringList list = strings({L"a", L"b"});
    std::vector<QString> after;
    whenModalOpens([&](QWidget* dialog) {
        // No row has been selected, so insert, edit, delete, move up and move down each answer
        // with a message. The ids stand in the order of the messages expected below.
        for (int id : {5030, 5035, 5038, 5036, 5037})
            click(dialog, id);
        after = entries(dialog);
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFStringValues(L"s", list, true));
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{L"Please select a position for insertion.",
                                                            L"Please select an item to edit.",
                                                            L"Please select an item to delete.",
                                                            L"Please select a position to move.",
                                                            L"Please select a position to move."}));
    EXPECT_EQ(after, (std::vector<QString>{"[ 0] a", "[ 1] b"}));
    EXPECT_EQ(list.get(0), L"a");
    EXPECT_EQ(list.count(), 2);
}

// The steps run one after another in a single dialog, so each starts from the rows its predecessor
// left. The fourth moves a from row 0 to row 1, and the fifth moves it back.
TEST(FieldListDialog, DeleteAndMoveKeepTheSelectionOnTheirElement)
{
    struct Step {
        int select;
        int button;
        std::vector<QString> entries;
        int selected;
    };
    const std::vector<Step> steps = {
        {2, 5038, {"[ 0] a", "[ 1] b"}, 1}, // delete the last of three: the new last
        {0, 5036, {"[ 0] a", "[ 1] b"}, 0}, // move up the first: nothing
        {1, 5037, {"[ 0] a", "[ 1] b"}, 1}, // move down the last: nothing
        {0, 5037, {"[ 0] b", "[ 1] a"}, 1}, // the selection follows the element
        {1, 5036, {"[ 0] a", "[ 1] b"}, 0},
        {0, 5038, {"[ 0] b"}, 0}, // the same index stays selected
        {0, 5038, {}, -1},        // the only one: nothing selected
    };
    qwk::StringList list = strings({L"a", L"b", L"c"});
    std::vector<std::pair<std::vector<QString>, int>> seen;
    whenModalOpens([&](QWidget* dialog) {
        for (const Step& s : steps) {
            selectRow(dialog, s.select);
            click(dialog, s.button);
            seen.emplace_back(entries(dialog), selectedRow(dialog));
        }
        click(dialog, 2);
    });
    EXPECT_FALSE(editMFStringValues(L"s", list, true));
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(seen[i].first, steps[i].entries) << i;
        EXPECT_EQ(seen[i].second, steps[i].selected) << i;
    }
    // The steps emptied the list inside the dialog, yet Cancel leaves the caller's three strings:
    // the dialog's changes reach the list only on OK.
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.get(2), L"c");
}

TEST(FieldListDialog, InsertedImageStartsEmptyAndACancelledOneIsReleased)
{
    Images images(1);
    // The cache belongs to a shared instance, so later counts are compared with this starting
    // value and not with a fixed number.
    const int cached = qwk::ImageMan::instance()->cache().count();
    std::vector<QString> afterInsert, afterCancel;
    int cachedAfterCancel = -1;
    std::vector<std::wstring> startSize;
    whenModalOpens([&](QWidget* dialog) {
        selectRow(dialog, 0);
        whenModalOpens([&](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("SFImage - Image"));
            // Read before anything is typed, to catch the values a new image starts with: no
            // width, no height, four components.
            startSize = {editText(editor, 5119), editText(editor, 5121), editText(editor, 5123)};
            typeText(editor, 5119, "2");
            typeText(editor, 5121, "2");
            click(editor, 1);
        });
        click(dialog, 5030);
        afterInsert = entries(dialog);
        // This second new image is cancelled in its editor, so no row may appear and its handle
        // must leave the cache.
        whenModalOpens([](QWidget* editor) { click(editor, 2); });
        click(dialog, 5032);
        afterCancel = entries(dialog);
        cachedAfterCancel = qwk::ImageMan::instance()->cache().count();
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFImageValues(L"MFImage - img", images.list));
    EXPECT_EQ(startSize, (std::vector<std::wstring>{L"0", L"0", L"4"}));
    EXPECT_EQ(afterInsert, (std::vector<QString>{"[ 0] W = 2 H = 2 NC = 4", "[ 1] W = 1 H = 1 NC = 1"}));
    EXPECT_EQ(afterCancel, afterInsert);
    // One more than at the start: the accepted image is cached, the cancelled one is not.
    EXPECT_EQ(cachedAfterCancel, cached + 1);
    ASSERT_EQ(images.list.count(), 2);
    const qwk::Image* added = images.list.get(0)->image();
    // Two by two pixels with four components make 16 bytes, all expected to be zero.
    EXPECT_EQ(std::vector<uint8_t>(added->pixels(), added->pixels() + 16), std::vector<uint8_t>(16, 0));
    // Only the list holds the new handle now, so the dialog has given up whatever references it
    // took.
    EXPECT_EQ(images.list.get(0)->refCount(), 1);
    EXPECT_EQ(images.list.get(1), images.handles[0]);
}

TEST(FieldListDialog, CancelLeavesHandlesPixelsAndCountsAsTheyWere)
{
    Images images(3);
    const int cached = qwk::ImageMan::instance()->cache().count();
    whenModalOpens([](QWidget* dialog) {
        selectRow(dialog, 1);
        whenModalOpens([](QWidget* editor) {
            typeText(editor, 5123, "2");
            click(editor, 1);
        });
        // From here the rows go 0 1 2, then 0 E 2 with E the edited image, E 0 2 after the move, E
        // 0 after the delete, and E 0 N with the appended one. Cancel must undo all of it.
        click(dialog, 5035); // edit the middle image
        selectRow(dialog, 0);
        click(dialog, 5037);
        selectRow(dialog, 2);
        click(dialog, 5038);
        whenModalOpens([](QWidget* editor) { click(editor, 1); });
        click(dialog, 5032);
        click(dialog, 2);
    });
    EXPECT_FALSE(editMFImageValues(L"img", images.list));
    ASSERT_EQ(images.list.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(images.list.get(i), images.handles[i]) << i;
        // The test's reference and the list's, just as before the dialog.
        EXPECT_EQ(images.handles[i]->refCount(), 2) << i;
        // The edit asked for two components, so a 1 here shows that it worked on an image of its
        // own and left the shared one alone.
        EXPECT_EQ(images.handles[i]->image()->components(), 1) << i;
        EXPECT_EQ(images.handles[i]->image()->pixels()[0], 10 + i) << i;
    }
    // The edited and the appended image are gone from the cache too.
    EXPECT_EQ(qwk::ImageMan::instance()->cache().count(), cached);
}

TEST(FieldListDialog, OkReleasesTheHandlesTheListNoLongerHolds)
{
    Images images(3);
    images.handles[2]->retain(); // kept alive to look at after the dialog
    qwk::ImageHandle* edited = nullptr;
    whenModalOpens([](QWidget* dialog) {
        selectRow(dialog, 1);
        whenModalOpens([](QWidget* editor) {
            typeText(editor, 5123, "2");
            click(editor, 1);
        });
        click(dialog, 5035);
        selectRow(dialog, 2);
        click(dialog, 5038);
        selectRow(dialog, 0);
        click(dialog, 5037);
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFImageValues(L"img", images.list));
    // The edit gives 0 E 2, the delete 0 E, and moving row 0 down E 0. The edited image is
    // therefore first and the untouched image 0 second.
    ASSERT_EQ(images.list.count(), 2);
    edited = images.list.get(0);
    EXPECT_EQ(images.list.get(1), images.handles[0]);
    EXPECT_NE(edited, images.handles[1]);
    EXPECT_EQ(edited->refCount(), 1);
    EXPECT_EQ(edited->image()->components(), 2);
    // The marker of image 1, 10 + 1, survives the change from one component to two.
    EXPECT_EQ(edited->image()->pixels()[0], 11);
    EXPECT_EQ(images.handles[0]->refCount(), 2);
    EXPECT_EQ(images.handles[1]->refCount(), 1); // only the test's own
    EXPECT_EQ(images.handles[1]->image()->components(), 1);
    EXPECT_EQ(images.handles[2]->refCount(), 2); // the test's two
    // Balances the extra retain above and leaves the one reference that the Images destructor
    // releases.
    images.handles[2]->release();
}
