// Helpers of the classic reader tests: a text read into a fresh document with
// its messages kept, and a compact text of the element tree to compare with.
#pragma once

#include "base/QwkErrorHandler.h"
#include "docmodel/GenElem.h"
#include "tests/common/RecordingErrors.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"

#include <string>
#include <vector>

namespace classicread {

using testsupport::RecordingErrors;

// One text read by the classic reader into an emptied document without undo.
struct ClassicRead {
    explicit ClassicRead(const std::string& text, bool headerDemanded = true)
    {
        doc.clearContent();
        ok = doc.readClassicFile(text.data(), text.size(), L"test.wrl", &messages, headerDemanded);
        root = doc.firstChild();
        scene = root ? vrml::G3dX3D::getScene(root) : nullptr;
    }

    RecordingErrors messages;
    vrml::G3dDoc doc{L"/scenes/", nullptr, false};
    bool ok = false;
    qwk::GenElem* root = nullptr;
    qwk::GenElem* scene = nullptr;
};

// "Tag", "Tag:DEF" for a named element, then its children in brackets:
// "Transform:T[Shape[Box]] USE:T". Elements of the listed tags are left out.
inline std::wstring tree(const qwk::GenElem* e, const std::vector<std::wstring>& skip = {L"IS"})
{
    std::wstring out;
    for (int i = 0; i < e->childCount(); ++i) {
        const qwk::GenElem* c = e->getChild(i);
        bool skipped = false;
        for (const std::wstring& s : skip)
            skipped = skipped || c->getName() == s;
        if (skipped)
            continue;
        if (!out.empty())
            out += L' ';
        out += c->getName();
        if (!c->getDEF().empty())
            out += L":" + c->getDEF();
        const std::wstring inner = tree(c, skip);
        if (!inner.empty())
            out += L"[" + inner + L"]";
    }
    return out;
}

// Every element of the tag below e, depth first.
inline void findAll(qwk::GenElem* e, const std::wstring& tag, std::vector<qwk::GenElem*>& out)
{
    for (int i = 0; e && i < e->childCount(); ++i) {
        qwk::GenElem* c = e->getChild(i);
        if (c->getName() == tag)
            out.push_back(c);
        findAll(c, tag, out);
    }
}

// The n-th element of the tag below e, depth first; null when there is none.
inline qwk::GenElem* find(qwk::GenElem* e, const std::wstring& tag, size_t n = 0)
{
    std::vector<qwk::GenElem*> all;
    findAll(e, tag, all);
    return n < all.size() ? all[n] : nullptr;
}

} // namespace classicread
