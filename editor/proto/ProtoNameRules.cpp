#include "editor/proto/ProtoNameRules.h"

#include "x3dcatalog/G3dQueries.h"
#include "x3ddoc/G3dBase.h"

std::wstring newProtoNameRefusal(qwk::GenElem* scope, const std::wstring& name)
{
    // A name the readers cannot read back, or one that every look-up would
    // resolve to the older declaration.
    if (vrml::isInvalidDefName(name))
        return L"This name is not a valid Proto name.\nPlease choose a different name.";
    if (vrml::G3dBase::findProtoDeclare(scope, name) || vrml::G3dBase::findExternProto(scope, name))
        return L"This new name is being used by another Proto.\nPlease choose a different name.";
    return L"";
}

std::wstring fieldNameRefusal(const std::wstring& name)
{
    if (vrml::isInvalidDefName(name))
        return L"This name is not a valid field name.\nPlease choose a different name.";
    return L"";
}
