// A small document vocabulary for the generic document tests: a factory of a
// few element definitions, a document of it and listeners that log what they hear.
#pragma once

#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenAttrListener.h"
#include "docmodel/GenDocument.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenOp.h"
#include "docmodel/GenOpGroup.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"

#include <functional>
#include <string>
#include <vector>

namespace docmodeltest {

using qwk::GenAttr;
using qwk::GenAttrDef;
using qwk::GenAttrEvent;
using qwk::GenAttrListener;
using qwk::GenDocument;
using qwk::GenElem;
using qwk::GenElemDef;
using qwk::GenElemFactory;
using qwk::GenElemListener;
using qwk::GenEvent;
using qwk::GenUndoMan;
using qwk::GenValue;
using qwk::kTypeMFInt32;
using qwk::kTypeMFNode;
using qwk::kTypeMFVec3f;
using qwk::kTypeSFInt32;
using qwk::kTypeSFNode;
using qwk::kTypeSFString;
using qwk::kTypeSFVec3f;

// Type ids of the vocabulary; 100 and 101 are abstract types.
enum : int {
    kDocType = 50,
    kSceneType = 10,
    kShapeType = 20,
    kBoxType = 21,
    kGroupType = 22,
    kPlainType = 30,
    // No definition is registered under these two ids: an element type joins one through
    // addAbstractType(), and a node attribute names it as allowed to take the types that joined.
    // Through kChildNode, Scene and Group accept Shape, Group and Plain.
    kChildNode = 100,
    kGeometryNode = 101,
};

constexpr uint32_t kDefault = GenAttrDef::kCreateByDefault;
constexpr uint32_t kDefaultSignificant = GenAttrDef::kCreateByDefault | GenAttrDef::kSignificant;

// A definition that records the events of its elements. Elements of one type share the definition,
// so the two lists mix events from the whole tree in the order they arrived.
class TestDef : public GenElemDef {
  public:
    using GenElemDef::GenElemDef;
    // Needs an object made with new, as registerAll() does; a TestDef on the stack must not reach
    // this.
    void destroySelf() override { delete this; }
    void handleElemEvent(GenElem&, const GenEvent& event) override { elemEvents.push_back(event.kind); }
    void handleAttrEvent(GenElem&, const GenAttrEvent& event) override
    {
        attrEvents.push_back(event.attrName);
    }
    bool resolveContainerField(GenElem& parent, int childTypeId, std::wstring& field) override
    {
        if (leaveHashes)
            return true; // leaves the preset "##" in place
        return GenElemDef::resolveContainerField(parent, childTypeId, field);
    }
    GenElem* newElement(GenElem* parent) override { return GenElemDef::newElement(parent); }

    // Off by default, so GenElemDef picks the field; when set, resolveContainerField() returns
    // true with field untouched, and the caller has to cope with that.
    bool leaveHashes = false;
    std::vector<int> elemEvents;
    std::vector<std::wstring> attrEvents;
};

// Doc > Scene > (Shape | Group | Plain)*, Shape > Box as its geometry.
class TestFactory : public GenElemFactory {
  public:
    TestFactory() : GenElemFactory(20) {}

    void registerAll() override
    {
        // Counted before the early return, so repeated calls show up even though the definitions
        // are added just once.
        ++registerCalls;
        if (isRegistered())
            return;
        // Set before the definitions are built, so a nested call would return at once instead of
        // adding them twice.
        setRegistered();

        auto* doc = new TestDef(kDocType, L"Doc", this);
        doc->addAttrDef(0, kTypeSFString, L"filename", kDefault, 0);
        doc->addAttrDef(0, kTypeSFString, L"title", kDefaultSignificant, 0);
        // The allowed type is set on the attribute definition that addAttrDef() returns.
        // registerDef() gets the element definition once all its attributes are in place, and the
        // other types below keep this order.
        doc->addAttrDef(7, kTypeMFNode, L"content", 0, 0)->addAllowedType(kSceneType);
        registerDef(doc);

        auto* scene = new TestDef(kSceneType, L"Scene", this);
        scene->addAttrDef(0, kTypeSFString, L"undoState", kDefault, 0);
        scene->addAttrDef(0, kTypeSFString, L"title", kDefaultSignificant, 0);
        scene->addAttrDef(7, kTypeMFNode, L"children", 0, 0)->addAllowedType(kChildNode);
        registerDef(scene);

        auto* shape = new TestDef(kShapeType, L"Shape", this);
        shape->addAbstractType(kChildNode);
        shape->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
        shape->addAttrDef(0, kTypeSFString, L"DEF", kDefaultSignificant, 0);
        shape->addAttrDef(0, kTypeSFString, L"name", kDefaultSignificant, 0);
        shape->addAttrDef(0, kTypeSFString, L"nodeType", kDefaultSignificant, 0);
        shape->addAttrDef(0, kTypeSFString, L"undoState", kDefault, 0);
        shape->addAttrDef(1, kTypeSFString, L"note", kDefault, 0);
        shape->addAttrDef(7, kTypeSFString, L"label", kDefaultSignificant, 0);
        shape->addAttrDef(7, kTypeSFInt32, L"count", kDefaultSignificant, 0);
        shape->addAttrDef(7, kTypeSFVec3f, L"size", GenAttrDef::kSignificant, 0);
        shape->addAttrDef(7, kTypeMFVec3f, L"points", GenAttrDef::kSignificant, 0);
        // A single node, limited to types joined to kGeometryNode; among those registered here
        // only Box is.
        shape->addAttrDef(7, kTypeSFNode, L"geometry", 0, 0)->addAllowedType(kGeometryNode);
        registerDef(shape);

        auto* box = new TestDef(kBoxType, L"Box", this);
        box->addAbstractType(kGeometryNode);
        box->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
        box->addAttrDef(7, kTypeSFVec3f, L"size", kDefaultSignificant, 0);
        registerDef(box);

        auto* group = new TestDef(kGroupType, L"Group", this);
        group->addAbstractType(kChildNode);
        group->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
        group->addAttrDef(0, kTypeSFString, L"DEF", kDefaultSignificant, 0);
        // Group itself joined kChildNode, so groups can be nested to any depth.
        group->addAttrDef(7, kTypeMFNode, L"children", 0, 0)->addAllowedType(kChildNode);
        registerDef(group);

        // An element type without significant attributes: it does not track modification.
        auto* plain = new TestDef(kPlainType, L"Plain", this);
        plain->addAbstractType(kChildNode);
        plain->addAttrDef(0, kTypeSFString, L"containerField", kDefault, 0);
        plain->addAttrDef(0, kTypeSFString, L"note", kDefault, 0);
        registerDef(plain);
    }

