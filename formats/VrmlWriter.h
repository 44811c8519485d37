// The classic-encoding writer: a scene document as the text of a .wrl or
// .x3dv file, laid out into one buffer that the caller saves whole.
#pragma once

#include "base/NumberText.h"
#include "x3ddoc/InterfaceFieldTable.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qwk {
class GenAttr;
class GenElem;
class GenElemDef;
class GenValue;
class ImageHandle;
class SaveSink;
} // namespace qwk

namespace vrml {

class G3dDoc;

class VrmlWriter {
  public:
    // The text is appended to out.
    explicit VrmlWriter(std::string& out);
    // The text goes to the sink as it is made, never held whole.
    explicit VrmlWriter(qwk::SaveSink& sink);
    virtual ~VrmlWriter();
    VrmlWriter(const VrmlWriter&) = delete;
    VrmlWriter& operator=(const VrmlWriter&) = delete;

    // The whole file for code 20, 30, 31 or 32; false for any other code or
    // when the write fails.
    bool write(G3dDoc* doc, int code);
    // After a write that failed: the field, node or declaration it could not
    // write and why, as "field size in node Box: reason"; else empty.
    const std::wstring& failure() const { return failure_; }

  private:
    // The nodes of one Scene or ProtoBody that carry a DEF name, so that a
    // USE met before its node is written is replaced by the node itself.
    struct ScopeNames {
        qwk::GenElem* scope = nullptr;
        bool defsCollected = false;
        std::map<std::wstring, qwk::GenElem*> defs;
        std::set<const qwk::GenElem*> written;
    };

    // What the writer looks up once per element definition: where the
    // elements of the type usually keep their "DEF" and "containerField"
    // attributes, and the names of the type's node fields, also as values to
    // compare a child's containerField with.
    struct TypeInfo {
        int defIndex = -1;
        int containerFieldIndex = -1;
        std::vector<std::wstring> nodeFields;
        // The same names where the definition holds them (none where it holds no such
        // attribute): an attribute carrying its definition's name shares that text, so its
        // address finds the field without comparing text.
        std::vector<const std::wstring*> nodeFieldDefNames;
        std::vector<std::unique_ptr<qwk::GenValue>> nodeFieldValues;
    };

    // What the writing of one node's fields keeps at hand.
    struct NodeContext {
        qwk::GenElem* node = nullptr;
        bool builtin = false;
        bool instance = false;
        bool externInstance = false;
        qwk::GenElem* is = nullptr;
        const TypeInfo* type = nullptr;
        // The node children in child order, each with the index of its field
        // in type->nodeFields (-1: none of them).
        std::vector<std::pair<int, qwk::GenElem*>> children;
    };

    // ---- Statements and declarations
    void writeHead(qwk::GenElem* head, const std::wstring& indent);
    void writeScope(qwk::GenElem* scope, const std::wstring& indent);
    void writeScopeContent(qwk::GenElem* scope, const std::wstring& indent);
    void writeImportsExportsRoutes(qwk::GenElem* scope, const std::wstring& indent);
    void writeExternProto(qwk::GenElem* decl, const std::wstring& indent);
    void writeExternInterface(qwk::GenElem* decl, const std::wstring& indent);
    void writeProto(qwk::GenElem* decl, const std::wstring& indent);
    void writeProtoAfterItsNeeds(qwk::GenElem* scope, qwk::GenElem* decl, const std::wstring& indent,
                                 std::set<const qwk::GenElem*>& written);
    void writeProtoInterface(qwk::GenElem* decl, const std::wstring& indent);
    // The declaration lines of one interface or Script field; with a value
    // for "field" and "exposedField" lines when withValue, and " IS " and the
    // prototype field after each line when isField is not empty.
    void writeFieldDecl(qwk::GenElem* field, const std::wstring& indent, bool withValue,
                        const std::wstring& isField);
    void writeScriptFieldDecl(qwk::GenElem* field, const std::wstring& indent);

    // ---- Nodes and their fields
    void writeNode(qwk::GenElem* node, const std::wstring& indent, const std::wstring& prefix);
    // The node from its "USE" or type name on, the indent and prefix written
    // already; false when the node is left out of the file.
    bool writeNodeRest(qwk::GenElem* node, const std::wstring& indent);
    void writeNodeBody(NodeContext& context, const std::wstring& indent);
    void writeScriptInterface(qwk::GenElem* node, const std::wstring& indent);
    void writeBuiltinFields(NodeContext& context, qwk::GenElemDef* def, const std::wstring& indent);
    void writeProtoInstanceFields(NodeContext& context, qwk::GenElem* decl, const std::wstring& indent);
    void writeField(NodeContext& context, const std::wstring& indent, int pass, const std::wstring& name,
                    int type, int access, const qwk::GenValue* value, const qwk::GenValue* defaultValue,
                    bool include);
    // The IS lines of a field (in pass 0 only); false when it has no IS connection.
    bool writeIsLines(const NodeContext& context, const std::wstring& fieldName, int pass,
                      const std::wstring& indent);
    void writeNodeList(const std::vector<qwk::GenElem*>& nodes, const std::wstring& indent,
                       const std::wstring& name);
    void writeFieldLine(const std::wstring& name, int type, const qwk::GenValue& value,
                        const std::wstring& indent);
    // The value of a field element after its declaration line; false when it
    // cannot be written.
    bool writeFieldElemValue(qwk::GenElem* field, const std::wstring& indent);
    bool isLeftOut(const qwk::GenElem* node) const;
    // The prototype field each field the node's IS connects goes to, by the
    // field's exact name (the first connection of a name).
    static std::unordered_map<std::wstring, std::wstring> isConnections(const qwk::GenElem* node);

