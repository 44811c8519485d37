// The names a new prototype declaration and a user-declared field may take:
// the DEF-name rule, and no second declaration of a name in the scope.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

// Why a new declaration may not take the non-empty name: not a valid DEF
// name, or a ProtoDeclare or ExternProtoDeclare of the scope has it. Empty when it may.
std::wstring newProtoNameRefusal(qwk::GenElem* scope, const std::wstring& name);
// Why a field may not take the non-empty name (the DEF-name rule); empty when it may.
std::wstring fieldNameRefusal(const std::wstring& name);
