// The file dialogs' filters as Qt receives them, and their matching of names
// in any letter case.
#include "appframe/QtFileFilter.h"
#include "appframe/QtPrompter.h"
#include "base/Prompter.h"
#include "tests/common/ScratchFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilter, PatternsComeFromThePatternHalf)
{
    struct Case {
        const wchar_t* filter;
        const char* expected;
    };
    const Case cases[] = {
        {L"Vrml and X3D Files (*.wrl;*.x3dv;*.x3d)|*.wrl; *.x3dv; *.x3d|Vrml 97 Files (*.wrl)|*.wrl|Vrml 3.0 "
         L"Files "
         L"(*.x3dv)|*.x3dv|X3D Files (*.x3d)|*.x3d||",
         "Vrml and X3D Files (*.wrl *.x3dv *.x3d);;Vrml 97 Files (*.wrl);;Vrml 3.0 Files (*.x3dv);;X3D Files "
         "(*.x3d)"},
        {L"Vrml 97 Files (*.wrl)|*.wrl|X3D Files (*.x3d)|*.x3d||",
         "Vrml 97 Files (*.wrl);;X3D Files (*.x3d)"},
        // The description's own list differs from the patterns: the patterns win.
        {L"Scenes (*.wrl)|*.wrl;*.x3d||", "Scenes (*.wrl *.x3d)"},
        {L"Scenes|*.wrl *.x3d||", "Scenes (*.wrl *.x3d)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(c.filter).join(";;"), QString::fromLatin1(c.expected));
}

TEST(FileDialogFilter, NamesMatchInAnyLetterCase)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    // Two names that fit the filter, one of them in capitals, and one that must be left out.
    for (const char* name : {"a.wrl", "B.WRL", "c.txt"})
        std::ofstream(folder.file(name)) << "x";

    QStringList listed;
    // openFileName blocks in a modal dialog, so the checks are queued beforehand and run inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The spy is connected before the directory is set, or the signal could come before anyone
        // listens.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog->setDirectory(QString::fromStdString(folder.path()));
        dialog->selectNameFilter(QStringLiteral("Vrml 97 Files (*.wrl)"));
        loaded.wait(2000);
        QApplication::processEvents();
        const QModelIndex root = model->index(QString::fromStdString(folder.path()));
        for (int row = 0; row < model->rowCount(root); ++row)
            listed.append(model->index(row, 0, root).data().toString());
        // Ends the blocking call, which then returns an empty name.
        dialog->reject();
    });
    QtPrompter prompter;
    qwk::FileNameRequest request;
    request.filter = L"Vrml 97 Files (*.wrl)|*.wrl|X3D Files (*.x3d)|*.x3d||";
    request.defaultExtension = L"*.wrl";
    EXPECT_EQ(prompter.openFileName(request), L"");
    // Sorting makes the result independent of the model's order; capitals sort first, so "B.WRL"
    // precedes "a.wrl".
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"B.WRL", "a.wrl"}));
}

} // namespace
