// Base class of the scene document's element classes and home of the
// operations on the scene tree. The operations take the element they work on
// as their first argument, so they apply to every element of the tree,
// whatever class it was created as: an element's kind is told by its type id
// and tag name, never by its class.
#pragma once

#include "docmodel/GenElem.h"
#include "x3ddoc/G3dField.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace qwk {
class GenAttrListener;
class GenValue;
class LongList;
class StringList;
} // namespace qwk

namespace vrml {

class G3dDoc;

// DEF name -> the element that DEFs it; DEF name -> the USE elements naming it, in the order met.
using DefElemMap = std::map<std::wstring, qwk::GenElem*>;
using UseElemMap = std::multimap<std::wstring, qwk::GenElem*>;

class G3dBase : public qwk::GenElem {
  public:
    G3dBase(int typeId, const std::wstring& name, qwk::GenElemDef* def);
    ~G3dBase() override;

    // The element's own members of the same names stay reachable.
    using qwk::GenElem::copyFrom;
    using qwk::GenElem::def;
    using qwk::GenElem::findListenerByName;
    using qwk::GenElem::getName;
    using qwk::GenElem::typeId;

    // ---- Kinds and names
    // Tag "ProtoInstance" or "USE", or a node type id.
    static bool isNode(const qwk::GenElem* e);
    static bool isUse(const qwk::GenElem* e);
    static bool isProtoInstance(const qwk::GenElem* e);
    static bool isUseNode(const qwk::GenElem* e);
    static bool isProtoInstanceNode(const qwk::GenElem* e);
    static bool isProtoInstanceElem(const qwk::GenElem* e);
    // A node type id: 1 to 218 except 128, 129 and 130 (Script included).
    static bool isBuiltinNode(const qwk::GenElem* e);
    // A Scene or a ProtoBody.
    static bool isScope(const qwk::GenElem* e);
    // A child that a node list holds: a node type id, Script, USE or ProtoInstance.
    static bool isNodeChild(const qwk::GenElem* e);
    static int typeId(const qwk::GenElem* e);
    // "nodeType" of an instance, "USE" for a USE, the tag of a built-in node, else "".
    static std::wstring nodeTypeName(const qwk::GenElem* e);
    static std::wstring getNodeTypeName(const qwk::GenElem* e);
    // The name of the ProtoDeclare whose body this is; "" otherwise.
    static std::wstring protoNameOfBody(const qwk::GenElem* e);
    static std::wstring getProtoNameOfBody(const qwk::GenElem* e);
    // The type name of a ProtoDeclare's first body node; "" otherwise.
    static std::wstring protoNodeTypeName(const qwk::GenElem* e);
    static std::wstring getProtoNodeTypeName(const qwk::GenElem* e);
    // Display ids of the editor's tree: instances of a ProtoDeclare and of an
    // ExternProtoDeclare, and USE elements.
    static int protoInstanceTypeId() { return 128; }
    static int externProtoInstanceTypeId() { return 129; }
    static int useTypeId() { return 130; }

    // ---- Ancestors (the element itself is not considered)
    static qwk::GenElem* findDocument(qwk::GenElem* e);
    // findDocument as the scene document; null for any other document element.
    static G3dDoc* findG3dDoc(qwk::GenElem* e);
    static qwk::GenElem* getScope(qwk::GenElem* e);
    // The parent when it is a node, else the grandparent when it is one.
    static qwk::GenElem* getUseOwner(qwk::GenElem* e);

    // ---- Children by type (counted from 0; null past the end)
    static int routeCount(const qwk::GenElem* e);
    static qwk::GenElem* getRoute(qwk::GenElem* e, int i);
    static int protoDeclareCount(const qwk::GenElem* e);
    static int importCount(const qwk::GenElem* e);
    static qwk::GenElem* getImport(qwk::GenElem* e, int i);
    static int exportCount(const qwk::GenElem* e);
    static qwk::GenElem* getExport(qwk::GenElem* e, int i);
    static int fieldElemCount(const qwk::GenElem* e);
    static qwk::GenElem* getFieldElem(qwk::GenElem* e, int i);
    static qwk::GenElem* getFieldElemAt(qwk::GenElem* e, int i);
    static int fieldValueCount(const qwk::GenElem* e);
    static qwk::GenElem* getFieldValueAt(qwk::GenElem* e, int i);
    // The field children of a Script or a programmable shader (declaresOwnFields);
    // 0 and null for any other element.
    static int scriptFieldCount(const qwk::GenElem* e);
    static qwk::GenElem* getScriptField(qwk::GenElem* e, int i);

