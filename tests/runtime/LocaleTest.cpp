#include "RuntimeFixture.h"

#include "base/Points.h"
#include "docmodel/GenElem.h"
#include "noderuntime/ScriptData.h"
#include "runtime/EventMan.h"
#include "runtime/IsLinks.h"
#include "runtime/NodeContainers.h"
#include "runtime/PLayer.h"
#include "runtime/PNodeDef.h"
#include "view3d/EnvironScopeMan.h"

namespace vrml::test {
namespace {

class AxesMan : public EnvironScopeMan {
  public:
    void createEnvironment(PLayer*, FullPScope* environment, Locale*) override
    {
        environment->setNodeName(environment->createNode(L"Transform"), L"Axes");
    }
};

class AxesFactory : public EnvironScopeManFactory {
  public:
    EnvironScopeMan* create() override { return new AxesMan; }
};

// Both worlds with nodes, names, routes, an instance with IS links and
// Layer layers; destroying the Locale must release all of it.
void fill(FullPScope* top, qwk::GenElem* declaration)
{
    PNode* a = top->createNode(L"Transform");
    PNode* b = top->createNode(L"Transform");
    top->setNodeName(a, L"A");
    top->setNodeName(b, L"B");
    top->addRoute(a, L"translation", b, L"translation");
    top->addRoute(b, L"translation", a, L"translation");
    a->getField(L"children")->appendNewNode(L"Shape");

    if (!top->nodeDefs().find(L"P")) {
        auto* def = new PNodeDef(0, L"P", nullptr, declaration, false);
        def->fieldDefs().addFieldDef(L"x", 7, qwk::kTypeSFVec3f);
        top->addNodeDef(def);
    }
    PNode* instance = top->createNode(L"P");
    PScope* body = instance->ensureBodyScope();
    PNode* inner = body->createNode(L"Transform");
    body->addIsLink(L"x", inner, L"translation");
    body->isLinks()->attachInstance(instance);

    PNode* set = top->createNode(L"LayerSet");
    set->getField(L"layers")->appendNewNode(L"Layer");
    set->getField(L"layers")->appendNewNode(L"Layer");
}

TEST_F(RuntimeTest, ALocaleWithBothWorldsFullReleasesEverything)
{
    AxesFactory factory;
    locale->setEnvironScopeManFactory(&factory);
    qwk::GenElem declaration;
    fill(locale->mainWorld()->topScope(), &declaration);
    fill(locale->previewWorld()->topScope(), &declaration);
    run();
    top()->findNamedNode(L"A")->getField(L"translation")->setVec3Coords(qwk::Point3D(1, 0, 0));
    EXPECT_EQ(world()->eventMan()->eventStack().incomingCount(), 1);
    locale.reset();
}

TEST_F(RuntimeTest, AClearedWorldFilesNoNodes)
{
    world()->clear();
    EXPECT_EQ(world()->eventMan(), nullptr);
    PNode* clock = make(L"TimeSensor");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(world()->eventsSuppressed);
}

} // namespace
} // namespace vrml::test
