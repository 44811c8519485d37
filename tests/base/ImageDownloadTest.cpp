/*
 * Loads a PNG over HTTP from a loopback server through Image::loadFile and checks that no
 * temporary file is left behind, after success or failure. TMPDIR points at a fresh directory
 * during the test, so a leftover is counted apart from other programs' files.
 */
#include "LoopbackHttpServer.h"
#include "base/Image.h"
#include "tests/common/ImageFixtures.h"

#include <cstdlib>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace qwk;
using namespace imagefixtures;
using qwk::test::LoopbackHttpServer;

namespace {

// Counts names that start with "qov"; rfind with position 0 matches only at the start. A directory
// that can't be opened also gives 0.
int countTempFiles(const std::string& dir)
{
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            n += std::string(e->d_name).rfind("qov", 0) == 0;
        closedir(d);
    }
    return n;
}

} // namespace

TEST(ImageDownload, NetworkPictureGoesThroughARemovedTemporaryFile)
{
    char dirTemplate[] = "/tmp/imgdlXXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the getenv pointer; afterwards oldTmp serves only as a
    // null check.
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", dir.c_str(), 1);
    setenv("no_proxy", "*", 1);

    PngPicture png;
    png.width = 2;
    png.height = 1;
    png.rows = {255, 0, 0, 0, 0, 255};
    const Bytes bytes = encodePng(png);
    LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    server.on("/tex/a.png", LoopbackHttpServer::sized("200 OK", std::string(bytes.begin(), bytes.end())));

    Image image;
    EXPECT_TRUE(image.loadFile(server.url("/tex/a.png").c_str(), nullptr, true, ImageTypeByExtension));
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_EQ(countTempFiles(dir), 0);

    Image missing;
    EXPECT_FALSE(
        missing.loadFile(server.url("/tex/missing.png").c_str(), nullptr, true, ImageTypeByExtension));
    // The URL that loaded above fails once the third argument is false.
    EXPECT_FALSE(missing.loadFile(server.url("/tex/a.png").c_str(), nullptr, false, ImageTypeByExtension));
    EXPECT_EQ(countTempFiles(dir), 0);

    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    rmdir(dir.c_str());
}
