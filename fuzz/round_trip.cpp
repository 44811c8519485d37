// Round trip of the text encodings: a scene the classic or the XML reader
// accepts is saved in the same encoding and read back, and the second read
// must give the same scene; anything else means a writer lost or changed data.
#include "QuietErrors.h"
#include "base/FileBuffer.h"
#include "base/WideText.h"
#include "formats/V97TokenStream.h"
#include "tests/formats/SceneTreeCompare.h"
#include "x3ddoc/G3dDoc.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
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

// One scratch file per fuzzing process, removed at exit. It lies in memory
// where the system has a memory file system: every save syncs its file, and
// on a disk that sync costs more than the whole round trip.
const std::string& scratchPath()
{
    static const std::string path = [] {
        std::error_code ec;
        const char* folder = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(folder) + "/orvel-round-trip-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            std::abort();
        close(fd);
        std::atexit([] { std::remove(scratchPath().c_str()); });
        return pattern;
    }();
    return path;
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
    if (!first.readFromBuffer(buffer, xml ? L"/fuzz/scene.x3d" : L"/fuzz/scene.x3dv", code, &errors))
        return 0;
    const std::wstring path = qwk::toWide(scratchPath());
    if (!first.saveDocument(path, code, &errors))
        return 0;
    vrml::G3dDoc second(L"/fuzz/", &errors, false);
    if (!second.readFile(path, code, &errors)) {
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
