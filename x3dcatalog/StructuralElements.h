// The XML structural elements of an X3D scene as rows (attributes in their
// listed order, then the child lists with the element types they take), and
// the builder that registers them first, before any node type.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace qwk {
class GenElemFactory;
}

namespace vrml {

class G3dElemDef;

// An attribute: access 0, version 20. The default, when given, is an SFString
// text, "TRUE"/"FALSE" for SFBool or a number for SFInt32. The UI flags say,
// as on node fields, what kind of file a URL list names.
struct ElementAttrRow {
    const char* name;
    int32_t type;
    uint8_t flags;
    const char* defaultValue = nullptr;
    uint8_t uiFlags = 0;
};

// A child list: a node-valued attribute (SFNode for one child, MFNode for a
// list) named by the containerField its children get, with the accepted ids.
struct ChildListRow {
    const char* name;
    int32_t type;
    std::initializer_list<int16_t> accepts;
};

struct StructuralElementRow {
    int16_t typeId;
    const char* name;
    std::initializer_list<ElementAttrRow> attrs;
    std::initializer_list<ChildListRow> childLists;
};

// The 19 elements in registration order: G3dDoc, X3D, head ... ProtoInstance.
std::span<const StructuralElementRow> structuralElementRows();

// Creates, registers and fills the definition of one row.
G3dElemDef* buildStructuralElement(qwk::GenElemFactory* factory, const StructuralElementRow& row);
// Registers the 19 elements in table order.
void defineXmlElements(qwk::GenElemFactory* factory);

} // namespace vrml
