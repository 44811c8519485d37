// The classic reader reports to the read-progress hook at its start and after
// each further megabyte, and a cancelled read fails without a message.
#include "base/ReadProgress.h"
#include "tests/common/RecordingErrors.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers Cancel at the given call (0: never) and counts the calls.
class CountingListener : public qwk::ReadProgressListener {
  public:
    explicit CountingListener(int cancelAt)
        : cancelAt_(cancelAt), previous_(qwk::setReadProgressListener(this))
    {
    }
    ~CountingListener() override { qwk::setReadProgressListener(previous_); }
    bool onReadProgress() override { return ++calls == cancelAt_; }
    int calls = 0;

  private:
    int cancelAt_;
    qwk::ReadProgressListener* previous_;
};

std::string sceneOfSize(size_t bytes)
{
    std::string text = "#VRML V2.0 utf8\n";
    while (text.size() < bytes)
        text += "Transform { translation 1 2 3 }\n";
    return text;
}

TEST(ReadProgress, TheReaderReportsOncePerMegabyte)
{
    const std::string text = sceneOfSize(5u << 20);
    CountingListener listener(0);
    testsupport::RecordingErrors errors;
    vrml::G3dDoc doc(L"/scenes/", nullptr, false);
    ASSERT_TRUE(doc.readClassicFile(text.data(), text.size(), L"big.wrl", &errors, true));
    EXPECT_GE(listener.calls, 5);
    EXPECT_LE(listener.calls, 6);
}

TEST(ReadProgress, ACancelledReadStopsWithoutAMessage)
{
    const std::string text = sceneOfSize(2u << 20);
    CountingListener listener(2);
    testsupport::RecordingErrors errors;
    vrml::G3dDoc doc(L"/scenes/", nullptr, false);
    EXPECT_THROW(doc.readClassicFile(text.data(), text.size(), L"big.wrl", &errors, true),
                 qwk::ReadCancelled);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_TRUE(errors.messages.empty());
}

TEST(ReadProgress, WithoutAListenerNothingIsCancelled)
{
    EXPECT_FALSE(qwk::readProgressCancelled());
}

} // namespace
