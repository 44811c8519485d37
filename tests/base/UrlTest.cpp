/*
 * Checks how a URL text, alone or against a base, is split into scheme, full name, folder, base
 * name, extension and fragment, and how paths and URLs are turned into each other. The tables pair
 * inputs with expected results, and each row is checked by itself, so rows can be added or
 * reordered freely. The later tests feed a result such as getDirectoryAsUrl back in as a URL or a
 * base, which shows whether an escape is decoded exactly once.
 */
#include "base/Url.h"

#include <gtest/gtest.h>

using qwk::Url;

namespace {

// One row holds the two constructor arguments, then what the getters must return. An empty
// expected field means that the getter must return an empty text, not that it goes unchecked.
struct UrlCase {
    const wchar_t* url;
    const wchar_t* base;
    const wchar_t* scheme;
    const wchar_t* fullUrl;
    const wchar_t* directory;
    const wchar_t* baseName;
    const wchar_t* extension;
    const wchar_t* fragment;
    const wchar_t* text; // nullptr: the URL as given
};

const UrlCase urlCases[] = {
    // The forms a scene file may use.
    {L"C:\\dir\\scene.wrl", L"", L"file", L"C:/dir/scene.wrl", L"C:/dir/", L"scene", L"wrl", L"", nullptr},
    {L"file:///C:/x%20y/s.wrl#vp1", L"", L"file", L"C:/x y/s.wrl", L"C:/x y/", L"s", L"wrl", L"vp1", nullptr},
    {L"http://host/w/a.wrl", L"", L"http", L"http://host/w/a.wrl", L"http://host/w/", L"a", L"wrl", L"",
     nullptr},
    {L"tex/a.png", L"http://host/w/scene.wrl", L"http", L"http://host/w/tex/a.png", L"http://host/w/tex/",
     L"a", L"png", L"", nullptr},
    {L"../a.png", L"http://host/w/scene.wrl", L"http", L"http://host/a.png", L"http://host/", L"a", L"png",
     L"", nullptr},
    {L"a.wrl", L"C:/w/s.wrl", L"file", L"C:/w/a.wrl", L"C:/w/", L"a", L"wrl", L"", nullptr},
    {L"models/box", L"C:/w/scene.wrl", L"file", L"C:/w/models/", L"C:/w/models/", L"", L"", L"", nullptr},
    {L"HTTP://host/a.wrl", L"", L"file", L"HTTP://host/a.wrl", L"HTTP://host/", L"a", L"wrl", L"", nullptr},
    {L"urn:web3d:media:a.png", L"", L"", L"", L"", L"", L"", L"", L""},
    {L"#top", L"", L"", L"", L"", L"", L"", L"top", nullptr},
    // https counts as network exactly like http.
    {L"https://host/w/a.wrl", L"", L"https", L"https://host/w/a.wrl", L"https://host/w/", L"a", L"wrl", L"",
     nullptr},
    {L"tex/a.png", L"https://host/w/scene.wrl", L"https", L"https://host/w/tex/a.png", L"https://host/w/tex/",
     L"a", L"png", L"", nullptr},
    // Escapes are decoded once; anything but "%" and two hex digits (other than 00) stays.
    {L"/w/a%2541.wrl", L"", L"file", L"/w/a%41.wrl", L"/w/", L"a%41", L"wrl", L"", nullptr},
    {L"/w/a%zzb.wrl", L"", L"file", L"/w/a%zzb.wrl", L"/w/", L"a%zzb", L"wrl", L"", nullptr},
    {L"/w/a%00b.wrl", L"", L"file", L"/w/a%00b.wrl", L"/w/", L"a%00b", L"wrl", L"", nullptr},
    {L"a.png", L"C:/w%2541/s.wrl", L"file", L"C:/w%41/a.png", L"C:/w%41/", L"a", L"png", L"", nullptr},
    // Resolution against local and "file:" bases.
    {L"a.wrl", L"scene.wrl", L"file", L"a.wrl", L"", L"a", L"wrl", L"", nullptr},
    {L"a.wrl", L"/scene.wrl", L"file", L"a.wrl", L"", L"a", L"wrl", L"", nullptr},
    {L"a.wrl", L"file:///home/u/s.wrl", L"file", L"/home/u/a.wrl", L"/home/u/", L"a", L"wrl", L"", nullptr},
    {L"./a.wrl", L"C:/w/s.wrl", L"file", L"C:/w/a.wrl", L"C:/w/", L"a", L"wrl", L"", nullptr},
    {L"../../a.png", L"http://host/w/x/s.wrl", L"http", L"http://host/a.png", L"http://host/", L"a", L"png",
     L"", nullptr},
    {L"../a.wrl", L"", L"file", L"a.wrl", L"", L"a", L"wrl", L"", nullptr},
    {L"a/../b.wrl", L"C:/w/s.wrl", L"file", L"C:/w/a/../b.wrl", L"C:/w/a/../", L"b", L"wrl", L"", nullptr},
    {L"/home/u/a.wrl", L"", L"file", L"/home/u/a.wrl", L"/home/u/", L"a", L"wrl", L"", nullptr},
    {L"a.png", L"urn:web3d:media:s.wrl", L"", L"", L"", L"", L"", L"", L""},
    {L"", L"C:/w/s.wrl", L"", L"", L"", L"", L"", L"", nullptr},
};

} // namespace

