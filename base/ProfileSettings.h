// The application's remembered settings (sections of named text entries),
// reached through one process-wide store that the application installs.
#pragma once

#include <string>

namespace qwk {

class ProfileSettings {
  public:
    virtual ~ProfileSettings() = default;

    // The stored text of the entry, or defaultValue when none is stored.
    virtual std::wstring readProfileString(const std::wstring& section, const std::wstring& entry,
                                           const std::wstring& defaultValue) = 0;
    virtual void writeProfileString(const std::wstring& section, const std::wstring& entry,
                                    const std::wstring& value) = 0;
};

// The installed store, or null: tools and tests that install none neither
// read nor write settings.
ProfileSettings* profileSettings();
// Installs store without taking ownership (nullptr removes it) and returns
// the store that was installed before.
ProfileSettings* setProfileSettings(ProfileSettings* store);

} // namespace qwk
