/*
 * Keeps the installed settings store in one static pointer, null until setProfileSettings swaps
 * another in.
 */
#include "base/ProfileSettings.h"

#include <utility>

namespace qwk {

namespace {

ProfileSettings*& installedStore()
{
    static ProfileSettings* store = nullptr;
    return store;
}

} // namespace

ProfileSettings* profileSettings()
{
    return installedStore();
}

ProfileSettings* setProfileSettings(ProfileSettings* store)
{
    return std::exchange(installedStore(), store);
}

} // namespace qwk
