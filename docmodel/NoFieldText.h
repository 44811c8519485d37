// The containerField text of a node that stands in no field of its parent
// (a child of a scene or a prototype body, or one whose field is not known).
#pragma once

#include <string>

namespace qwk {

inline const std::wstring kNoFieldText = L"##";

// A containerField that names no field: empty or the no-field text.
inline bool isUnsetContainerField(const std::wstring& field)
{
    return field.empty() || field == kNoFieldText;
}

} // namespace qwk
