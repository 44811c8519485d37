/*
 * Checks who owns image handles and when they leave the cache. Handles are reference counted: one
 * made by createImage, copyImage or addNew starts with a reference that belongs to the caller,
 * while one made by add starts with a reference that belongs to the cache. The last release takes
 * a handle out of its cache, and destroying the cache gives up only the cache's own references.
 * ImageRefList adds one reference per item on top. The ImageMan tests share one process-wide
 * instance, so state can carry over between them.
 */
#include "base/ImageHandle.h"
#include "base/Image.h"
#include "base/ImageHandleStack.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/StringList.h"
#include "tests/common/StringLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace qwk;
using testsupport::listOf;

namespace {

std::unique_ptr<Image> picture(int width, int height, int components)
{
    return Image::create(width, height, components);
}

} // namespace

TEST(ImageMan, CreatedHandlesBelongToTheCallerAndLeaveTheCacheOnTheirLastRelease)
{
    ImageMan* man = ImageMan::instance();
    EXPECT_EQ(ImageMan::instance(), man);
    // Other tests may have left handles in the shared instance, so the counts below are relative
    // to this one.
    const int before = man->cache().count();

    ImageHandle* a = man->createImage(3, 2, 3);
    ImageHandle* b = man->createImage(1, 1, 1);
    ImageHandle* empty = man->createEmptyImage();
    EXPECT_EQ(man->cache().count(), before + 3);
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(a->url(), L"");
    ASSERT_NE(a->image(), nullptr);
    EXPECT_EQ(a->image()->width(), 3);
    EXPECT_EQ(a->image()->components(), 3);
    // 3 x 2 pixels with 3 components make 18 bytes, all zero in a new image.
    EXPECT_TRUE(
        std::all_of(a->image()->pixels(), a->image()->pixels() + 18, [](uint8_t p) { return p == 0; }));
    // An empty image is still an Image object, with width 0, 4 components and null pixels; the
    // handle's image pointer is not null.
    ASSERT_NE(empty->image(), nullptr);
    EXPECT_EQ(empty->image()->width(), 0);
    EXPECT_EQ(empty->image()->components(), 4);
    EXPECT_EQ(empty->image()->pixels(), nullptr);

    b->retain();
    a->release();
    EXPECT_EQ(man->cache().count(), before + 2);
    // The others keep their counts and stay usable.
    EXPECT_EQ(b->refCount(), 2);
    b->image()->pixels()[0] = 7;
    b->release();
    b->release();
    empty->release();
    EXPECT_EQ(man->cache().count(), before);
}

TEST(ImageMan, CopyImageCopiesUrlsAndPixels)
{
    ImageMan* man = ImageMan::instance();
    EXPECT_EQ(man->copyImage(nullptr), nullptr);

    ImageHandle* src = man->cache().add(L"tex.png", L"file:///scenes/", picture(2, 1, 3));
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6};
    std::copy(pixels, pixels + 6, src->image()->pixels());
    ImageHandle* copy = man->copyImage(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    EXPECT_EQ(copy->refCount(), 1);
    EXPECT_EQ(copy->url(), L"tex.png");
    EXPECT_EQ(copy->baseUrl(), L"file:///scenes/");
    EXPECT_EQ(copy->image()->width(), 2);
    EXPECT_TRUE(std::equal(pixels, pixels + 6, copy->image()->pixels()));
    copy->image()->pixels()[0] = 99; // the pixels are its own
    EXPECT_EQ(src->image()->pixels()[0], 1);

    // Copying a handle onto itself must keep its pixels; dropping the old image before reading the
    // source would lose the 99.
    copy->copyFrom(copy);
    EXPECT_EQ(copy->image()->pixels()[0], 99);
    // New pixels no longer come from the old source, so both URLs are cleared. A 1 x 1 image with
    // one component needs just the first byte of the array.
    copy->setPixels(1, 1, 1, pixels);
    EXPECT_EQ(copy->url(), L"");
    EXPECT_EQ(copy->baseUrl(), L"");
    EXPECT_EQ(copy->image()->components(), 1);
    // A null source drops the image but leaves the handle alive, so it still has to be released.
    copy->copyFrom(nullptr);
    EXPECT_EQ(copy->image(), nullptr);
    copy->release();
    // The loaded handle stays cached: its first reference is the cache's.
    EXPECT_EQ(src->refCount(), 1);
}

TEST(ImageHandleStack, FindTakesTheEarliestCachedUrlOfTheList)
{
    ImageHandleStack cache;
    ImageHandle* second = cache.add(L"b.png", L"base/", picture(1, 1, 1));
    ImageHandle* third = cache.add(L"c.png", L"base/", picture(1, 1, 1));
    EXPECT_EQ(cache.find(listOf({L"never.png", L"b.png"}), L"base/"), second);
    // The order of the list decides, not the order of insertion: b.png was added first, yet c.png
    // is found because it is listed first.
    EXPECT_EQ(cache.find(listOf({L"c.png", L"b.png"}), L"base/"), third);
    EXPECT_EQ(cache.find(listOf({}), L"base/"), nullptr);
    // Exact comparisons: another base or another case finds nothing.
    EXPECT_EQ(cache.find(listOf({L"b.png"}), L"other/"), nullptr);
    EXPECT_EQ(cache.find(listOf({L"B.png"}), L"base/"), nullptr);
}

