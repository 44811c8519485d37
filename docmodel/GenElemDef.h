// Definition of an element type of a generic document: its attributes, the
// abstract types it implements and its user-interface data. Elements consult
// it for their defaults, modification tracking, container fields and children.
#pragma once

#include "base/StringList.h"
#include "docmodel/AgvElemDef.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qwk {

class GenAttr;
class GenAttrDef;
class GenAttrEvent;
class GenElem;
class GenElemFactory;
class GenEvent;
class SharedSlotBlocks;

class GenElemDef : public AgvElemDef {
  public:
    GenElemDef(int typeId, const std::wstring& name, GenElemFactory* factory);
    ~GenElemDef() override;

    // ---- The typed-tree interface
    std::wstring getName() const override { return name_; }
    int attrType(const std::wstring& attrName) const override;
    GenValue* attrDefault(const std::wstring& attrName) const override;
    // Only the "type" and "accessType" attributes of "field" and "fieldValue"
    // elements are translated (names to codes and back); everything else passes.
    std::wstring decodeXmlAttr(const std::wstring& attrName, const std::wstring& xmlText) const override;
    std::wstring encodeXmlAttr(const std::wstring& attrName, const std::wstring& storedText) const override;

    // ---- What derived definitions supply
    // Releases the definition; the factory calls it when it discards its definitions.
    virtual void destroySelf() = 0;
    // Every event an element of this type hears as a listener.
    virtual void handleElemEvent(GenElem& element, const GenEvent& event) = 0;
    virtual void handleAttrEvent(GenElem& element, const GenAttrEvent& event) = 0;
    // Decides the containerField of a new child of childTypeId under parent;
    // false refuses the child. The base body (called explicitly by overrides)
    // picks the first node field that accepts the child.
    virtual bool resolveContainerField(GenElem& parent, int childTypeId, std::wstring& field) = 0;
    // Creates a detached element of this type with its default attributes and
    // the given parent; the base body makes a plain GenElem.
    virtual GenElem* newElement(GenElem* parent) = 0;

    // ---- State
    int typeId() const { return typeId_; }
    const std::wstring& name() const { return name_; }
    GenElemFactory* factory() const { return factory_; }
    bool tracksModification() const { return tracksModification_; }
    bool acceptsUnknownChildren() const { return acceptsUnknownChildren_; }
    void setAcceptsUnknownChildren(bool on) { acceptsUnknownChildren_ = on; }
    int version() const { return version_; }
    void setVersion(int version) { version_ = version; }
    const StringList& attrNames() const { return attrNames_; }
    int attrDefCount() const { return static_cast<int>(attrDefs_.size()); }
    GenAttrDef* attrDefAt(int index) const
    {
        return index >= 0 && index < attrDefCount() ? attrDefs_[index].get() : nullptr;
    }
    // The definitions of the attributes every new element gets, in declaration order.
    const std::vector<GenAttrDef*>& createdByDefault() const { return createdByDefault_; }
    // The position of the containerField attribute in createdByDefault(), or -1.
    int containerFieldIndex() const { return containerFieldIndex_; }
    // The position of the DEF attribute in createdByDefault(), or -1.
    int defNameIndex() const { return defNameIndex_; }
    // The position of the first attribute of the name in createdByDefault(),
    // or -1. A reader finds it once per field and definition, then reaches
    // each element's attribute through GenElem::defaultAttrIndex.
    int defaultSlotOf(const std::wstring& name) const;
    // The slot blocks this type's elements borrow while they show only defaults.
    SharedSlotBlocks& sharedSlots() const { return *sharedSlots_; }
    // The attribute index last found for a name string (told apart by its
    // address) in an element of this definition, or -1. Readers and writers
    // ask with the same few strings of their name tables over and over; the
    // element checks the name at the index before it takes the answer.
    int rememberedAttrIndex(const std::wstring& name) const;
    void rememberAttrIndex(const std::wstring& name, int index) const;
    const std::vector<int32_t>& abstractTypes() const { return abstractTypes_; }
    int resourceId() const { return resourceId_; }
    int uiCategory() const { return uiCategory_; }
    int paletteGroup() const { return paletteGroup_; }
    int paletteIndex() const { return paletteIndex_; }

