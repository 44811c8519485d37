// The rules both scene readers (classic and XML) apply as they turn what they
// read into document elements, kept in one place so that the encodings agree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qwk {
class GenElem;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class DuplicateDefNames;

class SceneBuilder {
  public:
    // Nodes, prototypes and elements nest at most this deep in any encoding;
    // a deeper level is an error, so no file can exhaust the stack.
    static constexpr int kMaxNesting = 1000;

    // The encoding decides the wording of the messages, each fixed by the
    // format's own tradition: a classic message gets its line added by the
    // parser, an XML one goes to the collector as it stands.
    enum class Encoding { Classic, Xml };

    // The collector (may be null) gets the renaming warnings.
    SceneBuilder(qwk::QwkErrorHandler* errors, Encoding encoding);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Forgets everything of an earlier read.
    void clear();
    // On by default: a name DEF'd again in one scope is given to the later
    // node as name_N, and the references after it follow. The binary scene
    // format keeps the names it reads and turns this off.
    void setRenameDuplicateDefs(bool on) { renameDuplicates_ = on; }

    // ---- DEF names, per Scene or ProtoBody (the scope)
    // The name to store for a DEF read on node: renamed when the scope
    // already has it; remembered as the latest node of the stored name
    // unless node is null (a reader that finds nodes through the document).
    std::wstring defineName(const qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& name);
    // The stored name that a USE, ROUTE, IMPORT or EXPORT read now means.
    std::wstring resolveName(const qwk::GenElem* scope, const std::wstring& name) const;
    // The node the latest DEF of the stored name in the scope made; null when none.
    qwk::GenElem* latestDefNode(const qwk::GenElem* scope, const std::wstring& storedName) const;
    // The scope is read to its end: its names are no longer looked up.
    void endScope(const qwk::GenElem* scope);

    // ---- node fields
    // True when the field holds one node: a built-in node's SFNode field, or
    // a field or fieldValue element of type SFNode (whose nodes are its value
    // whatever the field name).
    static bool holdsOneNode(const qwk::GenElem* element, const std::wstring& fieldName);
    // False when no field of the element can hold one node, whatever its name (holdsOneNode
    // is then false): a reader asks it before it fetches a child's field name.
    static bool mayHoldOneNode(const qwk::GenElem* element);
    // An SFNode field holds one node: a value given again replaces the one
    // read before, which no writer could write beside it. Removes the node
    // children of that field other than keep (which may be null).
    void dropFieldNodes(qwk::GenElem* element, const std::wstring& fieldName, const qwk::GenElem* keep);
    // Takes a child read earlier (a node, or a declaration read in full) out
    // of the tree, keeping the reader's and the document's name tables right.
    void removeReadChild(qwk::GenElem* parent, int index);

    // ---- prototype declarations
    // The declaration an instance of the type made under parent would take:
    // the nearest scope's PROTO, else its EXTERNPROTO, else the enclosing
    // scopes' in turn; null when none declares it or when its interface is
    // still being read. Records the instance for takesOverEarlierInstances.
    qwk::GenElem* findDeclaration(qwk::GenElem* parent, const std::wstring& typeName);
    // A declaration read in scope, entered as it is added.
    void enterDeclaration(qwk::GenElem* scope, qwk::GenElem* declaration);
    // True when a ProtoDeclare (proto) or ExternProtoDeclare of the name
    // declared now in scope would take over the instances already made there
    // from another declaration. A scope's declarations are written before its
    // nodes, so the file saved would give those instances the later one.
    bool takesOverEarlierInstances(qwk::GenElem* scope, const std::wstring& name, bool proto);
    // The ProtoDeclares whose interface is being read, innermost last: no
    // instance may take them yet (its defaults would hold the instance).
    std::vector<const qwk::GenElem*>& interfacesBeingRead() { return interfacesBeingRead_; }
    // A reader that enters a declaration only once it is read in full gives
    // it here while its content is read: an instance inside it already
    // takes it, as the document's own lookup by name would give it.
    void openDeclaration(qwk::GenElem* scope, qwk::GenElem* declaration);
    void closeDeclaration(const qwk::GenElem* declaration);

