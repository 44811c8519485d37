/*
 * Turns MultiTexture keywords into numbers by their place in three tables. Reordering a table or
 * inserting a word before the end changes the codes, and the same number means different words in
 * different tables.
 */
#include "render/MultiTextureCodes.h"

#include "base/Tokenizers.h"

#include <iterator>

namespace vrml {

namespace {

// Index + 1 is the code.
const wchar_t* const kModes[] = {
    L"MODULATE",
    L"REPLACE",
    L"MODULATE2X",
    L"MODULATE4X",
    L"ADD",
    L"ADDSIGNED",
    L"ADDSIGNED2X",
    L"SUBTRACT",
    L"ADDSMOOTH",
    L"BLENDDIFFUSEALPHA",
    L"BLENDTEXTUREALPHA",
    L"BLENDFACTORALPHA",
    L"BLENDCURRENTALPHA",
    L"MODULATEALPHA-ADDCOLOR",
    L"MODULATEINVALPHA-ADDCOLOR",
    L"MODULATEINVCOLOR-ADDALPHA",
    L"OFF",
    L"SELECTARG1",
    L"SELECTARG2",
    L"DOTPRODUCT3",
};
const wchar_t* const kFunctions[] = {L"COMPLEMENT", L"ALPHAREPLICATE"};
const wchar_t* const kSources[] = {L"DIFFUSE", L"SPECULAR", L"FACTOR"};

// Linear search with an exact, case-sensitive comparison. Adding 1 keeps 0 free for words not in
// the table, so "FACTOR" gives 3 among the sources and "factor" gives 0.
template <size_t N> int32_t codeOf(const wchar_t* const (&table)[N], const std::wstring& keyword)
{
    for (size_t i = 0; i < N; ++i)
        if (keyword == table[i])
            return static_cast<int32_t>(i + 1);
    return 0;
}

} // namespace

int32_t multiTextureModeCode(const std::wstring& keyword)
{
    return codeOf(kModes, keyword);
}

int32_t multiTextureFunctionCode(const std::wstring& keyword)
{
    return codeOf(kFunctions, keyword);
}

int32_t multiTextureSourceCode(const std::wstring& keyword)
{
    return codeOf(kSources, keyword);
}

void splitMultiTextureMode(const std::wstring& entry, int32_t& colorMode, int32_t& alphaMode)
{
    qwk::StringTokenizer words;
    words.tokenize(entry, L", ");
    // "ADD,REPLACE" gives colour mode 5 and alpha mode 2; words after the second are ignored.
    colorMode = multiTextureModeCode(words.token(0));
    alphaMode = multiTextureModeCode(words.token(1));
}

} // namespace vrml
