// A node type as the runtime sees it (built-in or prototype) with its field
// declarations, which give new nodes their fields and change classes.
#pragma once

#include "docmodel/HashMap.h"

#include <bitset>
#include <memory>
#include <string>

namespace qwk {
class GenElem;
class GenElemDef;
class GenValue;
} // namespace qwk

namespace vrml {

class FieldNameIndex;
class NodeCreator;
class PNode;
class PScope;

class PFieldDef {
  public:
    PFieldDef(const std::wstring& name, int access, int type);
    PFieldDef(const PFieldDef&) = delete;
    PFieldDef& operator=(const PFieldDef&) = delete;
    virtual ~PFieldDef();

    std::wstring name;
    // The interned copy of name that the fields made from this definition share.
    const std::wstring* sharedName;
    // childrenOpOf(name), worked out once for every field made from this.
    int childrenOp;
    int type;
    int access;
    std::unique_ptr<qwk::GenValue> defaultValue;
    qwk::GenElem* declaringElem = nullptr;
    qwk::GenElemDef* sourceDef = nullptr;
    std::wstring sourceFieldName;
    unsigned char flag1 = 0;
    unsigned char flag2 = 0;
};

// Owns its definitions, in declaration order.
class PFieldDefMap {
  public:
    using Map = qwk::hash_map<std::wstring, PFieldDef*>;

    PFieldDefMap();
    PFieldDefMap(const PFieldDefMap&) = delete;
    PFieldDefMap& operator=(const PFieldDefMap&) = delete;
    virtual ~PFieldDefMap();

    // Replaces an earlier definition of that name.
    PFieldDef* addFieldDef(const std::wstring& name, int access, int type);
    PFieldDef* find(const std::wstring& name) const { return map_.lookup(name, nullptr); }
    Map::iterator begin() const { return map_.begin(); }
    int size() const { return map_.size(); }
    // The definitions' names in order, indexed once until a definition is
    // added or replaced; the tables of the nodes made meanwhile share it.
    std::shared_ptr<const FieldNameIndex> nameIndex() const;

  private:
    Map map_;
    mutable std::shared_ptr<const FieldNameIndex> nameIndex_;
};

class PNodeDef {
  public:
    PNodeDef(int typeId, const std::wstring& name, qwk::GenElemDef* builtIn, qwk::GenElem* declaration,
             bool isExtern);
    PNodeDef(const PNodeDef&) = delete;
    PNodeDef& operator=(const PNodeDef&) = delete;
    virtual ~PNodeDef();

    // A shared name (internName): nodes of the type keep its address.
    const std::wstring& name() const { return *name_; }
    int typeId() const { return typeId_; }
    qwk::GenElemDef* builtInDef() const { return builtIn_; }
    qwk::GenElem* declaration() const { return declaration_; }
    qwk::GenElemDef* kindDef() const { return kindDef_; }
    void setKindDef(qwk::GenElemDef* def);
    // isKindOf(Script), answered once: every field send asks it.
    bool isScriptKind() const { return scriptKind_; }
    bool isProto() const { return isProto_; }
    bool isExternProto() const { return isExternProto_; }
    PFieldDefMap& fieldDefs() { return fieldDefs_; }
    const PFieldDefMap& fieldDefs() const { return fieldDefs_; }

    void buildFieldDefs();
    // From the declaration's interface; IS connections give the change classes.
    void buildProtoFieldDefs();
    void setFieldSource(const std::wstring& interfaceName, qwk::GenElem* element,
                        const std::wstring& fieldName);
    // Answered from bits taken from the kind definition: sends and
    // registrations ask it for every node.
    bool isKindOf(int typeId) const
    {
        if (typeId >= 0 && typeId < kKindBits)
            return kinds_.test(static_cast<size_t>(typeId));
        return isKindOfBeyondBits(typeId);
    }

    // A node of this type in the scope, made under the guard, fields filled.
    PNode* createNode(PScope* scope, NodeCreator* creator);
    void initNode(PNode* node);
    // From the definitions' defaults; a prototype's then again from its
    // interface declaration.
    void createFields(PNode* node);
    void createInterfaceFields(PNode* node);

  private:
    static constexpr int kKindBits = 512;
    bool isKindOfBeyondBits(int typeId) const;

    const std::wstring* name_;
    int typeId_;
    qwk::GenElemDef* builtIn_;
    qwk::GenElem* declaration_;
    qwk::GenElemDef* kindDef_;
    PFieldDefMap fieldDefs_;
    bool isProto_ = false;
    bool isExternProto_ = false;
    bool scriptKind_ = false;
    // Bit i: kindDef_ is of type i.
    std::bitset<kKindBits> kinds_;
};

} // namespace vrml
