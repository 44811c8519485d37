// The value editor of a user-declared field's default: the dialog of the
// holder's type on a copy of its value, stored back only after OK.
#pragma once

namespace qwk {
class GenElem;
}

// The holder is a detached field element (name, type, access, value), edited
// as the field value table says for a field of no node. Its name is the
// title, behind "MFxxx - " for list types. True when an edited value was
// stored; SFNode and MFNode give a message and false, as do types without an
// editor; Cancel leaves the holder as it was.
bool editFieldDefaultValue(qwk::GenElem* holder);
