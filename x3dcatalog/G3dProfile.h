// One X3D profile with the node types it contains, and the owning list of the
// seven profiles that the catalogue's G3dSpec builds.
#pragma once

#include "base/ItemLists.h"
#include "base/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class GenElemFactory;
}

namespace vrml {

class G3dProfile {
  public:
    explicit G3dProfile(const std::wstring& name);
    virtual ~G3dProfile();

    std::wstring getName() const { return name_; }
    const qwk::StringList& nodeNames() const { return nodeNames_; }
    const qwk::LongList& nodeIds() const { return nodeIds_; }

    // Adds every node type of the factory whose profile mask has bit
    // profileId - 1, in registration order; an id outside 1 to 7 adds nothing.
    void fill(qwk::GenElemFactory& factory, int profileId);
    // A name already listed is not added again.
    void addNode(const std::wstring& nodeName, int typeId);

  private:
    std::wstring name_;
    qwk::StringList nodeNames_;
    qwk::LongList nodeIds_;
};

// Owns its profiles and deletes them with itself.
class G3dProfiles {
  public:
    G3dProfiles() = default;
    G3dProfiles(const G3dProfiles&) = delete;
    G3dProfiles& operator=(const G3dProfiles&) = delete;
    virtual ~G3dProfiles();

    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    // Null outside the list.
    G3dProfile* at(int index) const;
    void add(std::unique_ptr<G3dProfile> profile);

  private:
    std::vector<std::unique_ptr<G3dProfile>> items_;
};

} // namespace vrml
