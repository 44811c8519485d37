// Small helpers for the scene document tests: a document with undo, element
// builders over the real catalogue, a scripted prompter that records the
// boxes it answers, and a file manager double.
#pragma once

#include "base/Prompter.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenOpGroup.h"
#include "docmodel/GenOpStack.h"
#include "docmodel/GenUndoMan.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"

#include <deque>
#include <string>
#include <vector>

namespace scenetest {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dDoc;

// Appends an element by tag name; DEF and containerField only when given.
inline GenElem* add(GenElem* parent, const std::wstring& tag, const std::wstring& def = L"",
                    const std::wstring& containerField = L"")
{
    GenElem* child = parent->addChild(0, tag, parent->childCount(), containerField, L"", L"", L"");
    if (child && !def.empty())
        child->setDEF(def);
    return child;
}

inline GenElem* addRoute(GenElem* scope, const std::wstring& from, const std::wstring& to)
{
    GenElem* route = add(scope, L"ROUTE");
    G3dBase::setFromNode(route, from);
    G3dBase::setFromField(route, L"out");
    G3dBase::setToNode(route, to);
    G3dBase::setToField(route, L"in");
    return route;
}

// The tag names of the children, "Tag" or "Tag:DEF" when the child has a DEF.
inline std::vector<std::wstring> childTags(const GenElem* e)
{
    std::vector<std::wstring> tags;
    for (int i = 0; i < e->childCount(); ++i) {
        const GenElem* c = e->getChild(i);
        const std::wstring def = c->getDEF();
        tags.push_back(def.empty() ? c->getName() : c->getName() + L":" + def);
    }
    return tags;
}

// The operations recorded since the history was last cleared.
inline int recordedOps(const GenElem& doc)
{
    const qwk::GenUndoMan* undo = doc.undoMan();
    if (!undo)
        return 0;
    int n = undo->openGroup() ? undo->openGroup()->opCount() : 0;
    for (int i = 0; i < undo->undoStack().count(); ++i)
        n += undo->undoStack().at(i)->opCount();
    return n;
}

// A document with undo and recording on, and its Scene.
struct SceneDoc {
    G3dDoc doc{L"/scenes/", nullptr, true};
    GenElem* scene = doc.getScene();
};

// Answers each box with the next scripted button (Yes when none is left)
// and keeps the texts; installed for its lifetime.
class AnsweringPrompter : public qwk::ScriptedPrompter {
  public:
    AnsweringPrompter() : previous_(qwk::setPrompter(this)) {}
    ~AnsweringPrompter() override { qwk::setPrompter(previous_); }

    Button messageBox(const std::wstring& text, const std::wstring& /*title*/, Buttons /*buttons*/,
                      Icon /*icon*/) override
    {
        texts.push_back(text);
        if (answers.empty())
            return Button::Yes;
        const Button b = answers.front();
        answers.pop_front();
        return b;
    }

    std::deque<Button> answers;
    std::vector<std::wstring> texts;

  private:
    qwk::Prompter* previous_;
};

// A file manager that hands out one prepared document for every url list
// and counts the calls; it sits in the globals' slot for its lifetime.
class FileManDouble : public vrml::IGFileMan {
  public:
    FileManDouble() : previous_(vrml::G3dGlobals::instance().fileMan())
    {
        vrml::G3dGlobals::instance().setFileMan(this);
    }
    ~FileManDouble() override { vrml::G3dGlobals::instance().setFileMan(previous_); }

    void clear() override { ++clears; }
    void setDownloadOptions(bool, qwk::QwkErrorHandler*) override {}
    G3dDoc* loadDocument(const std::wstring&, const std::wstring&) override { return nullptr; }
    G3dDoc* loadFromUrlList(const qwk::StringList&, const qwk::StringList&, const std::wstring&,
                            std::wstring&, std::wstring&, std::wstring&, std::wstring&, bool&) override
    {
        return nullptr;
    }
    G3dDoc* loadFirstOf(const qwk::StringList& urls, const std::wstring& baseUrl, std::wstring& outUrl,
                        std::wstring& outBaseUrl, std::wstring& /*outFragment*/, bool& outLocal) override
    {
        ++loads;
        lastBase = baseUrl;
        lastUrls = urls;
        outLocal = false;
        if (!document)
            return nullptr;
        outUrl = foundUrl;
        outBaseUrl = foundBase;
        return document;
    }
    G3dDoc* findLoaded(const std::wstring&, const std::wstring&) override { return nullptr; }

    G3dDoc* document = nullptr;
    std::wstring foundUrl;
    std::wstring foundBase;
    int loads = 0;
    int clears = 0;
    std::wstring lastBase;
    qwk::StringList lastUrls;

  private:
    vrml::IGFileMan* previous_;
};

} // namespace scenetest
