/*
 * Reads one cached field value into a struct member, with the overload chosen by the member's
 * type; null gives the colour and point types their default-constructed value.
 */
#include "noderuntime/ValueFields.h"

#include "docmodel/GenValue.h"
#include "noderuntime/MeshFields.h"

namespace vrml {

void readValue(const qwk::GenValue* value, bool& out)
{
    out = boolOf(value);
}

void readValue(const qwk::GenValue* value, double& out)
{
    out = doubleOf(value);
}

void readValue(const qwk::GenValue* value, qwk::Color3F& out)
{
    out = value ? value->getColor() : qwk::Color3F();
}

void readValue(const qwk::GenValue* value, qwk::Point3D& out)
{
    out = value ? value->getPoint3D() : qwk::Point3D();
}

} // namespace vrml
