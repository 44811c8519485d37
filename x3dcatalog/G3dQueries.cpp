#include "x3dcatalog/G3dQueries.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dBasicNodeDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dProfileRegistry.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3dcatalog/UnaffixedEvents.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vrml {

namespace {

const qwk::GenAttrDef* findNodeField(const std::wstring& nodeName, const std::wstring& fieldName)
{
    const qwk::GenElemDef* def = getElemFactory()->findDef(nodeName);
    return def ? def->findAttrDef(fieldName) : nullptr;
}

constexpr std::wstring_view kReservedWords[] = {
    L"COMPONENT", L"DEF",     L"EXPORT",   L"EXTERNPROTO",  L"FALSE", L"IMPORT", L"IS",
    L"META",      L"NULL",    L"PROFILE",  L"PROTO",        L"ROUTE", L"TO",     L"TRUE",
    L"USE",       L"eventIn", L"eventOut", L"exposedField", L"field",
};

// What an ASCII unit is to a DEF name: one no name may hold, a letter (the
// reserved words above are made of letters alone) or any other.
enum class DefNameUnit : unsigned char { Other, Letter, Forbidden };

struct DefNameUnits {
    std::array<DefNameUnit, 128> kinds{};
    constexpr DefNameUnits()
    {
        for (wchar_t c = L'A'; c <= L'Z'; ++c)
            kinds[static_cast<size_t>(c)] = DefNameUnit::Letter;
        for (wchar_t c = L'a'; c <= L'z'; ++c)
            kinds[static_cast<size_t>(c)] = DefNameUnit::Letter;
        for (wchar_t c : std::wstring_view(L" '\"#,.[]\\{}"))
            kinds[static_cast<size_t>(c)] = DefNameUnit::Forbidden;
    }
};

constexpr DefNameUnits kDefNameUnits;

// Outputs that keep their name: the time stamps and trigger values of X3D.
constexpr std::wstring_view kPlainOutputs[] = {
    L"time",      L"timestamp",  L"cycleTime",    L"elapsedTime", L"touchTime",    L"enterTime",
    L"exitTime",  L"loadTime",   L"detonateTime", L"fireTime",    L"collideTime",  L"bindTime",
    L"inputTrue", L"inputFalse", L"inputNegate",  L"triggerTrue", L"triggerValue", L"triggerTime",
};

template <size_t N> bool isOneOf(std::wstring_view name, const std::wstring_view (&words)[N])
{
    for (const std::wstring_view w : words)
        if (name == w)
            return true;
    return false;
}

bool keepsOutputName(const std::wstring& name)
{
    if (isOneOf(name, kPlainOutputs))
        return true;
    if (name.size() > 2 && name.compare(0, 2, L"is") == 0)
        return true;
    return name.size() > 4 && name.compare(name.size() - 4, 4, L"Time") == 0;
}

// The tens and units digits only: the topic names have two places each.
std::wstring twoDigits(int value)
{
    const int last = (value % 100 + 100) % 100;
    return std::wstring{static_cast<wchar_t>(L'0' + last / 10), static_cast<wchar_t>(L'0' + last % 10)};
}

} // namespace

bool isNodeTypeId(int id)
{
    return (id >= 1 && id <= 127) || (id >= 131 && id <= kLastNodeType);
}

const G3dBasicNodeDef* nodeTypeDef(const qwk::GenElemDef* def)
{
    if (!def || !isNodeTypeId(def->typeId()))
        return nullptr;
    return dynamic_cast<const G3dBasicNodeDef*>(def);
}

bool isNodeTypeName(const std::wstring& name)
{
    const qwk::GenElemDef* def = getElemFactory()->findDef(name);
    return def && isNodeTypeId(def->typeId());
}

int nodeTypeIdOf(const wchar_t* name)
{
    if (!name)
        return 0;
    return getElemFactory()->typeIdOf(name);
}

bool paletteInfoOf(int typeId, int& group, int& index)
{
    // Only a type with a help topic answers; the others (structural elements)
    // leave the outputs as they were, like an unknown id.
    const qwk::GenElemDef* def = getElemFactory()->findDefById(typeId);
    if (!def || def->paletteGroup() == 0)
        return false;
    group = def->paletteGroup();
    index = def->paletteIndex();
    return true;
}

std::wstring helpTopicName(int group, int index)
{
    return L"ch" + twoDigits(group + 11) + L"s" + twoDigits(index) + L".html";
}

bool isFieldShown(const std::wstring& nodeName, const std::wstring& fieldName)
{
    const qwk::GenAttrDef* field = findNodeField(nodeName, fieldName);
    return field && (field->uiFlags() & 0x04) == 0;
}

