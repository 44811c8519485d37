// The field-access handles over document nodes (undoable edits) and runtime
// nodes (field events, nothing recorded), and the way back from runtime nodes
// to their document elements.

#include "WorldFixture.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenOpStack.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"
#include "runtime/DocNodeOfRuntimeNode.h"
#include "runtime/FieldEvent.h"
#include "runtime/NodeContainers.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"

#include <functional>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

// Counts notifications without looking at the event, so a test can tell one event from two or
// none, but not what the event carried.
class CountingListener : public FieldEventListener {
  public:
    void fieldChanged(FieldEvent&) override { ++count; }
    const wchar_t* listenerName() const override { return L"CountingListener"; }
    int count = 0;
};

// Counts the events of one runtime field while it lives.
class EventCount {
  public:
    // A null field is accepted and leaves the count at 0. The node operation cases rely on this,
    // as some of them name no event field.
    explicit EventCount(PField* field) : field_(field)
    {
        if (field_)
            field_->addListener(&listener_);
    }
    // The field holds the address of listener_, a member of this object, so it has to be taken off
    // before the member goes. The field must therefore outlive the counter.
    ~EventCount()
    {
        if (field_)
            field_->removeListener(&listener_);
    }
    // A copy would own a listener that was not added to the field, and its destructor would still
    // try to remove it.
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int count() const { return listener_.count; }

  private:
    PField* field_;
    CountingListener listener_;
};

int typeIdOf(const wchar_t* name)
{
    return getElemFactory()->typeIdOf(name);
}

// Document and runtime values are compared as text. A missing value gets its own marker, so it
// cannot pass for a field whose value is an empty string.
std::wstring text(const ZField& field)
{
    const qwk::GenValue* value = field.value();
    return value ? value->toString() : L"<no value>";
}

// The tests count on this layout. T has four children in the order S, SW, SI, WI, so an append
// makes five and index 3 is the WorldInfo. Src and Ball supply content to copy, with values that
// differ from the defaults: size 1 2 3, radius 2 and a red diffuseColor. There is no ROUTE, so a
// route count of 1 means the one just added.
const char* const kScene =
    "DEF T Transform { children [\n"
    "  DEF S Shape {\n"
    "    appearance DEF A Appearance { material DEF M Material { }\n"
    "                                  textureTransform DEF TT TextureTransform { } }\n"
    "    geometry DEF F IndexedFaceSet { coord DEF C Coordinate { }\n"
    "                                    texCoord DEF TC TextureCoordinate { }\n"
    "                                    color DEF CL Color { } } }\n"
    "  DEF SW Switch { }\n"
    "  DEF SI ScalarInterpolator { }\n"
    "  DEF WI WorldInfo { } ] }\n"
    "DEF Src Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
    "                geometry Box { size 1 2 3 } }\n"
    "DEF Ball Shape { geometry Sphere { radius 2 } }\n";

// The main world is built without the document bridge, so that the two sides
// of every case stay apart.
class FieldHandles : public WorldTest {
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build(kScene);
    }
    // Looks the element up by DEF name at each call, so after a rebuild or an undo a fresh call
    // finds what the scene holds then. The same goes for the two handle helpers below.
    qwk::GenElem* docNode(const wchar_t* def) const { return G3dBase::findNodeByDef(doc->getScene(), def); }
    ZNode docHandle(const wchar_t* def) const { return ZNode(docNode(def)); }
    ZNode runtimeHandle(const wchar_t* def) const { return ZNode(named(def)); }
    // Tests compare this with a count taken just before the edit, so a step of 1 means one
    // recorded operation whatever was on the stack already.
    int undoSteps() const { return doc->undoMan()->undoStack().count(); }
    int children(const ZNode& node) const { return node.field(L"children").nodeList().count(); }
};

