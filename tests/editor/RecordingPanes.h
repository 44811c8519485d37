// Pane doubles for the editor's frame: a tree listing every child element of
// the edit scope, a fields grid and information pages that record what they
// are asked to show; the frame's pane factories make them and log each call.
#pragma once

#include "appframe/GuiCtrlFields.h"
#include "appframe/GuiTreeCtrl.h"
#include "base/Colors.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "editor/frame/CMainFrame.h"
#include "view3d/window/GuiInfoPages.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace editor::test {

using PaneLog = std::vector<std::string>;

// Mirrors the element structure directly, with no fields between parent and child, so a test can
// foresee the tree's items from the document alone.
class ElementTree : public GuiTreeCtrl {
  public:
    ElementTree() : GuiTreeCtrl(0, 0) {}
    // The tree deletes itself, so it must be created with new, as createTreePane() does.
    void destroy() override { delete this; }
    void getItemLabel(std::wstring& text, qwk::GenElem* element, qwk::GenSubBase*) override
    {
        text = element->getName();
    }
    int getItemImage(qwk::GenElem*) override { return 0; }
    void getChildren(qwk::GenElem* element, std::vector<qwk::GenSubBase*>& fields,
                     std::vector<qwk::GenElem*>& children) override
    {
        // Both lists grow in step: three children give three null fields and three elements, so
        // index n means the same child in each. The null agrees with getChildField().
        for (int i = 0; i < element->childCount(); ++i) {
            fields.push_back(nullptr);
            children.push_back(element->getChild(i));
        }
    }
    // Without a root the count is zero, which keeps callers that respect it away from getRoot(),
    // where the root is dereferenced unchecked.
    int getRootCount(qwk::GenElem* root) override { return root ? root->childCount() : 0; }
    qwk::GenElem* getRoot(qwk::GenElem* root, int index) override { return root->getChild(index); }
    void onRightButtonDown(unsigned, int, int) override {}
    qwk::GenSubBase* getChildField(qwk::GenElem*, int) override { return nullptr; }
};

// Supplies no fields and ignores every edit. It records nothing itself; only its creation reaches
// the log, through the frame's factory.
class EmptyFields : public GuiCtrlFields {
  public:
    void collectFields(GridTextStore&, std::vector<vrml::G3dField>&, qwk::GenElem*) override {}
    void getEnumValues(qwk::GenElem*, const std::wstring&, int, qwk::StringList&) override {}
    bool afterCellEdit() override { return false; }
    void getCellText(int, int, std::wstring&) override {}
    int getFieldType(int, int) override { return 0; }
    void editInDialog(int, int) override {}
    void getComboValues(int, int, qwk::StringList&) override {}
    void setFromComboText(int, int, const std::wstring&) override {}
    void setFromEditText(int, int, const std::wstring&) override {}
    bool getCellColor(int, qwk::Color3F&, float&) override { return false; }
    bool getVec2Value(int, qwk::Point2D&) override { return false; }
    bool getVec3Value(int, qwk::Point3D&) override { return false; }
    void setVec2Value(int, const qwk::Point2D&) override {}
    void setVec3Value(int, const qwk::Point3D&) override {}
};

// Pages that log the element each refill shows, and can be told to fail.
class RecordingPages : public GuiInfoPages {
  public:
    // Both arguments are kept as references, so they must outlive the pages. The flag is read at
    // each refill, which lets a test switch the failure on after the pages exist.
    RecordingPages(PaneLog& log, bool& fail) : log_(log), fail_(fail) {}
    void collectTitles(qwk::GenElem*) override
    {
        // Throwing comes first, so a failed refill changes no titles and leaves no log entry.
        if (fail_)
            throw std::runtime_error("the pages failed");
        titles = {L"Page"};
        // The text is the same for any element: the log tells that a refill happened and where it
        // falls among the creations, not which node was shown.
        log_.push_back("info titles");
    }
    bool allowsSeveralSelectedRows(int) override { return false; }
    void fillPage(int, WListCtrl&, bool) override {}
    bool rowClicked(int) override { return false; }
    bool loadContextMenu(QMenu&, int) override { return false; }
    bool pageChanged() override { return false; }

  private:
    PaneLog& log_;
    bool& fail_;
};

// The editor's frame with the doubles as what its panes hold.
class RecordingFrame : public CMainFrame {
  public:
    // Shared with the pages, which append to the same log, so creations and refills stand in one
    // sequence.
    PaneLog log;
    bool failPages = false;

  protected:
    GuiTreeCtrl* createTreePane() override
    {
        // C++ reaches this override only after the CMainFrame constructor has finished, so a
        // logged creation belongs to a later step.
        log.push_back("create 5481");
        return new ElementTree;
    }
    GuiCtrlFields* createFieldsPane() override
    {
        log.push_back("create 5482");
        return new EmptyFields;
    }
    GuiInfoPages* createInfoPane() override
    {
        log.push_back("create 5483");
        return new RecordingPages(log, failPages);
    }
};

} // namespace editor::test