    // ---- an instance already made: its declaration and proxy type
    // Loads the prototype an ExternProtoDeclare names; null when it cannot.
    using ExternalLoader = qwk::GenElem* (*)(qwk::GenElem* externDeclaration);
    // Set by a reader that needs an external prototype's fields as it reads
    // (the XML encoding types its fieldValues by them); unset, none is loaded.
    void setExternalLoader(ExternalLoader load) { loadExternal_ = load; }
    // The declaration that gives the instance its interface: its ProtoDeclare,
    // or for an external prototype the one loaded, else the ExternProtoDeclare
    // itself (which still declares its fields). Null when none is declared.
    qwk::GenElem* interfaceOf(qwk::GenElem* instance);
    // The built-in type behind the instance's prototype, as an instance made
    // by name gets it: empty for an external prototype.
    std::wstring proxyTypeOf(qwk::GenElem* instance);

    // ---- IS connections
    enum class IsCheck {
        Connect,      // a new connection to a declared field: made
        Repeated,     // the same connection again: adds nothing, a save writes it once
        OutsideProto, // not inside a prototype's body: nothing to connect to
        Undeclared,   // a field the enclosing prototype does not declare
    };
    // What an IS connecting the element's field to protoField amounts to.
    // Only the connections before upTo count as given already (null: all).
    static IsCheck checkIsConnection(qwk::GenElem* element, const std::wstring& nodeField,
                                     const std::wstring& protoField, const qwk::GenElem* upTo = nullptr);

    // ---- messages of the faults both readers report
    std::wstring unknownNodeTypeText(const std::wstring& typeName) const;
    std::wstring unknownFieldText(const std::wstring& fieldName) const;
    std::wstring tooDeepText() const;
    std::wstring takesOverText(const std::wstring& protoName) const;

  private:
    struct ScopeNames;
    // The prototype declarations of one Scene or ProtoBody by name: the first
    // ProtoDeclare and the first ExternProtoDeclare of each name.
    struct ScopeDeclarations {
        std::unordered_map<std::wstring, qwk::GenElem*> protos;
        std::unordered_map<std::wstring, qwk::GenElem*> externs;
        // The type names of the instances made so far whose declaration was
        // found in this scope or, through it, in an enclosing one.
        std::unordered_set<std::wstring> used;
    };
    ScopeNames& namesOf(const qwk::GenElem* scope);
    // The table of a scope, made from its children when first asked.
    ScopeDeclarations& declarationsOf(qwk::GenElem* scope);
    // Forgets the declaration tables of the scopes in a subtree about to go.
    void forgetScopesIn(const qwk::GenElem* element);
    // The declaration of the name seen from scope first outward (the nearest
    // scope's PROTO, else its EXTERNPROTO); home gets the scope that holds
    // it. The open declarations count only when withOpen is set.
    qwk::GenElem* lookUp(qwk::GenElem* first, const std::wstring& typeName, bool withOpen,
                         qwk::GenElem*& home);
    // An open declaration of the scope, of the kind and name; null when none.
    qwk::GenElem* openDeclarationOf(const qwk::GenElem* scope, int typeId, const std::wstring& name) const;
    // What an instance of a name in a scope was found to take: searched once
    // per (scope, name) however many instances a scene makes. Emptied when
    // a declaration is entered, opened or removed.
    struct Found {
        qwk::GenElem* interface = nullptr;
        qwk::GenElem* declared = nullptr;
        bool proxyKnown = false;
        std::wstring proxyType;
    };
    Found& foundFor(qwk::GenElem* instance);

    qwk::QwkErrorHandler* errors_;
    Encoding encoding_;
    bool renameDuplicates_ = true;
    std::unordered_map<const qwk::GenElem*, std::unique_ptr<ScopeNames>> names_;
    std::unordered_map<const qwk::GenElem*, ScopeDeclarations> declarations_;
    std::vector<const qwk::GenElem*> interfacesBeingRead_;
    std::vector<qwk::GenElem*> openDeclarations_;
    ExternalLoader loadExternal_ = nullptr;
    std::map<std::pair<const qwk::GenElem*, std::wstring>, Found> found_;
};

} // namespace vrml
