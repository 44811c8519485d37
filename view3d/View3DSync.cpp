// Publishing the active layer's navigation in the view attributes.
#include "view3d/View3D.h"

namespace vrml {

// Nothing is published yet: no change to report.
bool View3D::syncViewAttributes()
{
    return false;
}

} // namespace vrml
