// The entry functions that edit the node of an SFNode field and the nodes of
// an MFNode field; the Fields pane's node cells and the tree's child command call them.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {
class G3dField;
}

// Asks for a node type or a named node (NULL and USE offered) and stores the
// answer, one undo step: with a parent type name into the field, without one
// as a new root node of the root (where "NULL" adds nothing). False after Cancel.
bool editSFNodeValue(const std::wstring& parentTypeName, const vrml::G3dField& field, bool allTypes,
                     qwk::GenElem* root);
// Runs the MFNode editor titled "MFNode - " + the field name; it makes its
// changes as it goes. True when it closed with OK.
bool editMFNodeValue(const std::wstring& fieldName, const std::wstring& parentTypeName,
                     const vrml::G3dField& field, qwk::GenElem* root);
