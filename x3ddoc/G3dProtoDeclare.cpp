/*
 * Builds a standalone ProtoDeclare element through its base class, then points it at a parent that
 * does not list it.
 */
#include "x3ddoc/G3dProtoDeclare.h"

#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

G3dProtoDeclareBase::~G3dProtoDeclareBase() = default;

G3dProtoDeclare::G3dProtoDeclare(qwk::GenElemDef* def, qwk::GenElem* parent)
    : G3dProtoDeclareBase(kProtoDeclareType, L"ProtoDeclare", def)
{
    setParent(parent);
}

G3dProtoDeclare::~G3dProtoDeclare() = default;

} // namespace vrml
