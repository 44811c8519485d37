#include "base/UrlRebase.h"
#include "base/Url.h"

#include <gtest/gtest.h>

namespace {

struct RebaseCase {
    const wchar_t* url;
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* expected;
    // The scene's reader resolves both to the same file (it folds only leading
    // dot segments, so cases with inner ones are checked by their text alone).
    bool sameFileWhenRead;
};

const RebaseCase rebaseCases[] = {
    // Into a sibling folder, a subfolder and a parent folder.
    {L"tex.png", L"/w/a/", L"/w/b/", L"../a/tex.png", true},
    {L"tex.png", L"/w/a/", L"/w/a/out/", L"../tex.png", true},
    {L"tex.png", L"/w/a/", L"/w/", L"a/tex.png", true},
    {L"img/tex.png", L"/w/a/", L"/w/b/c/", L"../../a/img/tex.png", true},
    {L"./tex.png", L"/w/a/", L"/w/b/", L"../a/tex.png", true},
    // Parent steps climb from the old folder first.
    {L"../shared/tex.png", L"/w/a/", L"/w/b/", L"../shared/tex.png", true},
    {L"../shared/tex.png", L"/w/a/", L"/w/", L"shared/tex.png", true},
    // The reader stops one folder below the root; the text is the sound one.
    {L"../../tex.png", L"/w/a/b/", L"/x/", L"../w/tex.png", false},
    {L"img/../tex.png", L"/w/a/", L"/w/b/", L"../a/tex.png", false},
    // A file that lands in the new folder itself, or below it.
    {L"../b/tex.png", L"/w/a/", L"/w/b/", L"tex.png", true},
    {L"../b/img/tex.png", L"/w/a/", L"/w/b/", L"img/tex.png", true},
    // Folders given without the final slash, or with backslashes in the URL.
    {L"tex.png", L"/w/a", L"/w/b", L"../a/tex.png", true},
    {L"img\\tex.png", L"/w/a/", L"/w/b/", L"../a/img/tex.png", true},
    // A fragment stays after the rewritten path.
    {L"world.wrl#Entry", L"/w/a/", L"/w/b/", L"../a/world.wrl#Entry", false},
    {L"img/x#y.wrl#vp", L"/w/a/", L"/w/b/", L"../a/img/x#y.wrl#vp", false},
    // The URL's own escapes stay as written; the folder names it gains are
    // escaped where a URL would read them otherwise; blanks stay blanks.
    {L"my%20tex.png", L"/w/a/", L"/w/b/", L"../a/my%20tex.png", true},
    {L"my tex.png", L"/w/a b/", L"/w/c/", L"../a b/my tex.png", true},
    {L"tex.png", L"/w/50%/", L"/w/b/", L"../50%25/tex.png", true},
    {L"tex.png", L"/w/no#1/", L"/w/b/", L"../no%231/tex.png", true},
    {L"tex%2541.png", L"/w/a%/", L"/w/b/", L"../a%25/tex%2541.png", true},
    // Folders compare by name: an escaped segment of the URL meets its folder.
    {L"../x%20y/tex.png", L"/w/a/", L"/w/x y/", L"tex.png", true},
    // Left alone: absolute paths, schemes, fragments alone, inline code, empty text.
    {L"/w/a/tex.png", L"/w/a/", L"/w/b/", L"/w/a/tex.png", false},
    {L"C:/w/tex.png", L"/w/a/", L"/w/b/", L"C:/w/tex.png", false},
    {L"http://host/tex.png", L"/w/a/", L"/w/b/", L"http://host/tex.png", false},
    {L"https://host/tex.png", L"/w/a/", L"/w/b/", L"https://host/tex.png", false},
    {L"file:tex.png", L"/w/a/", L"/w/b/", L"file:tex.png", false},
    {L"file:///w/a/tex.png", L"/w/a/", L"/w/b/", L"file:///w/a/tex.png", false},
    {L"urn:web3d:media:textures/tex.png", L"/w/a/", L"/w/b/", L"urn:web3d:media:textures/tex.png", false},
    {L"data:image/png;base64,AAAA", L"/w/a/", L"/w/b/", L"data:image/png;base64,AAAA", false},
    {L"ecmascript: function f() {}", L"/w/a/", L"/w/b/", L"ecmascript: function f() {}", false},
    {L"\n javascript: function f() {}", L"/w/a/", L"/w/b/", L"\n javascript: function f() {}", false},
    {L"vrmlscript: f", L"/w/a/", L"/w/b/", L"vrmlscript: f", false},
    {L"function f() {\n}", L"/w/a/", L"/w/b/", L"function f() {\n}", false},
    {L"#Entry", L"/w/a/", L"/w/b/", L"#Entry", false},
    {L"", L"/w/a/", L"/w/b/", L"", false},
    // Nothing to do, or nothing sound to do.
    {L"tex.png", L"/w/a/", L"/w/a/", L"tex.png", true},
    {L"tex.png", L"/w/a/", L"/w/./a", L"tex.png", false},
    {L"tex.png", L"", L"/w/b/", L"tex.png", false},
    {L"tex.png", L"w/a/", L"/w/b/", L"tex.png", false},
    {L"tex.png", L"/w/a/", L"b/", L"tex.png", false},
    {L"../../../tex.png", L"/w/a/", L"/w/b/", L"../../../tex.png", false},
};

TEST(UrlRebase, RelativeUrlsNameTheSameFileFromTheNewFolder)
{
    for (const RebaseCase& c : rebaseCases) {
        const std::wstring rebased = qwk::rebaseRelativeUrl(c.url, c.from, c.to);
        EXPECT_EQ(rebased, c.expected) << "url " << testing::PrintToString(std::wstring(c.url)) << " from "
                                       << testing::PrintToString(std::wstring(c.from)) << " to "
                                       << testing::PrintToString(std::wstring(c.to));
        if (!c.sameFileWhenRead)
            continue;
        // The reader's own view: the old text in the old folder and the new
        // text in the new one resolve to one file.
        const std::wstring fromBase =
            qwk::pathToUrl(c.from) + (std::wstring(c.from).back() == L'/' ? L"" : L"/");
        const std::wstring toBase = qwk::pathToUrl(c.to) + (std::wstring(c.to).back() == L'/' ? L"" : L"/");
        EXPECT_EQ(qwk::Url(rebased, toBase + L"s.wrl").getFullUrl(),
                  qwk::Url(c.url, fromBase + L"s.wrl").getFullUrl())
            << testing::PrintToString(std::wstring(c.url));
    }
}

TEST(UrlRebase, OnlyPlainRelativeTextCountsAsRelative)
{
    EXPECT_TRUE(qwk::isRelativeUrlText(L"tex.png"));
    EXPECT_TRUE(qwk::isRelativeUrlText(L"../a/tex.png#f"));
    for (const wchar_t* text :
         {L"", L"#a", L"/a.png", L"\\a.png", L"http://h/a", L"urn:a", L"C:/a.png", L"javascript:x", L"a\nb"})
        EXPECT_FALSE(qwk::isRelativeUrlText(text)) << testing::PrintToString(std::wstring(text));
}

} // namespace
