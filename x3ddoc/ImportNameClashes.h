// Before one scene is merged into another: the DEF names and prototype names
// of the incoming scene that the target already uses are renamed, so that
// every reference of the incoming part keeps meaning its own node or declaration.
#pragma once

namespace qwk {
class GenElem;
}

namespace vrml {

// Renames, in the incoming Scene, each DEF name and prototype or external
// prototype name that the target scope uses too, with the readers' rule (the
// name, "_" and the lowest free number); USE elements, ROUTEs, IMPORTs,
// EXPORTs and prototype instances of the incoming Scene follow. Names inside
// prototype bodies belong to those bodies and stay.
void renameClashingNames(qwk::GenElem* targetScope, qwk::GenElem* incomingScene);

} // namespace vrml
