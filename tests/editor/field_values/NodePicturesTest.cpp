// The editor's node pictures: every id of the tree's range answers, types
// of one component share a colour, and the four marks differ.
#include "editor/field_values/NodePictures.h"
#include "appframe/BitmapSource.h"
#include "x3dcatalog/G3dQueries.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The fill colour, away from the letters and the outline.
QRgb fillOf(const QImage& image)
{
    return image.pixel(2, image.height() / 2);
}

TEST(NodePictures, EveryIdOfTheRangeAnswersAt16By16)
{
    const BitmapSource& pictures = nodePictures();
    for (int id = kNodeBitmapFirst; id <= kNodeBitmapLast; ++id) {
        const QImage image = pictures.bitmap(id);
        ASSERT_EQ(image.size(), QSize(16, 16)) << id;
        EXPECT_EQ(image.pixel(0, 15) & 0xFFFFFF, 0U) << id << " has a transparent corner";
        EXPECT_NE(fillOf(image) & 0xFFFFFF, 0U) << id;
    }
    // The last node type id has its picture.
    EXPECT_EQ(kNodeBitmapLast - kNodeBitmapFirst, vrml::nodeTypeIdOf(L"WindPhysicsModel"));
    EXPECT_TRUE(pictures.bitmap(kNodeBitmapFirst - 1).isNull());
    EXPECT_TRUE(pictures.bitmap(kNodeBitmapLast + 1).isNull());
    EXPECT_EQ(drawNodePicture(vrml::nodeTypeIdOf(L"Shape"), 32).size(), QSize(32, 32));
}

TEST(NodePictures, ColoursFollowTheComponentAndMarksDiffer)
{
    auto picture = [](const wchar_t* type) { return drawNodePicture(vrml::nodeTypeIdOf(type), 16); };
    // Grouping, Geometry3D, Shape.
    EXPECT_EQ(fillOf(picture(L"Transform")), fillOf(picture(L"Group")));
    EXPECT_EQ(fillOf(picture(L"Box")), fillOf(picture(L"Sphere")));
    EXPECT_NE(fillOf(picture(L"Transform")), fillOf(picture(L"Box")));
    EXPECT_NE(fillOf(picture(L"Box")), fillOf(picture(L"Shape")));
    EXPECT_NE(picture(L"Box"), picture(L"Sphere")) << "the initials tell them apart";

    const QImage unknown = drawNodePicture(0, 16);
    EXPECT_NE(unknown, drawNodePicture(128, 16));
    EXPECT_NE(drawNodePicture(128, 16), drawNodePicture(129, 16));
    EXPECT_NE(drawNodePicture(129, 16), drawNodePicture(130, 16));
    EXPECT_NE(drawNodePicture(128, 16), drawNodePicture(130, 16));
    EXPECT_EQ(drawNodePicture(182, 16), unknown) << "an id without a node type";
}

} // namespace
