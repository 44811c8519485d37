// Names DEF'd twice in one scope, as exported and concatenated files often
// have them: a reader keeps one of these per scope so that each later node
// gets a unique name and every USE or ROUTE refers to the latest DEF before it.
// The same table remembers the node of each stored name's latest DEF.
#pragma once

#include "x3ddoc/FlatNameIndex.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace qwk {
class GenElem;
class QwkErrorHandler;
} // namespace qwk

namespace vrml {

class DuplicateDefNames {
  public:
    // The collector (may be null) gets one warning per renamed node.
    explicit DuplicateDefNames(qwk::QwkErrorHandler* errors);

    // The name to store for a DEF read from the file: the name itself the
    // first time, else the name, "_" and the lowest number that makes it
    // unique. A node given (not null) becomes the stored name's latest.
    std::wstring define(const std::wstring& name, qwk::GenElem* node);
    // The name stored as read, for a reader that keeps the names it reads;
    // a node given (not null) becomes the name's latest.
    void keep(const std::wstring& name, qwk::GenElem* node);
    // The stored name that a USE or ROUTE reference read now means.
    std::wstring resolve(const std::wstring& name) const;
    // The node of the latest DEF of the stored name; null when none is known.
    qwk::GenElem* latestNode(const std::wstring& storedName) const;
    // Forgets every node for which gone(node) is true; the names stay taken.
    template <class Gone> void forgetNodes(const Gone& gone);

  private:
    struct Stored {
        std::string key;
        qwk::GenElem* node;
    };
    // The stored name of the packed key; null when the name is not stored.
    Stored* findStored(const std::string& key, uint32_t hash);
    const Stored* findStored(const std::string& key, uint32_t hash) const;
    void addStored(std::string&& key, uint32_t hash, qwk::GenElem* node);

    qwk::QwkErrorHandler* errors_;
    // Every name stored so far (by its packed key), renamed ones included,
    // with the node of its latest DEF (null when none was given or it left
    // the tree). Names are never given up; a deque keeps them without moving
    // them as it grows.
    std::deque<Stored> stored_;
    FlatNameIndex storedIndex_;
    // True once a node was given: only then can forgetNodes find one.
    bool holdsNodes_ = false;
    // File name -> stored name, for names DEF'd more than once.
    std::unordered_map<std::wstring, std::wstring> latest_;
    // File name -> the number its next renaming tries first.
    std::unordered_map<std::wstring, int> nextNumber_;
};

template <class Gone> void DuplicateDefNames::forgetNodes(const Gone& gone)
{
    if (!holdsNodes_)
        return;
    for (Stored& entry : stored_)
        if (entry.node && gone(entry.node))
            entry.node = nullptr;
}

} // namespace vrml