TEST(Url, PartsOfParsedAndResolvedUrls)
{
    for (const UrlCase& c : urlCases) {
        const Url u(c.url, c.base);
        // Names the row in every failure reported during this pass of the loop; the checks below
        // would otherwise not show which input they ran on.
        SCOPED_TRACE(testing::Message() << "url " << testing::PrintToString(std::wstring(c.url)) << " base "
                                        << testing::PrintToString(std::wstring(c.base)));
        // A "urn:" name, as the URL or as its base, empties even the text. Those two rows
        // therefore expect L"", where nullptr would ask for the input back.
        EXPECT_EQ(u.getText(), c.text ? c.text : c.url);
        EXPECT_EQ(u.getScheme(), c.scheme);
        EXPECT_EQ(u.getFullUrl(), c.fullUrl);
        EXPECT_EQ(u.getDirectory(), c.directory);
        EXPECT_EQ(u.getBaseName(), c.baseName);
        EXPECT_EQ(u.getExtension(), c.extension);
        EXPECT_EQ(u.getFragment(), c.fragment);
    }
}

// The dot is there even when base name and extension are both empty: "C:/w/" gives ".". A caller
// cannot detect a missing file name by testing for an empty text.
TEST(Url, FileNameAlwaysHasItsDot)
{
    EXPECT_EQ(Url(L"C:/w/scene.wrl").getFileName(), L"scene.wrl");
    EXPECT_EQ(Url(L"C:/w/").getFileName(), L".");
}

