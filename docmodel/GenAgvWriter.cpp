/*
 * Converts a generic document into typed elements, either as a whole tree in an AgvDocument or in
 * parts through an AgvElemStream. Both ways share the content code; streaming is on while stream_
 * is set, and streamOpen_ lists the elements begun but not ended, innermost last. The stream
 * helpers do nothing unless they are called for that innermost element, so the same code also
 * serves a plain tree. writeChild picks the way for each element: lent straight to the stream, or
 * built as a typed child by fillElement.
 */
#include "docmodel/GenAgvWriter.h"

#include "base/StringList.h"
#include "docmodel/AgvAttr.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/AgvElemStream.h"
#include "docmodel/AttrDefaultRule.h"
#include "docmodel/GenAgvWriterWalk.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenValue.h"

#include <algorithm>

namespace qwk {

namespace {

constexpr int kLineLimit = 100;

// The text of a content child's "value", "" when it has none.
std::wstring contentText(const GenElem& child)
{
    const GenAttr* value = child.viewAttr(L"value");
    return value ? value->value().toWrappedString(L"", kLineLimit) : std::wstring();
}

// Strings, not character arrays: a comparison with one gives up at a difference in length.
const std::wstring kTextChildName = L"#XText";
const std::wstring kCDataChildName = L"#CData";

} // namespace

bool isTextChild(const GenElem* child)
{
    return child->getName() == kTextChildName;
}

bool isCDataChild(const GenElem* child)
{
    return child->getName() == kCDataChildName;
}

void collectAttrsInDefOrder(const GenElem* element, std::vector<const GenAttr*>& out)
{
    // Results are appended to what out already holds. The definition count only sizes the
    // reservation; without a definition the vector grows as it goes.
    if (const GenElemDef* def = element->def())
        out.reserve(out.size() + static_cast<size_t>(def->attrDefCount()));
    walkAttrsInDefOrder(element, nullptr,
                        [&out](const GenAttr* attr, const GenValue&, int) { out.push_back(attr); });
}

AgvLentAttrList::AgvLentAttrList() = default;

AgvLentAttrList::~AgvLentAttrList() = default;

AgvLentAttr* AgvLentAttrList::find(const std::wstring& name)
{
    for (AgvLentAttr& item : items_)
        if (item.name == &name || *item.name == name)
            return &item;
    return nullptr;
}

// A lent value belongs to its lender and must not be changed, so a second value for a name goes
// into a copy owned by held_. The item keeps its place in the list and then points to the copy,
// without the flag lendLasting sets. held_ stores pointers to the copies, so these stay put when
// it grows.
void AgvLentAttrList::reassign(AgvLentAttr& item, const GenValue& value)
{
    held_.push_back(std::make_unique<AgvAttr>(*item.name, *item.value));
    AgvAttr& copy = *held_.back();
    copy.value().assign(value);
    item = {&copy.name, &copy.value()};
}

// Stores only the two addresses, so name and value must outlive the use of the list. Lending "a"
// with 1 and then with 2 leaves one item, pointing to a held copy with 2.
void AgvLentAttrList::lend(const std::wstring& name, const GenValue& value)
{
    if (AgvLentAttr* item = find(name))
        reassign(*item, value);
    else
        items_.push_back({&name, &value});
}

void AgvLentAttrList::lendLasting(const std::wstring& name, const GenValue& value)
{
    if (AgvLentAttr* item = find(name))
        reassign(*item, value);
    else
        items_.push_back({&name, &value, true});
}

// Copies name and value at once, for callers whose own strings and values end before the list is
// used.
void AgvLentAttrList::keep(const std::wstring& name, const GenValue& value)
{
    if (AgvLentAttr* item = find(name)) {
        reassign(*item, value);
        return;
    }
    held_.push_back(std::make_unique<AgvAttr>(name, value));
    items_.push_back({&held_.back()->name, &held_.back()->value()});
}

void AgvLentAttrList::clear()
{
    // The items go first, since some of them may point into held_.
    items_.clear();
    held_.clear();
}

GenAgvWriter::GenAgvWriter(QwkErrorHandler* errorHandler) : errorHandler(errorHandler) {}

GenAgvWriter::~GenAgvWriter() = default;

bool GenAgvWriter::writeDocument(GenElem* document, AgvDocument& out)
{
    GenElem* root = document->firstChild();
    // A document without a root counts as written; out is left untouched.
    if (!root)
        return true;
    AgvElem* outRoot = out.newRootWithDef(root->getName(), root->typeId(), root->def());
    writeRootContent(root, outRoot);
    return true;
}

bool GenAgvWriter::writeDocument(GenElem* document, AgvElemStream& stream)
{
    GenElem* root = document->firstChild();
    if (!root)
        return true;
    // Owns the typed root while it is streamed; streamOpen_ holds bare pointers into this tree.
    AgvDocument held;
    AgvElem* outRoot = held.newRootWithDef(root->getName(), root->typeId(), root->def());
    stream_ = &stream;
    streamOpen_.clear();
    // Runs on every way out, an exception included, and before held is destroyed. Otherwise a
    // later plain write would find a stale stream and pointers to dead elements.
    struct Detach {
        GenAgvWriter& writer;
        ~Detach()
        {
            writer.stream_ = nullptr;
            writer.streamOpen_.clear();
        }
    } detach{*this};
    writeRootContent(root, outRoot);
    // A subclass that hands nothing over has built the whole tree: it goes now.
    if (streamOpen_.empty())
        streamBegin(nullptr, outRoot);
    streamEnd(outRoot);
    return true;
}

// Has an effect only when parentOut is the innermost open element, or null while nothing is open.
void GenAgvWriter::streamBegin(AgvElem* parentOut, AgvElem* out)
{
    if (!stream_ || parentOut != (streamOpen_.empty() ? nullptr : streamOpen_.back()))
        return;
    if (parentOut) {
        auto& siblings = parentOut->children;
        // Siblings written before out are handed over first, which keeps the order. With children
        // a, b, out, the stream gets a and b and these are freed; out stays, because its parent
        // owns it until streamEnd.
        const bool last = !siblings.empty() && siblings.back().get() == out;
        for (size_t i = 0; i + (last ? 1 : 0) < siblings.size(); ++i)
            stream_->child(*siblings[i]);
        siblings.erase(siblings.begin(), siblings.end() - (last ? 1 : 0));
    }
    stream_->begin(*out);
    streamOpen_.push_back(out);
}

// Hands over the finished children of the innermost open element and frees them, so memory does
// not grow with the number of siblings.
void GenAgvWriter::streamChildren(AgvElem* out)
{
    if (!stream_ || streamOpen_.empty() || streamOpen_.back() != out)
        return;
    for (const auto& child : out->children)
        stream_->child(*child);
    out->children.clear();
}

// Sends the remaining children before the end call, then removes out from its parent, which
// destroys it. The caller must not use out afterwards.
void GenAgvWriter::streamEnd(AgvElem* out)
{
    if (!stream_ || streamOpen_.empty() || streamOpen_.back() != out)
        return;
    streamChildren(out);
    stream_->end(*out);
    streamOpen_.pop_back();
    if (!streamOpen_.empty()) {
        auto& siblings = streamOpen_.back()->children;
        if (!siblings.empty() && siblings.back().get() == out)
            siblings.pop_back();
    }
}

void GenAgvWriter::collectLentAttributes(GenElem* element, AgvLentAttrList& out)
{
    AgvAttrList attrs;
    collectAttributes(element, attrs);
    // Kept, not lent: attrs ends with this call, and lent addresses would point into it.
    for (const auto& attr : attrs.items())
        out.keep(attr->name, attr->value());
}

// Returns null when the element went to the stream lent: it is then complete, and there is no
// typed element to add to. Callers must expect that.
AgvElem* GenAgvWriter::writeChild(GenElem* element, AgvElem* parentOut)
{
    if (stream_ && !streamOpen_.empty() && streamOpen_.back() == parentOut && stream_->takesLent()) {
        writeLent(element, parentOut);
        return nullptr;
    }
    AgvElem* out = parentOut->addChild(element->getName(), element->typeId(), element->def());
    fillElement(element, out);
    return out;
}

void GenAgvWriter::writeLent(GenElem* element, AgvElem* parentOut)
{
    // Siblings still waiting in the parent go out first, or this element would overtake them.
    streamChildren(parentOut);
    lentAttrs_.clear();
    collectLentAttributes(element, lentAttrs_);
    stream_->beginLent(element->getName(), element->typeId(), element->def(), lentAttrs_.items());
    // The list is shared by all levels, and a nested writeLent fills it again, so it is emptied as
    // soon as beginLent returns.
    lentAttrs_.clear();
    // One reusable shell for each nesting depth: directly below the root the depth is 1, for a
    // child of that element 2. A nested call thus never takes the shell its parent is still using.
    const size_t depth = streamOpen_.size();
    if (lentShells_.size() <= depth)
        lentShells_.resize(depth + 1);
    std::unique_ptr<AgvElem>& shell = lentShells_[depth];
    // Pieces cannot be taken out of a typed element: one that gathered some is made anew.
    if (!shell || shell->textPieces.count() > 0 || shell->cdataPieces.count() > 0)
        shell = std::make_unique<AgvElem>(std::wstring(), 0, nullptr);
    // The code below uses this pointer and not the shell reference, because a deeper writeLent may
    // resize lentShells_ and invalidate the reference.
    AgvElem* out = shell.get();
    // With the shell as innermost open element, writeChild called for its children takes the lent
    // way too, down the whole subtree.
    streamOpen_.push_back(out);
    writeExtraContent(element, out);
    writeTextChildren(element, out);
    // Typed children added to the shell directly are sent before endLent. This also empties the
    // shell's child list for its next use.
    streamChildren(out);
    stream_->endLent(out->textPieces, out->cdataPieces);
    streamOpen_.pop_back();
}

void GenAgvWriter::fillElement(GenElem* element, AgvElem* out)
{
    AgvAttrList attrs;
    collectAttributes(element, attrs);
    moveAttrs(attrs, out);
    writeExtraContent(element, out);
    writeTextChildren(element, out);
}

void GenAgvWriter::writeAttrs(GenElem* element, AgvAttrList& out)
{
    forEachWrittenAttr(
        element, [&out](const std::wstring& name, const GenValue& value) { out.setValue(name, value); });
}

void GenAgvWriter::forEachWrittenAttr(
    GenElem* element, const std::function<void(const std::wstring& name, const GenValue& value)>& take)
{
    forEachWrittenAttrOwned(
        element, [&take](const std::wstring& name, const GenValue& value, bool) { take(name, value); });
}

// The chain of forms ends in forEachWrittenAttrWith; forEachWrittenAttr comes through here and
// drops the own flag.
void GenAgvWriter::forEachWrittenAttrOwned(
    GenElem* element,
    const std::function<void(const std::wstring& name, const GenValue& value, bool own)>& take)
{
    forEachWrittenAttrWith(element, take);
}

// Works out once for each pair of definition and type which attribute places maySpecialAttribute
// wants offered, and keeps the answer. That answer and the definition's attributes must therefore
// not change while the writer lives.
const GenAgvWriter::SpecialPlaces* GenAgvWriter::findSpecialPlaces(const GenElemDef* def, int typeId)
{
    const bool byType = typeId >= 0 && typeId < kPlacesByTypeLimit;
    const auto at = static_cast<size_t>(typeId);
    auto [known, added] = specialPlaces_.try_emplace({def, typeId});
    if (added) {
        const auto count = static_cast<size_t>(def->attrDefCount());
        known->second.offered.resize(count);
        known->second.passBy.resize(count);
        for (size_t i = 0; i < count; ++i) {
            GenAttrDef* attrDef = def->attrDefAt(static_cast<int>(i));
            const bool offered = maySpecialAttribute(typeId, attrDef->name());
            // A place gets its definition here only when it is not offered and has a default;
            // otherwise the entry is null.
            known->second.offered[i] = offered ? 1 : 0;
            // Only a place with a default to show can be passed by.
            known->second.passBy[i] = offered || !attrDef->defaultValuePtr() ? nullptr : attrDef;
        }
    }
    // A second index for small type ids, reached without a map search. It holds one definition for
    // each type, the latest asked for, so the definition is stored beside the pointer. Type id 5
    // grows the vector to 6 entries. Entries of specialPlaces_ must keep their address for this.
    if (byType) {
        if (placesByType_.size() <= at)
            placesByType_.resize(at + 1);
        placesByType_[at] = {def, &known->second};
    }
    return &known->second;
}

bool GenAgvWriter::maySpecialAttribute(int, const std::wstring&) const
{
    // By default every place is offered, so none can be passed by; an override answers false to
    // allow that.
    return true;
}

void GenAgvWriter::writeTextChildren(GenElem* element, AgvElem* out)
{
    for (int i = 0; i < element->childCount(); ++i) {
        GenElem* child = element->getChild(i);
        const bool text = isTextChild(child);
        if (text || isCDataChild(child)) {
            const std::wstring content = contentText(*child);
            // An empty text or CDATA child leaves no trace in the output.
            if (content.empty())
                continue;
            if (text)
                out->addTextLine(content);
            else
                out->addCDataLine(content);
        } else {
            writeChildElement(child, out);
        }
    }
}

// Leaves from as it was, for a list that is still needed; fillElement uses moveAttrs because its
// list is dropped right after.
void GenAgvWriter::copyAttrs(const AgvAttrList& from, AgvElem* out)
{
    for (const auto& attr : from.items())
        out->attrs.setValue(attr->name, attr->value());
}

void GenAgvWriter::moveAttrs(AgvAttrList& from, AgvElem* out)
{
    from.moveInto(out->attrs);
}

void GenAgvWriter::writeStringListText(GenElem* element, const std::wstring& attrName, AgvElem* out)
{
    StringList lines;
    element->appendAttrStrings(attrName, lines); // MFString and MFUrl only
    // One piece is added even when the attribute gave no strings.
    out->cdataPieces.addCopy(lines);
}

} // namespace qwk
