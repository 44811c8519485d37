// Every read of a scene reports to the read-progress hook at its start and
// after each further megabyte, whatever its encoding and whether it comes from
// a file or a download; a cancelled read fails without a message.
#include "FileManTestSupport.h"

#include "tests/base/LoopbackHttpServer.h"
#include "tests/common/CountingReadListener.h"
#include "tests/common/RecordingErrors.h"

#include "base/ReadProgress.h"
#include "formats/GFileMan.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using testsupport::CountingReadListener;
using testsupport::RecordingErrors;

namespace {

constexpr size_t kMegabyte = size_t(1) << 20;

std::string sceneOfSize(size_t bytes)
{
    std::string text = "#VRML V2.0 utf8\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "Transform { translation " + std::to_string(i) + " 2.5 3 scale 1 2 " + std::to_string(i % 7) +
                " }\n";
    return text;
}

// The manager of the test in the globals' slot, so that the files a read
// fetches (external prototypes) go through it too.
class InstalledFileMan {
  public:
    InstalledFileMan() : previous_(vrml::G3dGlobals::instance().fileMan())
    {
        vrml::G3dGlobals::instance().setFileMan(&files);
    }
    ~InstalledFileMan() { vrml::G3dGlobals::instance().setFileMan(previous_); }
    InstalledFileMan(const InstalledFileMan&) = delete;
    InstalledFileMan& operator=(const InstalledFileMan&) = delete;

    vrml::GFileMan files;

  private:
    vrml::IGFileMan* previous_;
};

// The loopback server must be reached directly, whatever proxy the
// environment names.
void bypassProxies()
{
    setenv("no_proxy", "*", 1);
    setenv("NO_PROXY", "*", 1);
}

TEST(ReadProgress, TheReaderReportsOncePerMegabyte)
{
    const std::string text = sceneOfSize(5 * kMegabyte);
    CountingReadListener listener;
    RecordingErrors errors;
    vrml::G3dDoc doc(L"/scenes/", nullptr, false);
    ASSERT_TRUE(doc.readClassicFile(text.data(), text.size(), L"big.wrl", &errors, true));
    EXPECT_GE(listener.calls, 5);
    EXPECT_LE(listener.calls, 6);
}

TEST(ReadProgress, ACancelledReadStopsWithoutAMessage)
{
    const std::string text = sceneOfSize(2 * kMegabyte);
    CountingReadListener listener(2);
    RecordingErrors errors;
    vrml::G3dDoc doc(L"/scenes/", nullptr, false);
    EXPECT_THROW(doc.readClassicFile(text.data(), text.size(), L"big.wrl", &errors, true),
                 qwk::ReadCancelled);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(ReadProgress, WithoutAListenerNothingIsCancelled)
{
    EXPECT_FALSE(qwk::readProgressCancelled());
}

// The same scene of more than a megabyte written in each encoding and read
// back through the file manager, as Open does: each read reports at its start
// and again after its first megabyte, where a Cancel ends it with no document
// and no message.
TEST(ReadProgress, EveryEncodingReportsAndEndsQuietlyOnCancel)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string text = sceneOfSize(kMegabyte * 3 / 2);
    vrml::G3dDoc source(L"/scenes/", nullptr, false);
    ASSERT_TRUE(source.readClassicFile(text.data(), text.size(), L"big.wrl", nullptr, true));
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"big.wrl", 20}, {"big.x3dv", 32}, {"big.x3d", 302}, {"big.ov3d", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(source.saveDocument(filetest::wide(dir.file(c.name)), c.code, nullptr));
        ASSERT_GT(dir.read(c.name).size(), kMegabyte + kMegabyte / 8) << "the file must span two reports";
        CountingReadListener listener(2);
        RecordingErrors errors;
        vrml::GFileMan files;
        files.setErrorHandler(&errors);
        EXPECT_EQ(files.loadDocument(filetest::wide(dir.file(c.name)), L""), nullptr);
        EXPECT_EQ(listener.calls, 2) << "the read stops at the Cancel";
        EXPECT_TRUE(errors.messages.empty()) << errors.joined();
    }
}

// A download reports as its bytes arrive, before the reader reports on them.
TEST(ReadProgress, ADownloadReportsAndACancelEndsItQuietly)
{
    bypassProxies();
    qwk::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    const std::string text = sceneOfSize(2 * kMegabyte);
    server.on("/big.wrl", qwk::test::LoopbackHttpServer::sized("200 OK", text));
    const std::wstring url = server.wideUrl("/big.wrl");
    {
        CountingReadListener listener;
        RecordingErrors errors;
        vrml::GFileMan files;
        files.setDownloadOptions(true, &errors);
        EXPECT_NE(files.loadDocument(url, L""), nullptr) << errors.joined();
        // At least two reports for the transfer and two for the read.
        EXPECT_GE(listener.calls, 4);
    }
    {
        CountingReadListener listener(2);
        RecordingErrors errors;
        vrml::GFileMan files;
        files.setDownloadOptions(true, &errors);
        EXPECT_EQ(files.loadDocument(url, L""), nullptr);
        EXPECT_EQ(listener.calls, 2) << "the transfer stops at the Cancel";
        EXPECT_TRUE(errors.messages.empty()) << errors.joined();
    }
}

// A Cancel while a file the scene needs is fetched (an external prototype
// over HTTP) ends the read of the whole scene, not only of that file.
TEST(ReadProgress, ACancelInAFetchedFileEndsTheWholeRead)
{
    bypassProxies();
    qwk::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    std::string protos = "#VRML V2.0 utf8\nPROTO Part [ field SFVec3f size 1 1 1 ] { Group {} }\n";
    protos += sceneOfSize(kMegabyte * 3 / 2).substr(16);
    server.on("/protos.wrl", qwk::test::LoopbackHttpServer::sized("200 OK", protos));
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string scene = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<X3D profile=\"Immersive\" version=\"3.2\"><Scene>\n"
                              "<ExternProtoDeclare name=\"Part\" url='\"" +
                              server.url("/protos.wrl") +
                              "#Part\"'>\n"
                              "<field accessType=\"initializeOnly\" name=\"size\" type=\"SFVec3f\"/>\n"
                              "</ExternProtoDeclare>\n"
                              "<ProtoInstance name=\"Part\"><fieldValue name=\"size\" value=\"2 2 2\"/>"
                              "</ProtoInstance>\n"
                              "<Transform DEF=\"After\"/>\n"
                              "</Scene></X3D>\n";
    dir.write("scene.x3d", scene);
    const std::wstring path = filetest::wide(dir.file("scene.x3d"));
    {
        // Without a Cancel the prototype file is fetched and read while the scene is.
        CountingReadListener listener;
        InstalledFileMan installed;
        installed.files.setDownloadOptions(true, nullptr);
        ASSERT_NE(installed.files.loadDocument(path, L""), nullptr);
        EXPECT_GE(listener.calls, 1 + 2 + 2);
    }
    {
        // Report 1: the scene's start; report 2: the fetch's start.
        CountingReadListener listener(2);
        RecordingErrors errors;
        InstalledFileMan installed;
        installed.files.setDownloadOptions(true, &errors);
        EXPECT_EQ(installed.files.loadDocument(path, L""), nullptr);
        EXPECT_EQ(listener.calls, 2);
        EXPECT_TRUE(errors.messages.empty()) << errors.joined();
    }
}

} // namespace
