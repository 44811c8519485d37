// The editor's own toolbars: the main toolbar with the Preview toolbar right
// of it on the top row, above the 3D frame's movement and options rows, and
// the grid button at the front of the options toolbar. Buttons are the
// registry's actions, so they follow the commands' update rules.
#include "editor/frame/CMainFrame.h"

#include "appframe/CommandRegistry.h"
#include "appframe/ToolBarHelpers.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/commands/EditorCommandTable.h"
#include "view3d/window/FrameCommandIcons.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QToolBar>

#include <array>

namespace {

using namespace editorcmd;

// 0 is a separator.
constexpr std::array<int, 13> kMainButtons = {kNewScene,
                                              kOpenScene,
                                              kSaveScene,
                                              0,
                                              kImportScene,
                                              kImportProto,
                                              kImportExternProto,
                                              0,
                                              kEditScene,
                                              kEditProtoDeclaration,
                                              kAddRoot,
                                              0,
                                              kAbout};
constexpr std::array<int, 6> kPreviewButtons = {kExitPreview, kEnterPreview, 0, kReset, kPause, kStartScene};

// The standard pictures where one fits; a framed letter elsewhere.
QIcon buttonIcon(int id)
{
    struct Picture {
        int id;
        QStyle::StandardPixmap standard;
        const char* letter;
    };
    constexpr QStyle::StandardPixmap kNone = QStyle::SP_CustomBase;
    const Picture pictures[] = {
        {kNewScene, QStyle::SP_FileIcon, ""},
        {kOpenScene, QStyle::SP_DialogOpenButton, ""},
        {kSaveScene, QStyle::SP_DialogSaveButton, ""},
        {kImportScene, kNone, "I"},
        {kImportProto, kNone, "P"},
        {kImportExternProto, kNone, "X"},
        {kEditScene, kNone, "S"},
        {kEditProtoDeclaration, kNone, "D"},
        {kAddRoot, kNone, "R"},
        {kAbout, kNone, "?"},
        {kExitPreview, kNone, "E"},
        {kEnterPreview, kNone, "V"},
        {kReset, QStyle::SP_MediaStop, ""},
        {kPause, QStyle::SP_MediaPause, ""},
        {kStartScene, QStyle::SP_MediaPlay, ""},
        {kGridDisplay, kNone, "G"},
    };
    for (const Picture& picture : pictures)
        if (picture.id == id)
            return picture.standard == kNone ? frameLetterIcon(picture.letter)
                                             : QApplication::style()->standardIcon(picture.standard);
    return frameLetterIcon("?");
}

// A prompt without a tip part leaves the button its menu text, without "&",
// "..." and the key column.
void setFallbackToolTip(QAction* action, int id)
{
    for (const EditorCommandRow& row : editorCommandRows()) {
        if (row.id != id)
            continue;
        if (QString::fromUtf8(row.prompt).contains(u'\n'))
            return;
        break;
    }
    QString text = action->text();
    text = text.left(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
    text.remove(QStringLiteral("..."));
    text.remove(u'&');
    action->setToolTip(text.trimmed());
}

} // namespace

void CMainFrame::createEditorToolBars()
{
    // Commands whose groups have not registered yet are shown disabled until then.
    for (const std::span<const int> buttons :
         {std::span<const int>(kMainButtons), std::span<const int>(kPreviewButtons)})
        for (const int id : buttons)
            if (id != 0 && !commands().action(id))
                commands().add(id, QString(), {}, [](CommandUpdate& update) { update.setEnabled(false); });

    mainBar_ = new QToolBar(QStringLiteral("Main"), this);
    previewBar_ = new QToolBar(QStringLiteral("Preview"), this);
    for (QToolBar* bar : {mainBar_, previewBar_})
        bar->setIconSize(QSize(16, 16));
    if (!createToolBar(this, mainBar_, {kMainToolBar, kMainButtons}, commands()) ||
        !createToolBar(this, previewBar_, {kPreviewToolBar, kPreviewButtons}, commands()))
        qWarning("The main or preview toolbar could not be created");

    // The grid button leads the options toolbar.
    QAction* grid = commands().action(kGridDisplay);
    if (optionsBar_ && grid) {
        const QList<QAction*> options = optionsBar_->actions();
        optionsBar_->insertAction(options.isEmpty() ? nullptr : options.front(), grid);
    }

    for (const std::span<const int> buttons :
         {std::span<const int>(kMainButtons), std::span<const int>(kPreviewButtons),
          std::span<const int>(&kGridDisplay, 1)})
        for (const int id : buttons) {
            if (id == 0)
                continue;
            QAction* action = commands().action(id);
            if (action->icon().isNull())
                action->setIcon(buttonIcon(id));
            setFallbackToolTip(action, id);
        }

    // Rows from the top: main with preview right of it, then movement with
    // position, then options with mode.
    if (movementBar_) {
        insertToolBar(movementBar_, mainBar_);
        insertToolBarBreak(movementBar_);
    }
    dockBarLeftOf(this, mainBar_, previewBar_);
}
