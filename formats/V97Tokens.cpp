/*
 * Turns token codes into the wording shown in the parser's messages. A table with one text per
 * code is filled on the first lookup, from placeholders, fixed names, the keyword list and the
 * field type names, and is only read afterwards.
 */
#include "formats/V97Tokens.h"

#include "docmodel/GenValue.h"

#include <array>
#include <string>

namespace vrml {

namespace {

struct Keyword {
    int code;
    const wchar_t* text;
};

// The quotes are part of each text, so a message tells a literal keyword from a description such
// as "an identifier". Order is free, but each code must stay below kCodeCount, as it indexes the
// table unchecked.
constexpr Keyword kKeywordNames[] = {
    {V97Tokens::kDef, L"\"DEF\""},
    {V97Tokens::kEventIn, L"\"eventIn\""},
    {V97Tokens::kEventOut, L"\"eventOut\""},
    {V97Tokens::kExposedField, L"\"exposedField\""},
    {V97Tokens::kExternProto, L"\"EXTERNPROTO\""},
    {V97Tokens::kFalse, L"\"FALSE\""},
    {V97Tokens::kField, L"\"field\""},
    {V97Tokens::kIs, L"\"IS\""},
    {V97Tokens::kNull, L"\"NULL\""},
    {V97Tokens::kProto, L"\"PROTO\""},
    {V97Tokens::kRoute, L"\"ROUTE\""},
    {V97Tokens::kTo, L"\"TO\""},
    {V97Tokens::kTrue, L"\"TRUE\""},
    {V97Tokens::kUse, L"\"USE\""},
    {V97Tokens::kProfile, L"\"PROFILE\""},
    {V97Tokens::kComponent, L"\"COMPONENT\""},
    {V97Tokens::kImport, L"\"IMPORT\""},
    {V97Tokens::kExport, L"\"EXPORT\""},
    {V97Tokens::kMeta, L"\"META\""},
    {V97Tokens::kAs, L"\"AS\""},
};

using NameTable = std::array<std::wstring, V97Tokens::kCodeCount>;

NameTable makeNames()
{
    NameTable names;
    // Placeholders go in first, so codes not named below, 0 and 2, still read "<0>" and "<2>".
    for (int code = 0; code < V97Tokens::kCodeCount; ++code)
        names[code] = L"<" + std::to_wstring(code) + L">";
    names[V97Tokens::kEof] = L"EOF";
    names[V97Tokens::kNullTreeLookahead] = L"NULL_TREE_LOOKAHEAD";
    names[V97Tokens::kPeriod] = L".";
    names[V97Tokens::kOpenBracket] = L"[";
    names[V97Tokens::kCloseBracket] = L"]";
    names[V97Tokens::kOpenBrace] = L"{";
    names[V97Tokens::kCloseBrace] = L"}";
    names[V97Tokens::kIdentifier] = L"an identifier";
    names[V97Tokens::kInteger] = L"an integer value";
    names[V97Tokens::kHexInteger] = L"an integer value";
    names[V97Tokens::kFloat] = L"a floating point value";
    names[V97Tokens::kString] = L"a string";
    for (const Keyword& k : kKeywordNames)
        names[k.code] = k.text;
    // Code 28 asks for type 1 and gives "FIELDTYPE_SFBool"; 59 asks for type 32.
    for (int code = V97Tokens::kFirstFieldType; code <= V97Tokens::kLastFieldType; ++code)
        names[code] = L"FIELDTYPE_" + qwk::fieldTypeName(code - 27);
    return names;
}

} // namespace

const wchar_t* V97Tokens::displayName(int code)
{
    // Static, so the returned pointers stay valid after the call.
    static const NameTable names = makeNames();
    static const std::wstring outside = L"<?>";
    // The range is tested before indexing: -1 and 66 both give "<?>".
    return code >= 0 && code < kCodeCount ? names[code].c_str() : outside.c_str();
}

} // namespace vrml
