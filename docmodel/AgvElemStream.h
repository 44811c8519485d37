// Receiver of a typed element tree handed over piece by piece, so that a large tree is
// written as it is made and never held whole (the XML save streams through it).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace qwk {

class AgvElem;
class AgvElemDef;
class GenValue;
class StringListList;

// One attribute of an element handed over without a typed element: name and value stay
// their owner's, lent for the call that receives them.
struct AgvLentAttr {
    const std::wstring* name;
    const GenValue* value;
    // The name stays the same text at the same address until the whole document is written
    // (a definition's or an element's own name), so a stream may remember what it made of it
    // by its address.
    bool lasting = false;
    // The same value, writable, when it is the lender's scratch, made again before it is
    // lent next: a receiver may then move its content out rather than copy it. Null when
    // the value must stay as it is (a document's own value lent by a writer).
    GenValue* takeable = nullptr;
};

class AgvElemStream {
  public:
    virtual ~AgvElemStream() = default;

    // An element opens, its attributes complete; it stands inside the element opened last
    // (none for the root). Its children follow through child or begin, then end. False
    // declines: the element then comes whole through child instead (a root declined, nothing
    // more comes).
    virtual bool begin(const AgvElem& element) = 0;
    // A complete child of the element opened last, with its whole subtree.
    virtual void child(const AgvElem& element) = 0;
    // The element opened last closes; its text and CDATA pieces are complete now.
    virtual void end(const AgvElem& element) = 0;

    // Whether the stream takes elements straight from their writer (beginLent, endLent)
    // besides typed ones; false unless a stream says otherwise.
    virtual bool takesLent() const { return false; }
    // An element opens as begin would open the typed element of that name, type id,
    // definition and attributes; the attributes are lent for the call, the name until the
    // element's end. Its children follow through child, begin or beginLent.
    virtual void beginLent(const std::wstring& /*name*/, int /*typeId*/, AgvElemDef* /*def*/,
                           const std::vector<AgvLentAttr>& /*attrs*/)
    {
        throw std::logic_error("element stream: beginLent on a stream that takes typed elements only");
    }
    // The element opened last through beginLent closes with these text and CDATA pieces.
    virtual void endLent(const StringListList& /*textPieces*/, const StringListList& /*cdataPieces*/)
    {
        throw std::logic_error("element stream: endLent on a stream that takes typed elements only");
    }
};

} // namespace qwk
