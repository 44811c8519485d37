/*
 * Saves files through safeSaveFile and writeTextFile and checks that a save either puts the whole
 * new content in place or leaves the old file as it was. Success is tested for bytes, permissions
 * and symbolic links; failure comes from the writer, from the path and from a file size limit.
 * Listing the scratch folder afterwards shows whether a save cleaned up after itself.
 */
#include "tests/common/ScratchFolder.h"

#include "base/SafeSave.h"
#include "base/TextFile.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qwk;

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // Drops the file type bits and keeps the permissions with the set-id and sticky bits.
    return st.st_mode & 07777;
}

// Names in the folder, to see that no temporary file is left behind.
std::vector<std::string> entries(const ScratchFolder& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

class UmaskScope {
  public:
    // umask has no plain read: setting it returns the old value. It holds for the whole process,
    // so it must be put back for later tests.
    explicit UmaskScope(mode_t mask) : saved_(umask(mask)) {}
    ~UmaskScope() { umask(saved_); }

  private:
    mode_t saved_;
};

} // namespace

TEST(SafeSave, WritesTheExactBytes)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    // The length 12 is given because the text contains a zero byte, where a plain C string would
    // end.
    const std::string text("line\r\n\xC3\xA9\0end", 12);
    ASSERT_TRUE(writeTextFile(text, dir.file("t.x3dv")));
    EXPECT_EQ(dir.read("t.x3dv"), text);
    ASSERT_TRUE(writeTextFile("", dir.file("t.x3dv")));
    EXPECT_EQ(dir.read("t.x3dv"), "");
    ASSERT_TRUE(safeSaveFile(dir.file("t.x3dv"), [](SaveSink& sink) {
        sink.write("ab", 2);
        return sink.write(std::string("cd"));
    }));
    EXPECT_EQ(dir.read("t.x3dv"), "abcd");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"t.x3dv"});
}

TEST(SafeSave, NewFileTakesTheUmaskAndOldFileKeepsItsMode)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    {
        UmaskScope mask(027);
        ASSERT_TRUE(safeSaveFile(dir.file("new"), "a", 1));
    }
    // 0666 without the bits of the mask 027 is 0640.
    EXPECT_EQ(modeOf(dir.file("new")), 0640u);

    const std::string old = dir.write("old", "old content");
    ASSERT_EQ(chmod(old.c_str(), 0604), 0);
    ASSERT_TRUE(safeSaveFile(old, "new", 3));
    EXPECT_EQ(modeOf(old), 0604u);
    EXPECT_EQ(dir.read("old"), "new");
}

TEST(SafeSave, FollowsSymbolicLinksToTheFile)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/scene.wrl", "old");
    // link1 -> link2 (relative) -> real/scene.wrl
    std::filesystem::create_symlink("real/scene.wrl", dir.file("link2"));
    std::filesystem::create_symlink("link2", dir.file("link1"));
    ASSERT_TRUE(writeTextFile("new", dir.file("link1")));
    // Renaming a new file over link1 would turn the link into a plain file, so the links are
    // checked as well as the content.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link1")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link2")));
    EXPECT_EQ(dir.read("real/scene.wrl"), "new");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"link1", "link2", "real"}));

    std::filesystem::create_symlink("loop2", dir.file("loop1"));
    std::filesystem::create_symlink("loop1", dir.file("loop2"));
    // The two links point at each other and lead to no file; the save has to give up and return
    // false.
    EXPECT_FALSE(writeTextFile("x", dir.file("loop1")));
}

TEST(SafeSave, FailuresLeaveTheTargetAndNoTemporaryFile)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string target = dir.write("scene.x3d", "precious");
    struct Case {
        const char* what;
        SaveWriter writer;
    };
    const Case cases[] = {
        {"writer refuses", [](SaveSink& sink) { return sink.write("partial") && false; }},
        {"writer throws",
         [](SaveSink& sink) -> bool {
             sink.write("partial");
             // The exception must not get out of safeSaveFile; its caller just sees false.
             throw std::runtime_error("no");
         }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(safeSaveFile(target, c.writer)) << c.what;
        EXPECT_EQ(dir.read("scene.x3d"), "precious") << c.what;
    }
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(writeTextFile("x", dir.file("folder")));
    EXPECT_FALSE(writeTextFile("x", dir.file("missing/scene.x3d")));
    EXPECT_FALSE(writeTextFile("x", ""));
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"folder", "scene.x3d"}));
}

TEST(SafeSave, WriteErrorsAreCaught)
{
    ScratchFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string target = dir.write("big.wrl", "precious");
    // Files may not grow beyond 1000 bytes: the writes, or at the latest the
    // flush, fail with EFBIG instead of a signal.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit is lowered, so the old value can be set again afterwards without special
    // rights.
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool small = writeTextFile(std::string(500, 'a'), target);
    const bool large = writeTextFile(std::string(100000, 'b'), target);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // Checked only now because the limit applies to the whole process, including a report file the
    // test program may be writing.
    EXPECT_TRUE(small);
    EXPECT_FALSE(large);
    // The 500 bytes fit under the limit and replaced the old text; the failed save of 100000 left
    // them in place.
    EXPECT_EQ(dir.read("big.wrl"), std::string(500, 'a'));
    EXPECT_EQ(entries(dir), std::vector<std::string>{"big.wrl"});
}
