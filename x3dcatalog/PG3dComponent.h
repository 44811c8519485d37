// One X3D component with its node types and their levels, and the owning list
// of the components that the catalogue's G3dSpec builds.
#pragma once

#include "base/ItemLists.h"
#include "base/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace vrml {

class PG3dComponent {
  public:
    explicit PG3dComponent(const std::wstring& name);
    virtual ~PG3dComponent();

    std::wstring getName() const { return name_; }
    const qwk::StringList& nodeNames() const { return nodeNames_; }
    const qwk::LongList& nodeIds() const { return nodeIds_; }
    const qwk::LongList& nodeLevels() const { return nodeLevels_; }

    // A name already listed is not added again.
    void addNode(const std::wstring& nodeName, int typeId, int level);
    // The type id of the n-th node type (from 0, in list order) among those
    // of level maxLevel or below; 0 when there is none.
    int nodeIdAtLevel(int n, int maxLevel) const;

  private:
    std::wstring name_;
    qwk::StringList nodeNames_;
    qwk::LongList nodeIds_;
    qwk::LongList nodeLevels_;
};

// Owns its components and deletes them with itself.
class G3dComponents {
  public:
    G3dComponents() = default;
    G3dComponents(const G3dComponents&) = delete;
    G3dComponents& operator=(const G3dComponents&) = delete;
    virtual ~G3dComponents();

    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    // Null outside the list.
    PG3dComponent* at(int index) const;
    void add(std::unique_ptr<PG3dComponent> component);

  private:
    std::vector<std::unique_ptr<PG3dComponent>> items_;
};

} // namespace vrml
