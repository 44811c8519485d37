/*
 * Follows texture requests through ImageMan: findOrRequest returns a cached handle, or returns
 * null and queues the list unless it failed lately, and processRequests works through the queue
 * with the fetcher so that a later ask finds the handle. The fixture gives each test a new
 * manager, a hand-moved clock and a scratch folder for the pictures. Results are judged from
 * outside, by queue count, cache count and returned handle. Further tests load through
 * ImageFetcher directly, replace the manager's fetcher and check who owns handles after teardown.
 */
#include "base/ImageMan.h"
#include "base/Image.h"
#include "base/ImageFetcher.h"
#include "base/ImageHandle.h"
#include "base/ImageRequestStack.h"
#include "base/PWorldTime.h"
#include "base/StringList.h"
#include "tests/common/StringLists.h"

#include "LoopbackHttpServer.h"
#include "tests/common/ImageFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace qwk;
using imagefixtures::Bytes;
using qwk::test::LoopbackHttpServer;
using testsupport::listOf;

namespace {

// Widens byte by byte without decoding UTF-8, so the result is right only for ASCII text.
std::wstring wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// Encodes a three-component picture whose bytes follow a fixed pattern, so equal sizes give equal
// input. Byte i holds i * 7 cut to eight bits: byte 37 is 259 - 256 = 3.
Bytes pngBytes(int width, int height)
{
    imagefixtures::PngPicture png;
    png.width = width;
    png.height = height;
    png.rows.resize(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < png.rows.size(); ++i)
        png.rows[i] = uint8_t(i * 7);
    return imagefixtures::encodePng(png);
}

// A process clock moved by hand, in whole milliseconds.
int64_t fakeMilliseconds = 0;

ClockReading readFakeClock()
{
    // Splits the count into whole seconds and the rest in nanoseconds: 509900 gives 509 and
    // 900000000.
    return ClockReading{fakeMilliseconds / 1000, (fakeMilliseconds % 1000) * 1000000};
}

// A fresh manager for each test, a fake process clock and a folder with a
// scene whose textures sit beside it.
class ImageManager : public testing::Test {
  protected:
    void SetUp() override
    {
        // The manager is shared by the whole process, so an instance left from an earlier test
        // would bring its queue, cache and remembered failures along.
        ImageMan::destroyInstance();
        fakeMilliseconds = 500000;
        // The fake clock goes in before the manager is created, so a time read from PWorldTime is
        // already the fake one.
        PWorldTime::setSource(readFakeClock);
        man = ImageMan::instance();
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to a
        // folder that was not made.
        ASSERT_FALSE(dir.path().empty());
        base = wide(dir.path() + "/scene.wrl");
        // Both bases lie in the same folder: a relative name reaches the same file from either,
        // while the base string that identifies the request differs.
        otherBase = wide(dir.path() + "/other.x3d");
    }
    void TearDown() override
    {
        // The manager goes while the fake clock is still installed; only then is the source reset
        // for tests outside this fixture.
        ImageMan::destroyInstance();
        PWorldTime::setSource(nullptr);
    }

    // Fractions of a millisecond are cut off. Steps of 9.9 and 0.1 seconds add 9900 and 100,
    // exactly 10000 together.
    static void advance(double seconds) { fakeMilliseconds += int64_t(seconds * 1000.0); }
    void write(const std::string& name, const Bytes& bytes) { dir.write(name, bytes); }
    int queued() { return man->requests().count(); }

    ScratchFolder dir;
    ImageMan* man = nullptr;
    std::wstring base;
    std::wstring otherBase;
};

} // namespace

// Nothing is processed here, so the queue count alone shows which asks were taken as the same
// request: one for the repeated list, two with the other base, four after the reordered and the
// shortened list.
TEST_F(ImageManager, RequestsAreQueuedOncePerListAndBase)
{
    const StringList list = listOf({L"a.png", L"b.png"});
    EXPECT_EQ(man->findOrRequest(list, base), nullptr);
    EXPECT_EQ(man->findOrRequest(list, base), nullptr);
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(man->findOrRequest(list, otherBase), nullptr);
    EXPECT_EQ(queued(), 2);
    // The order of the URLs counts, and so does every URL.
    man->findOrRequest(listOf({L"b.png", L"a.png"}), base);
    man->findOrRequest(listOf({L"a.png"}), base);
    EXPECT_EQ(queued(), 4);
}

