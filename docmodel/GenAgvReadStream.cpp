/*
 * Turns a sequence of begin, child and end calls, and of beginLent and endLent calls, into reads
 * on a GenAgvReader. Two stacks follow the nesting: open_ for elements taken by begin, lent_ for
 * lent ones, which sit below the innermost entry of open_. An element that failed or is left out
 * still gets an entry, so that openings and closings stay paired while its content is dropped.
 * child and end need an open element.
 */
#include "docmodel/GenAgvReadStream.h"

#include "docmodel/AgvAttr.h"
#include "docmodel/AgvElem.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"

#include <stdexcept>

namespace qwk {

namespace {

void copyLentAttrs(const std::vector<AgvLentAttr>& attrs, AgvElem& to)
{
    // The names come unique, so each is appended without a lookup.
    for (const AgvLentAttr& attr : attrs)
        to.attrs.append(*attr.name, attr.value->type())->value().assign(*attr.value);
}

void copyPieces(const StringListList& from, StringListList& to)
{
    for (const auto& piece : from.lists())
        to.addCopy(*piece);
}

} // namespace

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
        // Set before the name is checked, so a refused root also uses up the single chance;
        // rootTaken_, which read() answers, is set only after the check.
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
    // Below an element left out, everything is accepted and dropped; the null entry gives the
    // matching end something to pop.
    if (!parent) {
        open_.push_back(nullptr);
        return true;
    }
    GenElem* opened = nullptr;
    // A declined child pushes nothing. One whose opening failed comes back as true with opened
    // null, and that null is pushed.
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
        // The root is not closed through the reader, since begin took it without openChild.
        if (open_.size() > 1)
            reader_.closeChild(element, opened);
    }
    open_.pop_back();
}

void GenAgvReadStream::beginLent(const std::wstring& name, int typeId, AgvElemDef* def,
                                 const std::vector<AgvLentAttr>& attrs)
{
    Lent entry;
    entry.read = GenAgvReader::LentRead::Skipped;
    // Only the address is kept, and endLent reads the name through it, so the caller's string must
    // live until then.
    entry.name = &name;
    if (!lent_.empty() && lent_.back().read != GenAgvReader::LentRead::Opened) {
        // Inside an element gathered whole, or one left out.
        if (AgvElem* outer = lent_.back().typed) {
            // Added to the tree of the enclosing element, so typedTop stays empty here. Below a
            // skipped element typed is null, and the new entry stays Skipped as well.
            entry.read = GenAgvReader::LentRead::Typed;
            entry.typed = outer->addChild(name, typeId, def);
            copyLentAttrs(attrs, *entry.typed);
        }
        lent_.push_back(std::move(entry));
        return;
    }
    if (lent_.empty() && open_.empty())
        throw std::logic_error("element stream: a lent element outside every open element");
    entry.parent = lent_.empty() ? open_.back() : lent_.back().opened;
    // With a null parent, an element left out earlier, the reader is not asked and the entry stays
    // Skipped.
    if (entry.parent)
        entry.read = reader_.openLentGuarded(name, attrs, entry.parent, entry.opened);
    if (entry.read == GenAgvReader::LentRead::Typed) {
        entry.typedTop = std::make_unique<AgvElem>(name, typeId, def);
        entry.typed = entry.typedTop.get();
        copyLentAttrs(attrs, *entry.typed);
    }
    lent_.push_back(std::move(entry));
}

void GenAgvReadStream::endLent(const StringListList& textPieces, const StringListList& cdataPieces)
{
    if (lent_.empty())
        throw std::logic_error("element stream: endLent without a lent element open");
    Lent& entry = lent_.back();
    switch (entry.read) {
    case GenAgvReader::LentRead::Typed:
        copyPieces(textPieces, entry.typed->textPieces);
        copyPieces(cdataPieces, entry.typed->cdataPieces);
        // Only the top of a gathered tree is read. Its descendants have ended by now and already
        // hold their own pieces, so this one call reads the whole subtree.
        if (entry.typedTop)
            reader_.readChildGuarded(*entry.typedTop, entry.parent);
        break;
    case GenAgvReader::LentRead::Opened:
        reader_.readPieces(*entry.name, textPieces, cdataPieces, entry.opened);
        reader_.closeLentGuarded(*entry.name, entry.opened, entry.parent);
        break;
    case GenAgvReader::LentRead::Skipped:
        break;
    }
    lent_.pop_back();
}

} // namespace qwk
