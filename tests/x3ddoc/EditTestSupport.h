// Shared helpers of the tests of the document's editing operations: a scene
// document to edit, node-building shorthands and a file manager that serves
// documents built in memory.
#pragma once

#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "tests/common/StringLists.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"
#include "x3ddoc/IGFileMan.h"

#include <map>
#include <memory>
#include <string>

namespace edit_test {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dDoc;
using vrml::G3dField;

// A scene document with undo recording on.
inline std::unique_ptr<G3dDoc> newScene(const std::wstring& path = L"/scenes/main.x3d")
{
    return std::make_unique<G3dDoc>(path, nullptr, true);
}

// A new node in the parent: in the named field when one is given, else
// where the parent's definition puts it.
inline GenElem* add(GenElem* parent, const std::wstring& typeName, const std::wstring& field = L"")
{
    return field.empty() ? G3dBase::createNode(parent, typeName)
                         : G3dBase::createNodeInField(parent, field, typeName);
}

inline GenElem* addDef(GenElem* parent, const std::wstring& typeName, const std::wstring& def,
                       const std::wstring& field = L"")
{
    GenElem* node = add(parent, typeName, field);
    if (node)
        node->setDEF(def);
    return node;
}

inline GenElem* addUse(GenElem* parent, const std::wstring& def, const std::wstring& field)
{
    return G3dBase::addUseNode(parent, def, field);
}

using testsupport::listOf;

// The node children of an element by tag name, in order, joined by blanks.
inline std::wstring tags(const GenElem* e)
{
    std::wstring out;
    for (int i = 0; e && i < e->childCount(); ++i) {
        const GenElem* child = e->getChild(i);
        if (!G3dBase::isNodeChild(child))
            continue;
        if (!out.empty())
            out += L' ';
        out += child->getName();
    }
    return out;
}

// Serves documents built in memory under their URLs and counts the loads.
// Installed in the catalogue globals for its lifetime.
class ServedFiles : public vrml::IGFileMan {
  public:
    ServedFiles() : previous_(vrml::G3dGlobals::instance().fileMan())
    {
        vrml::G3dGlobals::instance().setFileMan(this);
    }
    ~ServedFiles() override { vrml::G3dGlobals::instance().setFileMan(previous_); }
    ServedFiles(const ServedFiles&) = delete;
    ServedFiles& operator=(const ServedFiles&) = delete;

    // A new empty scene served under the URL, to be filled by the test.
    G3dDoc* serve(const std::wstring& url)
    {
        auto& slot = docs_[url];
        slot = std::make_unique<G3dDoc>(url, nullptr, false);
        return slot.get();
    }
    int loads(const std::wstring& url) const
    {
        const auto it = loads_.find(url);
        return it == loads_.end() ? 0 : it->second;
    }
    int totalLoads() const
    {
        int n = 0;
        for (const auto& [url, count] : loads_)
            n += count;
        return n;
    }

    // The documents belong to the test: clearing the cache keeps them.
    void clear() override {}
    void setDownloadOptions(bool, qwk::QwkErrorHandler*) override {}
    G3dDoc* loadDocument(const std::wstring& url, const std::wstring&) override
    {
        ++loads_[url];
        return find(url);
    }
    G3dDoc* loadFromUrlList(const qwk::StringList& urls, const qwk::StringList&, const std::wstring& base,
                            std::wstring& outUrl, std::wstring& outBaseUrl, std::wstring& outFragment,
                            std::wstring&, bool& outLocal) override
    {
        return loadFirstOf(urls, base, outUrl, outBaseUrl, outFragment, outLocal);
    }
    G3dDoc* loadFirstOf(const qwk::StringList& urls, const std::wstring&, std::wstring& outUrl,
                        std::wstring& outBaseUrl, std::wstring& outFragment, bool& outLocal) override
    {
        outLocal = false;
        for (int i = 0; i < urls.count(); ++i) {
            ++loads_[urls.get(i)];
            if (G3dDoc* doc = find(urls.get(i))) {
                outUrl = urls.get(i);
                outBaseUrl = urls.get(i);
                outFragment.clear();
                return doc;
            }
        }
        return nullptr;
    }
    G3dDoc* findLoaded(const std::wstring& url, const std::wstring&) override { return find(url); }

  private:
    G3dDoc* find(const std::wstring& url) const
    {
        const auto it = docs_.find(url);
        return it == docs_.end() ? nullptr : it->second.get();
    }

    vrml::IGFileMan* previous_;
    std::map<std::wstring, std::unique_ptr<G3dDoc>> docs_;
    std::map<std::wstring, int> loads_;
};

} // namespace edit_test
