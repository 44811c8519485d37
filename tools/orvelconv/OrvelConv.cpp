// orvelconv IN OUT [FORMAT]: converts a scene file between the classic, XML
// and binary encodings through the scene file manager, as the editor saves.
#include "base/FileChecks.h"
#include "base/StderrErrors.h"
#include "base/StringList.h"
#include "base/Url.h"
#include "base/WideText.h"
#include "formats/FormatSave.h"
#include "formats/GFileMan.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/IGFileMan.h"
#include "x3ddoc/SceneFormats.h"
#include "x3ddoc/X3DNodeChecklist.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

constexpr int kConverted = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
// The output was written, but the reader reported errors: what they name is missing.
constexpr int kLossy = 3;

void fail(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "orvelconv: %s: %s\n", file.c_str(), reason.c_str());
}

int usage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "orvelconv: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: orvelconv IN OUT [FORMAT]  (FORMAT: 20, 30, 32 classic; 300, 301, 302 XML; "
                         "100 binary; without FORMAT the extension of OUT decides)\n");
    return kUsage;
}

// The code written: FORMAT when given, else the output's extension; 0 when neither names one.
int outputCode(int argc, char** argv, bool& badFormat)
{
    badFormat = false;
    if (argc < 4)
        return vrml::formatFromExtension(qwk::toWide(argv[2]));
    const std::string text = argv[3];
    // A code as the table writes it: digits only, no sign or leading zero.
    const bool digits =
        !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && text[0] != '0' && vrml::isSavedCode(std::stoi(text)))
        return std::stoi(text);
    badFormat = true;
    return 0;
}

// Why the input cannot be read, or "" when it is a file that can be opened.
std::string unreadableInput(const std::string& path)
{
    if (!qwk::isLocalUrl(qwk::toWide(path), std::wstring()))
        return "downloads are off; give a local file";
    if (std::string why = qwk::whyFileUnreadable(path); !why.empty())
        return why;
    if (vrml::formatFromExtension(qwk::pathToUrl(qwk::toWide(path))) == 0)
        return "unknown extension (wrl, x3dv, x3d, xml or ov3d)";
    return std::string();
}

// How the user names each code that FORMAT and the extensions give.
std::string codeName(int code)
{
    const vrml::SceneFormat* format = vrml::sceneFormat(code);
    return format ? format->userName : std::to_string(code);
}

// One line when the save had to take a later version or encoding than the
// one asked for, naming up to five node types that need it.
void reportRaisedVersion(vrml::G3dDoc& doc, const std::string& out, int asked, int written)
{
    if (asked == written)
        return;
    vrml::X3DNodeChecklist checklist;
    doc.fillChecklist(checklist);
    qwk::StringList types;
    checklist.typesNewerThan(vrml::versionOfFormat(asked), types);
    std::string line = "orvelconv: " + out + ": written as " + codeName(written) + ", not " + codeName(asked);
    if (!types.isEmpty()) {
        line += ", for the node types";
        constexpr int kNamed = 5;
        for (int i = 0; i < types.count() && i < kNamed; ++i)
            line += (i == 0 ? " " : ", ") + qwk::toNarrow(types.get(i));
        if (types.count() > kNamed)
            line += " and " + std::to_string(types.count() - kNamed) + " more";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string unwritableReason(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    if (!ec && !std::filesystem::is_directory(folder, ec))
        return "the folder " + folder.string() + " does not exist";
    return "the file could not be written";
}

int convert(int argc, char** argv)
{
    const std::string in = argv[1];
    const std::string out = argv[2];
    bool badFormat = false;
    int code = outputCode(argc, argv, badFormat);
    if (badFormat)
        return usage("unknown FORMAT " + std::string(argv[3]));
    if (code == 0)
        return usage(out + ": unknown output extension; give FORMAT");
    if (const std::string why = unreadableInput(in); !why.empty()) {
        fail(in, "cannot read: " + why);
        return kFailed;
    }

    // Every message of the readers and writers goes to stderr as it comes,
    // with the input's name in front so that a batch run shows whose it is.
    qwk::StderrErrors errors(in);
    vrml::IGFileMan* fileMan = vrml::getFileMan();
    fileMan->setDownloadOptions(false, &errors);
    // An absolute path, so that the file's relative references resolve
    // against its own folder. The document is the file manager's own: a
    // copy, as the editor makes one, would double the time and memory.
    std::error_code ec;
    const std::filesystem::path inPath = std::filesystem::absolute(in, ec).lexically_normal();
    // The argument is a path: a "%" or "#" in it is part of the file's name.
    vrml::G3dDoc* loaded =
        ec ? nullptr : fileMan->loadDocument(qwk::pathToUrl(qwk::toWide(inPath.string())), std::wstring());
    if (!loaded) {
        fail(in, errors.errors > 0 ? "cannot read: not a valid scene file (messages above)"
                                   : "cannot read: not a valid scene file");
        return kFailed;
    }
    vrml::G3dDoc& doc = *loaded;

    // The save of the editor: the quiet profile and version check, then the
    // code raised to the version the scene needs.
    int readErrors = errors.errors;
    const vrml::FormatSave result =
        vrml::saveInFormat(doc, qwk::toWide(out), code, true, [&] { readErrors = errors.errors; });
    if (result.outcome == vrml::FormatSave::Outcome::DoesNotFit) {
        fail(out, "cannot write: the scene does not fit the format");
        return kFailed;
    }
    if (result.outcome == vrml::FormatSave::Outcome::Failed) {
        fail(out,
             "cannot write: " + (errors.errors > readErrors ? std::string("the save failed (messages above)")
                                                            : unwritableReason(out)));
        return kFailed;
    }
    reportRaisedVersion(doc, out, code, result.writtenCode);
    if (readErrors > 0) {
        std::fprintf(stderr, "orvelconv: %s: %d error%s; the output lacks what they name\n", in.c_str(),
                     readErrors, readErrors == 1 ? "" : "s");
        return kLossy;
    }
    return kConverted;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        return usage(std::string());
    int result = kFailed;
    try {
        result = convert(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvelconv: %s\n", e.what());
    }
#ifdef ORVEL_SANITIZED_BUILD
    // The cached documents go before the catalogue; the leak check then sees
    // that everything was freed.
    vrml::G3dGlobals::shutdown();
    return result;
#else
    // The output is written and closed: freeing a large document block by
    // block would only cost time, so the process ends with it in place.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
#endif
}
