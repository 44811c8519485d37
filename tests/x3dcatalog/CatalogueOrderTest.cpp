// The order in which the catalogue registers its definitions. Menus, palettes
// and every by-position answer follow it, so moving rows between table files
// must leave it exactly as it stands here.
#include "docmodel/GenElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/StructuralElements.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrml;

TEST(CatalogueOrder, RegistrationOrderIsUnchanged)
{
    // clang-format off
    const std::vector<int> kNodeOrder = {
        // VRML97 and X3D 3.0, by component (7 to 30), each by type id.
        65, 66, 67, 68, 69, 116, 1, 56, 62, 44, 108, 110, 119, 127, 15, 17, 21, 52, 53, 54, 55, 61, 75,
        92, 121, 122, 124, 2, 32, 60, 64, 102, 12, 18, 25, 29, 31, 51, 105, 3, 4, 13, 28, 93, 94, 99, 123,
        34, 111, 5, 104, 27, 91, 107, 50, 70, 71, 72, 73, 89, 113, 114, 115, 16, 23, 24, 76, 88, 95, 96,
        100, 26, 90, 106, 118, 59, 109, 97, 126, 7, 14, 63, 74, 125, 6, 33, 112, 35, 36, 37, 38, 39, 40,
        41, 42, 43, 45, 46, 47, 48, 49, 19, 20, 22, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 30, 98,
        103, 120, 101, 8, 9, 10, 11, 57, 58, 117,
        // X3D 3.1
        131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
        150, 151, 152, 153, 154, 155, 156,
        // X3D 3.2
        157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,
        176, 177, 178, 179, 180, 181, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195,
        196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214,
        215, 216, 217, 218,
    };
    // clang-format on
    std::vector<int> expected;
    for (const StructuralElementRow& row : structuralElementRows())
        expected.push_back(row.typeId);
    expected.insert(expected.end(), kNodeOrder.begin(), kNodeOrder.end());

    G3dElemFactory factory;
    factory.registerAll();
    std::vector<int> registered;
    for (const qwk::GenElemDef* def : factory.definitions())
        registered.push_back(def->typeId());
    EXPECT_EQ(registered, expected);
}
