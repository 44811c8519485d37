/*
 * Runs the downloader against a server on the loopback address and compares what lands in the
 * buffer with what was served. The fixture registers raw canned replies by path before each test;
 * the tests then fetch a path, or resolve a relative URL against a base, and look at the result,
 * the buffer and the server's request log. A fetch that fails must return false and empty the
 * buffer, while a call that does not fetch at all leaves the old content in place.
 */
#include "base/HttpDownload.h"

#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using qwk::FileBuffer;
using qwk::HttpLimits;
using qwk::test::LoopbackHttpServer;

namespace {

// Every byte value, several times over, so that zeros and high bytes must
// come through untouched.
std::string allBytes()
{
    std::string s;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b)
            s.push_back(static_cast<char>(b));
    return s;
}

std::string chunked(const std::string& body)
{
    std::string s = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    // The 1024 bytes of allBytes() go out as chunks of 300, 300, 300 and 124, with the sizes
    // written in hex as 12c and 7c. The chunk of size 0 after the loop ends the body.
    for (size_t at = 0; at < body.size(); at += 300) {
        const std::string part = body.substr(at, 300);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        s += size + part + "\r\n";
    }
    return s + "0\r\n\r\n";
}

std::string contentOf(const FileBuffer& b)
{
    // The length is passed because the body holds zero bytes; a string built from the pointer
    // alone would stop at the first one.
    return std::string(b.getData(), static_cast<size_t>(b.getLength()));
}

class Download : public testing::Test {
  protected:
    void SetUp() override
    {
        // The loopback server must be reached directly, whatever proxy the
        // environment names.
        setenv("no_proxy", "*", 1);
        setenv("NO_PROXY", "*", 1);
        ASSERT_TRUE(server.running());
        body = allBytes();
        server.on("/sized.bin", LoopbackHttpServer::sized("200 OK", body));
        server.on("/chunked.bin", {chunked(body)});
        // With neither a length nor chunks, the closing of the connection is what marks the end of
        // this body.
        server.on("/unsized.bin", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body});
        server.on("/moved", {"HTTP/1.1 302 Found\r\nLocation: /w/sized.bin\r\nContent-Length: 0\r\n"
                             "Connection: close\r\n\r\n"});
        // The body differs from that of /sized.bin, so a test can tell which of the two paths
        // answered.
        server.on("/w/sized.bin", LoopbackHttpServer::sized("200 OK", "moved here"));
        server.on("/error", LoopbackHttpServer::sized("500 Internal Server Error", "broken"));
        server.on("/empty", LoopbackHttpServer::sized("200 OK", ""));
        // Promises 100 bytes and delivers 50, so the short count has to be noticed.
        server.on("/short", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" +
                             std::string(50, 'x')});
        server.on("/big", LoopbackHttpServer::sized("200 OK", std::string(2000, 'b')));
        server.on("/bigchunked", {chunked(std::string(2000, 'b'))});
        server.on("/stall", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", true});
        server.on("/w/a%20b%C3%A9.wrl", LoopbackHttpServer::sized("200 OK", "blank"));
    }

    // A buffer holding something, to see that failures empty it.
    static FileBuffer filled()
    {
        FileBuffer b;
        b.assign(std::vector<char>{'o', 'l', 'd'});
        return b;
    }

    LoopbackHttpServer server;
    std::string body;
};

} // namespace

TEST_F(Download, WholeBodiesArriveByteForByte)
{
    for (const char* path : {"/sized.bin", "/chunked.bin", "/unsized.bin"}) {
        FileBuffer b = filled();
        ASSERT_TRUE(qwk::fetchHttpFile(server.wideUrl(path), b)) << path;
        EXPECT_EQ(b.getLength(), static_cast<int64_t>(body.size())) << path;
        EXPECT_EQ(contentOf(b), body) << path;
        // Reads three bytes past the length: the buffer must keep zeros behind its content, also
        // after a failure.
        EXPECT_EQ(std::string(b.getData() + b.getLength(), 3), std::string(3, '\0')) << path;
    }
    EXPECT_EQ(server.lastUserAgent(), "OrvelX3D");
}