namespace {

struct FlagKind {
    uint32_t flag;
    int kind;
};
// The UI flags of the fields that name files, each with its file filter. The
// first flag set decides: audio, image, script, scene, any file.
constexpr FlagKind kFileKinds[] = {{0x20, 3}, {0x40, 2}, {0x80, 4}, {0x10, 1}, {0x08, 5}};

} // namespace

bool isUrlFieldDef(const qwk::GenAttrDef* field)
{
    if (!field)
        return false;
    for (const FlagKind& k : kFileKinds)
        if ((field->uiFlags() & k.flag) != 0)
            return true;
    return false;
}

bool fieldEditorKind(const std::wstring& nodeName, const std::wstring& fieldName, int& kind)
{
    kind = 0;
    const qwk::GenAttrDef* field = findNodeField(nodeName, fieldName);
    if (!field)
        return false;
    for (const FlagKind& k : kFileKinds) {
        if ((field->uiFlags() & k.flag) != 0) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

bool isInvalidDefName(const std::wstring& name)
{
    if (name.empty())
        return false;
    const wchar_t first = name[0];
    if ((first >= L'0' && first <= L'9') || first == L'+' || first == L'-')
        return true;
    // One pass over the units: a forbidden one decides at once, and since the
    // reserved words are made of letters alone, only a name of letters alone
    // is compared with them. Readers ask this of every DEF name they read.
    bool lettersOnly = true;
    for (const wchar_t c : name) {
        const auto unit = static_cast<uint32_t>(c);
        const DefNameUnit kind =
            unit < kDefNameUnits.kinds.size() ? kDefNameUnits.kinds[unit] : DefNameUnit::Other;
        if (kind == DefNameUnit::Forbidden)
            return true;
        lettersOnly = lettersOnly && kind == DefNameUnit::Letter;
    }
    return lettersOnly && isOneOf(name, kReservedWords);
}

std::wstring x3dToVrml97EventName(const std::wstring& fieldName, int access, const std::wstring& nodeTypeName)
{
    const std::wstring name = qwk::stripEventAffixes(fieldName);
    // Interface names of scripts and prototype instances stay as declared.
    if (nodeTypeName == L"Script" || nodeTypeName == L"ProtoInstance")
        return name;
    // Events that X3D itself names without affixes (KeySensor's keyPress,
    // the sequencers' next, ...) must keep that name, or other tools refuse
    // the route.
    if (isUnaffixedEvent(nodeTypeName, name))
        return name;
    if (access == 2 || access == 3) {
        if (name == L"addChildren" || name == L"removeChildren")
            return name;
        return L"set_" + name;
    }
    if (access == 4 || access == 5)
        return keepsOutputName(name) ? name : name + L"_changed";
    return name;
}

bool enumValuesOfField(const std::wstring& nodeName, const std::wstring& fieldName, int fieldType,
                       qwk::StringList& out)
{
    if (fieldType == qwk::kTypeSFBool || fieldType == qwk::kTypeMFBool) {
        out.add(L"TRUE");
        out.add(L"FALSE");
        return false;
    }
    if (fieldType != qwk::kTypeSFString && fieldType != qwk::kTypeMFString)
        return false;
    const qwk::GenAttrDef* field = findNodeField(nodeName, fieldName);
    if (!field)
        return false;
    out = field->enumValues();
    return out.count() > 0;
}

void nodesOfCategory(int category, qwk::StringList& names, qwk::StringList& displayNames,
                     qwk::LongList& icons)
{
    getElemFactory()->nodesOfCategory(category, names, displayNames, icons);
}

G3dProfiles* listProfiles()
{
    return &getSpec()->profiles();
}

void listAllNodeNames(qwk::StringList& out)
{
    getSpec()->listNodeNames(out);
}

void listComponentsOfProfile(const std::wstring& profileName, qwk::StringList& names, qwk::LongList& levels,
                             qwk::StringList& labels)
{
    getSpec()->componentsOfProfile(profileName, names, levels, labels);
}

std::wstring componentLabelOfNode(const std::wstring& nodeName, std::wstring& componentName, int& level)
{
    return getSpec()->componentLabelOfNode(nodeName, componentName, level);
}

void profileNodeMask(int n, char* allowed, const std::wstring& profileName,
                     const qwk::StringList* componentNames, const qwk::LongList* componentLevels)
{
    getSpec()->profileNodeMask(n, allowed, profileName, componentNames, componentLevels);
}

int nodeIdsOfComponent(int componentNo, qwk::LongList& ids, int maxLevel)
{
    return getSpec()->nodeIdsOfComponent(componentNo, ids, maxLevel);
}

} // namespace vrml
