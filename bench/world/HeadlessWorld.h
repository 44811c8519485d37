// The world of the view benchmarks: a locale with its worlds made and a view
// attached that has no drawing surface, so drawing is left out.
#pragma once

#include "runtime/Locale.h"
#include "view3d/View3D.h"

#include <memory>

// Makes the locale into `locale` and answers its view.
inline vrml::View3D* openHeadlessWorld(std::unique_ptr<vrml::Locale>& locale)
{
    locale.reset(vrml::createLocale(false, nullptr));
    locale->recreateWorlds();
    return locale->attachView(nullptr, false);
}
