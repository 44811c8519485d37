/*
 * Checks that settings strings come back from QSettings unchanged, with its files redirected into
 * a scratch folder.
 */
#include "appframe/QSettingsStore.h"

#include "tests/common/ScratchFolder.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <fstream>

namespace {

class SettingsStore : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // setPath does not affect QSettings objects that already exist, and store is constructed
        // before SetUp runs, so the redirection reaches those opened afterwards.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
    }
    // The file QSettings keeps the program's settings in, under the scratch folder.
    std::string settingsFile() const
    {
        return QSettings(QSettingsStore::kOrganization, QSettingsStore::kApplication)
            .fileName()
            .toStdString();
    }

    ScratchFolder folder;
    QSettingsStore store;
};

TEST_F(SettingsStore, AMissingEntryGivesTheDefaultAndAWrittenOneReadsBackAsOneString)
{
    EXPECT_EQ(store.readProfileString(L"View", L"BackgroundColor", L"0 0 0"), L"0 0 0");
    store.writeProfileString(L"View", L"BackgroundColor", L"0.5 0.25 1");
    EXPECT_EQ(store.readProfileString(L"View", L"BackgroundColor", L""), L"0.5 0.25 1");
    EXPECT_EQ(store.readProfileString(L"Other", L"BackgroundColor", L"none"), L"none")
        << "sections are apart";
    // rfind limited to position 0 is a starts-with test.
    EXPECT_EQ(settingsFile().rfind(folder.path(), 0), 0U) << settingsFile();
}

TEST_F(SettingsStore, AHandEditedCommaListReadsBackAsOneString)
{
    std::filesystem::create_directories(std::filesystem::path(settingsFile()).parent_path());
    // QSettings reads an unquoted value with commas as a list, so the store has to join the parts
    // again. The temporary stream closes at the end of this statement, before the read.
    std::ofstream(settingsFile()) << "[View]\nBackgroundColor=1, 0, 0\n";
    EXPECT_EQ(store.readProfileString(L"View", L"BackgroundColor", L""), L"1, 0, 0");
}

TEST_F(SettingsStore, Utf8BytesRoundTrip)
{
    // One wide character per UTF-8 byte: C3 A9 has to come back as two characters.
    const std::wstring path = {L'/', L'C', L'a', L'f', 0xC3, 0xA9};
    store.writeProfileString(L"Recent File List", L"File1", path);
    EXPECT_EQ(store.readProfileString(L"Recent File List", L"File1", L""), path);
}

} // namespace
