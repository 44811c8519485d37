/*
 * Builds one node of the typed tree and chooses its definition. The definition, looked up by
 * lookupElemDef or passed in by the caller, then decides the type that obtainAttr and appendAttr
 * hand to the attribute list. Text and CDATA lines share one helper but land in separate lists.
 */
#include "docmodel/AgvElem.h"

#include "docmodel/AgvAttr.h"
#include "docmodel/AgvElemDef.h"
#include "docmodel/AgvElemFactory.h"
#include "docmodel/GenValue.h"

namespace qwk {

namespace {

void addLinePiece(StringListList& pieces, const std::wstring& text)
{
    StringList piece;
    // The piece is added even when it has no line, so "a", "" and "b" leave three pieces of 1, 0
    // and 1 lines.
    if (!text.empty())
        piece.add(text);
    pieces.addCopy(piece);
}

} // namespace

AgvElemDef* lookupElemDef(AgvElemFactory* factory, int typeId, const std::wstring& name)
{
    if (!factory)
        return nullptr;
    // An id the factory does not know falls through to the name, just as id 0 does.
    AgvElemDef* def = typeId != 0 ? factory->findDefById(typeId) : nullptr;
    if (!def && !name.empty())
        def = factory->findDef(name);
    return def;
}

AgvElem::AgvElem(const std::wstring& name, int typeId, AgvElemDef* def) : name(name), typeId(typeId), def(def)
{
}

AgvElem::~AgvElem() = default;

AgvAttr* AgvElem::findAttr(const std::wstring& attrName) const
{
    return attrs.find(attrName);
}

AgvAttr* AgvElem::obtainAttr(const std::wstring& attrName, int& typeOut)
{
    typeOut = def ? def->attrType(attrName) : kTypeSFString;
    return attrs.obtain(attrName, typeOut);
}

AgvAttr* AgvElem::appendAttr(const std::wstring& attrName, int& typeOut)
{
    typeOut = def ? def->attrType(attrName) : kTypeSFString;
    return attrs.append(attrName, typeOut);
}

AgvElem* AgvElem::addChild(const std::wstring& childName, int childTypeId, AgvElemDef* childDef)
{
    children.push_back(std::make_unique<AgvElem>(childName, childTypeId, childDef));
    // The pointer outlives growth of the vector, which moves only the owning pointers; the child
    // is freed with its parent.
    return children.back().get();
}

AgvElem* AgvElem::addChildByFactory(const std::wstring& childName, int childTypeId, AgvElemFactory* factory)
{
    return addChild(childName, childTypeId, lookupElemDef(factory, childTypeId, childName));
}

void AgvElem::addText(const StringList& lines)
{
    textPieces.addCopy(lines);
}

void AgvElem::addTextLine(const std::wstring& text)
{
    addLinePiece(textPieces, text);
}

void AgvElem::addCDataLine(const std::wstring& text)
{
    addLinePiece(cdataPieces, text);
}

} // namespace qwk
