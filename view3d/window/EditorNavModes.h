// The navigation modes the editor's views offer: the edit-mode names and the
// preview-mode NavigationInfo types, each paired with the handler name it selects.
#pragma once

#include <string>

namespace qwk {
class StringList;
}

// Empties both lists and fills them in parallel; the default is "Examine".
void editNavigationModes(std::wstring& defaultMode, qwk::StringList& screenNames,
                         qwk::StringList& internalNames);
// Empties both lists and fills them in parallel; the default is "PrevExamine".
// "ANY" selects "PrevFly", and "JUMP" a handler no view registers.
void previewNavigationTypes(std::wstring& defaultMode, qwk::StringList& typeNames,
                            qwk::StringList& internalNames);