    void createRootContent(GenElem& document) override
    {
        // Appends the scene; in a document without children childCount() is 0, which is the place
        // TestDoc::scene() reads.
        document.addChild(kSceneType, L"Scene", document.childCount(), L"", L"", L"", L"");
    }

    GenElemDef* findDef(const std::wstring& name) override
    {
        ++findDefCalls;
        return GenElemFactory::findDef(name);
    }

    // Goes through findDef() and so raises findDefCalls too: read the counter before calling this.
    // The cast holds because registerAll() registers TestDef objects only.
    TestDef* testDef(const std::wstring& name) { return static_cast<TestDef*>(findDef(name)); }

    int registerCalls = 0;
    int findDefCalls = 0;
};

class TestDoc : public GenDocument {
  public:
    // The root keeps the name Doc whatever typeId is given, so a test can pair that name with an
    // id that has no definition.
    TestDoc(GenElemFactory* factory, bool withUndo, int typeId = kDocType)
        : GenDocument(typeId, L"Doc", factory, withUndo)
    {
    }
    void destroySelf() override { delete this; }
    GenElem* scene() const { return getChild(0); }
};

// Logs "<name>:<kind>" for every element and attribute event it hears, and
// runs an optional action inside the handler.
class LogListener : public GenElemListener, public GenAttrListener {
  public:
    LogListener(std::wstring name, std::vector<std::wstring>* log) : name_(std::move(name)), log_(log) {}
    void handleElemEvent(const GenEvent& event) override
    {
        // Logged before the action runs, so entries caused by the action come after the event that
        // set it off.
        log_->push_back(name_ + L":" + std::to_wstring(event.kind));
        if (onElemEvent)
            onElemEvent(event);
    }
    void handleAttrEvent(const GenAttrEvent& event) override
    {
        // The a keeps attribute events apart: a listener named L hearing kind 2 logs "L:a2" here
        // and "L:2" for an element event.
        log_->push_back(name_ + L":a" + std::to_wstring(event.kind));
        if (onAttrEvent)
            onAttrEvent(event);
    }
    std::wstring listenerName() const override { return name_; }

    std::function<void(const GenEvent&)> onElemEvent;
    std::function<void(const GenAttrEvent&)> onAttrEvent;

  private:
    std::wstring name_;
    // Not owned: the vector must outlive the listener, and several listeners can share one to
    // record their common order.
    std::vector<std::wstring>* log_;
};

// The ops recorded so far: the open group's and those of the undo stack.
inline int recordedOps(const GenUndoMan& undoMan)
{
    // openGroup() may be null, which counts as 0. An open group of 2 ops over stacked groups of 1
    // and 3 gives 6; a redo stack is not counted.
    int n = undoMan.openGroup() ? undoMan.openGroup()->opCount() : 0;
    for (int i = 0; i < undoMan.undoStack().count(); ++i)
        n += undoMan.undoStack().at(i)->opCount();
    return n;
}

// A text picture of a subtree: name, attributes with their values, children.
// The "undoState" marks that undo and redo leave are left out.
inline std::wstring dump(const GenElem& element)
{
    std::wstring out = element.getName() + L"#" + std::to_wstring(element.typeId()) + L"(";
    for (int i = 0; i < element.attributeCount(); ++i) {
        const GenAttr* attr = element.attrAt(i);
        if (attr->getName() != L"undoState")
            out += attr->getName() + L"=" + attr->value().toString() + L";";
    }
    out += L"){";
    // Leaving attributes aside, a Doc holding an empty Scene reads "Doc#50(){Scene#10(){} }", so
    // child order and type ids count in a comparison.
    for (int i = 0; i < element.childCount(); ++i)
        out += dump(*element.getChild(i)) + L" ";
    return out + L"}";
}

} // namespace docmodeltest
