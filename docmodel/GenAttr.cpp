/*
 * Keeps an attribute's value in one of two ways, as its own inside the object or as a view of its
 * definition's default, and goes from the second to the first when a change needs it. The value
 * setters share one path: the type is brought in line, then the value goes to the owner if there
 * is one, else it is copied, swapped or moved in here. Name, definition and listeners hang off one
 * tagged word, which setName and ownExtra rewrite. An attribute without an own value must have a
 * definition, since reads go through to it.
 */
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

static_assert(sizeof(GenAttr) <= 80, "an attribute with its value inline fits 80 bytes");

GenAttr::GenAttr(int type, const std::wstring& name, int access, GenAttrDef* def)
    : GenSubBase(kAttribute), access_(static_cast<int16_t>(access)), type_(type),
      nameDef_(def ? reinterpret_cast<uintptr_t>(def) : withoutDef())
{
    // The base and nameDef_ are ready by now; setName needs them, as it compares the name with the
    // definition's.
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
      nameDef_(src.def() ? reinterpret_cast<uintptr_t>(src.def()) : withoutDef())
{
    // A list of plain items is read from the source's buffer until one of the
    // two changes it: a whole document is copied without copying its lists.
    if (src.hasOwn_)
        makeOwnValue(src.own_.type()).shareFrom(src.own_);
    // A source name that differs from the definition's becomes this copy's own text; an equal one
    // frees the extra part again.
    setName(src.getName());
}

GenAttr::~GenAttr()
{
    // Told first, while name and value still exist for a handler to read.
    if (extra() || ownerHears_) { // most attributes never had a listener
        notify(GenEvent::kAttrRemoved);
        detachListeners();
    }
    // A union member is not destroyed by itself, so the own value has to be ended here.
    dropOwnValue();
    delete extra();
}

uintptr_t GenAttr::withoutDef()
{
    auto* extra = new Extra;
    extra->ownName = true;
    return reinterpret_cast<uintptr_t>(extra) | kExtra;
}

GenAttr::Extra& GenAttr::ownExtra()
{
    if (!extra()) {
        auto* made = new Extra;
        // The definition moves into the extra part before the word is overwritten, which held the
        // only pointer to it.
        made->def = defOfBits();
        nameDef_ = reinterpret_cast<uintptr_t>(made) | kExtra;
    }
    return *extra();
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
    // With type_ 5 and an incoming value of type 5 the new value stays initial, as it is about to
    // be overwritten; with an incoming type 7 it first takes the default's content.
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
        Extra* held = extra();
        // Listeners live in the extra part too, so it can go only when there are none; otherwise
        // just the own text is given up.
        if (held && !held->listeners.empty()) {
            held->ownName = false;
            held->text.clear();
            return;
        }
        delete held;
        nameDef_ = reinterpret_cast<uintptr_t>(definition);
        return;
    }
    Extra& held = ownExtra();
    // The name passed in may be the held text itself, which is then left as it is.
    if (&name != &held.text)
        held.text = name;
    held.ownName = true;
}

bool GenAttr::isSignificant() const
{
    const GenAttrDef* definition = def();
    return !definition || definition->isSignificant();
}

void GenAttr::changeType(int newType)
{
    // Both are compared because the value can carry another type code than type_. The early return
    // also keeps a shared default shared when nothing differs.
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
    // After a change of type there is already an own value, so the contents are swapped; only a
    // default still shown, with v of the same type, lets v's storage be taken directly.
    if (hasOwn_ || v.type() != type_) {
        swapInValue(v);
        return;
    }
    ::new (static_cast<void*>(&own_)) GenValue(std::move(v));
    hasOwn_ = true;
}

void GenAttr::swapInValue(GenValue& v)
{
    // v gets back an initial value of the type here, not the definition's default.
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
    // Built apart and passed through takeValue, as in the setters below: writing into the stored
    // value directly would bypass the owner.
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
    // Going on with itself would destroy the value before it is read.
    if (&src == this)
        return;
    type_ = src.type_;
    access_ = src.access_;
    // The source's definition is not taken over, so a name unlike that of this attribute's
    // definition is held as own text.
    setName(src.getName());
    makeOwnValue(type_);
    setValue(src.value());
}

void GenAttr::assignFromDef(const GenAttrDef& def)
{
    type_ = def.type();
    access_ = static_cast<int16_t>(def.access());
    // The attribute keeps the definition it had, if any; the given one only supplies type, access,
    // name and a copied value.
    setName(def.name());
    makeOwnValue(type_);
    setValue(def.defaultValue());
}

void GenAttr::addListener(GenAttrListener* listener)
{
    if (!listener || hasListener(listener))
        return;
    ownExtra().listeners.push_back(listener);
}

void GenAttr::removeListener(GenAttrListener* listener)
{
    if (Extra* held = extra())
        std::erase(held->listeners, listener);
    // Told even when it was not in the list. An emptied extra part stays until setName or the
    // destructor frees it.
    if (listener)
        listener->forgetSource(this);
}

bool GenAttr::hasListener(const GenAttrListener* listener) const
{
    const Extra* held = extra();
    return held &&
           std::find(held->listeners.begin(), held->listeners.end(), listener) != held->listeners.end();
}

const std::vector<GenAttrListener*>& GenAttr::listeners() const
{
    static const std::vector<GenAttrListener*> none;
    const Extra* held = extra();
    return held ? held->listeners : none;
}

void GenAttr::notify(int kind)
{
    // Read before the owner hears: a listener its handler adds to an empty list does not get this
    // event.
    const bool listed = !listeners().empty();
    if (!listed && !ownerHears_)
        return;
    const GenAttrEvent event(kind, owner_, this, getName());
    // The owner was the first to listen: it hears first.
    if (ownerHears_)
        owner_->handleAttrEvent(event);
    // Fetched anew, since the owner's handler may have changed the listeners.
    const std::vector<GenAttrListener*>& present = listeners();
    if (!listed || present.empty())
        return;
    // A lone listener is still registered when its event starts: no
    // snapshot is needed to deliver it.
    if (present.size() == 1) {
        present.front()->handleAttrEvent(event);
        return;
    }
    // Handlers may register and unregister listeners: deliver to the
    // listeners present when the event started that are still registered.
    const std::vector<GenAttrListener*> snapshot = present;
    // If the first of two listeners unregisters the second while handling the event, the second is
    // skipped.
    for (GenAttrListener* listener : snapshot)
        if (hasListener(listener))
            listener->handleAttrEvent(event);
}

void GenAttr::detachListeners()
{
    ownerHears_ = false;
    Extra* held = extra();
    if (!held)
        return;
    // Moved out before the calls, so a listener that unregisters itself in reply finds an empty
    // list and does not disturb this loop.
    const std::vector<GenAttrListener*> copy = std::move(held->listeners);
    held->listeners.clear();
    for (GenAttrListener* listener : copy)
        listener->forgetSource(this);
}

} // namespace qwk
