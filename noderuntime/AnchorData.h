// An Anchor node's runtime data: its "url", "parameter" and "description"
// values, read when the user points at the Anchor or clicks it.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
class StringList;
} // namespace qwk

namespace vrml {

class PWorld;

class AnchorData : public NodePrivData {
  public:
    explicit AnchorData(PNode* owner);

    // The pointer handling's call: a press over the Anchor follows the link;
    // hovering shows the status text; anything else clears it.
    void activate(bool over, bool button, PWorld* world);
    // Hands "url" and "parameter" to the Locale, which loads at its next step;
    // nothing unless the world runs and there is a URL.
    void followLink(PWorld* world);
    // "description (URL)", or whichever of the two exists, or "".
    std::wstring statusText() const;

  private:
    const qwk::GenValue* url_;
    const qwk::GenValue* parameter_;
    const qwk::GenValue* description_;
};

} // namespace vrml