    // ---- Node children
    static int nodeChildCount(const qwk::GenElem* e);
    // Child index of the n-th node child; the child count when there are n
    // or fewer; 0 without children.
    static int nodeChildIndex(const qwk::GenElem* e, int n);
    // The child count when there is none.
    static int firstNodeIndex(const qwk::GenElem* e);
    // The first node child after i; the child count when none or i is at or past the end.
    static int nextNodeIndex(const qwk::GenElem* e, int i);
    // As nextNodeIndex, but an i at or past the end comes back unchanged.
    static int skipToNextNode(const qwk::GenElem* e, int i);
    static qwk::GenElem* firstNodeChild(qwk::GenElem* e);
    // Exchanges the n-th and m-th node children as one undo step.
    static void moveNodeChildUndoable(qwk::GenElem* e, int n, int m);
    // A deep copy inserted at the index with the containerField; null, and
    // nothing inserted, for an index equal to the child count.
    static qwk::GenElem* insertNodeAt(qwk::GenElem* e, int index, const qwk::GenElem* node,
                                      const std::wstring& containerField);
    static qwk::GenElem* appendNodeAs(qwk::GenElem* e, const qwk::GenElem* node,
                                      const std::wstring& containerField);
    // Removes (undoably) every built-in node and instance child; USE children stay.
    static void removeNodeChildren(qwk::GenElem* e);
    static bool hasNodeTypeRecursive(const qwk::GenElem* e, const std::wstring& typeName);

    // ---- Searches by DEF
    // Walks the node children of a scope: a child whose DEF is the name (a
    // USE counts), else a named node below it.
    static qwk::GenElem* findDefNodeInScope(qwk::GenElem* e, const std::wstring& name);
    // This element (unless a fieldValue) and every node below it with a
    // non-empty DEF, in document order; the nodes in an instance's
    // fieldValues count, USE elements too.
    static void collectDefElems(qwk::GenElem* e, std::vector<qwk::GenElem*>& out);

    // ---- Copies and flags
    // Makes e a deep copy of src without recording; its parent pointer
    // becomes src's parent without e being that parent's child.
    static void copyFrom(qwk::GenElem* e, const qwk::GenElem* src);
    static void clearModifiedFlags(qwk::GenElem* e);
    static qwk::GenElemListener* findListenerByName(const qwk::GenElem* e, const std::wstring& name);
    static bool addAttrListener(qwk::GenElem* e, qwk::GenAttrListener* listener,
                                const std::wstring& attrName);

    // ---- Structural attributes ("" or 0 when absent; setters create the
    // attribute when the definition declares it)
    static std::wstring name(const qwk::GenElem* e);
    static std::wstring getName(const qwk::GenElem* e);
    static void setName(qwk::GenElem* e, const std::wstring& text);
    static int level(const qwk::GenElem* e);
    static void setLevel(qwk::GenElem* e, int level);
    static std::wstring content(const qwk::GenElem* e);
    static void setContent(qwk::GenElem* e, const std::wstring& text);
    static std::wstring fromNode(const qwk::GenElem* e);
    static std::wstring fromField(const qwk::GenElem* e);
    static std::wstring toNode(const qwk::GenElem* e);
    static std::wstring toField(const qwk::GenElem* e);
    static std::wstring getFromNode(const qwk::GenElem* e);
    static std::wstring getFromField(const qwk::GenElem* e);
    static std::wstring getToNode(const qwk::GenElem* e);
    static std::wstring getToField(const qwk::GenElem* e);
    static void setFromNode(qwk::GenElem* e, const std::wstring& text);
    static void setFromField(qwk::GenElem* e, const std::wstring& text);
    static void setToNode(qwk::GenElem* e, const std::wstring& text);
    static void setToField(qwk::GenElem* e, const std::wstring& text);
    static std::wstring inlineDef(const qwk::GenElem* e);
    static std::wstring getInlineDef(const qwk::GenElem* e);
    static void setInlineDef(qwk::GenElem* e, const std::wstring& text);
    static std::wstring exportedDef(const qwk::GenElem* e);
    static std::wstring getExportedDef(const qwk::GenElem* e);
    static std::wstring localDef(const qwk::GenElem* e);
    static std::wstring getLocalDef(const qwk::GenElem* e);
    static void setLocalDef(qwk::GenElem* e, const std::wstring& text);
    static std::wstring as(const qwk::GenElem* e);
    static std::wstring getAs(const qwk::GenElem* e);
    static void setAs(qwk::GenElem* e, const std::wstring& text);
    static void setProxyNodeType(qwk::GenElem* e, const std::wstring& text);
    static int type(const qwk::GenElem* e);
    static int accessType(const qwk::GenElem* e);
    static std::wstring nodeField(const qwk::GenElem* e);
    static std::wstring protoField(const qwk::GenElem* e);
    static void setIsNodeField(qwk::GenElem* e, const std::wstring& text);
    static void setIsProtoField(qwk::GenElem* e, const std::wstring& text);
    // Appends the strings of "url" to out.
    static void urls(const qwk::GenElem* e, qwk::StringList& out);
    static void setUrls(qwk::GenElem* e, const qwk::StringList& list);
    static std::wstring def(const qwk::GenElem* e);
    static std::wstring getDef(const qwk::GenElem* e);
    static std::wstring containerField(const qwk::GenElem* e);

