// Switch and LOD nodes read from files: whichever name the encoding gives
// their children, the runtime data caches the list the file filled.
#include "../runtime/WorldFixture.h"

#include "noderuntime/GroupingData.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"

#include <gtest/gtest.h>

namespace vrml::test {
namespace {

using GroupingFiles = WorldTest;

// The VRML97 text names the lists choice and level, while the X3D text names both children. The
// checks look up the field as children in both passes, so they also show that the older names
// resolve to the same field.
TEST_F(GroupingFiles, SwitchAndLodCacheTheChildrenTheFileGave)
{
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"vrml97.wrl", "#VRML V2.0 utf8\n"
                       "DEF S Switch { whichChoice 1 choice [ Group { } Transform { } ] }\n"
                       "DEF L LOD { range [ 1 ] level [ Group { } Group { } Group { } ] }\n"},
        {"x3d.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\n"
                     "DEF S Switch { whichChoice 1 children [ Group { } Transform { } ] }\n"
                     "DEF L LOD { range [ 1 ] children [ Group { } Group { } Group { } ] }\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.write(c.file, c.text);
        // The document has to be loaded before the world is built from it, and S and L are looked
        // up only after that.
        doc = std::make_unique<G3dDoc>(widen(path), &errors, true);
        ASSERT_TRUE(doc->loadFile(widen(path)));
        buildWorldFromDocument(doc.get(), locale.get(), false);

        auto* sw = dynamic_cast<SwitchData*>(named(L"S")->getPrivData());
        ASSERT_NE(sw, nullptr);
        // This compares pointers: the cached choice must be the node's own field object, not
        // another field with equal content.
        EXPECT_EQ(sw->choice(), named(L"S")->getField(L"children"));
        ASSERT_NE(sw->choice()->value().mfNode(), nullptr);
        // whichChoice 1 does not shorten the cached list; both children stay in it.
        EXPECT_EQ(sw->choice()->value().mfNode()->count(), 2);

        auto* lod = dynamic_cast<LODData*>(named(L"L")->getPrivData());
        ASSERT_NE(lod, nullptr);
        EXPECT_EQ(lod->levels(), named(L"L")->getField(L"children"));
        ASSERT_NE(lod->levels()->value().mfNode(), nullptr);
        EXPECT_EQ(lod->levels()->value().mfNode()->count(), 3);
    }
}

} // namespace
} // namespace vrml::test
