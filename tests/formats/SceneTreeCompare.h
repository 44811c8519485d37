// The tree comparison of the scene-format round-trip tests: two documents are
// the same scene when their element trees match under the rules below.
#pragma once

#include <gtest/gtest.h>

namespace qwk {
class GenElem;
}
namespace vrml {
class G3dDoc;
}

namespace scenecompare {

// Compares the documents from their roots down:
// - element tag names and type ids;
// - attribute values by name, an absent attribute counting as its default;
//   every number exactly as stored (a float as a float, a double as a
//   double), as a save keeps every digit;
// - a ROUTE's field names without their set_ and _changed affixes (a save
//   writes a built-in field by its event name, a declared one as declared),
//   exact when the node declares fields of both names;
//   "filename", "absPath", "encoding", "fileFormat", the schema namespace and
//   address ("xmlns:xsd", "xsd:noNamespaceSchemaLocation") and the load state
//   of Inline nodes and external prototypes ("loadTried", "loadSucceeded",
//   "foundUrl") are not compared;
// - a field connected by IS (the node's own, or a Script's or instance's
//   field or fieldValue) without its value and nodes, which come from the
//   interface and which the classic encoding does not write;
// - a node's node children field by field (grouped by containerField, in
//   order within a field); its field and fieldValue children by name; its IS
//   connections as a set; the nodes held by a field or fieldValue element in
//   order, their containerField not compared (the element is their field);
// - a Scene's or ProtoBody's children as the ordered groups ExternProtoDeclare,
//   ProtoDeclare, nodes, IMPORT, EXPORT, ROUTE; the ProtoDeclares by name (a
//   prototype declared inside another's interface default is written before
//   it), in order within a name; the nodes without their containerField,
//   which names no field there and is not written;
// - a head's meta and component children each in order, an empty head equal
//   to none;
// - a USE element as the node it names in its scope, so that a node written
//   at its first use and a USE where it stood equal the original DEF and USE;
//   a USE that names no node of its scope as absent.
// The failure message names the path of the first difference.
::testing::AssertionResult sameSceneTree(vrml::G3dDoc& a, vrml::G3dDoc& b);

// The same rules from two elements down (each seen in its own tree).
::testing::AssertionResult sameElementTree(qwk::GenElem* a, qwk::GenElem* b);

} // namespace scenecompare
