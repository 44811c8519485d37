// Shared set-up of the node-runtime tests: built-in nodes with their catalogue
// fields and runtime data, fields set from value text, nodes linked into fields.
#pragma once

#include "../runtime/RuntimeFixture.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/BgGeom.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/RnBGeometry.h"
#include "render/ShapeNodes.h"
#include "runtime/FieldValue.h"

#include <array>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vrml::test {

using Triangle = std::array<int, 3>;

class NodeRuntimeTest : public RuntimeTest {
  protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        shape = new RnShape(nullptr, locale->renderMan());
        shape->addRef();
    }
    void TearDown() override
    {
        shape->release();
        RuntimeTest::TearDown();
    }

    // A node of a built-in type whose runtime data and render node come
    // from PNode::createPrivData; fields given as name / value-text pairs.
    PNode* node(const std::wstring& type,
                std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields = {})
    {
        PNode* made = make(type);
        EXPECT_NE(made, nullptr) << "no built-in type " << std::string(type.begin(), type.end());
        if (!made)
            return nullptr;
        made->createPrivData(made->typeId(), locale->renderMan());
        for (const auto& [name, text] : fields)
            set(made, name, text);
        return made;
    }
    // Sets a field from the typed value's own text form ("true", "1 2 3").
    void set(PNode* target, const std::wstring& name, const std::wstring& text)
    {
        PField* field = target->getField(name);
        ASSERT_NE(field, nullptr) << std::string(name.begin(), name.end());
        qwk::GenValue value(field->type());
        ASSERT_TRUE(value.fromString(text)) << std::string(text.begin(), text.end());
        field->assignValue(value, nullptr, false);
    }
    // Puts the child into an SFNode field, or appends it to an MFNode field.
    void link(PNode* parent, const std::wstring& name, PNode* child)
    {
        PField* field = parent->getField(name);
        ASSERT_NE(field, nullptr);
        if (field->type() == qwk::kTypeSFNode) {
            field->value().setSFNode(child, false);
            field->sendEvent(nullptr);
        } else {
            field->addNode(child, nullptr);
        }
    }
    // A geometry node over a Coordinate of the given points.
    PNode* geometry(const std::wstring& type, const std::wstring& points,
                    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields = {})
    {
        PNode* made = node(type, fields);
        link(made, L"coord", node(L"Coordinate", {{L"point", points.c_str()}}));
        return made;
    }

    static X3DGeometryData* data(PNode* n) { return geometryDataOf(n); }
    static RnBGeometry* mesh(PNode* n)
    {
        RenderNode* r = n ? n->renderNode() : nullptr;
        return r && r->typeCode() == kRnBGeometry ? static_cast<RnBGeometry*>(r) : nullptr;
    }
    // One render update of the geometry under the fixture's shape.
    void refresh(PNode* n) { data(n)->updateRenderNode(n->renderNode(), shape); }
    // refresh, for a mesh: its tables.
    qwk::BgGeom& update(PNode* n)
    {
        refresh(n);
        return mesh(n)->geom();
    }
    // A field change and what it does to a built mesh: whether it drops every
    // table, and whether it also empties the vertices.
    struct FieldDrop {
        const wchar_t* field;
        bool dropped;
        bool emptied;
    };
    // Builds the mesh of n (rowCount vertices) before each change, then checks it.
    void expectFieldDrops(PNode* n, int rowCount, std::initializer_list<FieldDrop> cases)
    {
        RnBGeometry* m = mesh(n);
        for (const FieldDrop& c : cases) {
            SCOPED_TRACE(std::string(c.field, c.field + wcslen(c.field)));
            update(n);
            ASSERT_EQ(m->geom().verts().rowCount(), rowCount);
            data(n)->onFieldChanged(m, c.field);
            EXPECT_EQ(!m->verticesBuilt && !m->trianglesBuilt && !m->linesBuilt, c.dropped);
            if (c.emptied) {
                EXPECT_EQ(m->geom().verts().rowCount(), 0);
            }
        }
    }
    static std::vector<Triangle> triangles(const qwk::BgGeom& geom)
    {
        std::vector<Triangle> out;
        const qwk::BgInd& list = geom.triangles();
        for (int p = 0; p + 2 < list.indexCount(); p += 3)
            out.push_back({list.indexAt(p), list.indexAt(p + 1), list.indexAt(p + 2)});
        return out;
    }
    static std::vector<int> indices(const qwk::BgInd& list)
    {
        std::vector<int> out;
        for (int p = 0; p < list.indexCount(); ++p)
            out.push_back(list.indexAt(p));
        return out;
    }

    RnShape* shape = nullptr;
};

} // namespace vrml::test
