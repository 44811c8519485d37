// Project > Profile: the scene's profile and components through their dialog.
#include "editor/document/OvDoc.h"

#include "editor/scene_dialogs/FileDlgProfile.h"

#include "base/ItemLists.h"
#include "base/StringList.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

bool OvDoc::editProfile()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    qwk::GenElem* scene = doc->getScene();
    // The profile and both lists are working copies for the dialog. The scene is written only
    // after runProfile() returns true, so a cancelled dialog adds no undo step here.
    std::wstring profile = vrml::G3dBase::getProfile(scene);
    qwk::StringList names;
    qwk::LongList levels;
    const int count = vrml::G3dBase::componentCount(scene);
    // Names and levels are parallel: entry i of each describes component i, so they must grow
    // together.
    for (int i = 0; i < count; ++i) {
        names.add(vrml::G3dBase::getComponentName(scene, i));
        levels.add(vrml::G3dBase::getComponentLevel(scene, i));
    }
    if (!runProfile(doc, profile, names, levels))
        return false;
    // Two undo steps: the profile, then the components.
    vrml::G3dBase::setProfileUndoable(scene, profile);
    vrml::G3dBase::setComponentsUndoable(scene, names, levels);
    return true;
}
