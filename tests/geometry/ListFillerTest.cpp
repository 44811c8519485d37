#include "geometry/ListFiller.h"

#include "base/ItemLists.h"

#include <gtest/gtest.h>

using namespace qwk;

// A filled list holds the same bytes as one built by add, whether its items
// were copied or built in place and however far the announced count was from
// the count written.
TEST(ListFiller, GivesTheBytesOfAdd)
{
    for (int announced : {0, 3, 10, 100}) {
        Point3DList added, filled;
        added.add(Point3D(9, 9, 9));
        filled.add(Point3D(9, 9, 9));
        {
            ListFiller<Point3DList, Point3D> out(filled, announced);
            for (int i = 0; i < 10; ++i) {
                if (i % 2)
                    out.emplace(i, 2 * i, 3 * i);
                else
                    out.add(Point3D(i, 2 * i, 3 * i));
            }
        }
        for (int i = 0; i < 10; ++i)
            added.add(Point3D(i, 2 * i, 3 * i));
        EXPECT_EQ(filled.count(), 11) << announced;
        EXPECT_TRUE(filled.equals(added)) << announced;
    }
}

TEST(ListFiller, NothingWrittenLeavesTheList)
{
    IntegerList list;
    list.add(7);
    {
        ListFiller<IntegerList, int> out(list, 50);
    }
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), 7);
}
