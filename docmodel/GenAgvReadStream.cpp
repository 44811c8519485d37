#include "docmodel/GenAgvReadStream.h"

#include "docmodel/AgvElem.h"
#include "docmodel/GenAgvReader.h"
#include "docmodel/GenElem.h"

namespace qwk {

GenAgvReadStream::GenAgvReadStream(GenAgvReader& reader, GenElem* document)
    : reader_(reader), document_(document)
{
}

GenAgvReadStream::~GenAgvReadStream() = default;

bool GenAgvReadStream::begin(const AgvElem& element)
{
    if (open_.empty()) {
        // One root: a second one, or one naming another root element, is refused whole.
        if (rootSeen_)
            return false;
        rootSeen_ = true;
        GenElem* root = document_->firstChild();
        if (!root || root->getName() != element.name)
            return false;
        rootTaken_ = true;
        reader_.readAttrs(element.name, element.attrs, root);
        open_.push_back(root);
        return true;
    }
    GenElem* parent = open_.back();
    if (!parent) {
        open_.push_back(nullptr);
        return true;
    }
    GenElem* opened = nullptr;
    if (!reader_.openChildGuarded(element, parent, opened))
        return false;
    open_.push_back(opened);
    return true;
}

void GenAgvReadStream::child(const AgvElem& element)
{
    if (GenElem* parent = open_.back())
        reader_.readChildGuarded(element, parent);
}

void GenAgvReadStream::end(const AgvElem& element)
{
    GenElem* opened = open_.back();
    if (opened) {
        reader_.readPieces(element, opened);
        if (open_.size() > 1)
            reader_.closeChild(element, opened);
    }
    open_.pop_back();
}

} // namespace qwk
