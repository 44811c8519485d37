// An Inline node's runtime data: its "load" and "url" fields, the base URL its
// URLs resolve against, the URL of the content it loaded and a pending flag.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
class StringList;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PField;

class InlineData : public NodePrivData {
  public:
    explicit InlineData(PNode* owner);

    // Stores the URL, marks a load pending and, when "load" is TRUE, loads at
    // once; the node's load-attempted flag is cleared first so it is tried again.
    void setBaseUrl(const std::wstring& url);
    // Affixes ignored: a change of "url" deletes the loaded content and clears
    // both url flags of the node, so the next load starts afresh. "load"
    // FALSE deletes the content; "load" TRUE on an Inline without content
    // clears the attempted flag, so the frame pass loads it.
    void onFieldChanged(const std::wstring& name);
    // Loads the content of "url" into the node's body scope, once per attempt.
    void loadUrl(const std::wstring& baseUrl, FieldEvent* event);
    // The Inline's input handler: "load" and "url" load or drop the content.
    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);

    bool loadValue() const;
    void urls(qwk::StringList& out) const;
    const std::wstring& baseUrl() const { return baseUrl_; }
    const std::wstring& loadedUrl() const { return loadedUrl_; }
    bool isLoadPending() const { return pending_; }
    void clearLoadPending() { pending_ = false; }

  private:
    void dropContent();
    void setLoad(bool on, FieldEvent* event);

    PField* load_;
    PField* url_;
    std::wstring baseUrl_;
    std::wstring loadedUrl_;
    bool pending_ = false;
};

} // namespace vrml