    // ---- IS connections (the connect children of the first IS child)
    static int isConnectionCount(const qwk::GenElem* e);
    static std::wstring getIsProtoField(const qwk::GenElem* e, int i);
    // The protoField connected to the node field (event affixes stripped); "" when none.
    static std::wstring connectedProtoField(const qwk::GenElem* e, const std::wstring& nodeFieldName);

    // ---- Inline scenes
    // Loads the document of an Inline's url list through the file manager
    // and keeps its load state in the four in-out arguments: a failed load is
    // not retried, a successful one is asked for again.
    static G3dDoc* loadInlineDoc(qwk::GenElem* e, bool& loadTried, bool& loadSucceeded,
                                 std::wstring& foundUrl, std::wstring& absPath, const qwk::StringList& urls);
    // The Scene of the Inline's document, with the load state written back
    // into the node; null when nothing loaded.
    static qwk::GenElem* loadInlineScene(qwk::GenElem* e);
    static qwk::GenElem* getInlineScene(qwk::GenElem* e);

    // ---- Fields of a node (event names find their field)
    static G3dField findField(qwk::GenElem* e, const std::wstring& name);
    static G3dField findFieldByName(qwk::GenElem* e, const char* name);
    // The field of the parent (or, under a field or fieldValue, of the
    // grandparent) named by the node's containerField.
    static G3dField containingField(qwk::GenElem* e);
    static G3dField getContainingField(qwk::GenElem* e);
    static int countFields(const qwk::GenElem* e);
    static G3dField fieldAt(qwk::GenElem* e, int i);
    static int getFieldCount(const qwk::GenElem* e);
    static G3dField getFieldAt(qwk::GenElem* e, int i);
    static void collectFields(qwk::GenElem* e, std::vector<G3dField>& out);
    // A field as a reader of values finds it: an attribute field still
    // unmade (an untouched default or a shared text) holding no nodes stays
    // so and comes as its read-only view, field null; every other as field.
    struct FieldRead {
        G3dField field;
        const qwk::GenAttr* view = nullptr;
    };
    // collectFields' fields in its order, nothing made that needs no making.
    static void collectFieldReads(qwk::GenElem* e, std::vector<FieldRead>& out);
    // The default value of a field: the interface default of an instance's
    // prototype, or the node type's default; null when there is none.
    static const qwk::GenValue* protoFieldDef(qwk::GenElem* e, const std::wstring& name);

