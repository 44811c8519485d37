// An element definition of the benchmark vocabularies: it ignores the events
// of its elements and makes and places them as the base definition does.
#pragma once

#include "docmodel/GenElemDef.h"

#include <string>

class PlainElemDef : public qwk::GenElemDef {
  public:
    using qwk::GenElemDef::GenElemDef;
    void destroySelf() override { delete this; }
    void handleElemEvent(qwk::GenElem&, const qwk::GenEvent&) override {}
    void handleAttrEvent(qwk::GenElem&, const qwk::GenAttrEvent&) override {}
    bool resolveContainerField(qwk::GenElem& parent, int childTypeId, std::wstring& field) override
    {
        return qwk::GenElemDef::resolveContainerField(parent, childTypeId, field);
    }
    qwk::GenElem* newElement(qwk::GenElem* parent) override { return qwk::GenElemDef::newElement(parent); }
};