TEST(Url, FileUrlToPath)
{
    struct Case {
        const wchar_t* url;
        const wchar_t* path;
        bool wasFile;
    };
    // Escapes are decoded with or without a "file:" prefix. In "%4%41" the first "%" lacks two hex
    // digits and stays, then "%41" becomes "A"; the resulting "%4A" is not decoded again. Each
    // escape yields one character of that value, so "%C3%a9" gives two characters, not one.
    const Case cases[] = {
        {L"", L"", false},
        {L"file:///C:/a/b.wrl", L"C:/a/b.wrl", true},
        {L"file:///home/a.wrl", L"/home/a.wrl", true},
        {L"file://home/a.wrl", L"/home/a.wrl", true},
        {L"file:\\\\\\home\\a.wrl", L"/home/a.wrl", true},
        {L"file:/", L"file:/", false},
        {L"C:\\a\\b c.wrl", L"C:/a/b c.wrl", false},
        {L"%41%42", L"AB", false},
        {L"a%2541", L"a%41", false},
        {L"a%zzb", L"a%zzb", false},
        {L"a%00b", L"a%00b", false},
        {L"a%4", L"a%4", false},
        {L"%4%41", L"%4A", false},
        {L"caf%C3%a9", L"caf\u00C3\u00A9", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the argument unset
        // fails the check.
        bool wasFile = !c.wasFile;
        EXPECT_EQ(qwk::fileUrlToPath(c.url, wasFile), c.path) << testing::PrintToString(std::wstring(c.url));
        EXPECT_EQ(wasFile, c.wasFile) << testing::PrintToString(std::wstring(c.url));
    }
}

// A path made a URL parses back to that path, whatever "%" and "#" it holds;
// a text with a scheme is a URL already and stays as it is.
TEST(Url, PathsMadeUrlsNameThePathItself)
{
    // Each path holds something the parser would act on if it were not escaped first: "%41" would
    // turn into "A", and "#fragment.wrl" would be cut off as a fragment. The paths use forward
    // slashes because parsing turns backslashes into them.
    const wchar_t* paths[] = {
        L"/w/percent%41-in-name.x3dv", L"/w/a%2541.wrl", L"/w/100%.wrl",    L"/w/a%00b.wrl",
        L"/w/no#fragment.wrl",         L"rel/a%41.wrl",  L"C:/w/x%20y.wrl",
    };
    for (const wchar_t* path : paths) {
        const qwk::Url url(qwk::pathToUrl(path));
        EXPECT_EQ(url.getFullUrl(), path) << testing::PrintToString(std::wstring(path));
        EXPECT_TRUE(url.getFragment().empty()) << testing::PrintToString(std::wstring(path));
        // None of the paths has a scheme, so both functions must agree; the "C:" row shows that a
        // drive letter does not count as one.
        EXPECT_EQ(qwk::pathOrUrlToUrl(path), qwk::pathToUrl(path));
    }
    EXPECT_EQ(qwk::Url(qwk::pathToUrl(L"/w/s%41.wrl")).getFileName(), L"s%41.wrl");
    for (const wchar_t* url : {L"file:///w/a%41.wrl", L"http://host/a%41.wrl", L"https://host/a%41.wrl"})
        EXPECT_EQ(qwk::pathOrUrlToUrl(url), url);
    // Left as a URL, "%41" is decoded to "A" on parsing, whereas the same characters in a path
    // survive as "%41".
    EXPECT_EQ(qwk::Url(qwk::pathOrUrlToUrl(L"file:///w/a%41.wrl")).getFullUrl(), L"/w/aA.wrl");
}

// A resolved name given back as a URL reads as that name again: a folder
// whose name holds "%" or "#" is the base its files' URLs resolve in, and
// those URLs are still decoded once; absolute URLs ignore the base.
TEST(Url, ResolvedNamesGivenBackAsUrlsReadAsThemselves)
{
    struct Case {
        const wchar_t* scene;  // a URL
        const wchar_t* folder; // the name its relative URLs resolve in
    };
    const Case cases[] = {
        {L"/w/100%2541/s.wrl", L"/w/100%41/"},
        {L"/w/a%23b/s.wrl", L"/w/a#b/"},
        {L"file:///C:/x%2520y/s.wrl", L"C:/x%20y/"},
        {L"http://host/a%2541/s.wrl", L"http://host/a%41/"},
        {L"https://host/a%23b/s.wrl", L"https://host/a#b/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.scene)));
        const Url scene(c.scene);
        // The rest of the row builds on this folder, so a mismatch ends the test here.
        ASSERT_EQ(scene.getDirectory(), c.folder);
        // The plain folder name cannot serve as a base, because a base is decoded too:
        // "/w/100%41/" would be read as "/w/100A/". The URL form survives that one decoding.
        const std::wstring base = scene.getDirectoryAsUrl();
        const Url relative(L"sub/t%41.png#f", base);
        // In the first row the base names "/w/100%41/" and "sub/t%41.png" decodes to "sub/tA.png",
        // giving "/w/100%41/sub/tA.png". The fragment "f" is not part of the full name.
        EXPECT_EQ(relative.getFullUrl(), std::wstring(c.folder) + L"sub/tA.png");
        EXPECT_EQ(relative.getScheme(), scene.getScheme());
        EXPECT_EQ(Url(relative.getFullUrlAsUrl()).getFullUrl(), relative.getFullUrl());
        // Parsed again with a base, the name must not be appended to the folder a second time.
        EXPECT_EQ(Url(relative.getFullUrlAsUrl(), base).getFullUrl(), relative.getFullUrl());
        // A rooted path is tried only against local bases; its result under a network base is not
        // fixed here.
        if (scene.getScheme() == L"file") {
            EXPECT_EQ(Url(L"/abs/x%41.png", base).getFullUrl(), L"/abs/xA.png");
        }
        EXPECT_EQ(Url(L"http://h/x%41.png", base).getFullUrl(), L"http://h/xA.png");
    }
}

// Only "http" and "https" count as not local, and a relative URL takes its answer from the base.
// True does not promise a usable file name: the "urn:" row is local, yet its full URL is empty in
// the first table.
TEST(Url, IsLocalUrl)
{
    struct Case {
        const wchar_t* url;
        const wchar_t* base;
        bool local;
    };
    const Case cases[] = {
        {L"", L"", true},
        {L"a.png", L"http://host/w/s.wrl", false},
        {L"a.png", L"https://host/w/s.wrl", false},
        {L"https://host/a.png", L"", false},
        {L"a.png", L"C:/w/s.wrl", true},
        {L"HTTP://host/a.png", L"", true},
        {L"urn:web3d:media:a.png", L"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qwk::isLocalUrl(c.url, c.base), c.local) << testing::PrintToString(std::wstring(c.url));
}

// The dot is looked for after the last slash only, so "a.b/c" has no extension. A trailing dot and
// no dot at all both give an empty text.
TEST(Url, ExtensionOfTheFileName)
{
    EXPECT_EQ(qwk::urlExtension(L"a.b/c"), L"");
    EXPECT_EQ(qwk::urlExtension(L"/w/.scenes/house"), L"");
    EXPECT_EQ(qwk::urlExtension(L"scene."), L"");
    EXPECT_EQ(qwk::urlExtension(L"scene"), L"");
    EXPECT_EQ(qwk::urlExtension(L"/w/scene.x3d"), L"x3d");

    // The new extension is passed without a dot; one is added where needed, and "scene." does not
    // end up with two.
    EXPECT_EQ(qwk::replaceExtension(L"scene", L"wrl"), L"scene.wrl");
    EXPECT_EQ(qwk::replaceExtension(L"scene.", L"wrl"), L"scene.wrl");
    EXPECT_EQ(qwk::replaceExtension(L"/w/scene.x3d", L"wrl"), L"/w/scene.wrl");
    EXPECT_EQ(qwk::replaceExtension(L"w.d/scene", L"wrl"), L"w.d/scene.wrl");
    EXPECT_EQ(qwk::replaceExtension(L"/w/.scenes/house", L"x3d"), L"/w/.scenes/house.x3d");
    EXPECT_EQ(qwk::replaceExtension(L"/w/proj.v2/a.x3dv", L"wrl"), L"/w/proj.v2/a.wrl");
}
