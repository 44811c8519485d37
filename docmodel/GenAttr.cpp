#include "docmodel/GenAttr.h"

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenAttrListener.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <utility>

namespace qwk {

static_assert(sizeof(GenAttr) <= 96, "an attribute with its value inline fits 96 bytes");

GenAttr::GenAttr(int type, const std::wstring& name, int access, GenAttrDef* def)
    : GenSubBase(kAttribute), access_(static_cast<int16_t>(access)), type_(type),
      nameDef_(def ? reinterpret_cast<uintptr_t>(def)
                   : reinterpret_cast<uintptr_t>(new OwnName{std::wstring(), nullptr}) | kOwnName)
{
    makeOwnValue(type);
    setName(name);
}

GenAttr::GenAttr(GenAttrDef& def)
    : GenSubBase(kAttribute), access_(static_cast<int16_t>(def.access())), type_(def.defaultValue().type()),
      nameDef_(reinterpret_cast<uintptr_t>(&def))
{
}

GenAttr::GenAttr(const GenAttr& src)
    : GenSubBase(kAttribute), access_(src.access_), type_(src.type_),
      nameDef_(src.def() ? reinterpret_cast<uintptr_t>(src.def())
                         : reinterpret_cast<uintptr_t>(new OwnName{std::wstring(), nullptr}) | kOwnName)
{
    // A list of plain items is read from the source's buffer until one of the
    // two changes it: a whole document is copied without copying its lists.
    if (src.hasOwn_)
        makeOwnValue(src.own_.type()).shareFrom(src.own_);
    setName(src.getName());
}

GenAttr::~GenAttr()
{
    if (listeners_ || ownerHears_) { // most attributes never had a listener
        notify(GenEvent::kAttrRemoved);
        detachListeners();
    }
    dropOwnValue();
    if (nameDef_ & kOwnName)
        delete ownName();
}

GenValue& GenAttr::makeOwnValue(int type)
{
    dropOwnValue();
    ::new (static_cast<void*>(&own_)) GenValue(type);
    hasOwn_ = true;
    return own_;
}

void GenAttr::dropOwnValue()
{
    if (hasOwn_) {
        hasOwn_ = false;
        own_.~GenValue();
    }
}

const GenValue& GenAttr::value() const
{
    return hasOwn_ ? own_ : def()->defaultValue();
}

GenValue& GenAttr::storedValue(const GenValue& incoming)
{
    if (hasOwn_)
        return own_;
    GenValue& own = makeOwnValue(type_);
    // A value of the same code replaces every byte of the new one, so the
    // definition's default is copied only when the incoming value will not be.
    if (incoming.type() != type_)
        own.assign(def()->defaultValue());
    return own;
}

void GenAttr::setName(const std::wstring& name)
{
    GenAttrDef* const definition = def();
    if (definition && (&name == &definition->name() || name == definition->name())) {
        if (nameDef_ & kOwnName)
            delete ownName();
        nameDef_ = reinterpret_cast<uintptr_t>(definition);
    } else if (nameDef_ & kOwnName) {
        ownName()->text = name;
    } else {
        nameDef_ = reinterpret_cast<uintptr_t>(new OwnName{name, definition}) | kOwnName;
    }
}

bool GenAttr::isSignificant() const
{
    const GenAttrDef* definition = def();
    return !definition || definition->isSignificant();
}

void GenAttr::changeType(int newType)
{
    if (newType == type_ && newType == value().type())
        return;
    makeOwnValue(newType);
    type_ = newType;
}

bool GenAttr::setValue(const GenValue& v)
{
    changeType(v.type());
    if (owner_)
        return owner_->setAttrValue(*this, v);
    if (&v != &value())
        return storedValue(v).copyFrom(v);
    return true;
}

bool GenAttr::takeValue(GenValue& v)
{
    changeType(v.type());
    if (owner_)
        return owner_->takeAttrValue(*this, v);
    if (&v != &value())
        swapInValue(v);
    return true;
}

bool GenAttr::takeValue(GenValue&& v)
{
    changeType(v.type());
    if (owner_)
        return owner_->takeAttrValue(*this, std::move(v));
    if (&v != &value())
        moveInValue(v);
    return true;
}

void GenAttr::moveInValue(GenValue& v)
{
    if (hasOwn_ || v.type() != type_) {
        swapInValue(v);
        return;
    }
    ::new (static_cast<void*>(&own_)) GenValue(std::move(v));
    hasOwn_ = true;
}

void GenAttr::swapInValue(GenValue& v)
{
    if (!hasOwn_)
        makeOwnValue(type_);
    own_.swapContent(v);
}

bool GenAttr::setValueFromText(const std::wstring& text)
{
    GenValue v(type_);
    v.fromString(text); // an unreadable text sets whatever the parse leaves
    return takeValue(std::move(v));
}

bool GenAttr::setBool(bool value)
{
    GenValue v(type_);
    v.setBool(value);
    return takeValue(std::move(v));
}

bool GenAttr::setDouble(double value)
{
    GenValue v(type_);
    v.setDouble(value);
    return takeValue(std::move(v));
}

bool GenAttr::setInt(int value)
{
    GenValue v(type_);
    v.setInt(value);
    return takeValue(std::move(v));
}

bool GenAttr::setString(const std::wstring& value)
{
    GenValue v(type_);
    v.setString(value);
    return takeValue(std::move(v));
}

bool GenAttr::setStringList(const StringList& value)
{
    GenValue v(type_);
    v.setStringList(value);
    return takeValue(std::move(v));
}

bool GenAttr::setPoint2D(const Point2D& value)
{
    GenValue v(type_);
    v.setPoint2D(value);
    return takeValue(std::move(v));
}

bool GenAttr::setPoint3D(const Point3D& value)
{
    GenValue v(type_);
    v.setPoint3D(value);
    return takeValue(std::move(v));
}

bool GenAttr::setMatrix4D(const Matrix4D& value)
{
    GenValue v(type_);
    v.setMatrix4D(value);
    return takeValue(std::move(v));
}

void GenAttr::assignFrom(const GenAttr& src)
{
    if (&src == this)
        return;
    type_ = src.type_;
    access_ = src.access_;
    setName(src.getName());
    makeOwnValue(type_);
    setValue(src.value());
}

void GenAttr::assignFromDef(const GenAttrDef& def)
{
    type_ = def.type();
    access_ = static_cast<int16_t>(def.access());
    setName(def.name());
    makeOwnValue(type_);
    setValue(def.defaultValue());
}

GenAttrListener* GenAttr::hearingOwner() const
{
    return ownerHears_ ? static_cast<GenAttrListener*>(owner_) : nullptr;
}

void GenAttr::addListener(GenAttrListener* listener)
{
    if (!listener || hasListener(listener))
        return;
    if (!listeners_)
        listeners_ = std::make_unique<std::vector<GenAttrListener*>>();
    listeners_->push_back(listener);
}

void GenAttr::removeListener(GenAttrListener* listener)
{
    if (listener && listener == hearingOwner())
        ownerHears_ = false;
    if (listeners_)
        listeners_->erase(std::remove(listeners_->begin(), listeners_->end(), listener), listeners_->end());
    if (listener)
        listener->forgetSource(this);
}

bool GenAttr::hasListener(const GenAttrListener* listener) const
{
    if (listener && listener == hearingOwner())
        return true;
    return listeners_ && std::find(listeners_->begin(), listeners_->end(), listener) != listeners_->end();
}

const std::vector<GenAttrListener*>& GenAttr::listeners() const
{
    static const std::vector<GenAttrListener*> none;
    return listeners_ ? *listeners_ : none;
}

void GenAttr::notify(int kind)
{
    const bool listed = listeners_ && !listeners_->empty();
    if (!listed && !ownerHears_)
        return;
    const GenAttrEvent event(kind, owner_, this, getName());
    // The owner was the first to listen: it hears first.
    if (GenAttrListener* owner = hearingOwner())
        owner->handleAttrEvent(event);
    if (!listed || !listeners_ || listeners_->empty())
        return;
    // A lone listener is still registered when its event starts: no
    // snapshot is needed to deliver it.
    if (listeners_->size() == 1) {
        listeners_->front()->handleAttrEvent(event);
        return;
    }
    // Handlers may register and unregister listeners: deliver to the
    // listeners present when the event started that are still registered.
    const std::vector<GenAttrListener*> snapshot = *listeners_;
    for (GenAttrListener* listener : snapshot)
        if (hasListener(listener))
            listener->handleAttrEvent(event);
}

void GenAttr::detachListeners()
{
    ownerHears_ = false;
    if (!listeners_)
        return;
    const std::vector<GenAttrListener*> copy = std::move(*listeners_);
    listeners_->clear();
    for (GenAttrListener* listener : copy)
        listener->forgetSource(this);
}

} // namespace qwk
