// Owner of the element definitions of one document vocabulary; finds them by
// element name or type id. A concrete factory registers its definitions
// lazily, on the first lookup, and fills the root of new documents.
#pragma once

#include "docmodel/AgvElemFactory.h"
#include "docmodel/GenElemDef.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qwk {

class GenElem;
template <class K, class V> class hash_map;

class GenElemFactory : public AgvElemFactory {
  public:
    // Both maps start with expectedCount * 1.5 buckets, which must come out at least 2.
    explicit GenElemFactory(int expectedCount);
    GenElemFactory(const GenElemFactory&) = delete;
    GenElemFactory& operator=(const GenElemFactory&) = delete;
    ~GenElemFactory() override;

    GenElemDef* findDefById(int typeId) override;
    GenElemDef* findDef(const std::wstring& name) override;
    // Fills a new or reset document with its root content.
    virtual void createRootContent(GenElem& document) = 0;
    // Registers every definition through registerDef; must set the registered
    // flag before its first registration and do nothing once it is set.
    virtual void registerAll() = 0;

    // A later definition under a name or id already registered replaces the
    // earlier one in that map (the earlier one is no longer reachable).
    void registerDef(GenElemDef* def);
    int typeIdOf(const std::wstring& name);
    std::wstring nameOfTypeId(int typeId);
    // A new parentless element of that name with its default attributes;
    // type 0 and no definition for an unknown name.
    GenElem* newElement(const std::wstring& name);
    // Releases every reachable definition (destroySelf) and empties both maps.
    void clearDefs();
    // Every reachable definition in the name table's iteration order, which
    // is the order of first registration; registers first when needed.
    std::vector<GenElemDef*> definitions();

    bool isRegistered() const { return registered_; }
    int bucketCount() const;

  protected:
    void setRegistered() { registered_ = true; }

  private:
    void ensureRegistered();

    std::unique_ptr<hash_map<std::wstring, GenElemDef*>> defsByName_;
    std::unique_ptr<hash_map<int, std::wstring>> namesById_;
    // What the two tables answer together, for the readers' lookups of every
    // element: the definition of a name, and of an id (that of its name).
    // Type names are short: a plain multiply-and-add over their units hashes
    // them in a fraction of the general byte hash's time.
    struct TypeNameHash {
        size_t operator()(const std::wstring& name) const noexcept
        {
            size_t h = name.size();
            for (wchar_t c : name)
                h = h * 131 + static_cast<size_t>(c);
            return h;
        }
    };
    std::unordered_map<std::wstring, GenElemDef*, TypeNameHash> defOfName_;
    std::unordered_map<int, GenElemDef*> defOfId_;
    bool registered_ = false;
};

} // namespace qwk
