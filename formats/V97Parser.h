// The recursive-descent parser of the classic encoding: reads the tokens of
// V97TokenStream straight into a scene document, reporting each error with its
// line and recovering so that one bad node does not lose the rest of the scene.
#pragma once

#include "formats/ParserBase.h"
#include "formats/SceneBuilder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qwk {
class GenAttr;
class GenElem;
class GenElemDef;
class StringList;
} // namespace qwk

namespace vrml {

class G3dDoc;

class V97Parser : public ParserBase {
  public:
    // Nodes, prototypes and node-valued fields nest at most this deep; a
    // deeper level is an error, so no file can exhaust the stack.
    static constexpr int kMaxNesting = SceneBuilder::kMaxNesting;
    // A prototype instance starts with copies of the nodes its declaration
    // holds as defaults, so a few bytes can make many nodes. Such copies may
    // number this many plus one per byte of the file; past that the read
    // ends with an error.
    static constexpr size_t kCopiedNodesBase = 50000;

    V97Parser(V97TokenStream& tokens, qwk::QwkErrorHandler* errors);
    virtual ~V97Parser();

    // False, adding nothing, when the header is demanded and no header line
    // named a version; else true whatever errors were reported. Errors in the
    // header statements (PROFILE, COMPONENT, META) are thrown out of it.
    bool parseScene(G3dDoc& doc, bool headerDemanded);

    // ---- Grammar (each starts with its first token current)
    void parseStatements(qwk::GenElem* scope);
    void parseStatement(qwk::GenElem* parent, const std::wstring& containerField, qwk::GenElem* scope);
    void parseNodeStatement(qwk::GenElem* parent, const std::wstring& containerField, qwk::GenElem* scope);
    void parseNode(qwk::GenElem* parent, const std::wstring& containerField, qwk::GenElem* scope,
                   const std::wstring& defName);
    void parseNodeBodyItem(qwk::GenElem* node, qwk::GenElem* scope);
    // The value of a field whose value attribute in element stands at
    // attrIndex; the attribute is made only for a value that is not nodes.
    void parseFieldValue(qwk::GenElem* element, int attrIndex, const std::wstring& fieldName, int type,
                         qwk::GenElem* scope);
    // The value tokens at the cursor (a bracketed list, or the run of
    // numbers, strings, TRUE and FALSE that stands there), stored into the
    // attribute when there is one.
    void parseValue(qwk::GenAttr* attr, int type);
    void parseReals(qwk::GenAttr* attr, int type);
    void parseIntegerList(qwk::GenAttr* attr);
    // Past the "]" of a value list opened at that depth, recovering to it on an error.
    void closeValueList(int open);
    void releaseLargeScratch();
    // The current string token without its quotes, with \\ and \" decoded.
    std::wstring parseString();
    std::wstring takeTokenText();
    void parseRoute(qwk::GenElem* scope);
    void parseIs(qwk::GenElem* element, const std::wstring& fieldName);
    void parseProto(qwk::GenElem* scope);
    // declared: the declaration's fields so far by name (G3dBase::FieldsByName),
    // which a new one joins.
    void parseProtoInterface(qwk::GenElem* declaration, qwk::GenElem* scope,
                             std::unordered_map<std::wstring, qwk::GenElem*>& declared);
    void parseExternProto(qwk::GenElem* scope);
    // PROTO and EXTERNPROTO share the name, the take-over check and the
    // interface; a PROTO then has a body, an EXTERNPROTO a URL list.
    enum class PrototypeKind { Proto, Extern };
    void parsePrototype(qwk::GenElem* scope, PrototypeKind kind);
    void parseExternInterface(qwk::GenElem* declaration,
                              std::unordered_map<std::wstring, qwk::GenElem*>& declared);
    void parseUrlList(qwk::StringList& list);
    // declared: the names of the fields the Script declares so far, which
    // a new one joins; a name already there is reported and skipped.
    void parseScriptField(qwk::GenElem* script, qwk::GenElem* scope,
                          std::unordered_set<std::wstring>& declared);
    static std::unordered_set<std::wstring> declaredFieldNames(const qwk::GenElem* node);

    // ---- Nodes the document did not take where they stood
    qwk::GenElem* createDetachedNode(const std::wstring& typeName);
    // The first detached node of that name whose body is read to its end.
    qwk::GenElem* findDetachedNode(const std::wstring& name);
    // Drops the detached nodes of that name, except those still being read.
    void dropDetachedNodes(const std::wstring& name);
    // The access keyword, type and name that begin a field declaration; an
    // unknown type is reported and given as 0.
    struct FieldHead {
        int access;
        int type;
        std::wstring name;
    };
    FieldHead parseFieldHead();
    // The declared field's initial value, when its access takes one.
    void parseInitialValue(qwk::GenElem* field, int access, const std::wstring& name, qwk::GenElem* scope);
    int fieldTypeOfDeclaration();
    void skipDeclarationValue(int access);