TEST_F(Download, RedirectIsFollowed)
{
    FileBuffer b;
    ASSERT_TRUE(qwk::fetchHttpFile(server.wideUrl("/moved"), b));
    EXPECT_EQ(contentOf(b), "moved here");
}

TEST_F(Download, FailuresGiveFalseAndAnEmptyBuffer)
{
    HttpLimits small;
    // Makes both 2000-byte bodies too long. The chunked one announces no total, so the limit must
    // also hold while data arrives.
    small.maxBytes = 1000;
    const std::wstring refused =
        L"http://127.0.0.1:" + std::to_wstring(LoopbackHttpServer::closedPort()) + L"/a";
    const std::wstring cases[] = {server.wideUrl("/missing"),
                                  server.wideUrl("/error"),
                                  server.wideUrl("/empty"),
                                  server.wideUrl("/short"),
                                  server.wideUrl("/big"),
                                  server.wideUrl("/bigchunked"),
                                  refused};
    for (const std::wstring& url : cases) {
        FileBuffer b = filled();
        EXPECT_FALSE(qwk::fetchHttpFile(url, b, small)) << testing::PrintToString(url);
        EXPECT_EQ(b.getLength(), 0) << testing::PrintToString(url);
        EXPECT_EQ(std::string(b.getData(), 3), std::string(3, '\0'));
    }
}

TEST_F(Download, StalledServerIsGivenUp)
{
    HttpLimits quick;
    quick.stallSeconds = 1;
    FileBuffer b = filled();
    EXPECT_FALSE(qwk::fetchHttpFile(server.wideUrl("/stall"), b, quick));
    EXPECT_EQ(b.getLength(), 0);
}

TEST_F(Download, DownloadUrlResolvesAgainstTheBase)
{
    FileBuffer b;
    ASSERT_TRUE(qwk::downloadUrl(L"sized.bin", server.wideUrl("/w/scene.wrl"), b, nullptr, true));
    EXPECT_EQ(contentOf(b), "moved here");
    // The base's last segment, scene.wrl, is replaced and its folder /w/ kept.
    EXPECT_EQ(server.requests().back(), "/w/sized.bin");
}

TEST_F(Download, DecodedBlanksAndHighBytesAreEscapedAgain)
{
    FileBuffer b;
    ASSERT_TRUE(qwk::downloadUrl(L"a%20b%c3%a9.wrl", server.wideUrl("/w/scene.wrl"), b, nullptr, true));
    EXPECT_EQ(contentOf(b), "blank");
    // The URL was given with %c3%a9 and arrives as %C3%A9, so it was decoded and escaped anew, not
    // passed through.
    EXPECT_EQ(server.requests().back(), "/w/a%20b%C3%A9.wrl");
}

TEST_F(Download, NotAllowedFailsAtOnceAndLocalUrlsAreLeftToTheCaller)
{
    FileBuffer b = filled();
    EXPECT_FALSE(qwk::downloadUrl(server.wideUrl("/sized.bin"), L"", b, nullptr, false));
    EXPECT_FALSE(qwk::downloadUrl(L"a.wrl", L"/home/u/s.wrl", b, nullptr, false));
    EXPECT_TRUE(qwk::downloadUrl(L"a.wrl", L"/home/u/s.wrl", b, nullptr, true));
    EXPECT_TRUE(qwk::downloadUrl(L"HTTP://host/a.wrl", L"", b, nullptr, true));
    EXPECT_EQ(contentOf(b), "old");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Download, HttpsIsFetchedNotTakenForLocal)
{
    // The loopback server speaks no TLS, so the fetch is tried and fails.
    // Built by appending: gcc 12 misreads an insert into a string at -O2.
    std::string url = "https";
    // Skips the four letters of "http" and keeps the rest, so the URL becomes https with the same
    // host, port and path.
    url.append(server.url("/sized.bin"), 4, std::string::npos);
    FileBuffer b = filled();
    EXPECT_FALSE(qwk::downloadUrl(std::wstring(url.begin(), url.end()), L"", b, nullptr, true));
    EXPECT_EQ(b.getLength(), 0);
}
