// The catalogue's small queries over the process-wide element factory and
// profile lists: node-type ids and names, help topics, field editors, DEF
// names, route event names, drop-down values, picker pages, profiles.
#pragma once

#include <string>

namespace qwk {
class GenAttrDef;
class GenElemDef;
class LongList;
class StringList;
} // namespace qwk

namespace vrml {

class G3dBasicNodeDef;
class G3dProfiles;

// ---- Type ids and names
// 1 to 127 and 131 to 218 (182 counts although no node type has it).
bool isNodeTypeId(int id);
// The definition as a node-type definition: null when it is none or its id
// is not a node-type id (the factory also holds the structural elements).
const G3dBasicNodeDef* nodeTypeDef(const qwk::GenElemDef* def);
// A definition is registered under the name and its id is a node-type id.
bool isNodeTypeName(const std::wstring& name);
// The type id registered for the name, structural elements included; 0 when none.
int nodeTypeIdOf(const wchar_t* name);

// ---- Help and field editing
// The palette group and index of the type; false, outputs untouched, for an
// unknown id and for a type without a help topic (group 0).
bool paletteInfoOf(int typeId, int& group, int& index);
// The help topic "chGGsSS.html" with chapter group + 11 and section index,
// each written with its last two digits.
std::wstring helpTopicName(int group, int index);
// The node type and field exist and the field's UI flag 0x04 is clear.
bool isFieldShown(const std::wstring& nodeName, const std::wstring& fieldName);
// The file filter of a string-list field's editor, from its UI flags in the
// order 0x20 -> 3, 0x40 -> 2, 0x80 -> 4, 0x10 -> 1, 0x08 -> 5; kind 0 and
// false when the node type or field is missing or no such flag is set.
bool fieldEditorKind(const std::wstring& nodeName, const std::wstring& fieldName, int& kind);
// The field names files by URL (a texture's, Inline's, Anchor's, sound's,
// script's or shader's url, a background's face URLs, an external
// prototype's url ...): its definition carries one of the file-kind flags
// that fieldEditorKind reads. The one answer to "is this a URL field".
bool isUrlFieldDef(const qwk::GenAttrDef* field);

// ---- Names
// True when the name may not be a DEF name: a reserved word of the encodings,
// one of the characters blank ' " # , . [ ] \ { }, or a first character that
// is a digit, "+" or "-". The empty name is not invalid.
bool isInvalidDefName(const std::wstring& name);
// The route name of a field: Script and ProtoInstance names and the events X3D
// itself writes without affixes stay; inputs get "set_" (addChildren and
// removeChildren stay) and outputs "_changed" (times and "is" flags stay).
std::wstring x3dToVrml97EventName(const std::wstring& fieldName, int access,
                                  const std::wstring& nodeTypeName);

// ---- Field drop-downs and picker pages
// SFBool/MFBool: appends "TRUE" and "FALSE", false. SFString/MFString: out
// becomes the field's enumeration values, true when there is one; false with
// out untouched when the node type or field is missing. Other types: false.
bool enumValuesOfField(const std::wstring& nodeName, const std::wstring& fieldName, int fieldType,
                       qwk::StringList& out);
// The definitions of a menu category in registration order; appends to the lists.
void nodesOfCategory(int category, qwk::StringList& names, qwk::StringList& displayNames,
                     qwk::LongList& icons);

// ---- Profiles and components (over the process-wide G3dSpec)
G3dProfiles* listProfiles();
void listAllNodeNames(qwk::StringList& out);
void listComponentsOfProfile(const std::wstring& profileName, qwk::StringList& names, qwk::LongList& levels,
                             qwk::StringList& labels);
std::wstring componentLabelOfNode(const std::wstring& nodeName, std::wstring& componentName, int& level);
void profileNodeMask(int n, char* allowed, const std::wstring& profileName,
                     const qwk::StringList* componentNames, const qwk::LongList* componentLevels);
int nodeIdsOfComponent(int componentNo, qwk::LongList& ids, int maxLevel);

} // namespace vrml
