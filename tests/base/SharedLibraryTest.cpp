// Libraries that only some scenes need are loaded at their first use, not
// with the program: the test program links neither libcurl nor OpenAL, so
// they are absent until a download or a sound output is asked for.
#include "base/SharedLibrary.h"
#include "base/HttpDownload.h"
#include "base/PSoundMan.h"
#include "base/StringList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isLoaded(const char* fileName)
{
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Whether a library was loaded before depends on what ran earlier in the
// process, so the checks run in a fresh start of this test program that runs
// them alone; the outer test waits for it and takes its exit status.
constexpr const char* kFreshRunVariable = "ORVEL_SHARED_LIBRARY_FRESH_RUN";

void checkLoadsAtFirstUse()
{
    ASSERT_FALSE(isLoaded(ORVEL_CURL_LIBRARY)) << "libcurl is loaded at program start";
    ASSERT_FALSE(isLoaded(ORVEL_OPENAL_LIBRARY)) << "OpenAL is loaded at program start";

    // A port nothing listens on: the fetch fails, the library stays.
    qwk::FileBuffer body;
    qwk::HttpLimits quick;
    quick.connectTimeoutMs = 500;
    EXPECT_FALSE(qwk::fetchHttpFile(L"http://127.0.0.1:9/none", body, quick));
    EXPECT_TRUE(isLoaded(ORVEL_CURL_LIBRARY));
    EXPECT_FALSE(isLoaded(ORVEL_OPENAL_LIBRARY));

    // The first sound asked for opens the output.
    qwk::PSoundMan sounds;
    std::wstring found;
    double duration = 0;
    EXPECT_EQ(sounds.createAudio(qwk::StringList(), found, L"", duration), nullptr);
    EXPECT_TRUE(isLoaded(ORVEL_OPENAL_LIBRARY));
}

// Runs this test alone in a new process of the test program; its exit status.
int runInFreshProcess()
{
    const std::string filter = std::string("--gtest_filter=") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                               "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    char* const argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        setenv(kFreshRunVariable, "1", 1);
        execv("/proc/self/exe", argv);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SharedLibrary, DownloadAndSoundLibrariesLoadAtFirstUse)
{
    if (std::getenv(kFreshRunVariable)) {
        checkLoadsAtFirstUse();
        return;
    }
    EXPECT_EQ(runInFreshProcess(), 0)
        << "the checks failed in a fresh process of the test program (its output is above)";
}

TEST(SharedLibrary, MissingLibraryOrSymbolIsAnError)
{
    qwk::SharedLibrary missing("libno-such-library-qx.so.1");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.error().empty());
    void (*function)() = nullptr;
    EXPECT_FALSE(missing.bind(function, "anything"));
    EXPECT_EQ(function, nullptr);

    qwk::SharedLibrary curl(ORVEL_CURL_LIBRARY);
    ASSERT_TRUE(curl.isOpen()) << curl.error();
    EXPECT_FALSE(curl.bind(function, "no_such_function_qx"));
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(curl.error().find("no_such_function_qx"), std::string::npos) << curl.error();
    const char* (*version)() = nullptr;
    EXPECT_TRUE(curl.bind(version, "curl_version"));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version()).find("libcurl"), std::string::npos);
}

} // namespace
