#include "docmodel/GenAgvReader.h"

#include "base/QwkErrorHandler.h"
#include "base/ReadProgress.h"
#include "base/StringList.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"

namespace qwk {

GenAgvReader::GenAgvReader(QwkErrorHandler* errorHandler) : errorHandler(errorHandler) {}

GenAgvReader::~GenAgvReader() = default;

bool GenAgvReader::readDocument(AgvDocument& in, GenElem* document)
{
    if (!in.root)
        return false;
    GenElem* root = document->firstChild();
    if (!root || root->getName() != in.root->name)
        return false;
    readAttrs(in.root->name, in.root->attrs, root);
    readChildren(*in.root, root);
    return true;
}

void GenAgvReader::readAttrs(const std::wstring& elementName, const AgvAttrList& attrs, GenElem* element)
{
    for (const auto& attr : attrs.items())
        readAttr(elementName, attr->name, attr->value(), element);
}

void GenAgvReader::readChildren(const AgvElem& in, GenElem* parent)
{
    // One element that cannot be read must neither end the load silently nor take its
    // siblings with it.
    for (const auto& child : in.children)
        readChildGuarded(*child, parent);
    readPieces(in, parent);
}

GenElem* GenAgvReader::openChild(const AgvElem&, GenElem*)
{
    return nullptr;
}

void GenAgvReader::closeChild(const AgvElem&, GenElem*) {}

void GenAgvReader::readChildGuarded(const AgvElem& child, GenElem* parent)
{
    try {
        readChild(child, child.name, child.attrs, parent);
    } catch (const ReadCancelled&) {
        throw; // the user stopped the read: all of it ends, without a message
    } catch (...) {
        reportFailure(child.name);
    }
}

bool GenAgvReader::openChildGuarded(const AgvElem& child, GenElem* parent, GenElem*& opened)
{
    opened = nullptr;
    try {
        opened = openChild(child, parent);
        return opened != nullptr;
    } catch (const ReadCancelled&) {
        throw;
    } catch (...) {
        reportFailure(child.name);
        return true;
    }
}

void GenAgvReader::readPieces(const AgvElem& in, GenElem* parent)
{
    readPieces(in.name, in.textPieces, in.cdataPieces, parent);
}

void GenAgvReader::readPieces(const std::wstring& name, const StringListList& textPieces,
                              const StringListList& cdataPieces, GenElem* parent)
{
    for (const auto& piece : textPieces.lists()) {
        try {
            readText(*piece, parent);
        } catch (const ReadCancelled&) {
            throw;
        } catch (...) {
            reportFailure(name);
        }
    }
    for (const auto& piece : cdataPieces.lists()) {
        try {
            readCData(*piece, parent);
        } catch (const ReadCancelled&) {
            throw;
        } catch (...) {
            reportFailure(name);
        }
    }
}

GenAgvReader::LentRead GenAgvReader::openLent(const std::wstring&, const std::vector<AgvLentAttr>&, GenElem*,
                                              GenElem*& opened)
{
    opened = nullptr;
    return LentRead::Typed;
}

void GenAgvReader::closeLent(const std::wstring&, GenElem*, GenElem*) {}

GenAgvReader::LentRead GenAgvReader::openLentGuarded(const std::wstring& name,
                                                     const std::vector<AgvLentAttr>& attrs, GenElem* parent,
                                                     GenElem*& opened)
{
    opened = nullptr;
    try {
        return openLent(name, attrs, parent, opened);
    } catch (const ReadCancelled&) {
        throw;
    } catch (...) {
        reportFailure(name);
        opened = nullptr;
        return LentRead::Skipped;
    }
}

void GenAgvReader::closeLentGuarded(const std::wstring& name, GenElem* opened, GenElem* parent)
{
    try {
        closeLent(name, opened, parent);
    } catch (const ReadCancelled&) {
        throw;
    } catch (...) {
        reportFailure(name);
    }
}

void GenAgvReader::readLentAttr(const std::wstring& elementName, const AgvLentAttr& attr, GenElem* element)
{
    // Given up on every way out: a value not taken stays its lender's.
    struct Release {
        GenValue*& takeable;
        ~Release() { takeable = nullptr; }
    } release{takeable_};
    takeable_ = attr.takeable;
    readAttr(elementName, *attr.name, *attr.value, element);
}

GenElem* GenAgvReader::readElement(const AgvElem& in, const std::wstring& name, const AgvAttrList& attrs,
                                   GenElem* parent)
{
    GenElem* child = parent->addChild(0, name, parent->childCount(), L"", L"", L"", L"");
    if (!child)
        return nullptr;
    for (const auto& attr : attrs.items())
        readAttr(name, attr->name, attr->value(), child);
    readChildren(in, child);
    return child;
}

void GenAgvReader::applyAttrValue(const std::wstring& /*elementName*/, const std::wstring& attrName,
                                  const GenValue& value, GenElem* element)
{
    // A name the element's definition does not declare reads as a value without a type.
    if (value.type() == kTypeNull)
        return;
    // Attributes that are the program's own state (no save writes them) are
    // not taken from a file. The first attribute of the name counts, made only
    // when it is taken.
    const int at = element->attrIndexOf(attrName);
    const GenAttr* seen = element->viewAttrAt(at);
    if (seen && !seen->isSignificant())
        return;
    GenAttr* attr = seen ? element->attrAt(at) : element->createAttr(attrName);
    if (!attr)
        return;
    // Takes the value's type first, then goes through the owner: recorded for undo,
    // announced and marked like any edit. A lent value its lender lets go is moved in (a
    // long list is then not copied); the attribute holds the same content either way.
    if (takeable_ == &value && attr->type() == value.type()) {
        GenValue* taken = takeable_;
        takeable_ = nullptr;
        attr->takeValue(std::move(*taken));
        return;
    }
    attr->setValue(value);
}

void GenAgvReader::reportFailure(const std::wstring& elementName)
{
    if (errorHandler)
        errorHandler->addError(L"Error reading element: " + elementName);
}

} // namespace qwk
