// Turns the node-type rows into registered node-type definitions, and the
// three register-all sequences of node types that the element factory runs.
#pragma once

namespace qwk {
class GenElemFactory;
}

namespace vrml {

class G3dBasicNodeDef;
struct NodeTypeRow;

// Creates the definition of the row, registers it, then declares its fields
// and sets defaults, abstract types, accepted types, enumeration values,
// component, profiles, menu data and UI flags.
G3dBasicNodeDef* buildNodeType(qwk::GenElemFactory* factory, const NodeTypeRow& row);

// The 127 VRML97 and X3D 3.0 node types component by component (Core, Time,
// Networking ... EventUtilities), each component's types in table order.
void defineVrml97Nodes(qwk::GenElemFactory* factory);
// The X3D 3.1 (131 to 156) and X3D 3.2 (157 to 218 without 182) node types in id order.
void defineX3d31Nodes(qwk::GenElemFactory* factory);
void defineX3d32Nodes(qwk::GenElemFactory* factory);

} // namespace vrml
