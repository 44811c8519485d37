// Test helpers for the node dialogs: a scene read from text, its saved text
// for whole-scene comparisons, and a test dialog whose panels record their calls.
#pragma once

#include "docmodel/GenAttr.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"
#include "editui/DlgNd.h"
#include "editui/NdPanel.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editui::test {

using Log = std::vector<std::string>;

// A scene document with undo, read from classic text.
inline std::unique_ptr<vrml::G3dDoc> sceneFromText(const std::string& text,
                                                   const std::wstring& path = L"/scenes/t.x3dv")
{
    auto doc = std::make_unique<vrml::G3dDoc>(path, nullptr, true);
    EXPECT_TRUE(doc->readClassicFile(text.data(), text.size(), path, nullptr, false));
    doc->clearUndoHistory();
    doc->setUndoRecording(true);
    vrml::G3dBase::clearModifiedFlags(doc.get());
    return doc;
}

// The whole scene as it would be saved: DEF names, USE, ROUTE, IMPORT and EXPORT included.
inline std::string sceneText(vrml::G3dDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(doc.saveToBytes(bytes, 32, nullptr));
    return bytes;
}

// A panel that records its calls; it may refuse to be left or to be shown.
class RecordingNdPanel : public NdPanel {
  public:
    RecordingNdPanel(DlgNd* dialog, const std::string& name, Log& log)
        : NdPanel(dialog, dialog->copy(), vrml::ZNode(), std::wstring(name.begin(), name.end()),
                  std::wstring(name.begin(), name.end())),
          name_(name), log_(log)
    {
    }

    bool mayLeave = true;
    bool shown = true;
    std::function<void()> onActivate;

    void layout() override { note("layout"); }
    void readValues() override { note("readValues"); }
    bool deactivate() override
    {
        note("deactivate");
        return mayLeave;
    }
    void activate() override
    {
        note("activate");
        if (onActivate)
            onActivate();
    }
    bool canShow() override { return shown; }
    void showHelp() override { note("help"); }
    void onScroll(int, int, QWidget*) override { note("scroll"); }
    void onButtonClicked(int id) override { note("button " + std::to_string(id)); }
    void onEditKillFocus(int id) override { note("kill " + std::to_string(id)); }

  private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::string name_;
    Log& log_;
};

// A node dialog of the given layout kind and view flag on a copy of the
// type, with panels added by the test; its own button 9001 is a view button.
class TestNodeDlg : public DlgNd {
  public:
    static constexpr int kViewButton = 9001;

    TestNodeDlg(int typeId, Log& log, int layoutKind = 2, int viewFlag = 1)
        : DlgNd(layoutKind, nullptr, nullptr, L"Test", viewFlag), log_(log)
    {
        makeCopy(typeId);
        log_.push_back("constructor");
    }

    RecordingNdPanel* addRecordingPanel(const std::string& name)
    {
        auto* panel = new RecordingNdPanel(this, name, log_);
        addPanel(panel);
        return panel;
    }

    int initial = 0;
    std::function<void()> onBuild;

    void layoutExtra() override
    {
        log_.push_back("layoutExtra");
        placePreview();
    }
    void buildDialog() override
    {
        log_.push_back("buildDialog");
        if (onBuild)
            onBuild();
    }
    int getInitialPanel() override
    {
        log_.push_back("getInitialPanel");
        return initial;
    }
    void onButtonClicked(int id) override
    {
        if (id == kViewButton)
            log_.push_back("own button");
        DlgNd::onButtonClicked(id);
    }

  private:
    Log& log_;
};

} // namespace editui::test

namespace editui::test {

// Same tags, type ids, attribute values and children, all the way down.
inline bool sameSubtree(const qwk::GenElem* a, const qwk::GenElem* b, std::string* where = nullptr)
{
    auto differ = [&](const std::string& what) {
        if (where)
            *where = what + " at " + std::string(a->getName().begin(), a->getName().end());
        return false;
    };
    if (a->typeId() != b->typeId() || a->getName() != b->getName())
        return differ("kind");
    if (a->attributeCount() != b->attributeCount())
        return differ("attribute count");
    for (int i = 0; i < a->attributeCount(); ++i) {
        const qwk::GenAttr* x = a->viewAttrAt(i);
        const qwk::GenAttr* y = b->viewAttr(x->getName());
        if (!y || !x->value().equals(y->value()))
            return differ("attribute " + std::string(x->getName().begin(), x->getName().end()));
    }
    if (a->childCount() != b->childCount())
        return differ("child count");
    for (int i = 0; i < a->childCount(); ++i)
        if (!sameSubtree(a->getChild(i), b->getChild(i), where))
            return false;
    return true;
}

// A detached deep copy to compare with later.
inline std::unique_ptr<qwk::GenElem> snapshotOf(const qwk::GenElem* e)
{
    auto copy = std::make_unique<qwk::GenElem>();
    copy->copyFrom(*e, nullptr, false);
    return copy;
}

inline int undoSteps(vrml::G3dDoc& doc)
{
    return doc.undoMan() ? doc.undoMan()->undoStack().count() : 0;
}

} // namespace editui::test
