// Definition of one attribute of an element type: field type, access bits,
// default value, behaviour flags and, for node fields, the accepted element types.
#pragma once

#include "base/StringList.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

class GenAttr;
class GenElemDef;
class GenValue;

class GenAttrDef {
  public:
    // Flag bits.
    static constexpr uint32_t kCreateByDefault = 0x01; // every new element gets it
    static constexpr uint32_t kSignificant = 0x02;     // its changes mark the document modified
    static constexpr uint32_t kChangeClass1 = 0x10;
    static constexpr uint32_t kChangeClass2 = 0x20;
    static constexpr uint32_t kAcceptsAnyNode = 0x40; // a node field that takes every element type

    GenAttrDef(int type, const std::wstring& name, int access, uint32_t flags, int version);
    GenAttrDef(const GenAttrDef&) = delete;
    GenAttrDef& operator=(const GenAttrDef&) = delete;
    virtual ~GenAttrDef();

    int type() const { return type_; }
    int access() const { return access_; }
    void addAccess(int bits);
    const std::wstring& name() const { return name_; }
    const GenValue& defaultValue() const { return *defaultValue_; }
    GenValue* defaultValuePtr() const { return defaultValue_.get(); }
    uint32_t flags() const { return flags_; }
    bool isSignificant() const { return (flags_ & kSignificant) != 0; }
    int version() const { return version_; }
    uint32_t uiFlags() const { return uiFlags_; }
    void setUiFlags(uint32_t bits) { uiFlags_ = bits; }
    const std::vector<int32_t>& acceptedTypes() const { return acceptedTypes_; }
    // A read-only attribute showing the default, which stands for every
    // element's untouched attribute of this definition. Definitions are
    // complete before elements exist; a change of type replaces it.
    const GenAttr& untouchedAttr() const { return *untouched_; }
    // A read-only attribute holding text, shared by the elements that set
    // this string field to the same text; null for another type, or once a
    // few dozen texts are shared (the field is not one of a few names).
    const GenAttr* sharedStringAttr(const std::wstring& text) const;
    const StringList& enumValues() const { return enumValues_; }

    // Replaces the default by the initial value of newType when the type or
    // the default's type differs.
    void changeType(int newType);
    // Each builds a fresh initial value of the type and stores the argument
    // only when the type takes it; the result becomes the default.
    void setDefaultBool(bool value);
    void setDefaultDouble(double value);
    void setDefaultInt(int value);
    void setDefaultString(const std::wstring& value);
    void setDefaultFromText(const std::wstring& text);

    bool acceptsType(int typeId) const;
    // Any node accepted, or the type or one of its abstract types accepted.
    bool acceptsDef(const GenElemDef& def) const;
    void addAllowedType(int typeId);
    // Counts the changes of any definition that can change which node field
    // takes a child (a field's type, access or accepted types; a definition's
    // fields or abstract types; a definition released), so that answers
    // remembered from them are dropped once stale.
    static uint64_t nodeFieldRevision();
    static void noteNodeFieldChange();
    // Appends each non-empty text; "@" stands for the empty text.
    void addEnumValues(const std::wstring& a, const std::wstring& b, const std::wstring& c);

  private:
    void takeDefault(std::unique_ptr<GenValue> value);
    // Forgets the shared attributes (the type or the default changed).
    void dropShared();

    int32_t type_;
    int32_t access_;
    std::wstring name_;
    std::unique_ptr<GenValue> defaultValue_;
    uint32_t flags_;
    int32_t version_;
    std::vector<int32_t> acceptedTypes_;
    uint32_t uiFlags_ = 0;
    StringList enumValues_;
    std::unique_ptr<GenAttr> untouched_;
    // A shared attribute and the exact text it was made for.
    struct SharedText {
        std::unique_ptr<GenAttr> attr;
        std::wstring text;
    };
    mutable std::vector<std::unique_ptr<SharedText>> shared_;
    // The shared_ entry handed out last, compared before the lock; null
    // while shared_ is empty.
    mutable std::atomic<const SharedText*> lastShared_{nullptr};
};

} // namespace qwk
