#include "docmodel/GenDocument.h"

#include "docmodel/GenElemFactory.h"
#include "docmodel/GenUndoMan.h"

namespace qwk {

namespace {

GenElemDef* documentDef(GenElemFactory* factory, const std::wstring& name)
{
    return factory ? factory->findDef(name) : nullptr; // registers the vocabulary first
}

void clearModifiedTree(GenElem& element)
{
    element.setModified(false); // clears the whole subtree
}

} // namespace

GenDocument::GenDocument(int typeId, const std::wstring& name, GenElemFactory* factory, bool withUndo)
    : GenElem(typeId, name, documentDef(factory, name)), factory_(factory)
{
    if (withUndo)
        createUndoMan();
    // Building the root content leaves no history; the document's owner
    // switches recording on when it wants it.
    setUndoRecording(false);
    createRootContent();
    clearModified();
}

GenDocument::~GenDocument()
{
    factory_ = nullptr;
    beginDiscarding(); // every mark is cleared below
    deleteAttrs();
    createDefaultAttrs();
    clearChildren();
    clearModified();
    setFilename(std::wstring());
    GenUndoMan* undoMan = this->undoMan();
    setUndoMan(nullptr);
    delete undoMan;
}

void GenDocument::createRootContent()
{
    if (factory_)
        factory_->createRootContent(*this);
    else
        addChild(0, L"root", childCount(), L"", L"", L"", L"");
}

void GenDocument::clearModified()
{
    clearModifiedTree(*this);
}

void GenDocument::reset()
{
    clearUndoHistory();
    if (GenElem* first = getChild(0)) {
        first->deleteAttrs();
        first->createDefaultAttrs();
        first->clearChildren();
    } else {
        clearChildren();
        createRootContent();
    }
    clearModified();
    setFilename(std::wstring());
}

} // namespace qwk
