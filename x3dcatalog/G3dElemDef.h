// Definition of one XML structural element of an X3D scene (X3D, Scene, ROUTE,
// ProtoDeclare ...): its attributes and the element types its child lists take.
#pragma once

#include "docmodel/GenElemDef.h"

#include <string>

namespace vrml {

class G3dElemDef : public qwk::GenElemDef {
  public:
    G3dElemDef(int typeId, const std::wstring& name, qwk::GenElemFactory* factory);
    ~G3dElemDef() override;

    void destroySelf() override;
    // The document element's events belong to the X3D document; the events of
    // the other structural elements are not acted on.
    void handleElemEvent(qwk::GenElem& element, const qwk::GenEvent& event) override;
    void handleAttrEvent(qwk::GenElem& element, const qwk::GenAttrEvent& event) override;
    // Under Scene and ProtoBody, USE children keep "##" and ProtoInstance and
    // Script children get an empty containerField; everything else takes the
    // first child list that accepts it.
    bool resolveContainerField(qwk::GenElem& parent, int childTypeId, std::wstring& field) override;
    qwk::GenElem* newElement(qwk::GenElem* parent) override;
    // The spellings other X3D tools write where this document keeps another
    // name (IMPORT's inlineDEF and importedDEF, appinfo on prototypes and
    // fields) read as text, so that the XML reader can store them under the
    // document's names; every other name has its declared type.
    int attrType(const std::wstring& attrName) const override;
    // On the parent's definition, structural or node type: true for a USE
    // child whatever the field; otherwise whether the parent's field of that
    // name accepts the child (false when there is no such field).
    static bool acceptsChild(const qwk::GenElemDef& parentDef, const std::wstring& fieldName,
                             const qwk::GenElemDef* childDef);
};

} // namespace vrml
