#include "docmodel/AgvAbsReader.h"

#include "base/AbsDocument.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElemDef.h"

namespace qwk {

AgvAbsReader::AgvAbsReader(QwkErrorHandler* errorHandler, AgvElemFactory* factory)
    : errorHandler(errorHandler), factory(factory)
{
}

bool AgvAbsReader::read(const AbsDocument& in, AgvDocument& out)
{
    if (!in.root || in.root->nodeKind != AbsElem::kElement)
        return false;
    AgvElem* root = out.newRoot(in.root->name, in.root->typeId, factory);
    readAttrs(in.root->name, in.root->attrs, root);
    readChildren(*in.root, root);
    return true;
}

void AgvAbsReader::readChildren(const AbsElem& in, AgvElem* out)
{
    for (const auto& child : in.children) {
        switch (child->nodeKind) {
        case AbsElem::kText:
            out->textPieces.addCopy(child->lines);
            break;
        case AbsElem::kCData:
            out->cdataPieces.addCopy(child->lines);
            break;
        default: {
            AgvElem* typed = out->addChildByFactory(child->name, 0, factory);
            readAttrs(child->name, child->attrs, typed);
            readChildren(*child, typed);
            break;
        }
        }
    }
}

void AgvAbsReader::readAttrs(const std::wstring& elementName, const AbsAttrList& attrs, AgvElem* out)
{
    for (const auto& attr : attrs.items()) {
        const std::wstring text = out->def ? out->def->decodeXmlAttr(attr->name, attr->value) : attr->value;
        int type = 0;
        AgvAttr* typed = out->obtainAttr(attr->name, type);
        typed->setFromText(text, type); // an unreadable text is not reported
    }
}

} // namespace qwk
