// Receiver of a typed element tree handed over piece by piece, so that a large tree is
// written as it is made and never held whole (the XML save streams through it).
#pragma once

namespace qwk {

class AgvElem;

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
};

} // namespace qwk