// Calls the handles' readers, setters and creators on default-constructed objects. Real type ids,
// elements and scopes are passed in, so the empty handle is the one reason left for nothing to
// happen.
TEST_F(FieldHandles, EmptyHandlesAnswerNothing)
{
    const ZNode node;
    EXPECT_TRUE(node.isEmpty());
    EXPECT_EQ(node.typeId(), 0);
    EXPECT_EQ(node.typeName(), L"");
    EXPECT_EQ(node.defName(), L"");
    EXPECT_FALSE(node.isProtoInstance());
    EXPECT_FALSE(node.acceptsNodeType(L"children", typeIdOf(L"Group")));
    EXPECT_TRUE(node.scope().isEmpty());
    EXPECT_TRUE(node.field(L"children").isEmpty());
    EXPECT_TRUE(node.addNewChild(L"children", typeIdOf(L"Group")).isEmpty());
    EXPECT_TRUE(node.newGeometryNode(typeIdOf(L"Box")).isEmpty());
    EXPECT_EQ(node.docNodeOfRuntime(), nullptr);
    // These three return nothing to check. The calls must simply come back, and the undo count at
    // the end of the test shows that they recorded no edit.
    node.setDefName(L"X");
    node.copyFromElement(docNode(L"Src"));
    node.clearNodes(L"children");
    EXPECT_TRUE(zNodeGeometry(node).isEmpty());

    const ZField field;
    EXPECT_FALSE(field.setBool(true));
    EXPECT_FALSE(field.setInt(1));
    EXPECT_FALSE(field.setDouble(1));
    EXPECT_FALSE(field.setString(L"x"));
    EXPECT_FALSE(field.setVec3(qwk::Point3D(1, 2, 3)));
    EXPECT_FALSE(field.setVec3List(qwk::Point3DList()));
    EXPECT_FALSE(field.clearNodes());
    EXPECT_EQ(field.value(), nullptr);
    EXPECT_TRUE(field.node().isEmpty());
    EXPECT_EQ(field.nodeList().count(), 0);
    EXPECT_TRUE(field.createNode(typeIdOf(L"Box")).isEmpty());
    EXPECT_TRUE(field.appendNewNode(typeIdOf(L"Group")).isEmpty());
    // The source field and the target scope are both real here; the target field alone is empty.
    field.assignFromDocument(G3dBase::findField(docNode(L"Ball"), L"geometry"), ZScope(current()));

    const ZScope scope;
    EXPECT_TRUE(scope.createNode(typeIdOf(L"Group")).isEmpty());
    EXPECT_TRUE(scope.findNamedNode(L"T").isEmpty());
    EXPECT_TRUE(scope.findWorldInfo().isEmpty());
    // M exists in the running world, but the scope asked to rename it is empty, so looking up the
    // new name must find no node.
    scope.setNodeName(runtimeHandle(L"M"), L"Renamed");
    EXPECT_EQ(named(L"Renamed"), nullptr);

    EXPECT_EQ(ZNodeList().count(), 0);
    EXPECT_EQ(undoSteps(), 0) << "nothing reached the document";
}

