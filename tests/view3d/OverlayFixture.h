// A world whose view (no drawing surface) gives its layers an environment
// through the alternative view's factory, with handles on what it built.
#pragma once

#include "tests/runtime/WorldFixture.h"

#include "base/ItemLists.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"
#include "view3d/JvEnvironScopeMan.h"

#include <memory>

namespace vrml::test {

class OverlayTest : public ViewWorldTest {
  protected:
    void install(int flags)
    {
        factory = std::make_unique<JvEnvironScopeManFactory>(flags);
        locale->setEnvironScopeManFactory(factory.get());
    }
    void TearDown() override
    {
        ViewWorldTest::TearDown();
        // The locale is gone by now; the factory may go after it.
        factory.reset();
    }
    PLayer* layer() const { return top()->layers().at(0); }
    JvEnvironScopeMan* manager() const
    {
        return dynamic_cast<JvEnvironScopeMan*>(layer()->environScopeMan());
    }
    EnvGrid* grid() const { return manager() ? manager()->grid() : nullptr; }
    HudAxes* axes() const { return manager() ? manager()->axes() : nullptr; }

    static int whichChoice(const ZNode& node) { return node.field(L"whichChoice").value()->getInt(); }
    static const qwk::LongList& ints(const ZNode& node, const wchar_t* name)
    {
        return *node.field(name).value()->getLongList();
    }
    static const qwk::Point3DList& points(const ZNode& lineSet)
    {
        return *lineSet.field(L"coord").node().field(L"point").value()->getPoint3DList();
    }

    std::unique_ptr<JvEnvironScopeManFactory> factory;
};

} // namespace vrml::test
