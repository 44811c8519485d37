// Opening and saving a scene as the editor does: through the file manager,
// with the undo history cleared around, and the save-as dialogs.
#include "x3ddoc/G3dDoc.h"

namespace vrml {

bool G3dDoc::loadFile(const std::wstring&)
{
    return false;
}
bool G3dDoc::openFile(const std::wstring&)
{
    return false;
}
bool G3dDoc::saveToFile(const std::wstring&, int)
{
    return false;
}
bool G3dDoc::save(const std::wstring&, int)
{
    return false;
}
bool G3dDoc::saveAsClassicDialog(int, bool, bool)
{
    return false;
}
bool G3dDoc::saveAsXmlDialog(int, bool, bool)
{
    return false;
}
bool G3dDoc::saveAsClassic(int, bool, bool)
{
    return false;
}
bool G3dDoc::saveAsXml(int, bool, bool)
{
    return false;
}

} // namespace vrml