    // ---- Declarations
    GenAttrDef* findAttrDef(const std::wstring& name) const;
    GenValue* attrDefaultIfDeclared(const std::wstring& name) const;
    // A name already declared only gains the access bits; flag 0x02 turns on
    // modification tracking either way.
    GenAttrDef* addAttrDef(int access, int type, const std::wstring& name, uint32_t flags, int version);
    // False when the attribute is not declared, true otherwise (whatever its type).
    bool setDefaultBool(const std::wstring& attrName, bool value);
    bool setDefaultDouble(const std::wstring& attrName, double value);
    bool setDefaultInt(const std::wstring& attrName, int value);
    bool setDefaultString(const std::wstring& attrName, const std::wstring& value);
    bool setDefaultFromText(const std::wstring& attrName, const std::wstring& text);
    void addAbstractType(int typeId);
    bool isOfType(int id) const;
    void setUiInfo(int resourceId, int uiCategory, const std::wstring& displayName, int paletteGroup,
                   int paletteIndex);
    std::wstring getDisplayName() const { return displayName_; }

    // ---- Node fields
    // The first SFNode/MFNode field, in declaration order, that accepts the
    // child's own type or its first abstract type and is neither inputOnly
    // nor outputOnly; without one, the first such field that accepts it at all.
    // Readers ask it twice per node they insert: the answer is remembered per
    // child definition until a definition changes (GenAttrDef::nodeFieldRevision).
    GenAttrDef* findNodeFieldFor(const GenElemDef& child) const;
    // With a factory through the child's definition; without one only the
    // listed type ids (and accept-any fields) count, abstract types do not.
    GenAttrDef* nodeFieldForTypeId(int childTypeId) const;
    std::wstring containerFieldFor(const GenElemDef& child) const;
    bool fieldAccepts(const std::wstring& fieldName, const GenElemDef& child) const;
    // Flags 0x10 and 0x20 of the field or event; the name is looked up as
    // given first and with "set_" / "_changed" stripped only when that fails.
    bool fieldChangeFlag1(const std::wstring& eventOrFieldName) const;
    bool fieldChangeFlag2(const std::wstring& eventOrFieldName) const;
    // Adds the declared attribute to element (undoable) with the declared access bits.
    GenAttr* createAttrFor(GenElem& element, const std::wstring& name) const;

  private:
    const GenAttrDef* findEventOrField(const std::wstring& name) const;
    GenAttrDef* searchNodeFieldFor(const GenElemDef& child) const;

    bool tracksModification_ = false;
    bool acceptsUnknownChildren_ = false;
    GenElemFactory* factory_;
    StringList attrNames_;
    int32_t typeId_;
    std::wstring name_;
    std::vector<std::unique_ptr<GenAttrDef>> attrDefs_;
    std::vector<GenAttrDef*> createdByDefault_;
    int32_t containerFieldIndex_ = -1;
    int32_t defNameIndex_ = -1;
    // rememberedAttrIndex's answers, each the string's address shifted up
    // with index + 1 below, one word so that threads reading documents of
    // the same catalogue side by side never see half an answer.
    static constexpr size_t kRememberedIndexes = 16;
    mutable std::array<std::atomic<uint64_t>, kRememberedIndexes> rememberedIndexes_{};
    std::vector<int32_t> abstractTypes_;
    int32_t version_ = 0;
    int32_t resourceId_ = 0;
    int32_t uiCategory_ = 0;
    std::wstring displayName_;
    int32_t paletteGroup_ = 0;
    int32_t paletteIndex_ = 0;
    // findNodeFieldFor's answers, valid at nodeFieldAnswersRevision_.
    mutable std::unordered_map<const GenElemDef*, GenAttrDef*> nodeFieldAnswers_;
    mutable uint64_t nodeFieldAnswersRevision_ = 0;
    // Declared last: destroyed first, it only holds slots pointing at the above.
    std::unique_ptr<SharedSlotBlocks> sharedSlots_;
};

} // namespace qwk
