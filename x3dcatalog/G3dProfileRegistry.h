// The catalogue's view by profile and component: the seven profiles and the
// components with their node types, built from the registered node types on
// the first query, and the queries of the profile check and dialogs over them.
#pragma once

#include "x3dcatalog/G3dProfile.h"
#include "x3dcatalog/PG3dComponent.h"

#include <string>

namespace qwk {
class GenElemFactory;
class LongList;
class StringList;
} // namespace qwk

namespace vrml {

class G3dSpec {
  public:
    // Reads the node types of the given factory (the catalogue globals give
    // theirs); empty and not built.
    explicit G3dSpec(qwk::GenElemFactory* factory);
    G3dSpec(const G3dSpec&) = delete;
    G3dSpec& operator=(const G3dSpec&) = delete;
    // Deletes the components, then the profiles.
    virtual ~G3dSpec();

    // Fills both lists once: the seven profiles from the node types' masks,
    // then each component of the table that has node types.
    void build();
    bool isBuilt() const { return built_; }
    G3dProfiles& profiles();
    G3dComponents& components();

    // The names of every registered node type, in registration order; out is emptied first.
    void listNodeNames(qwk::StringList& out);
    // The component levels the profile lacks: for each component in table
    // order, every level above the profile's own up to the component's
    // highest, with labels like "Geometry2D (Level 1)". The lists are emptied
    // first and stay empty for "Full" and for an unknown profile.
    void componentsOfProfile(const std::wstring& profileName, qwk::StringList& names, qwk::LongList& levels,
                             qwk::StringList& labels);
    // "Geometry3D (Level 1)" with the component name and level set; the empty
    // text, outputs untouched, for a name that is not a node type.
    std::wstring componentLabelOfNode(const std::wstring& nodeName, std::wstring& componentName, int& level);
    // Exact names; null when none.
    G3dProfile* findProfile(const std::wstring& name);
    PG3dComponent* findComponent(const std::wstring& name);
    // Sets allowed[id] to 1 for each node type id 0 to n-1 that the profile
    // (every id for the empty name, none for an unknown one) or one of the
    // named components up to the paired level admits, 0 for the others.
    void profileNodeMask(int n, char* allowed, const std::wstring& profileName,
                         const qwk::StringList* componentNames, const qwk::LongList* componentLevels);

    // Empties ids, then appends the type id of each registered node type of
    // the component whose level is at most maxLevel, in registration order.
    int nodeIdsOfComponent(int componentNo, qwk::LongList& ids, int maxLevel);
    // False for an unknown name; true for LayerSet and for every type that
    // carries the child-node abstract type 331.
    bool isSceneChildType(const std::wstring& typeName);
    // True when the XML writer must write a child's containerField: under an
    // HAnimHumanoid and for the H-Anim parts themselves.
    static bool needsExplicitContainerField(const std::wstring& parentTypeName,
                                            const std::wstring& childTypeName);

  private:
    qwk::GenElemFactory* factory_;
    bool built_ = false;
    G3dProfiles profiles_;
    G3dComponents components_;
};

} // namespace vrml
