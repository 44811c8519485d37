// An observer of attributes. Registration is kept on both sides: the listener
// lists the attributes it observes and each attribute lists its listeners.
#pragma once

#include "docmodel/LazyPtrList.h"

#include <string>
#include <vector>

namespace qwk {

class GenAttr;
class GenAttrEvent;
class GenElem;

class GenAttrListener {
  public:
    GenAttrListener() = default;
    GenAttrListener(const GenAttrListener&) = delete;
    GenAttrListener& operator=(const GenAttrListener&) = delete;

    virtual void handleAttrEvent(const GenAttrEvent& event) = 0;
    virtual std::wstring listenerName() const = 0;
    // Unregisters from every attribute still observed. Inline: every element
    // runs it as it is destroyed, and most observe nothing.
    virtual ~GenAttrListener() { detachAll(); }

    void attach(GenAttr* attr);
    // Attaches to the element's attribute of that name; false when it has none.
    bool attachToAttr(GenElem* element, const std::wstring& name);
    // Inline: every element runs it as it is destroyed, and most observe nothing.
    void detachAll()
    {
        if (!sources_.empty())
            detachEach();
    }
    void forgetSource(GenAttr* attr);

    const std::vector<GenAttr*>& sources() const { return sources_.items(); }

  private:
    void detachEach();

    LazyPtrList<GenAttr> sources_;
};

} // namespace qwk
