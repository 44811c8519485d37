/*
 * Checks that the layer manager keeps one record per layer key when its layer list changes, and
 * that the view data turns pixels into eye points and rays. The record tests call setLayers first,
 * look the records up by key, and compare pointers and reference counts to tell a kept record from
 * a new one. The view data tests use a bare RMData and read its results directly. Nothing is
 * drawn.
 */
#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "render/RMData.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vrml::test {
namespace {

// Records find layers by identity only; these keys are never dereferenced.
PLayer* key(int i)
{
    // Static storage gives an index the same address on each call, which is what makes it usable
    // as an identity; i must stay within 0 to 3.
    static char slots[4];
    return reinterpret_cast<PLayer*>(&slots[i]);
}

TEST(LayerRecords, RebuildKeepsRecordsOfRemainingLayersAndDropsTheOthers)
{
    RenderMan man;
    man.setLayers({key(0), key(1)});
    ASSERT_EQ(man.layerCount(), 2);
    RnLayerData* first = man.findLayer(key(0));
    RnLayerData* second = man.findLayer(key(1));
    first->bounds.extend(qwk::Point3D(1, 2, 3));
    first->viewData.fieldOfView = 0.5;
    auto* scene = new RnScene(nullptr, &man);
    // The test's own reference keeps the scene alive after the record lets go, so the count can
    // still be read: 2 while the record holds it, 1 afterwards.
    scene->addRef();
    second->setSceneRoot(scene);
    EXPECT_EQ(scene->refCount(), 2);

    // One call covers three changes: key 1 goes, key 2 is new, and key 0 moves from the first
    // place to the second.
    man.setLayers({key(2), key(0)});
    ASSERT_EQ(man.layerCount(), 2);
    EXPECT_EQ(man.layerAt(0)->key(), key(2)) << "records follow the given order";
    EXPECT_EQ(man.layerAt(1), first) << "the same record, not a copy";
    EXPECT_EQ(first->viewData.fieldOfView, 0.5);
    EXPECT_FALSE(first->bounds.empty);
    EXPECT_EQ(man.findLayer(key(1)), nullptr);
    EXPECT_EQ(scene->refCount(), 1) << "the removed record released its root";
    scene->release();
    man.afterFrame();
}

TEST(LayerRecords, QueriesWithAndWithoutARecord)
{
    RenderMan man;
    man.setLayers({key(0), key(1)});
    EXPECT_EQ(man.findActiveLayer(), nullptr);
    auto* scene = new RnScene(nullptr, &man);
    man.findLayer(key(1))->setSceneRoot(scene);
    // Set after the root was attached, so the lookup has to read the flag from the scene when
    // asked.
    scene->activeLayer = true;
    EXPECT_EQ(man.findActiveLayer(), man.findLayer(key(1)));

    qwk::DBoundingBox box;
    box.extend(qwk::Point3D(5, 5, 5));
    const qwk::DBoundingBox before = box;
    man.getLayerBounds(box, key(3));
    EXPECT_EQ(box.min.x, before.min.x);
    EXPECT_FALSE(box.empty) << "a key without a record leaves the box untouched";
    man.getLayerBounds(box, key(0));
    EXPECT_TRUE(box.empty) << "a record's bounds are copied";

    // Starting at 7 shows that both results were written: 1 by 1 without a record, 0 for a record
    // that has no size yet.
    qwk::Point2D size(7, 7);
    man.getLayerViewportSize(size, key(3));
    EXPECT_EQ(size.x, 1.0);
    EXPECT_EQ(size.y, 1.0);
    man.getLayerViewportSize(size, key(0));
    EXPECT_EQ(size.x, 0.0);
    man.clearLayers();
    EXPECT_EQ(man.layerCount(), 0);
    man.afterFrame();
}

TEST(LayerViewData, AvatarSizeNeedsThreeValues)
{
    RMData data;
    qwk::DoubleList two;
    two.add(1.0);
    two.add(2.0);
    data.setAvatarSize(two);
    EXPECT_EQ(data.avatarSize[0], 0.25);
    EXPECT_EQ(data.avatarSize[1], 1.6);
    EXPECT_EQ(data.avatarSize[2], 0.75);
    qwk::DoubleList four = two;
    four.add(3.0);
    four.add(4.0);
    data.setAvatarSize(four);
    EXPECT_EQ(data.avatarSize[2], 3.0);
    data.resetAvatarSize();
    EXPECT_EQ(data.avatarSize[0], 0.25);
}

TEST(LayerViewData, ScreenToEyeAndRay)
{
    RMData data;
    data.fieldOfView = 0.0;
    // Pixel (10, 20) in a 200 by 100 window: x = 10 - 100 = -90 and y = 50 - 20 = 30, since rows
    // count downwards.
    qwk::Point3D eye = data.screenToEye(10, 20, 200, 100);
    EXPECT_DOUBLE_EQ(eye.x, -90.0);
    EXPECT_DOUBLE_EQ(eye.y, 30.0);
    EXPECT_DOUBLE_EQ(eye.z, -50.0) << "half the window height without a field of view";

    data.fieldOfView = M_PI / 2;
    eye = data.screenToEye(100, 50, 200, 100);
    EXPECT_NEAR(eye.z, -50.0, 1e-9) << "tan(pi/4) is 1";

    // A viewer at (1, 2, 3) turned to look along +x.
    data.viewerToGlobal.setIdentity();
    data.viewerToGlobal.rotate(qwk::Rotation3D(qwk::Point3D(0, 1, 0), -M_PI / 2));
    // The translation has to apply after the rotation; the other way round the viewer would end up
    // at (-3, 2, 1).
    data.viewerToGlobal.preMultiply([] {
        qwk::Matrix4D t;
        t.setIdentity();
        t.setTranslation(qwk::Point3D(1, 2, 3));
        return t;
    }());
    qwk::Point3D nearPoint;
    qwk::Point3D farPoint;
    data.screenToRay(100, 50, nearPoint, farPoint, 200, 100);
    EXPECT_NEAR(nearPoint.x, 1.0, 1e-9);
    EXPECT_NEAR(nearPoint.y, 2.0, 1e-9);
    EXPECT_NEAR(nearPoint.z, 3.0, 1e-9);
    EXPECT_GT(farPoint.x - nearPoint.x, 1.0) << "the ray runs along the view direction";
    EXPECT_NEAR(farPoint.y, 2.0, 1e-9);
    EXPECT_NEAR(farPoint.z, 3.0, 1e-9);

    qwk::Point3D atDepth;
    data.screenToWorldAtDepth(atDepth, 100, 50, 200, 100, -10.0);
    EXPECT_NEAR(atDepth.z, -10.0, 1e-9);
}

} // namespace
} // namespace vrml::test
