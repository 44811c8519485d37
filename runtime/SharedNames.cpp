#include "runtime/SharedNames.h"

#include <unordered_set>

namespace vrml {

const std::wstring& internName(const std::wstring& name)
{
    // Never destroyed: objects released during static destruction still read it.
    static auto* names = new std::unordered_set<std::wstring>();
    return *names->insert(name).first;
}

} // namespace vrml