    // ---- Field and fieldValue elements
    static qwk::GenElem* appendFieldElem(qwk::GenElem* e, int access, int type, const std::wstring& name);
    static qwk::GenElem* addFieldElem(qwk::GenElem* e);
    static qwk::GenElem* addFieldValue(qwk::GenElem* e);
    // The field elements of one element by name, which a reader declaring
    // many keeps so that each declaration finds an earlier one without a walk.
    using FieldsByName = std::unordered_map<std::wstring, qwk::GenElem*>;
    // The field the table holds under the name, or null.
    static qwk::GenElem* knownField(const FieldsByName& known, const std::wstring& name);
    // An existing field of that exact name gains the access bits (its type
    // stays); otherwise a new field is appended. known, when given, holds
    // e's fields by name and takes in the new one.
    static qwk::GenElem* declareField(qwk::GenElem* e, int access, int type, const std::wstring& name,
                                      FieldsByName* known = nullptr);
    static qwk::GenElem* fieldElemNamed(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* getFieldElemNamed(qwk::GenElem* e, const std::wstring& name);
    // Event affixes stripped from the name.
    static qwk::GenElem* findFieldElem(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* findFieldValue(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* findFieldValueAt(qwk::GenElem* e, const std::wstring& name);
    // Sets "type" undoably and retypes "theField", which then holds the new
    // type's default; the retyping itself is not undone.
    static void setFieldType(qwk::GenElem* e, int type);
    static void setFieldValueType(qwk::GenElem* e, int type);
    static void setFieldAccess(qwk::GenElem* e, int access);
    static void setFieldValueAccess(qwk::GenElem* e, int access);
    static const qwk::GenValue* theField(const qwk::GenElem* e);
    // Stores the typed value into "value" and then "theField".
    static bool setTheFieldValue(qwk::GenElem* e, const qwk::GenValue& value);
    // Parses the text into "value" and "theField", each with its own type.
    static void setFieldValueText(qwk::GenElem* e, const std::wstring& text);
    static bool removeFieldUndoable(qwk::GenElem* e, int i);
    static bool moveFieldUndoable(qwk::GenElem* e, int i, int j);
    static qwk::GenElem* appendFieldUndoable(qwk::GenElem* e, const qwk::GenElem* field);
    static bool insertFieldUndoable(qwk::GenElem* e, int i, const qwk::GenElem* field);
    static bool replaceFieldsUndoable(qwk::GenElem* e, const qwk::GenElem* source);

    // ---- DEF names and USE elements
    // On a scope: gives the node the name (empty removes it) and carries the
    // change into its USE elements and the scope's ROUTE, IMPORT and EXPORT
    // children; false for a null node or an invalid name.
    static bool setNodeDef(qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& name);
    static bool setNodeDefUndoable(qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& name);
    // setNodeDef in the node's own scope; false when it has none.
    static bool setDefUndoable(qwk::GenElem* node, const std::wstring& name);
    static qwk::GenElem* addUseNode(qwk::GenElem* parent, const std::wstring& name,
                                    const std::wstring& containerField);
    static qwk::GenElem* insertUseNode(qwk::GenElem* parent, int index, const std::wstring& name,
                                       const std::wstring& containerField);
    static qwk::GenElem* addUseNodeTo(qwk::GenElem* scope, qwk::GenElem* parent, const std::wstring& name,
                                      const std::wstring& containerField);
    static qwk::GenElem* insertUseNodeTo(qwk::GenElem* scope, int index, qwk::GenElem* parent,
                                         const std::wstring& name, const std::wstring& containerField);
    // Whether a USE of the name under parent would make the named node hold
    // itself: parent is that node, lies in it, or is reached from it through
    // the USEs it holds. The edits that add a USE refuse such a place.
    static bool useWouldHoldItself(qwk::GenElem* parent, const std::wstring& name);
    static qwk::GenElem* addUseNodeUndoable(qwk::GenElem* parent, const std::wstring& name);
    // Inserted before the n-th node child.
    static qwk::GenElem* insertUseNodeUndoable(qwk::GenElem* parent, int n, const std::wstring& name);
    static qwk::GenElem* findNodeByDef(qwk::GenElem* scope, const std::wstring& name);
    // This element or a node below it, not a USE, with the DEF; an
    // instance's fieldValues are searched after its node children.
    static qwk::GenElem* findNodeByDefBelow(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* defNodeOfUse(qwk::GenElem* e);
    static void collectDefNodes(qwk::GenElem* scope, std::vector<qwk::GenElem*>& out);
    static void getDefNodes(qwk::GenElem* scope, std::vector<qwk::GenElem*>& out);
    // The names in the table as it stands (no rebuild); 0 outside the edit scope.
    static int defNameCount(qwk::GenElem* scope);
    static int getDefNameCount(qwk::GenElem* scope);

    // ---- Header: on a head element
    static qwk::GenElem* addComponent(qwk::GenElem* head);
    static qwk::GenElem* addMeta(qwk::GenElem* head);
    static void setComponent(qwk::GenElem* head, const std::wstring& name, int level);
    // A name listed twice keeps one element with the later level.
    static void setComponents(qwk::GenElem* head, const qwk::StringList& names, const qwk::LongList& levels);
    static void setMetas(qwk::GenElem* head, const qwk::StringList& names, const qwk::StringList& contents);

    // ---- Header: from an element below the X3D root
    static std::wstring getProfile(qwk::GenElem* e);
    static void setProfileUndoable(qwk::GenElem* e, const std::wstring& profile);
    static int componentCount(qwk::GenElem* e);
    static int metaCount(qwk::GenElem* e);
    static std::wstring getComponentName(qwk::GenElem* e, int i);
    static int getComponentLevel(qwk::GenElem* e, int i);
    static std::wstring getMetaName(qwk::GenElem* e, int i);
    static std::wstring getMetaContent(qwk::GenElem* e, int i);
    // The root's head, made when missing, gets the whole list.
    static void setComponentsUndoable(qwk::GenElem* e, const qwk::StringList& names,
                                      const qwk::LongList& levels);
    static void setMetasUndoable(qwk::GenElem* e, const qwk::StringList& names,
                                 const qwk::StringList& contents);
    // ==== Node creation, node-valued fields and prototypes: the editing operations

    // The element's own members of the same names stay reachable.
    using qwk::GenElem::deleteChildAt;
    using qwk::GenElem::setContainerField;

    // ---- Creating nodes (a built-in type name wins over a prototype name;
    // null, and nothing added, for a name that is neither)
    static qwk::GenElem* createNode(qwk::GenElem* e, const std::wstring& typeName);
    // A negative index or one not below the child count appends.
    static qwk::GenElem* createNodeAt(qwk::GenElem* e, int index, const std::wstring& typeName);
    static qwk::GenElem* createNodeInField(qwk::GenElem* e, const std::wstring& containerField,
                                           const std::wstring& typeName);
    static qwk::GenElem* createNodeInFieldAt(qwk::GenElem* e, const std::wstring& containerField, int index,
                                             const std::wstring& typeName);
    // createNodeInField for an instance of a prototype whose declaration the
    // caller has already found (a reader keeping its own table of declarations).
    static qwk::GenElem* createProtoInstanceInField(qwk::GenElem* e, const std::wstring& containerField,
                                                    const std::wstring& typeName, qwk::GenElem* declaration);
    static qwk::GenElem* createNodeOfType(qwk::GenElem* e, int typeId);
    static qwk::GenElem* createNodeUndoable(qwk::GenElem* e, const std::wstring& typeName);
    static qwk::GenElem* createNodeOfTypeUndoable(qwk::GenElem* e, int typeId);
    // Before the n-th node child.
    static qwk::GenElem* insertNewNodeUndoable(qwk::GenElem* e, int n, const std::wstring& typeName);
    // Into the field named containerField, else the first of "children",
    // "choice", "level" the node has; the new node names the field it went into.
    static qwk::GenElem* addChildNodeOfTypeUndoable(qwk::GenElem* e, const std::wstring& containerField,
                                                    int typeId);

    // ---- Types behind names and nodes
    // The built-in type name behind a type or prototype name seen from the
    // element; "" when there is none.
    static std::wstring resolveNodeTypeName(qwk::GenElem* e, const std::wstring& typeName);
    static bool isChildNodeTypeName(qwk::GenElem* e, const std::wstring& typeName);
    static bool isChildNodeType(qwk::GenElem* e, const std::wstring& typeName);
    // The node a USE names, a built-in node itself, the first body node of an
    // instance's prototype; null for anything else or when nothing is found.
    static qwk::GenElem* resolvedNode(qwk::GenElem* e);
    static qwk::GenElem* firstBodyNodeOfProto(qwk::GenElem* e);
    static bool isOfAbstractType(qwk::GenElem* e, int typeId);

    // ---- Field acceptance (event affixes stripped from the field name,
    // except in typeAcceptsNodeType). An instance answers through the body
    // node of its prototype that the field's IS connection leads to; a
    // prototype name through the type of its first body node.
    static bool acceptsNodeType(qwk::GenElem* e, const std::wstring& fieldName, const std::wstring& typeName);
    static bool acceptsNodeTypeId(qwk::GenElem* e, const std::wstring& fieldName, int typeId);
    static bool getAcceptsNodeTypeId(qwk::GenElem* e, const std::wstring& fieldName, int typeId);
    static bool acceptsNode(qwk::GenElem* e, const std::wstring& fieldName, qwk::GenElem* node);
    // Whether the node may take the place of a USE met before it (a save
    // writes it there, so that a file defines a name before using it): only
    // where a reader would take the node as it took the USE.
    static bool nodeFitsUsePlace(qwk::GenElem* use, qwk::GenElem* node);
    // Asked of type names from a scope element; the owner may be a prototype name.
    static bool typeAcceptsNodeType(qwk::GenElem* e, const std::wstring& ownerTypeName,
                                    const std::wstring& fieldName, const std::wstring& typeName);
    static bool getTypeAcceptsNodeType(qwk::GenElem* e, const std::wstring& ownerTypeName,
                                       const std::wstring& fieldName, const std::wstring& typeName);
    // On a ProtoDeclare: the body node connected to the interface field, with its node field.
    static qwk::GenElem* protoBodyNodeForField(qwk::GenElem* e, const std::wstring& protoField,
                                               std::wstring& nodeField);

    // ---- containerField
    // The field of this element that a reader would put the child into; "" when none.
    static std::wstring containerFieldDefault(qwk::GenElem* e, qwk::GenElem* child);
    static void setContainerField(qwk::GenElem* e, const std::wstring& text);
    static void fixContainerField(qwk::GenElem* e);
    // Every node at and below the element whose containerField is "" or "##".
    static void fixContainerFieldsRecursive(qwk::GenElem* e);
    // Whether a writer must write the child's containerField: whenever a
    // reader would otherwise put the child into another field.
    static bool checkContainerField(qwk::GenElem* e, qwk::GenElem* child);
    // The access bits of the field of the node with that DEF name, seen from the element.
    static int fieldAccessOfDefNode(qwk::GenElem* e, const std::wstring& defName,
                                    const std::wstring& fieldName);

    // ---- Deletion through the document
    // The document above the element deletes its child; false without a document.
    static bool deleteChildAt(qwk::GenElem* e, int index);
    static void deleteNodeUndoable(qwk::GenElem* e, qwk::GenElem* node);
    static void deleteNthNodeUndoable(qwk::GenElem* e, int n);
    // The DEF'd elements (a later one of a name replaces an earlier one) and
    // the USE elements met in a subtree, the element itself included.
    static void collectDefsAndUses(qwk::GenElem* e, DefElemMap& defs, UseElemMap& uses);
    // The same over each node child, the element itself left out.
    static void collectDefsAndUsesOfNodes(qwk::GenElem* e, DefElemMap& defs, UseElemMap& uses);

    // ---- Clipboard helpers
    // A parentless deep copy without undo manager; the caller owns it.
    static qwk::GenElem* detachedCopy(const qwk::GenElem* node);
    // Turns the DEF'd nodes of a detached node whose names the scope already
    // DEFs into USE elements; returns the node or the USE that replaced it.
    static qwk::GenElem* uniqueDefsAgainst(qwk::GenElem* node, qwk::GenElem* scope);

    // ---- Prototype declarations, on a scope
    static bool isProtoDeclare(const qwk::GenElem* e);
    static bool isExternProtoDeclare(const qwk::GenElem* e);
    static qwk::GenElem* getProtoDeclare(qwk::GenElem* e, int i);
    static qwk::GenElem* getExternProto(qwk::GenElem* e, int i);
    static int externProtoCount(const qwk::GenElem* e);
    static qwk::GenElem* findProtoDeclare(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* getProtoDeclareNamed(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* findExternProto(qwk::GenElem* e, const std::wstring& name);
    // The declaration visible from the element: its own children first, then
    // each enclosing scope outward; a ProtoDeclare before an ExternProtoDeclare.
    static qwk::GenElem* findProtoInScopes(qwk::GenElem* e, const std::wstring& name);
    // With an empty ProtoInterface and ProtoBody.
    static qwk::GenElem* addProtoDeclare(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* addExternProto(qwk::GenElem* e, const std::wstring& name);
    static bool removeProtoDeclare(qwk::GenElem* e, const std::wstring& name);
    static bool removeExternProto(qwk::GenElem* e, const std::wstring& name);
    // Instances keep their "nodeType".
    static bool renameProtoDeclare(qwk::GenElem* e, const std::wstring& oldName, const std::wstring& newName);
    static bool setExternProtoUrls(qwk::GenElem* e, const std::wstring& name, const qwk::StringList& urls);
    static void getExternProtoUrls(const qwk::GenElem* e, qwk::StringList& out);
    static bool removeProtoDeclareUndoable(qwk::GenElem* e, const std::wstring& name);
    static bool renameProtoDeclareUndoable(qwk::GenElem* e, const std::wstring& oldName,
                                           const std::wstring& newName);
    static bool removeExternProtoUndoable(qwk::GenElem* e, const std::wstring& name);
    static bool setExternProtoUrlsUndoable(qwk::GenElem* e, const std::wstring& name,
                                           const qwk::StringList& urls);
    // On a ProtoBody: the ProtoInterface of its ProtoDeclare.
    static qwk::GenElem* getBodyInterface(qwk::GenElem* e);
    // On a ProtoBody: its ProtoInterface becomes a copy of the source (the
    // undo history is emptied).
    static bool replaceInterface(qwk::GenElem* e, const qwk::GenElem* source);
    static bool replaceInterfaceUndoable(qwk::GenElem* e, const qwk::GenElem* source);
    // The element holding a declaration's interface fields: a ProtoDeclare's
    // ProtoInterface (null while it has none), else the declaration itself.
    static qwk::GenElem* interfaceFieldsHolder(qwk::GenElem* e);
    static qwk::GenElem* findInterfaceField(qwk::GenElem* e, const std::wstring& name);
    static qwk::GenElem* declareInterfaceField(qwk::GenElem* e, int access, int type,
                                               const std::wstring& name, FieldsByName* known = nullptr);
    // On an ExternProtoDeclare: the interface, name and URLs of a ProtoDeclare.
    static void copyInterfaceFrom(qwk::GenElem* e, const qwk::GenElem* protoDeclare,
                                  const qwk::StringList& urls);
    // Every instance below the element whose name resolves to the declaration
    // the element sees under that name (an instance of a missing prototype
    // matches a missing declaration), wherever it stands: among the nodes, in
    // the field values of other instances, in the bodies and field defaults of
    // declarations. Inner instances come before the instances holding them.
    static void collectProtoInstances(qwk::GenElem* e, const std::wstring& protoName,
                                      std::vector<qwk::GenElem*>& out);
    static bool hasNodeOfType(const qwk::GenElem* e, const std::wstring& typeName);
    static bool containsNodeOfType(const qwk::GenElem* e, const std::wstring& typeName);
    static void listProtoDeclareNames(const qwk::GenElem* e, qwk::StringList& out);
    static void getProtoDeclareNames(const qwk::GenElem* e, qwk::StringList& out);
    static void listExternProtoNames(const qwk::GenElem* e, qwk::StringList& out);
    static void getExternProtoNames(const qwk::GenElem* e, qwk::StringList& out);

    // ---- Prototype instances
    static qwk::GenElem* findProtoOfInstance(qwk::GenElem* e);
    static qwk::GenElem* protoOfInstanceNode(qwk::GenElem* e);
    // findProtoOfInstance with an external prototype replaced by its loaded ProtoDeclare.
    static qwk::GenElem* getProtoDeclareOfInstance(qwk::GenElem* e);
    static bool isExternProtoInstance(qwk::GenElem* e);
    // One fieldValue per interface field, holding the field's default.
    static void initProtoInstance(qwk::GenElem* e, qwk::GenElem* declaration);
    // Rebuilds the instances below the element from the current declaration,
    // keeping their values, DEF, containerField and IS connections.
    static void refreshProtoInstances(qwk::GenElem* e, const std::wstring& protoName);
    static void updateProtoInstances(qwk::GenElem* e, const std::wstring& protoName);
    static void rebuildProtoInstance(qwk::GenElem* e, const std::wstring& protoName,
                                     qwk::GenElem* declaration);
    // On a ProtoDeclare: the definition of the type of its first built-in body node.
    static qwk::GenElemDef* nodeDefOfProtoInstance(qwk::GenElem* e);

    // ---- IS connections
    static qwk::GenElem* getIs(qwk::GenElem* e);
    static qwk::GenElem* createIs(qwk::GenElem* e);
    static qwk::GenElem* addConnect(qwk::GenElem* is);
    static qwk::GenElem* addIsConnection(qwk::GenElem* node, const std::wstring& nodeField,
                                         const std::wstring& protoField);
    static qwk::GenElem* addIsConnectionUndoable(qwk::GenElem* e, const std::wstring& protoField,
                                                 qwk::GenElem* node, const std::wstring& nodeField);
    // The node field connected to the interface field; "" when none.
    static std::wstring connectedNodeField(const qwk::GenElem* e, const std::wstring& protoField);
    static std::wstring getConnectedNodeField(const qwk::GenElem* e, const std::wstring& protoField);
    static std::wstring getIsNodeField(const qwk::GenElem* e, int i);
    // The node at or below the element that connects the interface field.
    static qwk::GenElem* findNodeWithIsField(qwk::GenElem* e, const std::wstring& protoField);
    static qwk::GenElem* findNodeWithIsFieldNamed(qwk::GenElem* e, const std::wstring& protoField);
    // A node below the element that connects the interface field, with its node field.
    static qwk::GenElem* findIsConnection(qwk::GenElem* e, const std::wstring& protoField,
                                          std::wstring& nodeField);
    // Three parallel lists, pre-order.
    static bool collectIsConnections(qwk::GenElem* e, qwk::StringList& protoFields,
                                     std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields);
    static bool getIsConnections(qwk::GenElem* e, qwk::StringList& protoFields,
                                 std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields);
    static void collectIsLinks(qwk::GenElem* e, qwk::StringList& protoFields,
                               std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields);
    static void collectIsLinksRecursive(qwk::GenElem* e, qwk::StringList& protoFields,
                                        std::vector<qwk::GenElem*>& nodes, qwk::StringList& nodeFields);
    static void removeIsRecursive(qwk::GenElem* e);
    // On a ProtoBody: the listed connections whose interface field still exists.
    static bool reapplyIsConnections(qwk::GenElem* e, const qwk::StringList& protoFields,
                                     const std::vector<qwk::GenElem*>& nodes,
                                     const qwk::StringList& nodeFields);
    static bool reapplyIsConnectionsUndoable(qwk::GenElem* e, const qwk::StringList& protoFields,
                                             const std::vector<qwk::GenElem*>& nodes,
                                             const qwk::StringList& nodeFields);
    static bool pruneIsConnections(qwk::GenElem* e);
    static bool pruneIsConnectionsUndoable(qwk::GenElem* e);

    // ---- External prototypes
    // On an ExternProtoDeclare: the ProtoDeclare its document loads for it.
    static qwk::GenElem* loadExternProtoDecl(qwk::GenElem* e);
    static std::wstring externBodyNodeTypeName(qwk::GenElem* e);

    // ---- Routes, imports and exports, on a scope
    static qwk::GenElem* addRoute(qwk::GenElem* e, const std::wstring& fromNode,
                                  const std::wstring& fromField, const std::wstring& toNode,
                                  const std::wstring& toField);
    // From the DEF texts of the two nodes; false for a null node.
    static bool addRouteUndoable(qwk::GenElem* e, qwk::GenElem* fromNode, const std::wstring& fromField,
                                 qwk::GenElem* toNode, const std::wstring& toField);
    // Every equal ROUTE child.
    static void removeRoute(qwk::GenElem* e, const std::wstring& fromNode, const std::wstring& fromField,
                            const std::wstring& toNode, const std::wstring& toField);
    static void removeRouteUndoable(qwk::GenElem* e, const std::wstring& fromNode,
                                    const std::wstring& fromField, const std::wstring& toNode,
                                    const std::wstring& toField);
    static void removeRoutesOfNode(qwk::GenElem* e, const qwk::GenElem* node);
    // On an IMPORT: an empty AS takes the exported name too.
    static void setExportedDef(qwk::GenElem* e, const std::wstring& name);
    // Registers the import with the document, which copies the imported node.
    static qwk::GenElem* addImport(qwk::GenElem* e, const std::wstring& inlineDef,
                                   const std::wstring& exportedDef, const std::wstring& as);
    static bool importNodeUndoable(qwk::GenElem* e, const std::wstring& inlineDef,
                                   const std::wstring& exportedDef, const std::wstring& as);
    static bool setImportAsUndoable(qwk::GenElem* e, int i, const std::wstring& as);
    static void removeImportUndoable(qwk::GenElem* e, int i);
    static qwk::GenElem* addExport(qwk::GenElem* e, const std::wstring& localDef, const std::wstring& as);
    static bool addExportUndoable(qwk::GenElem* e, const std::wstring& localDef, const std::wstring& as);
    static bool setExportAsUndoable(qwk::GenElem* e, int i, const std::wstring& as);
    static void removeExportUndoable(qwk::GenElem* e, int i);
};

// A new detached field element with its name, type and access; the caller owns it.
qwk::GenElem* makeFieldElem(const std::wstring& name, int type, int access);
qwk::GenElem* newFieldElem(const std::wstring& name, int type, int access);

} // namespace vrml
