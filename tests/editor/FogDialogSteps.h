// The end-to-end tests' Fog dialog edit: the Edit Dialog command on the
// selected Fog, a new visibility range typed into its field, then OK.
#pragma once

#include "tests/editor/EditedProgram.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/CommandRegistry.h"
#include "editor/commands/EditorCommandIds.h"
#include "editui/DlgX3D_Fog.h"

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

// Answers whether the command ran.
inline bool okFogVisibilityRangeInDialog(EditedProgram& p, const QString& range)
{
    whenModalOpens([range](QWidget* window) {
        auto* dialog = dynamic_cast<DlgX3D_Fog*>(window);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* edit = shownControl<QLineEdit>(window, 9250);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, range);
        dialog->onEditKillFocus(9250);
        dialog->onButtonClicked(ADialogBase::kIdOk);
    });
    return p.frame()->commands().execute(editorcmd::kTreeEditDialog);
}
