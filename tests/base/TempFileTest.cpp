/*
 * Tests that makeTempFileName() creates an empty file under a new name in $TMPDIR, or in /tmp when
 * that folder can't be used, and that removeFile() deletes it. Tests must remove their own files,
 * because the fixture's rmdir() only takes away an empty folder.
 */
#include "base/TempFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

// Points $TMPDIR at a fresh folder for the test and puts everything back.
class TempFolder : public testing::Test {
  protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR")) {
            // Copied at once, since a later setenv() may invalidate the pointer from getenv(). The
            // flag tells a variable that was unset from one that was empty.
            m_oldTmpdir = old;
            m_hadTmpdir = true;
        }
        char pattern[] = "/tmp/qovtestXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadTmpdir)
            setenv("TMPDIR", m_oldTmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        rmdir(folder.c_str());
    }

    std::string folder;

  private:
    std::string m_oldTmpdir;
    bool m_hadTmpdir = false;
};

} // namespace

TEST_F(TempFolder, MakesAnEmptyQovFileInTmpdir)
{
    const std::wstring a = qwk::makeTempFileName();
    const std::wstring b = qwk::makeTempFileName();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // Searching backwards from position 0 can only match at the very start, so this checks a
    // prefix.
    EXPECT_EQ(narrow(a).rfind(folder + "/qov", 0), 0u) << narrow(a);

    struct stat st {};
    ASSERT_EQ(stat(narrow(a).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);

    qwk::removeFile(a);
    qwk::removeFile(b);
    EXPECT_NE(stat(narrow(a).c_str(), &st), 0);
    qwk::removeFile(a); // already gone: harmless
}

TEST_F(TempFolder, UnusableTmpdirFallsBackToTheSystemFolder)
{
    setenv("TMPDIR", (folder + "/missing").c_str(), 1);
    const std::wstring name = qwk::makeTempFileName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(narrow(name).rfind("/tmp/qov", 0), 0u) << narrow(name);
    qwk::removeFile(name);
}
