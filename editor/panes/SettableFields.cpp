/*
 * Picks out the fields of a node that carry an initial value, and from those the ones that hold
 * nodes. Order is kept throughout, so a position in the result can serve as an index.
 */
#include "editor/panes/SettableFields.h"

#include "docmodel/GenValue.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

namespace {

// The access bit of a field that carries an initial value.
constexpr int kInitializeBit = 1;

// The field itself is tested before its access is read. Access 7 passes, as 7 & 1 is 1; access 6
// fails, as 6 & 1 is 0.
bool isSettable(const vrml::G3dField& field)
{
    return field && (field.accessType() & kInitializeBit) != 0;
}

} // namespace

void collectSettableFields(qwk::GenElem* node, std::vector<vrml::G3dField>& out)
{
    if (!node)
        return;
    const int count = vrml::G3dBase::getFieldCount(node);
    for (int i = 0; i < count; ++i) {
        vrml::G3dField field = vrml::G3dBase::getFieldAt(node, i);
        if (isSettable(field))
            out.push_back(field);
    }
    if (vrml::G3dBase::getNodeTypeName(node) != L"Script")
        return;
    const int declared = vrml::G3dBase::scriptFieldCount(node);
    for (int i = 0; i < declared; ++i) {
        vrml::G3dField field(vrml::G3dBase::getScriptField(node, i));
        if (isSettable(field))
            out.push_back(field);
    }
}

void collectChildFields(qwk::GenElem* node, std::vector<vrml::G3dField>& out)
{
    // A list of its own keeps entries already in out from being filtered and appended again.
    std::vector<vrml::G3dField> settable;
    collectSettableFields(node, settable);
    for (const vrml::G3dField& field : settable)
        if (field.type() == qwk::kTypeSFNode || field.type() == qwk::kTypeMFNode)
            out.push_back(field);
}
