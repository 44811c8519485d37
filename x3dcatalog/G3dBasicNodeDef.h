// Definition of one X3D node type: its fields after five bookkeeping
// attributes, its component and level, the profiles that contain it and the
// menu, icon and help data of the editor. Built from a node-type row.
#pragma once

#include "docmodel/GenElemDef.h"

#include <cstdint>
#include <string>

namespace vrml {

class G3dBasicNodeDef : public qwk::GenElemDef {
  public:
    // Declares containerField, isBasicNode (TRUE), DEF, USE and wireframe
    // (FALSE), access 0 and version 100, before any X3D field.
    G3dBasicNodeDef(int typeId, const std::wstring& name, qwk::GenElemFactory* factory);
    ~G3dBasicNodeDef() override;

    void destroySelf() override;
    void handleElemEvent(qwk::GenElem& element, const qwk::GenEvent& event) override;
    void handleAttrEvent(qwk::GenElem& element, const qwk::GenAttrEvent& event) override;
    // USE children keep "##"; the first IS child is taken ("##"), a second is
    // refused; ProtoInstance children get an empty containerField; a Script
    // takes field elements and every node type with an empty containerField;
    // any other child goes to the first node field, neither inputOnly nor
    // outputOnly, that accepts it, and is refused when there is none.
    bool resolveContainerField(qwk::GenElem& parent, int childTypeId, std::wstring& field) override;
    // A new X3D document node of this type with the given parent.
    qwk::GenElem* newElement(qwk::GenElem* parent) override;

    int componentNumber() const { return componentNumber_; }
    const std::wstring& componentName() const { return componentName_; }
    int componentLevel() const { return componentLevel_; }
    uint32_t profileMask() const { return profileMask_; }
    void setComponent(int number, const std::wstring& name, int level);
    void setProfileMask(uint32_t mask) { profileMask_ = mask; }
    // Bit profileId - 1 of the mask for profiles 1 to 7; false for other ids.
    bool inProfile(int profileId) const;

  private:
    int32_t componentNumber_ = 0;
    std::wstring componentName_;
    int32_t componentLevel_ = 0;
    uint32_t profileMask_ = 0;
};

} // namespace vrml