TEST_F(ImageManager, ProcessedListFindsItsHandleAndAnotherBaseQueuesAnew)
{
    write("a.png", pngBytes(4, 4));
    const StringList list = listOf({L"a.png"});
    man->findOrRequest(list, base);
    EXPECT_TRUE(man->processRequests());
    EXPECT_EQ(queued(), 0);

    // The same ask that queued the list now returns the handle, because processing put the picture
    // in the cache under its URL and base.
    ImageHandle* h = man->findOrRequest(list, base);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->url(), L"a.png");
    EXPECT_EQ(h->baseUrl(), base);
    // The first reference is the cache's; asking adds none.
    EXPECT_EQ(h->refCount(), 1);
    ASSERT_NE(h->image(), nullptr);
    EXPECT_EQ(h->image()->width(), 4);
    EXPECT_EQ(queued(), 0);

    // The file would be the same one, but the base is part of the cache key, so the lookup misses
    // and a new request is queued.
    EXPECT_EQ(man->findOrRequest(list, otherBase), nullptr);
    EXPECT_EQ(queued(), 1);
}

// The cache is searched for the whole list before anything is queued, so a later URL that is
// already cached wins over an earlier one that was never tried.
TEST_F(ImageManager, CachedSecondUrlIsReturnedWithoutQueueing)
{
    ImageHandle* cached = man->cache().add(L"b.png", base, Image::create(2, 2, 3));
    EXPECT_EQ(man->findOrRequest(listOf({L"never.png", L"b.png"}), base), cached);
    EXPECT_EQ(queued(), 0);
}

