// The token codes that the classic-encoding tokenizer hands the classic parser,
// and their display names for the parser's "Expected ..." messages.
#pragma once

namespace vrml {

class V97Tokens {
  public:
    enum Code : int {
        kOther = 0, // a character that begins no token, a lone sign, an open string at the end
        kEof = 1,
        kNullTreeLookahead = 3,
        kPeriod = 4,
        kOpenBracket = 5,
        kCloseBracket = 6,
        kOpenBrace = 7,
        kCloseBrace = 8,
        kIdentifier = 9,
        kInteger = 10,
        kHexInteger = 11,
        kFloat = 12,
        kString = 13,
        kDef = 14,
        kEventIn = 15,
        kEventOut = 16,
        kExposedField = 17,
        kExternProto = 18,
        kFalse = 19,
        kField = 20,
        kIs = 21,
        kNull = 22,
        kProto = 23,
        kRoute = 24,
        kTo = 25,
        kTrue = 26,
        kUse = 27,
        // 28 to 59: 27 + the field type code 1 ("SFBool") to 32 ("MFVec3f").
        kFirstFieldType = 28,
        kLastFieldType = 59,
        kProfile = 60,
        kComponent = 61,
        kImport = 62,
        kExport = 63,
        kMeta = 64,
        kAs = 65,
        kCodeCount = 66,
    };

    // "EOF", "[", "an identifier", "\"DEF\"", "FIELDTYPE_SFBool" ...; "<n>"
    // for the codes no token has, "<?>" for codes outside the table.
    static const wchar_t* displayName(int code);
};

} // namespace vrml
