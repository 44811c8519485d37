// A named, typed attribute of an element of a generic document. While an
// element owns it every value change goes through the element, so it is
// recorded for undo and announced to the listeners.
#pragma once

#include "docmodel/GenAttrDef.h"
#include "docmodel/GenSubBase.h"
#include "docmodel/GenValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

class GenAttrDef;
class GenAttrListener;
class GenElem;
class StringList;
struct Matrix4D;
struct Point2D;
struct Point3D;

// The attribute and its own value are one block: a value read from a file
// costs one allocation.
class GenAttr final : public GenSubBase {
  public:
    GenAttr(int type, const std::wstring& name, int access, GenAttrDef* def);
    // An attribute as the definition declares it, holding its default value.
    explicit GenAttr(GenAttrDef& def);
    // A free-standing copy: type, access, name, definition and value (a list
    // of plain items shared until either changes it); no owner and no listeners.
    GenAttr(const GenAttr& src);
    GenAttr& operator=(const GenAttr&) = delete;
    // Attribute event 3 to the listeners, which then forget the attribute.
    ~GenAttr();

    const std::wstring& getName() const
    {
        return (nameDef_ & kExtra) ? extra()->name() : defOfBits()->name();
    }
    int type() const { return type_; }
    int access() const { return access_; }
    void setAccess(int access) { access_ = static_cast<int16_t>(access); }
    // The attribute's own value, or its definition's default while it has
    // none of its own (a default attribute copies it only when it changes).
    const GenValue& value() const;
    GenElem* owner() const { return owner_; }
    // An attribute handed to another element no longer has its former owner hearing it.
    void setOwner(GenElem* owner)
    {
        if (owner != owner_)
            ownerHears_ = false;
        owner_ = owner;
    }
    GenAttrDef* def() const { return (nameDef_ & kExtra) ? extra()->def : defOfBits(); }
    // Without a definition, or with the definition's significant flag.
    bool isSignificant() const;
    // Declared by a definition with an access: one of the node's fields.
    bool isField() const { return def() && access_ != 0; }

    // Replaces the value by the initial value of newType when the type or
    // the value's type differs. No record, no event.
    void changeType(int newType);
    // Takes v's type, then sets the value through the owner (recorded and
    // announced) or, free-standing, by a plain assignment.
    bool setValue(const GenValue& v);
    // As setValue, but takes v's content instead of copying it: afterwards v
    // holds the attribute's previous value (or a default of v's type). For
    // large lists that a reader builds once.
    bool takeValue(GenValue& v);
    // As takeValue, for a value about to be destroyed: an attribute still
    // showing its definition's default takes v's storage as its own, and v
    // is left holding none rather than given a default.
    bool takeValue(GenValue&& v);
    // Parses text with the grammar of the attribute's type, then setValue.
    bool setValueFromText(const std::wstring& text);
    // Each stores the argument in an initial value of the attribute's type
    // when the type takes it, else sets the type's initial value.
    bool setBool(bool value);
    bool setDouble(double value);
    bool setInt(int value);
    bool setString(const std::wstring& value);
    bool setStringList(const StringList& value);
    bool setPoint2D(const Point2D& value);
    bool setPoint3D(const Point3D& value);
    bool setMatrix4D(const Matrix4D& value);
    void assignFrom(const GenAttr& src);
    void assignFromDef(const GenAttrDef& def);

    // ---- Listeners
    // The owner hears the attribute's events first, through its own
    // handleAttrEvent, without an entry in the list: every scene node hears
    // its own DEF, and a list costs more than the name. An element is no
    // listener otherwise, so that it carries no listener's bookkeeping.
    void addOwnerAsListener() { ownerHears_ = owner_ != nullptr; }
    void removeOwnerAsListener() { ownerHears_ = false; }
    bool ownerHears() const { return ownerHears_; }
    void addListener(GenAttrListener* listener);
    void removeListener(GenAttrListener* listener);
    bool hasListener(const GenAttrListener* listener) const;
    // The listeners; an owner hearing through addOwnerAsListener is not among them.
    const std::vector<GenAttrListener*>& listeners() const;
    // Delivers an attribute event of that kind to a snapshot of the listeners.
    void notify(int kind);
    void detachListeners();

  private:
    friend class GenElem;
    // The stored value about to take incoming's content, for the value
    // setters only; a shared default becomes the attribute's own copy first
    // (its bytes copied only when incoming, of another code, cannot replace them).
    GenValue& storedValue(const GenValue& incoming);
    // Exchanges the content of v with the attribute's own value (a shared
    // default is left alone rather than copied).
    void swapInValue(GenValue& v);
    // swapInValue for a value about to be destroyed: without an own value of
    // v's type the attribute takes v's storage and leaves v holding none.
    void moveInValue(GenValue& v);
    // Uses the definition's own name when it is the same text, so the
    // many attributes of a type share one copy of each name.
    void setName(const std::wstring& name);
    // What few attributes have: a name other than the definition's (or no
    // definition), listeners. Made with the first of them, kept after.
    struct Extra {
        std::wstring text;
        GenAttrDef* def = nullptr;
        bool ownName = false; // else the name is def's
        std::vector<GenAttrListener*> listeners;
        const std::wstring& name() const { return ownName ? text : def->name(); }
    };
    static constexpr uintptr_t kExtra = 1;
    Extra* extra() const
    {
        return (nameDef_ & kExtra) ? reinterpret_cast<Extra*>(nameDef_ & ~kExtra) : nullptr;
    }
    GenAttrDef* defOfBits() const { return reinterpret_cast<GenAttrDef*>(nameDef_); }
    // The extra part, made when missing.
    Extra& ownExtra();
    // An attribute without a definition: its extra part holds its name.
    static uintptr_t withoutDef();
    // Replaces the own value, if any, by a default one of that type.
    GenValue& makeOwnValue(int type);
    void dropOwnValue();

    // The flags, the access bits and the type share the word of the kind
    // byte, and the name, the definition and the listeners one pointer, so
    // that an attribute with its value inline fits 80 bytes.
    // False while the attribute holds its definition's default of its type.
    bool hasOwn_ : 1 = false;
    // Set by addOwnerAsListener.
    bool ownerHears_ : 1 = false;
    int16_t access_;
    int32_t type_;
    // The definition, whose name is the attribute's; tagged kExtra, an
    // Extra holding it.
    uintptr_t nameDef_;
    GenElem* owner_ = nullptr;
    // Alive only while hasOwn_.
    union {
        GenValue own_;
    };
};

} // namespace qwk