TEST_F(ImageManager, RequestThatLoadsNothingIsRemovedAndCachesNothing)
{
    write("broken.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    // The bytes are a valid PNG, so it is the name without an extension that keeps this one from
    // loading.
    write("noext", pngBytes(2, 2));
    // An unrelated entry makes the starting count 1, so the later comparison also notices an
    // existing entry being dropped.
    man->cache().add(L"other.png", base, Image::create(1, 1, 1));
    const int before = man->cache().count();

    man->findOrRequest(listOf({L"", L"missing.png", L"broken.png", L"noext", L"urn:x:y"}), base);
    // The result tells that a request was taken from the queue, not that a picture loaded; with
    // the queue empty the second call gives false.
    EXPECT_TRUE(man->processRequests());
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(man->cache().count(), before);
    EXPECT_FALSE(man->processRequests());
}

TEST_F(ImageManager, EmptyQueueProcessesNothingAndMoviesGiveNothing)
{
    EXPECT_FALSE(man->processRequests());
    std::wstring loaded = L"as it was";
    EXPECT_EQ(man->openMovie(listOf({L"clip.mpg"}), base, loaded), nullptr);
    EXPECT_EQ(man->openMovie(StringList(), L"", loaded), nullptr);
}

// Calls the fetcher directly, without queue or manager settings. It tries the URLs in order, skips
// the missing one, and stores the first that decodes in the cache it was handed.
TEST_F(ImageManager, FirstUrlThatDecodesIsCachedAtPowerOfTwoSize)
{
    write("wide.png", pngBytes(300, 200));
    std::wstring found = L"unchanged";
    ImageFetcher fetcher;
    EXPECT_TRUE(fetcher.downloadAllowed());
    EXPECT_EQ(fetcher.progress(), nullptr);
    // With no URL to try, the result is null and the output string keeps its old value.
    EXPECT_EQ(fetcher.load(man->cache(), StringList(), base, found), nullptr);
    EXPECT_EQ(found, L"unchanged");

    ImageHandle* h = fetcher.load(man->cache(), listOf({L"missing.png", L"wide.png"}), base, found);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(found, L"wide.png");
    EXPECT_EQ(h->url(), L"wide.png");
    EXPECT_EQ(man->cache().find(listOf({L"wide.png"}), base), h);
    ASSERT_NE(h->image(), nullptr);
    // Sides are rounded up to powers of two: 300 becomes 512 and 200 becomes 256.
    EXPECT_EQ(h->image()->width(), 512);
    EXPECT_EQ(h->image()->height(), 256);
    EXPECT_EQ(h->image()->components(), 3);
}

TEST_F(ImageManager, RecordedSettingsAreKeptButLoadingDoesNotReadThem)
{
    EXPECT_EQ(man->maxTextureSize(), 2048);
    EXPECT_FALSE(man->downloadAllowed());
    EXPECT_EQ(man->progress(), nullptr);
    man->setMaxTextureSize(256);
    EXPECT_EQ(man->maxTextureSize(), 256);

    // Downloads refused by the scene's settings still happen, and the driver's
    // limit does not shrink a picture: the loader keeps its own values.
    LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    const Bytes png = pngBytes(300, 200);
    // The relative URL replaces the last part of the base path, so tex/wide.png against
    // /scenes/world.wrl asks for this path.
    server.on("/scenes/tex/wide.png",
              LoopbackHttpServer::sized("200 OK", std::string(png.begin(), png.end())));
    man->setDownloadOptions(false, nullptr);
    const std::wstring webBase = server.wideUrl("/scenes/world.wrl");
    const StringList list = listOf({L"tex/wide.png"});
    man->findOrRequest(list, webBase);
    EXPECT_TRUE(man->processRequests());
    ImageHandle* h = man->findOrRequest(list, webBase);
    ASSERT_NE(h, nullptr);
    // The recorded limit of 256 would forbid this width; 300 is still rounded up to 512.
    EXPECT_EQ(h->image()->width(), 512);
    EXPECT_EQ(h->image()->height(), 256);
}

// A failure is remembered with its time for the pair of list and base. Until ten seconds have
// passed, an ask gives null and queues nothing.
TEST_F(ImageManager, FailedListWaitsTenSecondsBeforeItIsQueuedAgain)
{
    write("tex.png", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    const StringList list = listOf({L"tex.png"});
    man->findOrRequest(list, base);
    EXPECT_TRUE(man->processRequests());

    // The texture asks every frame; the broken file is not fetched each time.
    advance(9.9);
    EXPECT_EQ(man->findOrRequest(list, base), nullptr);
    EXPECT_EQ(queued(), 0);
    EXPECT_FALSE(man->processRequests());
    // The same list with another base is another request.
    man->findOrRequest(list, otherBase);
    EXPECT_EQ(queued(), 1);
    EXPECT_TRUE(man->processRequests());

    // The file is mended; after the delay it loads.
    write("tex.png", pngBytes(8, 8));
    // The clock now stands exactly 10000 ms after the failure, so the limit itself already allows
    // a new try.
    advance(0.1);
    // The first ask after the wait only queues; the handle appears after processing.
    EXPECT_EQ(man->findOrRequest(list, base), nullptr);
    EXPECT_EQ(queued(), 1);
    EXPECT_TRUE(man->processRequests());
    ImageHandle* h = man->findOrRequest(list, base);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->image()->width(), 8);
}

namespace {

// Raises a failure for any list that starts with "raise.png".
class RaisingFetcher : public ImageFetcher {
  public:
    ImageHandle* load(ImageHandleStack& cache, const StringList& list, const std::wstring& baseUrl,
                      std::wstring& foundUrl) const override
    {
        // Only the first URL is looked at, and other lists go to the normal loader, so one fetcher
        // serves both the failing and the working request.
        if (list.get(0) == L"raise.png")
            throw std::runtime_error("load failed");
        return ImageFetcher::load(cache, list, baseUrl, foundUrl);
    }
};

} // namespace

TEST_F(ImageManager, RaisedFailureDropsItsRequestAndProcessingGoesOn)
{
    write("good.png", pngBytes(2, 2));
    man->setFetcher(std::make_unique<RaisingFetcher>());
    const StringList raising = listOf({L"raise.png"});
    const StringList good = listOf({L"good.png"});
    man->findOrRequest(raising, base);
    man->findOrRequest(good, base);

    // The exception must not leave processRequests: one call empties the queue and the good list
    // is still loaded.
    EXPECT_TRUE(man->processRequests());
    EXPECT_EQ(queued(), 0);
    EXPECT_NE(man->findOrRequest(good, base), nullptr);
    // A raised failure starts the same ten-second wait as a file that does not decode, so this ask
    // queues nothing.
    EXPECT_EQ(man->findOrRequest(raising, base), nullptr);
    EXPECT_EQ(queued(), 0);

    advance(10.0);
    man->findOrRequest(raising, base);
    EXPECT_EQ(queued(), 1);
    // After a null fetcher is set, the waiting request must still be taken without a crash.
    man->setFetcher(nullptr);
    EXPECT_TRUE(man->processRequests());
}

TEST_F(ImageManager, TeardownDeletesQueuedRequestsAndLeavesHeldHandlesToTheirHolders)
{
    write("a.png", pngBytes(2, 2));
    man->findOrRequest(listOf({L"a.png"}), base);
    man->processRequests();
    ImageHandle* kept = man->findOrRequest(listOf({L"a.png"}), base);
    ASSERT_NE(kept, nullptr);
    // Raises the count from the cache's 1 to 2. Destroying the manager gives back the cache's
    // reference, so the handle and its image outlive it with a count of 1.
    kept->retain();
    // These two stay unprocessed, so teardown meets a queue that still holds requests.
    man->findOrRequest(listOf({L"b.png"}), base);
    man->findOrRequest(listOf({L"c.png"}), otherBase);

    ImageMan::destroyInstance();
    EXPECT_EQ(kept->refCount(), 1);
    EXPECT_EQ(kept->image()->width(), 2);
    // This was the last reference; kept must not be used afterwards.
    kept->release();
    // The old pointer dangles after destroyInstance, and queued() reads through man, so it has to
    // be fetched again first.
    man = ImageMan::instance();
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(man->cache().count(), 0);
}
