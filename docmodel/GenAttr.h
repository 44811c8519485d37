// A named, typed attribute of an element of a generic document. While an
// element owns it every value change goes through the element, so it is
// recorded for undo and announced to the listeners.
#pragma once

#include "docmodel/GenSubBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

class GenAttrDef;
class GenAttrListener;
class GenElem;
class GenValue;
class StringList;
struct Matrix4D;
struct Point2D;
struct Point3D;

class GenAttr : public GenSubBase {
  public:
    GenAttr(int type, const std::wstring& name, int access, GenAttrDef* def);
    // An attribute as the definition declares it, holding its default value.
    explicit GenAttr(GenAttrDef& def);
    // A free-standing copy: type, access, name, definition and value; no
    // owner and no listeners.
    GenAttr(const GenAttr& src);
    GenAttr& operator=(const GenAttr&) = delete;
    // Attribute event 3 to the listeners, which then forget the attribute.
    ~GenAttr() override;

    const std::wstring& getName() const { return *name_; }
    int type() const { return type_; }
    int access() const { return access_; }
    void setAccess(int access) { access_ = access; }
    const GenValue& value() const { return *value_; }
    GenElem* owner() const { return owner_; }
    void setOwner(GenElem* owner) { owner_ = owner; }
    GenAttrDef* def() const { return def_; }
    // Without a definition, or with the definition's significant flag.
    bool isSignificant() const;

    // Replaces the value by the initial value of newType when the type or
    // the value's type differs. No record, no event.
    void changeType(int newType);
    // Takes v's type, then sets the value through the owner (recorded and
    // announced) or, free-standing, by a plain assignment.
    bool setValue(const GenValue& v);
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
    void addListener(GenAttrListener* listener);
    void removeListener(GenAttrListener* listener);
    bool hasListener(const GenAttrListener* listener) const;
    const std::vector<GenAttrListener*>& listeners() const { return listeners_; }
    // Delivers an attribute event of that kind to a snapshot of the listeners.
    void notify(int kind);
    void detachListeners();

  private:
    friend class GenElem;
    // The stored value, for the element's value setter only.
    GenValue& storedValue() { return *value_; }
    // Points at the definition's own name when it is the same text, so the
    // many attributes of a type share one copy of each name.
    void setName(const std::wstring& name);

    int32_t type_;
    int32_t access_;
    // The definition's name or ownName_.
    const std::wstring* name_ = nullptr;
    std::unique_ptr<std::wstring> ownName_;
    std::unique_ptr<GenValue> value_;
    GenElem* owner_ = nullptr;
    GenAttrDef* def_;
    std::vector<GenAttrListener*> listeners_;
};

} // namespace qwk
