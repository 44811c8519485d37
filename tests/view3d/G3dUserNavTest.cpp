/*
 * Checks the navigation state of a viewer as an object that holds plain fields and also publishes
 * its pose through named attributes. The tests build it without a layer and compare both sides: a
 * setter must reach the attribute and its listeners, and a reset or a copy must write the
 * attributes again. The position, the axes and the viewer matrix are set separately, and the tests
 * rely on no setter updating another's attribute. A shared helper describes the default pose,
 * which must hold both after construction and after updateAttributes.
 */
#include "view3d/G3dUserNav.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrListener.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenValue.h"
#include "tests/view3d/AttrRecorder.h"
#include "view3d/G3dView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

// Reads the published attribute instead of the getter, so a setter that changed just the field
// would be caught.
qwk::Point3D attrPoint(const G3dUserNav& nav, const wchar_t* name)
{
    return nav.getAttrPoint3D(name);
}

void expectPoint(const qwk::Point3D& p, double x, double y, double z, const wchar_t* what)
{
    EXPECT_DOUBLE_EQ(p.x, x) << what;
    EXPECT_DOUBLE_EQ(p.y, y) << what;
    EXPECT_DOUBLE_EQ(p.z, z) << what;
}

// The default viewer stands at z = 10 with its Z axis along +Z. The view direction is the opposite
// of that axis, so it looks down -Z at the origin.
void expectDefaultPose(const G3dUserNav& nav)
{
    expectPoint(attrPoint(nav, L"userNavPos"), 0, 0, 10, L"userNavPos");
    expectPoint(attrPoint(nav, L"curRight"), 1, 0, 0, L"curRight");
    expectPoint(attrPoint(nav, L"curUp"), 0, 1, 0, L"curUp");
    expectPoint(attrPoint(nav, L"curZAxis"), 0, 0, 1, L"curZAxis");
    EXPECT_DOUBLE_EQ(nav.findAttr(L"fieldOfView")->value().getDouble(), 0.785398163397448);
    const qwk::Matrix4D toGlobal = nav.findAttr(L"viewerToGlobal")->value().getMatrix4D();
    // The two matrices undo each other: the viewer's own origin lies at z = 10 in the world, and
    // the world's origin lies at z = -10 for the viewer.
    expectPoint(toGlobal.transformPoint(qwk::Point3D()), 0, 0, 10, L"viewerToGlobal");
    expectPoint(nav.getGlobalToViewerMatrix().transformPoint(qwk::Point3D()), 0, 0, -10, L"globalToViewer");
    expectPoint(nav.getViewpointPosition(), 0, 0, 10, L"viewpoint memo");
    EXPECT_EQ(nav.speedIndex, 2);
    EXPECT_EQ(nav.forwardStepSize(), 1.0);
    EXPECT_TRUE(nav.headlight);
    EXPECT_TRUE(nav.movementEnabled);
    EXPECT_FALSE(nav.collision);
    EXPECT_EQ(nav.boundViewpointIndex, -1);
}

TEST(G3dUserNavTest, AnElementWithSixPoseAttributesAndItsDefaults)
{
    G3dUserNav nav(nullptr, nullptr);
    EXPECT_EQ(nav.typeId(), 322);
    // The qualified call picks the name that the GenElem base reports.
    EXPECT_EQ(nav.qwk::GenElem::getName(), L"G3dUserNav");
    const std::vector<std::wstring> names = {L"viewerToGlobal", L"fieldOfView", L"userNavPos",
                                             L"curRight",       L"curUp",       L"curZAxis"};
    // The count is asserted first so that the loop cannot index past the names. The order is part
    // of the check, as attributes are also reached by position.
    ASSERT_EQ(nav.attributeCount(), static_cast<int>(names.size()));
    for (int i = 0; i < nav.attributeCount(); ++i)
        EXPECT_EQ(nav.viewAttrAt(i)->getName(), names[i]) << i;
    expectDefaultPose(nav);
}

