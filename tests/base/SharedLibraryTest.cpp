// Libraries that only some scenes need are loaded at their first use, not
// with the program: the test program links neither libcurl nor OpenAL, so
// they are absent until a download or a sound output is asked for.
#include "base/SharedLibrary.h"
#include "base/HttpDownload.h"
#include "base/PSoundMan.h"
#include "base/StringList.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

bool isLoaded(const char* fileName)
{
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// One test, in this order: whether a library was loaded before depends on
// what ran earlier in the process.
TEST(SharedLibrary, DownloadAndSoundLibrariesLoadAtFirstUse)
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