TEST(ImageHandleStack, ReleasingRemovesOnlyThatHandle)
{
    ImageHandleStack cache;
    ImageHandle* a = cache.addNew(1, 1, 1);
    ImageHandle* b = cache.addNew(1, 1, 1);
    ImageHandle* c = cache.add(L"c", L"", picture(1, 1, 1));
    b->release();
    EXPECT_EQ(cache.count(), 2);
    EXPECT_EQ(cache.find(listOf({L"c"}), L""), c);
    // The last release has already ended b's life, so remove can only compare the address with its
    // entries and must not read through it.
    cache.remove(b); // no longer listed: nothing happens
    EXPECT_EQ(cache.count(), 2);
    a->release();
    EXPECT_EQ(cache.count(), 1);
}

TEST(ImageHandleStack, TeardownReleasesOnlyTheReferencesItOwns)
{
    // Runs under AddressSanitizer and LeakSanitizer: every handle is freed
    // exactly once, by the teardown or by its last holder.
    auto cache = std::make_unique<ImageHandleStack>();
    // Counts before the teardown: loadedAlone 1 (the cache's), loadedShared 2 after the retain
    // (the cache's and the test's), created 1 (the test's). The teardown therefore frees the
    // first, takes the second to 1 and leaves the third alone.
    ImageHandle* loadedAlone = cache->add(L"a", L"", picture(1, 1, 3));
    ImageHandle* loadedShared = cache->add(L"b", L"", picture(1, 1, 3));
    ImageHandle* created = cache->addNew(2, 2, 4);
    loadedShared->retain();
    (void)loadedAlone;

    cache.reset();
    EXPECT_EQ(loadedShared->refCount(), 1);
    EXPECT_EQ(created->refCount(), 1);
    ASSERT_NE(created->image(), nullptr);
    EXPECT_EQ(created->image()->width(), 2);
    // The cache is gone by now, so these last releases must free the handles without reaching back
    // into it.
    loadedShared->release();
    created->release();
}

TEST(ImageMan, TeardownLeavesHeldHandlesToTheirHolders)
{
    ImageHandle* held = ImageMan::instance()->createImage(1, 1, 1);
    ImageHandle* loaded = ImageMan::instance()->cache().add(L"x", L"", picture(1, 1, 1));
    loaded->retain();
    ImageMan::destroyInstance();
    EXPECT_EQ(loaded->refCount(), 1);
    // A new manager starts with an empty cache; the old handles do not reach it.
    ImageHandle* fresh = ImageMan::instance()->createImage(1, 1, 1);
    held->release();
    loaded->release();
    // Only fresh is counted: releasing held and loaded changed nothing in the new cache.
    EXPECT_EQ(ImageMan::instance()->cache().count(), 1);
    fresh->release();
    EXPECT_EQ(ImageMan::instance()->cache().count(), 0);
}

TEST(ImageRefList, HoldsOneReferencePerItem)
{
    ImageHandleStack cache;
    // Each handle starts at 1, the test's own reference, so a count of 2 below means that the list
    // holds exactly one more.
    ImageHandle* h[3] = {cache.addNew(1, 1, 1), cache.addNew(1, 1, 1), cache.addNew(1, 1, 1)};
    {
        ImageRefList list;
        list.add(h[0]);
        list.add(h[2]);
        list.insertAt(1, h[1]);
        list.add(nullptr);
        // The null item counts too, so valid positions are 0 to 3. Inserting at 4, the count
        // itself, is refused rather than treated as an append.
        ASSERT_EQ(list.count(), 4);
        EXPECT_EQ(list.get(1), h[1]);
        for (ImageHandle* x : h)
            EXPECT_EQ(x->refCount(), 2);

        // Outside the list: nothing inserted, removed, retained or released.
        list.insertAt(4, h[0]);
        list.insertAt(-1, h[0]);
        list.removeAt(4);
        list.removeAt(-1);
        EXPECT_EQ(list.count(), 4);
        EXPECT_EQ(h[0]->refCount(), 2);

        list.removeAt(3); // the null item
        list.removeAt(0);
        EXPECT_EQ(h[0]->refCount(), 1);
        // The list is now h[1], h[2], h[0], with every handle back at 2.
        list.add(h[0]);

        ImageRefList copy;
        copy.assign(list);
        EXPECT_EQ(h[1]->refCount(), 3);
        // Assigning a list to itself must neither add nor lose references.
        copy.assign(copy);
        EXPECT_EQ(h[1]->refCount(), 3);
        // releaseAll gives up one reference per item but keeps the items; clear then forgets them
        // without releasing again. Together they take h[1] from 3 to 2, and the destructor of copy
        // finds nothing left to release.
        copy.releaseAll();
        copy.clear();
        EXPECT_EQ(h[1]->refCount(), 2);
        list.retainAll();
        EXPECT_EQ(h[1]->refCount(), 3);
        // Undoes retainAll, taking each handle from 3 to 2. The items stay listed, so the
        // destructor's release brings them to 1.
        list.releaseAll();
    } // destroying the list of three releases each once
    for (ImageHandle* x : h) {
        EXPECT_EQ(x->refCount(), 1);
        x->release();
    }
    EXPECT_EQ(cache.count(), 0);
}
