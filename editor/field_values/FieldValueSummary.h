// The short text of a field's current value shown by the scene lists and the
// fields pane: a count for lists, the node type (and DEF) for an SFNode.
#pragma once

#include <string>

namespace vrml {
class G3dField;
}

// Long texts are cut far earlier by every place that shows a summary, so the
// summary stops after this many characters.
inline constexpr std::size_t kFieldSummaryMaxChars = 1000;

// The summary of the field's value read as the given type code: "TRUE" or
// "FALSE", "N nodes", "N items", ..., else the value's text form; "" when the
// field holds no node or no value of that type.
std::wstring fieldValueSummary(int fieldType, const vrml::G3dField& field);
