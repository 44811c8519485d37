/*
 * Passes the pointer's over state on to the shared sensor part and drops button events, so a press
 * changes nothing here.
 */
#include "noderuntime/GeoTouchSensorData.h"

namespace vrml {

void GeoTouchSensorData::buttonEvent(double, bool, bool, const qwk::Point3D&, const qwk::Point3D&,
                                     const qwk::Point3D&, const qwk::Matrix4D&)
{
}

void GeoTouchSensorData::pointerMove(double, bool over, const qwk::Point3D&, const qwk::Point3D&,
                                     const qwk::Matrix4D&)
{
    common.sendOverChange(over);
}

} // namespace vrml