// Each setter on both sides: the document records one undo step that brings
// the old value back; the runtime field takes the same value and sends one
// event, and nothing is recorded.
TEST_F(FieldHandles, SettersEditTheDocumentUndoablyAndTheRuntimeWithEvents)
{
    // As coordIndex, 0 1 2 -1 is one triangle, with -1 closing the face.
    qwk::LongList ints;
    ints.add(0);
    ints.add(1);
    ints.add(2);
    ints.add(-1);
    qwk::DoubleList doubles;
    doubles.add(0);
    doubles.add(0.5);
    qwk::Color3FList colors;
    colors.add(qwk::Color3F(1, 0, 0));
    qwk::Point2DList points2;
    points2.add(qwk::Point2D(0.5, 1));
    qwk::Point3DList points3;
    points3.add(qwk::Point3D(1, 2, 3));
    points3.add(qwk::Point3D(-1, 0, 4));
    qwk::StringList strings;
    strings.add(L"one");
    strings.add(L"two");

    struct Case {
        const wchar_t* node;
        const wchar_t* field;
        std::function<bool(const ZField&)> set;
    };
    // A row needs a value that differs from what kScene gives the field, because the loop expects
    // the text to change. Transparency, for example, goes from its default 0 to 0.25. The list
    // setters capture the locals above by reference, which works because the cases run before
    // those lists go out of scope.
    const std::vector<Case> cases = {
        {L"F", L"solid", [](const ZField& f) { return f.setBool(false); }},
        {L"SW", L"whichChoice", [](const ZField& f) { return f.setInt(2); }},
        {L"M", L"transparency", [](const ZField& f) { return f.setDouble(0.25); }},
        {L"WI", L"title", [](const ZField& f) { return f.setString(L"A title"); }},
        {L"M", L"diffuseColor", [](const ZField& f) { return f.setColor(qwk::Color3F(0, 1, 0)); }},
        {L"T", L"rotation",
         [](const ZField& f) { return f.setRotation(qwk::Rotation3D(qwk::Point3D(0, 1, 0), 1.5)); }},
        {L"TT", L"translation", [](const ZField& f) { return f.setVec2(qwk::Point2D(0.5, -2)); }},
        {L"T", L"translation", [](const ZField& f) { return f.setVec3(qwk::Point3D(1, 2, 3)); }},
        {L"F", L"coordIndex", [&](const ZField& f) { return f.setIntList(ints); }},
        {L"SI", L"key", [&](const ZField& f) { return f.setDoubleList(doubles); }},
        {L"CL", L"color", [&](const ZField& f) { return f.setColorList(colors); }},
        {L"TC", L"point", [&](const ZField& f) { return f.setVec2List(points2); }},
        {L"C", L"point", [&](const ZField& f) { return f.setVec3List(points3); }},
        {L"WI", L"info", [&](const ZField& f) { return f.setStringList(strings); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << qwk::toNarrow(c.node) << "." << qwk::toNarrow(c.field));
        const ZField onDoc = docHandle(c.node).field(c.field);
        ASSERT_FALSE(onDoc.isEmpty());
        // Kept as a string, not as a pointer to the value, since the edit below changes the field
        // and the undo is compared with this text.
        const std::wstring before = text(onDoc);
        const int steps = undoSteps();
        EXPECT_TRUE(c.set(onDoc));
        // Reads through a newly made handle, so the result comes from the document and does not
        // depend on what onDoc may still hold.
        const std::wstring after = text(docHandle(c.node).field(c.field));
        EXPECT_NE(after, before);
        EXPECT_EQ(undoSteps(), steps + 1);

        const ZField onWorld = runtimeHandle(c.node).field(c.field);
        ASSERT_FALSE(onWorld.isEmpty());
        // Attached just before the runtime set and after the document edit, so the count belongs
        // to that one call.
        EventCount events(onWorld.runtimeField());
        EXPECT_TRUE(c.set(onWorld));
        // The runtime field must end with the same text as the document field, which shows that
        // one setter call means the same on both sides.
        EXPECT_EQ(text(onWorld), after);
        EXPECT_EQ(events.count(), 1);
        EXPECT_EQ(undoSteps(), steps + 1) << "nothing recorded for the runtime node";

        // Undo restores the document, while the runtime field keeps its new value. As steps is
        // read again for the next case, that case does not depend on what the undo leaves behind.
        EXPECT_TRUE(doc->undo(nullptr));
        EXPECT_EQ(text(docHandle(c.node).field(c.field)), before);
        EXPECT_EQ(text(onWorld), after) << "the world was built without the bridge";
    }
}

// Each node operation on both sides: one undo step on the document; on the
// runtime side the field's event, and nothing recorded.
TEST_F(FieldHandles, NodeOperationsOnBothSides)
{
    using Op = std::function<ZNode(const ZNode&, const ZScope&)>;
    using Check = std::function<bool(const ZNode&, const ZScope&)>;
    // One row runs unchanged on both sides, so op and check may use just what handles and scopes
    // offer for either. A null eventField, createdType or check skips that part of the test.
    struct Case {
        const char* name;
        const wchar_t* node;
        const wchar_t* eventField; // the runtime field whose event the operation sends, if any
        Op op;
        const wchar_t* createdType; // the type of the node the operation returns, if any
        Check check;
    };
    // The checks follow from kScene: four children plus one new child is 5, and clearing leaves 0.
    // A new Material has no DEF name, so an empty name tells it from M, which it replaces.
    const std::vector<Case> cases = {
        {"addNewChild", L"T", L"children",
         [](const ZNode& n, const ZScope&) { return n.addNewChild(L"children", typeIdOf(L"Transform")); },
         L"Transform", [this](const ZNode& n, const ZScope&) { return children(n) == 5; }},
        {"appendNewNode", L"T", L"children",
         [](const ZNode& n, const ZScope&) { return n.field(L"children").appendNewNode(typeIdOf(L"Group")); },
         L"Group", [this](const ZNode& n, const ZScope&) { return children(n) == 5; }},
        {"setNewChild", L"A", L"material",
         [](const ZNode& n, const ZScope&) { return n.newMaterialNode(typeIdOf(L"Material")); }, L"Material",
         [](const ZNode& n, const ZScope&) { return zNodeMaterial(n).defName().empty(); }},
        {"newGeometryNode", L"S", L"geometry",
         [](const ZNode& n, const ZScope&) { return n.newGeometryNode(typeIdOf(L"Box")); }, L"Box",
         [](const ZNode& n, const ZScope&) { return zNodeGeometry(n).typeName() == L"Box"; }},
        {"createNode", L"F", L"coord",
         [](const ZNode& n, const ZScope&) { return n.field(L"coord").createNode(typeIdOf(L"Coordinate")); },
         L"Coordinate", nullptr},
        {"clearNodes", L"T", L"children",
         [](const ZNode& n, const ZScope&) {
             // The operation returns nothing, so an empty handle stands in, and the null
             // createdType keeps the loop from looking at it.
             n.clearNodes(L"children");
             return ZNode();
         },
         nullptr, [this](const ZNode& n, const ZScope&) { return children(n) == 0; }},
        {"setDefName", L"M", nullptr,
         [](const ZNode& n, const ZScope&) {
             n.setDefName(L"Renamed");
             return ZNode();
         },
         nullptr, [](const ZNode& n, const ZScope& s) { return s.findNamedNode(L"Renamed") == n; }},
        {"scope createNode", L"T", nullptr,
         [](const ZNode&, const ZScope& s) { return s.createNode(typeIdOf(L"Transform")); }, L"Transform",
         nullptr},
        {"scope setNodeName", L"C", nullptr,
         [](const ZNode& n, const ZScope& s) {
             s.setNodeName(n, L"Points");
             return ZNode();
         },
         nullptr, [](const ZNode& n, const ZScope& s) { return s.findNamedNode(L"Points") == n; }},
        {"scope addRoute", L"SI", nullptr,
         [](const ZNode& n, const ZScope& s) {
             // The target is found through the scope passed in, so the route joins two document
             // nodes on one side and two runtime nodes on the other.
             s.addRoute(n, L"value_changed", s.findNamedNode(L"M"), L"set_transparency");
             return ZNode();
         },
         nullptr,
         [](const ZNode& n, const ZScope& s) {
             // The two sides count routes in different places: the runtime on the source field,
             // the document on the whole scope.
             return n.runtimeNode() ? n.field(L"value_changed").runtimeField()->routeCount() == 1
                                    : G3dBase::routeCount(s.docScope()) == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding for each case gives it the four children and the original names again,
        // whatever the case before it added, cleared or renamed. Handles and the undo count are
        // therefore taken after this line.
        build(kScene);

        const ZNode onDoc = docHandle(c.node);
        // The scope comes from the node itself. The assertion makes sure it is the document's
        // scene before an operation runs on it; the runtime half below does the same with the
        // current scope.
        const ZScope docScope = onDoc.scope();
        ASSERT_EQ(docScope.docScope(), doc->getScene());
        const int steps = undoSteps();
        const ZNode madeOnDoc = c.op(onDoc, docScope);
        EXPECT_EQ(undoSteps(), steps + 1);
        if (c.createdType) {
            EXPECT_EQ(madeOnDoc.typeName(), c.createdType);
        }
        if (c.check) {
            EXPECT_TRUE(c.check(onDoc, docScope));
        }

        const ZNode onWorld = runtimeHandle(c.node);
        const ZScope worldScope = onWorld.scope();
        ASSERT_EQ(worldScope.runtimeScope(), current());
        // Without an event field the counter gets null and does nothing.
        EventCount events(c.eventField ? onWorld.field(c.eventField).runtimeField() : nullptr);
        const ZNode madeOnWorld = c.op(onWorld, worldScope);
        if (c.createdType) {
            EXPECT_EQ(madeOnWorld.typeName(), c.createdType);
            // The type name alone would also fit a handle on a document element, so this checks
            // that the new node is a runtime one.
            EXPECT_NE(madeOnWorld.runtimeNode(), nullptr);
        }
        if (c.check) {
            EXPECT_TRUE(c.check(onWorld, worldScope));
        }
        if (c.eventField) {
            // Exactly one event is expected even when clearNodes removes four children at once.
            EXPECT_EQ(events.count(), 1);
        }
        EXPECT_EQ(undoSteps(), steps + 1) << "nothing recorded for the runtime node";
    }
}

// On a runtime node, node() answers for a single-node field and nodeList() for a multiple one, and
// the wrong choice gives an empty result. On a document element, nodeList() serves both kinds.
TEST_F(FieldHandles, NodeAndNodeListFollowTheFieldType)
{
    const ZNode transform = runtimeHandle(L"T");
    const ZNode appearance = runtimeHandle(L"A");
    EXPECT_TRUE(transform.field(L"children").node().isEmpty()) << "MFNode";
    EXPECT_EQ(appearance.field(L"material").nodeList().count(), 0) << "SFNode";
    // Handles are equal when they stand for the same node, so this checks identity and not just
    // the type or name.
    EXPECT_EQ(appearance.field(L"material").node(), runtimeHandle(L"M"));

    const ZNodeList list = transform.field(L"children").nodeList();
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.at(0), runtimeHandle(L"S"));
    EXPECT_EQ(list.at(3).typeName(), L"WorldInfo");
    EXPECT_EQ(zNodeMaterial(zNodeAppearance(runtimeHandle(L"S"))), runtimeHandle(L"M"));
    EXPECT_EQ(zNodeGeometry(runtimeHandle(L"S")).defName(), L"F");

    // The document answers for both kinds of node field.
    const ZNodeList docList = docHandle(L"T").field(L"children").nodeList();
    ASSERT_EQ(docList.count(), 4);
    EXPECT_EQ(docList.at(1), docHandle(L"SW"));
    // The same field gave a count of 0 on the runtime side above; here its single node comes back
    // as a list of one.
    EXPECT_EQ(docHandle(L"A").field(L"material").nodeList().count(), 1);
    EXPECT_EQ(zNodeGeometry(docHandle(L"S")), docHandle(L"F"));
    // A field that holds no nodes gives an empty list, not an error.
    EXPECT_TRUE(docHandle(L"T").field(L"translation").nodeList().isEmpty());
}

// Refusals: a type the field does not take, a type id without a name, and
// a node operation on a field of the other node kind.
TEST_F(FieldHandles, RefusedTypesCreateNothing)
{
    const int box = typeIdOf(L"Box");
    const int unknown = 9999;
    // Guards the test's own premise: if 9999 named a type, the refusals below would prove nothing.
    ASSERT_EQ(getElemFactory()->nameOfTypeId(unknown), L"");
    // The refusals must look the same from both sides: an empty handle comes back, M stays in
    // place and no undo step is added.
    for (const ZNode& appearance : {docHandle(L"A"), runtimeHandle(L"A")}) {
        SCOPED_TRACE(appearance.runtimeNode() ? "runtime" : "document");
        const int steps = undoSteps();
        EXPECT_FALSE(appearance.acceptsNodeType(L"material", box));
        EXPECT_TRUE(appearance.acceptsNodeType(L"material", typeIdOf(L"Material")));
        EXPECT_TRUE(appearance.setNewChild(L"material", box).isEmpty());
        // M is still there, so a refused type does not cost the field the node it had.
        EXPECT_EQ(zNodeMaterial(appearance).defName(), L"M");
        EXPECT_TRUE(appearance.setNewChild(L"material", unknown).isEmpty());
        EXPECT_EQ(undoSteps(), steps);
    }

    const ZNode transform = runtimeHandle(L"T");
    const ZScope scope(current());
    // Taken before the refused calls and compared afterwards, so a node created and then rejected
    // would show up if it were left among the roots.
    const int roots = rootCount();
    EventCount events(transform.field(L"children").runtimeField());
    EXPECT_TRUE(scope.createNode(unknown).isEmpty());
    EXPECT_TRUE(scope.createNode(0).isEmpty());
    EXPECT_TRUE(transform.addNewChild(L"children", unknown).isEmpty());
    EXPECT_TRUE(transform.addNewChild(L"noSuchField", typeIdOf(L"Group")).isEmpty());
    EXPECT_TRUE(transform.field(L"children").appendNewNode(unknown).isEmpty());
    // The node made for a field of the other kind is not kept: no handle on it.
    EXPECT_TRUE(transform.field(L"children").createNode(typeIdOf(L"Group")).isEmpty());
    // The opposite mismatch: appending to a field that holds a single node.
    EXPECT_TRUE(runtimeHandle(L"A").field(L"material").appendNewNode(typeIdOf(L"Material")).isEmpty());
    EXPECT_TRUE(runtimeHandle(L"A").setNewChild(L"material", 0).isEmpty());
    EXPECT_EQ(zNodeMaterial(runtimeHandle(L"A")).defName(), L"M");
    EXPECT_EQ(rootCount(), roots);
    EXPECT_EQ(children(transform), 4);
    EXPECT_EQ(events.count(), 0);
}

// An instance's interface field takes what the body field it is linked to takes.
TEST_F(FieldHandles, InstanceFieldsAcceptWhatTheirBodyFieldAccepts)
{
    // mat is tied by IS to the material field of the body's Appearance, so it takes a Material and
    // refuses a Box. spare has no IS, so there is no body field to say what it takes.
    build("PROTO Look [ exposedField SFNode mat NULL exposedField SFNode spare NULL ] {\n"
          "  Appearance { material IS mat } }\n"
          "DEF I Look { }\n");
    const int box = typeIdOf(L"Box");
    const int material = typeIdOf(L"Material");
    for (const ZNode& instance : {docHandle(L"I"), runtimeHandle(L"I")}) {
        SCOPED_TRACE(instance.runtimeNode() ? "runtime" : "document");
        EXPECT_TRUE(instance.isProtoInstance());
        EXPECT_TRUE(instance.acceptsNodeType(L"mat", material));
        // The set_ spelling of an exposedField must give the same answer as its plain name.
        EXPECT_TRUE(instance.acceptsNodeType(L"set_mat", material));
        EXPECT_FALSE(instance.acceptsNodeType(L"mat", box));
        EXPECT_FALSE(instance.acceptsNodeType(L"spare", material)) << "linked to nothing";
        EXPECT_TRUE(instance.setNewChild(L"mat", box).isEmpty());
    }
    const ZNode instance = runtimeHandle(L"I");
    EventCount events(instance.field(L"mat").runtimeField());
    const ZNode made = instance.setNewChild(L"mat", material);
    EXPECT_EQ(made.typeName(), L"Material");
    EXPECT_EQ(events.count(), 1);
    // Compares handles, so the body's Appearance must hold the very node that was made for the
    // instance, not a copy of it.
    EXPECT_EQ(zNodeMaterial(ZNode(instance.runtimeNode()->protoBodyRoot())), made) << "passed on to the body";
}

TEST_F(FieldHandles, FindWorldInfoLooksBelowTheRootNodes)
{
    ZScope top;
    // Fills the scope passed in. It is called again after the rebuild below, so that top stands
    // for the new world.
    locale->topZScope(top);
    ASSERT_EQ(top.runtimeScope(), current());
    EXPECT_EQ(top.findWorldInfo(), runtimeHandle(L"WI")) << "WorldInfo inside a Transform";
    EXPECT_TRUE(docHandle(L"T").scope().findWorldInfo().isEmpty()) << "the document side answers nothing";

    build("DEF T Transform { children [ Shape { } ] }\n");
    locale->topZScope(top);
    EXPECT_TRUE(top.findWorldInfo().isEmpty());
}

// Covers the two ways from document content to runtime nodes: copying a whole element into an
// existing node, then assigning a single field. Both read the document, so the undo count stays 0.
TEST_F(FieldHandles, DocumentContentIsBuiltIntoRuntimeNodesWithEvents)
{
    const ZScope scope(current());
    const ZNode shape = scope.createNode(typeIdOf(L"Shape"));
    ASSERT_FALSE(shape.isEmpty());
    {
        // The block ends this counter before a second one is attached to the same field for the
        // assignment further down.
        EventCount events(shape.field(L"geometry").runtimeField());
        shape.copyFromElement(docNode(L"Src"));
        // Asks for at least one event, so the test does not fix how many the copy sends.
        EXPECT_GE(events.count(), 1);
    }
    EXPECT_EQ(zNodeGeometry(shape).typeName(), L"Box");
    // Src's size 1 2 3 is not the Box default, so equal text shows that the value was carried over
    // and not just the node type.
    EXPECT_EQ(text(zNodeGeometry(shape).field(L"size")),
              text(ZNode(docNode(L"Src")).field(L"geometry").node().field(L"size")));
    EXPECT_EQ(text(zNodeMaterial(zNodeAppearance(shape)).field(L"diffuseColor")),
              text(zNodeMaterial(zNodeAppearance(docHandle(L"Src"))).field(L"diffuseColor")));
    EXPECT_EQ(zNodeGeometry(shape).runtimeNode()->scope(), current())
        << "nested nodes built in the node's scope";

    EventCount events(shape.field(L"geometry").runtimeField());
    // The field already holds the Box from the copy, so this also shows that an assignment
    // replaces the earlier node.
    shape.field(L"geometry").assignFromDocument(G3dBase::findField(docNode(L"Ball"), L"geometry"), scope);
    EXPECT_GE(events.count(), 1);
    EXPECT_EQ(zNodeGeometry(shape).typeName(), L"Sphere");
    EXPECT_EQ(text(zNodeGeometry(shape).field(L"radius")),
              text(zNodeGeometry(docHandle(L"Ball")).field(L"radius")));
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(FieldHandles, RuntimeNodesLeadBackToTheirBridgedElements)
{
    // The second argument turns on the document bridge, which the fixture's own build leaves out.
    // Without it M and T could not lead back to their elements.
    build(kScene, true);
    // These pointers are held across the building of the preview world below and used again after
    // it, when looking up the name M gives another node.
    PNode* material = named(L"M");
    PNode* transform = named(L"T");
    EXPECT_EQ(docNodeOfRuntimeNode(material), docNode(L"M"));
    EXPECT_EQ(docNodeOfRuntimeNode(nullptr), nullptr);
    PNode* unbuilt = top()->createNode(L"Group");
    EXPECT_EQ(docNodeOfRuntimeNode(unbuilt), nullptr) << "made at run time";

    preview();
    buildWorldFromDocument(doc.get(), locale.get(), false);
    PNode* previewMaterial = named(L"M");
    ASSERT_NE(previewMaterial, nullptr);
    // Makes sure that the lookup now reaches the preview world; otherwise the null expected next
    // would be asked of the bridged node.
    ASSERT_NE(previewMaterial, material);
    EXPECT_EQ(docNodeOfRuntimeNode(previewMaterial), nullptr) << "the preview world has no bridge";

    // Mixes two bridged nodes with two that have no element, one from the preview and one made at
    // run time.
    PNodeList nodes;
    nodes.add(transform);
    nodes.add(previewMaterial);
    nodes.add(material);
    nodes.add(unbuilt);
    // Starts with an unrelated element. S is absent from the expected result, so the call must
    // replace the vector's content and not append to it.
    std::vector<qwk::GenElem*> elements{docNode(L"S")};
    docNodesOfRuntimeNodes(nodes, elements);
    // Nodes without an element are left out and the others keep their order: T, preview M, M,
    // Group gives T, M.
    EXPECT_EQ(elements, (std::vector<qwk::GenElem*>{docNode(L"T"), docNode(L"M")}));
}

} // namespace
} // namespace vrml::test