  private:
    struct NestingGuard;
    struct BeingRead;
    // True when element stands on one of the "being read" stacks below.
    static bool isOn(const std::vector<const qwk::GenElem*>& stack, const qwk::GenElem* element);

    void parseHeaderStatements(qwk::GenElem* root);
    void parseImport(qwk::GenElem* scope);
    void parseExport(qwk::GenElem* scope);
    // A field keyword at the cursor as its access bits (1, 2, 4, 7), or 0.
    int accessOfKeyword() const;
    // Past a node whose type no one provides: its name and, when "{" follows,
    // its body up to the matching "}".
    void skipNodeBody();
    // Past the value of a field the node does not have: a list, a node, USE or
    // IS and a name, NULL, or a run of numbers, strings, TRUE and FALSE.
    void skipFieldValue();
    // False for the bookkeeping attributes every node carries (access 0).
    static bool isFieldOfFile(const qwk::GenAttr* attr);
    // Whether an IS may name the field; childrenByVrmlName when the name is the VRML97 name
    // of a LOD's or a Switch's children (level, choice).
    bool nodeHasField(qwk::GenElem* node, const std::wstring& fieldName, bool childrenByVrmlName) const;
    std::wstring parseName();
    // v97r_limit when so many more copied default nodes would pass the cap.
    void checkCopiedNodes(size_t more);
    // checkCopiedNodes with the default nodes an instance of the declaration would copy.
    void checkProtoDefaults(qwk::GenElem* declaration);

    // Takes a declaration reported as taking over earlier instances back out
    // of its scope however its reading ends: a bracket error may end it early.
    struct DroppedDeclaration {
        SceneBuilder& builder;
        qwk::GenElem* scope;
        qwk::GenElem* declaration; // null when the declaration is kept
        ~DroppedDeclaration();
    };

    SceneBuilder builder_;
    std::vector<std::unique_ptr<qwk::GenElem>> detached_;
    // The detached nodes whose body is being read: a USE inside one may
    // neither copy it (the copy would hold itself) nor drop it.
    std::vector<const qwk::GenElem*> detachedBeingRead_;
    int nesting_ = 0;
    size_t copiedNodes_ = 0;
    // The current token's text widened into the buffer of this nesting level
    // of the given set: a name read for a node or a field stays put while the
    // nodes inside it are read, and the next name at its level reuses its room.
    using LevelBuffers = std::vector<std::unique_ptr<std::wstring>>;
    std::wstring& levelText(LevelBuffers& buffers) { return levelText(buffers, text()); }
    // The same for bytes of a token read before the current one.
    std::wstring& levelText(LevelBuffers& buffers, std::string_view bytes);
    LevelBuffers typeNames_;
    LevelBuffers fieldNames_;
    LevelBuffers defNames_;
    // The attribute index of a field of the node: a file names the same few
    // fields of the same few types over and over, so each pair of definition
    // and field name is looked up in the definition once and kept here; the
    // node's attribute is then reached without comparing names.
    int fieldIndexOf(const qwk::GenElem& node, const std::wstring& fieldName);
    // The slot in the definition's defaults that fieldIndexOf keeps for the
    // field named by these bytes of the file, or -1 when none is kept: most
    // fields are then found before their name is widened.
    int keptSlotOf(const qwk::GenElemDef* def, std::string_view bytes) const;
    struct FieldSlot {
        const qwk::GenElemDef* def = nullptr;
        std::wstring name;
        std::string bytes; // name, as the file's bytes that widen to it
        int slot = -1;     // in the definition's defaults, or -1
    };
    // The place of a definition's field name, by its length and its first
    // and last characters as widened.
    static size_t fieldSlotPlace(const qwk::GenElemDef* def, size_t size, wchar_t front, wchar_t back);
    static constexpr int kFieldSlotBits = 8;
    std::vector<FieldSlot> fieldSlots_ = std::vector<FieldSlot>(size_t(1) << kFieldSlotBits);
    // Scratch lists of the value reader: a chunk of the numbers of a list
    // before they become its items, the integers or booleans of a value.
    std::vector<double> numbers_;
    std::vector<int32_t> integers_;
    // The numbers of a value from the cursor on (past the "[" first when
    // list), gathered in scratch a chunk at a time: store(numbers, count)
    // takes each chunk's whole items of arity numbers, and sizeFor(numbers)
    // sizes a long list once for the numbers still ahead.
    template <class N, class Store, class Size>
    void readNumberChunks(std::vector<N>& scratch, bool list, size_t arity, const Store& store,
                          const Size& sizeFor);
    // The numbers from the cursor on as items of the trait appended to the
    // list, past the "[" first when list.
    template <class T> void readRealItems(typename T::List& items, bool list);
};

} // namespace vrml
