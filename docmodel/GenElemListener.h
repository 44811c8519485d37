// An observer of elements. Registration is kept on both sides: the listener
// lists the elements it observes and each element lists its listeners.
#pragma once

#include "docmodel/LazyPtrList.h"

#include <string>
#include <vector>

namespace qwk {

class GenElem;
class GenEvent;

class GenElemListener {
  public:
    GenElemListener() = default;
    GenElemListener(const GenElemListener&) = delete;
    GenElemListener& operator=(const GenElemListener&) = delete;

    virtual void handleElemEvent(const GenEvent& event) = 0;
    virtual std::wstring listenerName() const = 0;
    // Unregisters from every element still observed. Inline: every element
    // runs it as it is destroyed, and most observe nothing.
    virtual ~GenElemListener() { detachAll(); }

    void attach(GenElem* element);
    void detach(GenElem* element);
    // Inline: every element runs it as it is destroyed, and most observe nothing.
    void detachAll()
    {
        if (!sources_.empty())
            detachEach();
    }
    // Drops every occurrence of the element from the sources (the element's
    // side is left alone: the element calls this while unregistering).
    void forgetSource(GenElem* element);

    const std::vector<GenElem*>& sources() const { return sources_.items(); }

  private:
    void detachEach();

    LazyPtrList<GenElem> sources_;
};

} // namespace qwk
