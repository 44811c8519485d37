// The program's remembered settings kept by QSettings: a section is a group
// and an entry a key. WnApp installs it as the process-wide profile store.
#pragma once

#include "base/ProfileSettings.h"

class QSettingsStore : public qwk::ProfileSettings {
  public:
    // The organisation and application names that place the settings file.
    static constexpr const char* kOrganization = "Quenwick";
    static constexpr const char* kApplication = "OrvelX3D";

    // A value always reads as one string: a hand-edited "1, 0, 0" that
    // QSettings splits into a list is joined back with ", ".
    std::wstring readProfileString(const std::wstring& section, const std::wstring& entry,
                                   const std::wstring& defaultValue) override;
    void writeProfileString(const std::wstring& section, const std::wstring& entry,
                            const std::wstring& value) override;
};