TEST(G3dUserNavTest, SettersPublishToTheAttributeListeners)
{
    G3dUserNav nav(nullptr, nullptr);
    // Declared after the object it listens to, so it is destroyed first, while that object still
    // exists.
    AttrRecorder recorder;
    for (const wchar_t* name :
         {L"userNavPos", L"curRight", L"curUp", L"curZAxis", L"fieldOfView", L"viewerToGlobal"})
        ASSERT_TRUE(recorder.attachToAttr(&nav, name)) << name;

    nav.setPosition(qwk::Point3D(1, 2, 3));
    // The three axes form a right-handed set, a quarter turn about Y: right (0, 0, -1) cross up
    // (0, 1, 0) gives (1, 0, 0), the Z axis set below.
    nav.setRight(qwk::Point3D(0, 0, -1));
    nav.setUp(qwk::Point3D(0, 1, 0));
    nav.setZAxis(qwk::Point3D(1, 0, 0));
    nav.setFieldOfView(0.5);
    qwk::Matrix4D m;
    m.setTranslation(qwk::Point3D(4, 5, 6));
    nav.setViewerToGlobal(m);
    nav.setCenterOfRotation(qwk::Point3D(7, 7, 7));

    // The list must match in order and length. Moving or turning the viewer therefore does not
    // publish viewerToGlobal as a side effect; that attribute is heard once, for its own setter.
    EXPECT_EQ(recorder.heard, (std::vector<std::wstring>{L"userNavPos", L"curRight", L"curUp", L"curZAxis",
                                                         L"fieldOfView", L"viewerToGlobal"}))
        << "the centre of rotation has no attribute";
    expectPoint(attrPoint(nav, L"userNavPos"), 1, 2, 3, L"position");
    expectPoint(nav.getViewDirection(), -1, 0, 0, L"view direction");
    EXPECT_DOUBLE_EQ(nav.findAttr(L"fieldOfView")->value().getDouble(), 0.5);
    // The matrix places the viewer at (4, 5, 6) while the position stays (1, 2, 3). The two are
    // stored apart, and a caller has to keep them in step.
    expectPoint(nav.getViewerToGlobalMatrix().transformPoint(qwk::Point3D()), 4, 5, 6, L"matrix");
}

TEST(G3dUserNavTest, UpdateAttributesResetsAllButTheModeLists)
{
    G3dUserNav nav(nullptr, nullptr);
    qwk::StringList screen;
    screen.add(L"Walk");
    qwk::StringList internal;
    internal.add(L"WALK");
    nav.setModeLists(screen, internal);
    nav.setModeNames(L"Walk", L"WALK");
    nav.setPosition(qwk::Point3D(1, 1, 1));
    nav.setZAxis(qwk::Point3D(0, 1, 0));
    nav.setForwardStepSize(3);
    nav.speedIndex = 5;
    nav.collision = true;
    nav.boundViewpointIndex = 2;

    // Attached after the setters above, so it hears just the write made by the reset.
    AttrRecorder recorder;
    ASSERT_TRUE(recorder.attachToAttr(&nav, L"userNavPos"));
    nav.updateAttributes();

    expectDefaultPose(nav);
    EXPECT_EQ(recorder.heard, std::vector<std::wstring>{L"userNavPos"}) << "the attributes are written again";
    // The current mode names are cleared, but the lists they were chosen from survive the reset.
    EXPECT_EQ(nav.getScreenModeName(), L"");
    EXPECT_EQ(nav.getInternalModeName(), L"");
    EXPECT_EQ(nav.screenModes().count(), 1);
    EXPECT_EQ(nav.internalModes().get(0), L"WALK");
}

TEST(G3dUserNavTest, CloneAndAssignCopyTheStateWithoutTheLayer)
{
    // Only compared, never used.
    alignas(8) static char layerStandIn[8];
    auto* layerTag = reinterpret_cast<PLayer*>(layerStandIn);
    G3dUserNav source(layerTag, nullptr);
    source.setPosition(qwk::Point3D(5, 0, 0));
    source.setFieldOfView(1.0);
    source.setModeNames(L"Fly", L"FLY");
    source.setCenterOfRotation(qwk::Point3D(0, 2, 0));
    source.setForwardStepSize(2.5);
    source.terrainFollowing = true;

    std::unique_ptr<qwk::GenViewStateItem> item(source.clone());
    auto* copy = dynamic_cast<G3dUserNav*>(item.get());
    ASSERT_NE(copy, nullptr);
    // The source has a layer and the copy must not, so a snapshot holds no pointer to a layer that
    // may be gone when it is restored.
    EXPECT_EQ(copy->layer(), nullptr);
    // The object is its own element: the view-state item and the holder of the attributes are one.
    EXPECT_EQ(copy->element(), copy);
    expectPoint(attrPoint(*copy, L"userNavPos"), 5, 0, 0, L"cloned attribute");
    EXPECT_DOUBLE_EQ(copy->getFieldOfView(), 1.0);
    EXPECT_EQ(copy->getInternalModeName(), L"FLY");
    expectPoint(copy->getCenterOfRotation(), 0, 2, 0, L"centre");
    EXPECT_EQ(copy->forwardStepSize(), 2.5);
    EXPECT_TRUE(copy->terrainFollowing);

    G3dUserNav target(layerTag, nullptr);
    // The copy has a null layer, so this also shows that assignment does not carry the null over
    // to the target.
    target.assignFrom(*copy);
    expectPoint(target.getPosition(), 5, 0, 0, L"assigned");
    EXPECT_EQ(target.layer(), layerTag) << "assignment keeps the layer";

    G3dView view;
    G3dViewState other(&view);
    // Moved away from the assigned pose first, so that a position left over from the earlier
    // assignment cannot pass for an untouched one.
    target.setPosition(qwk::Point3D(9, 9, 9));
    target.assignFrom(other);
    expectPoint(target.getPosition(), 9, 9, 9, L"another kind of item changes nothing");
}

} // namespace
} // namespace vrml::test
