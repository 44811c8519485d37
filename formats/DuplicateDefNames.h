// Names DEF'd twice in one scope, as exported and concatenated files often
// have them: a reader keeps one of these per scope so that each later node
// gets a unique name and every USE or ROUTE refers to the latest DEF before it.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qwk {
class QwkErrorHandler;
}

namespace vrml {

class DuplicateDefNames {
  public:
    // The collector (may be null) gets one warning per renamed node.
    explicit DuplicateDefNames(qwk::QwkErrorHandler* errors);

    // The name to store for a DEF read from the file: the name itself the
    // first time, else the name, "_" and the lowest number that makes it unique.
    std::wstring define(const std::wstring& name);
    // The stored name that a USE or ROUTE reference read now means.
    std::wstring resolve(const std::wstring& name) const;

  private:
    qwk::QwkErrorHandler* errors_;
    // Every name stored so far, renamed ones included.
    std::unordered_set<std::wstring> stored_;
    // File name -> stored name, for names DEF'd more than once.
    std::unordered_map<std::wstring, std::wstring> latest_;
    // File name -> the number its next renaming tries first.
    std::unordered_map<std::wstring, int> nextNumber_;
};

} // namespace vrml
