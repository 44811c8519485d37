// The refusals to rename or remove a prototype declaration that instances in
// the scope still use, shared by the prototype lists and the Protos page.
#pragma once

namespace qwk {
class GenElem;
}

// False without a declaration; in use: a message and false; otherwise the
// rename dialog decides.
bool canChangeProto(qwk::GenElem* protoDeclare, qwk::GenElem* scope);
// In use: a message and false; otherwise the declaration is removed as one
// undo step and true.
bool canRemoveProto(qwk::GenElem* protoDeclare, qwk::GenElem* scope);
bool canRemoveExternProto(qwk::GenElem* externProto, qwk::GenElem* scope);
