// The view's background colour as remembered in the profile settings, under
// "Settings"/"BackgroundColor" as three numbers ("0 0 0" when none is stored).
#include "view3d/View3D.h"

#include "base/Colors.h"
#include "base/ProfileSettings.h"
#include "docmodel/ValueTextRead.h"
#include "docmodel/ValueTextWrite.h"
#include "render/RenderMan.h"

namespace vrml {

namespace {

const wchar_t* const kSection = L"Settings";
const wchar_t* const kEntry = L"BackgroundColor";

} // namespace

void View3D::loadBackgroundColor()
{
    qwk::ProfileSettings* store = qwk::profileSettings();
    if (!store)
        return;
    const std::wstring text = store->readProfileString(kSection, kEntry, L"0 0 0");
    renderMan_->setBackgroundColor(qwk::parseColor3F(text));
}

void View3D::saveBackgroundColor()
{
    if (qwk::ProfileSettings* store = qwk::profileSettings())
        store->writeProfileString(kSection, kEntry, qwk::formatColor3F(getBackgroundColor()));
}

} // namespace vrml
