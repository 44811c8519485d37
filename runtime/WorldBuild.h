// Turns the scene document into runtime nodes: whole worlds, scopes, root
// nodes, node-valued fields, prototype bodies, Inline contents and routes.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {

class G3dDoc;
class G3dField;
class Locale;
class OvrScene;
class PField;
class PNode;
class PScope;

// Rebuilds the Locale's current world from the document's edit scope; with
// the bridge, later edits of the document reach the world. Always true.
bool buildWorldFromDocument(G3dDoc* document, Locale* locale, bool withBridge);
// The same, then the document's DEF table is rebuilt at its next look-up and
// its undo history is emptied.
void buildWorldAndResetHistory(G3dDoc* document, Locale* locale, bool withBridge);

void buildScopeWithBridge(qwk::GenElem* scopeElem, PScope* scope);
void buildScopeWithoutBridge(qwk::GenElem* scopeElem, PScope* scope);
// Empties the scope and fills it from a Scene, ProtoBody or Inline Scene.
void buildScopeFromElement(OvrScene* listener, qwk::GenElem* scopeElem, PScope* scope, bool silent);
void addProtoNodeDef(qwk::GenElem* protoDeclare, PScope* scope, bool isExtern);
void buildRootNode(bool withBridge, qwk::GenElem* nodeElem, PScope* scope, bool silent);
// DEF name, field values, Script user fields, Inline content and IS links.
void initNodeFromElement(bool withBridge, qwk::GenElem* nodeElem, PNode* node, bool buildNestedNodes,
                         bool silent);
void copyFieldFromDocument(bool withBridge, const G3dField& field, PField* target, PScope* scope,
                           bool buildNestedNodes, bool silent);
// Builds (or finds, for a USE) the node of the element and stores it in the
// SFNode (15) or MFNode (16) field; null when nothing was stored.
PNode* addNodeFromElement(bool withBridge, qwk::GenElem* nodeElem, PField* field, int fieldType,
                          PScope* scope, bool buildNestedNodes, bool silent);
// True when the runtime route was added.
bool addRouteFromElement(qwk::GenElem* route, PScope* scope);
void removeRouteFromElement(qwk::GenElem* route, PScope* scope);

// A new instance's interface node defaults and its own copy of the body. An
// instance made while the same declaration's body is built further up the
// chain of scopes gets an empty body.
void buildInstanceBody(PNode* instance);

// The Scene an Inline element leads to, unless that Scene is already being
// built further up the chain of scopes (content that contains itself): that
// is refused with message 1203. Null when nothing is to be built.
qwk::GenElem* loadInlineSceneFor(qwk::GenElem* inlineElem, PScope* scope);
// True when the scope or one of its parents was built from the element.
bool isBuiltAbove(const PScope* scope, const qwk::GenElem* scopeElem);

} // namespace vrml
