// Loading an Inline's content at run time: through the file manager into the
// node's body scope, once per attempt, refusing content that contains itself.
#include "base/StringList.h"
#include "base/Url.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/InlineData.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/RenderOwnerCalls.h"
#include "runtime/RuntimeMessages.h"
#include "runtime/WorldBuild.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/NodeTypes.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dX3D.h"
#include "x3ddoc/IGFileMan.h"

#include <vector>

namespace vrml {

namespace {

// The Scene of the first loadable URL, with the URL and base URL the file
// manager reports for it; null when none loads or the URL points into the
// current scene.
qwk::GenElem* loadFirstScene(const qwk::StringList& urls, const std::wstring& baseUrl, std::wstring& foundUrl,
                             std::wstring& foundBase)
{
    IGFileMan* files = getFileMan();
    if (!files || urls.count() == 0)
        return nullptr;
    std::wstring fragment;
    bool local = false;
    G3dDoc* document = files->loadFirstOf(urls, baseUrl, foundUrl, foundBase, fragment, local);
    if (!document || local)
        return nullptr;
    return G3dX3D::getScene(document->firstChild());
}

void giveBaseUrlToRoots(PScope* body, const std::wstring& url)
{
    if (!body)
        return;
    const PNodeList* roots = body->rootField()->value().mfNode();
    if (!roots)
        return;
    // A copy: a root's own load may rebuild nested content.
    const std::vector<PNode*> nodes = roots->items();
    for (PNode* root : nodes)
        if (root)
            root->setBaseUrl(url);
}

} // namespace

void InlineData::loadUrl(const std::wstring& baseUrl, FieldEvent* event)
{
    PNode* node = owner();
    if (!node || node->urlLoadAttempted)
        return;
    qwk::StringList list;
    urls(list);
    node->urlLoadAttempted = true;
    std::wstring foundUrl;
    std::wstring foundBase;
    qwk::GenElem* scene = loadFirstScene(list, baseUrl, foundUrl, foundBase);
    // The file manager hands back its cached document, so content that holds
    // this Inline would be built inside itself without end: a Scene already
    // built further up the chain of scopes is refused like a failed load.
    if (scene && isBuiltAbove(node->scope(), scene))
        scene = nullptr;
    node->urlLoaded = scene != nullptr;
    if (scene) {
        // Content already built from this Scene (by the world builder, or by
        // an earlier load) stays as it is, with its nodes and their state.
        if (!node->bodyScope() || node->bodyScope()->builtFrom != scene)
            buildScopeWithoutBridge(scene, node->ensureBodyScope());
        loadedUrl_ = foundUrl;
        setLoad(true, event);
    } else {
        if (PScope* scope = node->scope(); scope && scope->findWorld())
            scope->reportError2(kMsgInlineLoadFailed, list.count() > 0 ? list.get(0) : std::wstring(),
                                baseUrl);
        setLoad(false, event);
    }
    // The content's nodes resolve their URLs against the folder of the file
    // they came from, as the world builder resolved them when it built them.
    const std::wstring folder =
        scene ? qwk::Url(qwk::pathToUrl(foundUrl)).getDirectoryAsUrl() : std::wstring();
    giveBaseUrlToRoots(node->bodyScope(), folder.empty() ? baseUrl : folder);
}

void InlineData::processEvent(double, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event)
{
    const std::wstring base = qwk::stripEventAffixes(name);
    if (base == L"load") {
        if (value.getBool()) {
            // Turning "load" on is a change that earns a new attempt.
            if (!loadValue() && owner())
                owner()->urlLoadAttempted = false;
            loadUrl(baseUrl_, event);
        } else {
            onFieldChanged(L"url");
            setLoad(false, event);
        }
        return;
    }
    if (base == L"url") {
        onFieldChanged(L"url");
        if (url_)
            url_->assignValue(value, event, false);
        loadUrl(baseUrl_, event);
        return;
    }
    if (owner())
        owner()->setFieldFromEvent(name, value, event);
}

void reloadInline(PNode* node)
{
    if (!node || node->typeId() != NodeType::Inline)
        return;
    // "load" FALSE means not loaded: the frame pass brings nothing back.
    if (auto* data = dynamic_cast<InlineData*>(node->getPrivData()); data && data->loadValue())
        data->loadUrl(data->baseUrl(), nullptr);
}

} // namespace vrml
