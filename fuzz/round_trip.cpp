// Round trip of the text encodings: a scene the classic or the XML reader
// accepts is saved in the same encoding and read back, and the second read
// must give the same scene; anything else means a writer lost or changed data.
#include "QuietErrors.h"
#include "base/FileBuffer.h"
#include "formats/V97TokenStream.h"
#include "tests/formats/SceneTreeCompare.h"
#include "x3ddoc/G3dDoc.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool looksLikeXml(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '<')
            return true;
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n')
            return false;
    }
    return false;
}

// The X3D classic encoding reserves its four access words, which a VRML97 or
// headerless scene may use as names: such a scene has no X3D classic form,
// so saving it as X3D (as this target does) cannot be expected to read back.
bool namesX3dAccessWords(const uint8_t* data, size_t size)
{
    // Each of the words holds "Only" or is "inputOutput": without either the
    // text cannot name one, and most inputs are passed without tokenizing.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.find("Only") == std::string_view::npos && text.find("inputOutput") == std::string_view::npos)
        return false;
    vrml::V97TokenStream tokens(reinterpret_cast<const char*>(data), size);
    vrml::V97TokenStream::Token token;
    for (int code = tokens.nextToken(token); code != vrml::V97Tokens::kEof; code = tokens.nextToken(token)) {
        if (tokens.x3dAccessWords())
            return false;
        if (token.text == "initializeOnly" || token.text == "inputOnly" || token.text == "outputOnly" ||
            token.text == "inputOutput")
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool xml = looksLikeXml(data, size);
    if (!xml && namesX3dAccessWords(data, size))
        return 0;
    const int code = xml ? 302 : 32;
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(data, data + size));
    QuietErrors errors;
    vrml::G3dDoc first(L"/fuzz/", &errors, false);
    const std::wstring scenePath = xml ? L"/fuzz/scene.x3d" : L"/fuzz/scene.x3dv";
    if (!first.readFromBuffer(buffer, scenePath, code, &errors))
        return 0;
    // The save stays in memory: the same writer, without a file's system calls.
    std::string saved;
    if (!first.saveToBytes(saved, code, &errors))
        return 0;
    qwk::FileBuffer savedBuffer;
    savedBuffer.assign(std::vector<char>(saved.begin(), saved.end()));
    vrml::G3dDoc second(L"/fuzz/", &errors, false);
    if (!second.readFromBuffer(savedBuffer, scenePath, code, &errors)) {
        std::fprintf(stderr, "The saved scene does not read back.\n");
        std::abort();
    }
    const ::testing::AssertionResult same = scenecompare::sameSceneTree(first, second);
    if (!same) {
        std::fprintf(stderr, "The scene read back differs: %s\n", same.message());
        std::abort();
    }
    return 0;
}
