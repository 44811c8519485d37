// A send that no listener or route receives builds no cascade event, yet it
// must still mark the world and run the owner's change hook.
#include "RuntimeFixture.h"

#include "base/Points.h"
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/ScriptData.h"

namespace vrml::test {
namespace {

using UnreceivedSend = RuntimeTest;

TEST_F(UnreceivedSend, MarksTheWorldAndRunsTheChangeHook)
{
    run();
    PNode* t = make(L"Transform");
    PField* translation = t->getField(L"translation");
    ASSERT_EQ(translation->listenerCount(), 0);
    ASSERT_EQ(translation->routeCount(), 0);
    auto* data = dynamic_cast<X3DTransformBaseData*>(t->getPrivData());
    ASSERT_NE(data, nullptr);
    data->refreshMatrix();
    ASSERT_FALSE(data->matrixDirty);

    world()->changed = false;
    ASSERT_TRUE(translation->setVec3Coords(qwk::Point3D(1, 2, 3)));
    EXPECT_TRUE(world()->changed);
    EXPECT_TRUE(data->matrixDirty) << "the hook reset the local matrix";

    PNode* script = make(L"Script");
    ScriptData* scriptData = script->getScriptData();
    ASSERT_NE(scriptData, nullptr);
    scriptData->clearChangeFlags();
    ASSERT_TRUE(script->getField(L"directOutput")->setBool(true));
    EXPECT_TRUE(scriptData->changed) << "the hook flagged the Script's field";
}

} // namespace
} // namespace vrml::test
