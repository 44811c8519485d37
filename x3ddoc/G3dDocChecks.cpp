// The profile and version check that runs before every save.
#include "base/ItemLists.h"
#include "base/Prompter.h"
#include "base/StringList.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/X3DNodeChecklist.h"

#include <string>

namespace vrml {

namespace {

const std::wstring kLaterVersion = L"Warning. The scene contains nodes in a later version of X3D.\n";
const std::wstring kVersionUpdated = L"The version will be updated automatically.";

// Every answer other than No counts as consent, so a caller stops only on an explicit refusal.
bool userAgrees(const std::wstring& text)
{
    return qwk::prompter().messageBox(text, L"OrvelX3D", qwk::Prompter::Buttons::YesNo,
                                      qwk::Prompter::Icon::Warning) != qwk::Prompter::Button::No;
}

} // namespace

void G3dDoc::fillChecklist(X3DNodeChecklist& checklist)
{
    checklist.collect(this);
}

// Returns false only when the user declines. With quiet set no question is asked and the result is
// true, yet the component entries are still written. The version itself is not changed here:
// requiredVersion carries the needed one back to the caller.
bool G3dDoc::checkProfileAndVersion(bool quiet, int version, int& requiredVersion)
{
    X3DNodeChecklist checklist;
    fillChecklist(checklist);
    qwk::StringList outside;
    checklist.check(outside, version, requiredVersion);
    const bool later = version < requiredVersion;

    if (outside.isEmpty()) {
        if (later && !quiet &&
            !userAgrees(kLaterVersion + kVersionUpdated + L"\nDo you wish to save this file?"))
            return false;
        return true;
    }

    std::wstring text = L"Warning. The scene contains nodes not in the current profile or components.\n";
    if (later)
        text += kLaterVersion + kVersionUpdated + L"\n";
    qwk::StringList names;
    qwk::LongList levels;
    // Several node types may need one component, so names and levels stay parallel, with one entry
    // per component at the highest level asked for. Types needing levels 1, 3 and 2 of the same
    // component leave a single entry with level 3.
    for (int i = 0; i < outside.count(); ++i) {
        const std::wstring typeName = outside.get(i);
        std::wstring component;
        int level = 0;
        const std::wstring label = componentLabelOfNode(typeName, component, level);
        // A type without a component label is named in the warning but adds nothing to the head.
        if (label.empty()) {
            text += typeName + L" is not supported\n";
            continue;
        }
        text += typeName + L" requires component " + label + L"\n";
        int at = -1;
        for (int k = 0; k < names.count() && at < 0; ++k)
            if (names.get(k) == component)
                at = k;
        if (at < 0) {
            names.add(component);
            levels.add(level);
        } else if (levels.get(at) < level) {
            levels.set(at, level);
        }
    }
    text += L"\nSave this file?";
    if (!quiet && !userAgrees(text))
        return false;

    qwk::GenElem* root = firstChild();
    qwk::GenElem* head = G3dX3D::getHead(root);
    // A head is created only when there is a component to write. If all the types were
    // unsupported, names is empty and the loop below never touches a null head.
    if (!head && names.count() > 0)
        head = G3dX3D::createHead(root);
    for (int i = 0; i < names.count(); ++i)
        G3dBase::setComponent(head, names.get(i), levels.get(i));
    return true;
}

bool G3dDoc::checkBeforeSave(bool quiet, int version, int& requiredVersion)
{
    return checkProfileAndVersion(quiet, version, requiredVersion);
}

} // namespace vrml
