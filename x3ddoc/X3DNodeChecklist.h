// The working record of one profile and version check: which node types a
// scene uses, and the profile and components it declares. The check before a
// save and the editor's profile dialog use it.
#pragma once

#include <memory>
#include <string>

namespace qwk {
class LongList;
class StringList;
} // namespace qwk

namespace vrml {

class G3dDoc;

class X3DNodeChecklist {
  public:
    static constexpr int kTypeCount = 240;

    // No type used, empty profile, no components.
    X3DNodeChecklist();
    X3DNodeChecklist(const X3DNodeChecklist&) = delete;
    X3DNodeChecklist& operator=(const X3DNodeChecklist&) = delete;
    virtual ~X3DNodeChecklist();

    // The types used below the document's Scene (prototype bodies included),
    // its profile ("Full" when empty) and the components of its head. Without
    // a Scene only the used flags are cleared.
    void collect(G3dDoc* document);
    void setProfileAndComponents(const std::wstring& profile, const qwk::StringList& names,
                                 const qwk::LongList& levels);
    // Lists the used node types that the profile and components leave out;
    // raises requiredVersion to the highest version above version that a
    // used type needs, or that IMPORT and EXPORT statements need (X3D 3.0:
    // VRML97 has none). True when nothing is left out.
    bool check(qwk::StringList& outNames, int version, int& requiredVersion) const;
    // The used node types that a version above the given one introduced, in
    // type order: what makes a save need a later version.
    void typesNewerThan(int version, qwk::StringList& outNames) const;

    bool isUsed(int typeId) const { return typeId >= 0 && typeId < kTypeCount && used_[typeId] != 0; }
    const std::wstring& profile() const { return profile_; }
    const qwk::StringList& componentNames() const { return *componentNames_; }
    const qwk::LongList& componentLevels() const { return *componentLevels_; }

  private:
    char used_[kTypeCount];
    // The Scene (or a prototype body in it) holds an IMPORT or EXPORT.
    bool importsOrExports_ = false;
    std::wstring profile_;
    std::unique_ptr<qwk::StringList> componentNames_;
    std::unique_ptr<qwk::LongList> componentLevels_;
};

} // namespace vrml