    // ---- Per-type lookups
    const TypeInfo* typeInfo(const qwk::GenElem* e);
    // The attribute of that name, looked for first at the index where
    // elements of the type keep it.
    static const qwk::GenAttr* attrNamed(const qwk::GenElem* e, int index, const std::wstring& name);
    std::wstring defName(const qwk::GenElem* e);
    // The index in parent's nodeFields of the field the child stands in; -1 for none.
    int fieldIndexOf(const TypeInfo& parent, const qwk::GenElem* child);

    // ---- Values (VrmlWriterValues.cpp), written straight from the typed
    // value. False, with nothing written, for a value that has no classic form.
    bool writeValue(int type, const qwk::GenValue& value, const std::wstring& indent);
    // Whether writeValue writes a value of this stored type.
    static bool hasClassicText(int valueType);
    // Whether writeFieldElemValue writes the field declaration's value.
    static bool hasFieldElemText(const qwk::GenElem* field);
    void writeQuotedString(const std::wstring& text);
    static size_t quotedLength(const std::wstring& text);
    void writeSFBool(bool value);
    void writeSFInt32(int value);
    void writeSFImage(const qwk::ImageHandle* image, const std::wstring& innerIndent);
    void writeMFBool(const qwk::GenValue& value, const std::wstring& innerIndent);
    void writeMFInt32(const qwk::GenValue& value, const std::wstring& innerIndent);
    void writeMFImage(const qwk::GenValue& value, const std::wstring& innerIndent);
    // A value of real-number items in its kind's layout (ValueKinds.h): the
    // item alone, or the item-list layout for a list.
    void writeRealItems(const qwk::GenValue& value, const std::wstring& innerIndent);
    void writeMFString(const qwk::GenValue& value, const std::wstring& innerIndent);
    void writeMFUrl(const qwk::GenValue& value, const std::wstring& innerIndent);
    // The item-list layout shared by the numeric lists: count items, each
    // written by writeItem (i); "[ ]" for none, the item alone for one.
    // bytesPerItem is a generous guess of an item's text.
    template <class WriteItem>
    void writeItemList(int count, size_t bytesPerItem, const std::wstring& innerIndent, WriteItem writeItem);
    void writeReals(const double* values, int n, qwk::RealDigits digits);
    void writeReal(double value, qwk::RealDigits digits);

    // ---- Indents. Every indent is blanks, two a level from the file's top, so an indent is
    // known by its width: the writer makes each width once and hands it out (never a new
    // string per node or value).
    const std::wstring& blanks(size_t count)
    {
        return count < blanks_.size() ? blanks_[count] : moreBlanks(count);
    }
    const std::wstring& moreBlanks(size_t count);
    const std::wstring& deeper(const std::wstring& indent) { return blanks(indent.size() + 2); }

    // ---- Text. It goes through a staging block that is appended to the
    // output when full, so that writing a character is a store.
    static constexpr size_t kBlock = 1 << 16;
    void put(const std::wstring& text);
    void put(const char* text);
    void put(const char* first, const char* last);
    void put(char c)
    {
        if (pos_ == kBlock)
            flush();
        block_[pos_++] = c;
    }
    void endLine() { put('\n'); }
    // Room for n bytes (at most kBlock) at the end of the text; commit (end)
    // takes what was written there.
    char* room(size_t n)
    {
        if (pos_ + n > kBlock)
            flush();
        return block_.get() + pos_;
    }
    void commit(const char* end) { pos_ = static_cast<size_t>(end - block_.get()); }
    // The length of the text written so far.
    size_t position() const { return sent_ + out_.size() + pos_; }
    void flush();
    // Names a part being written when writing it failed; the save then
    // reports the innermost parts.
    void noteFailedPart(const std::wstring& part);
    // Ends the write: the part holds a value that has no classic text.
    [[noreturn]] void failValueWithoutText(const std::wstring& part);

    std::string ownText_;
    std::string& out_;
    qwk::SaveSink* sink_ = nullptr;
    size_t sent_ = 0;
    std::unique_ptr<char[]> block_;
    size_t pos_ = 0;
    int code_ = 0;
    std::wstring failure_;
    std::wstring failedPart_;
    int partsNamed_ = 0;
    int lineWidth_ = 80;
    G3dDoc* doc_ = nullptr;
    InterfaceFieldTable interfaceFields_;
    std::vector<ScopeNames> scopes_;
    // A built-in node's field of nodes, written after its plain values.
    struct DeferredField {
        const std::wstring* name;
        int type;
        int access;
    };
    // Per nesting depth of writeBuiltinFields, its list of node fields, kept for the next node.
    std::vector<std::vector<DeferredField>> deferredFields_;
    size_t deferredDepth_ = 0;
    std::unordered_map<const qwk::GenElemDef*, TypeInfo> types_;
    // The entries of types_ met last, by their definition's address: each node asks several
    // times and a scene has few types, so nearly every question is answered here.
    struct KnownType {
        const qwk::GenElemDef* def = nullptr;
        const TypeInfo* info = nullptr;
    };
    static constexpr unsigned kKnownTypeBits = 6;
    static constexpr size_t kKnownTypes = size_t(1) << kKnownTypeBits;
    std::array<KnownType, kKnownTypes> knownTypes_{};
    std::unique_ptr<qwk::GenValue> emptyText_;
    // The indents by width; a deque, so that those handed out stay where they are as it grows.
    std::deque<std::wstring> blanks_;
};

} // namespace vrml
