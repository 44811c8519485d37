// The scene document's cache of loaded external prototypes: copies of the
// ProtoDeclare elements found behind ExternProtoDeclare URLs, each kept under
// the key of its URL (the text before the first "#"). The cache owns its copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class GenElem;
}

namespace vrml {

class G3dDoc;
class G3dProtoDeclare;

class ExternProtoStack {
  public:
    ExternProtoStack();
    ExternProtoStack(const ExternProtoStack&) = delete;
    ExternProtoStack& operator=(const ExternProtoStack&) = delete;
    // Deletes every copy.
    virtual ~ExternProtoStack();

    // The copy named name under the URL's key; null for a URL that begins with "#".
    G3dProtoDeclare* find(const std::wstring& name, const std::wstring& url) const;
    // A detached copy of the declaration (no parent, no undo manager) kept
    // under the URL's key; null, and nothing kept, for a URL that begins with "#".
    G3dProtoDeclare* add(const qwk::GenElem* protoDeclare, const std::wstring& url, G3dDoc* document);
    // Empties the cache and fills it with copies of the other's entries.
    void copyFrom(const ExternProtoStack& other);
    void clear();

    int count() const { return static_cast<int>(decls_.size()); }
    G3dProtoDeclare* at(int index) const;
    std::wstring keyAt(int index) const;

    // The text before the first "#", the whole text when there is none.
    static std::wstring urlKey(const std::wstring& url);

  private:
    G3dProtoDeclare* append(const qwk::GenElem* protoDeclare, const std::wstring& key);

    std::vector<std::unique_ptr<G3dProtoDeclare>> decls_;
    std::vector<std::wstring> keys_;
};

} // namespace vrml
