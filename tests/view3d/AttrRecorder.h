// A listener that records the names of the attribute events it hears, for
// tests of what the navigation state and the view publish.
#pragma once

#include "docmodel/GenAttrListener.h"
#include "docmodel/GenEvent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vrml::test {

class AttrRecorder : public qwk::GenAttrListener {
  public:
    void handleAttrEvent(const qwk::GenAttrEvent& event) override { heard.push_back(event.attrName); }
    std::wstring listenerName() const override { return L"AttrRecorder"; }
    bool heardOf(const std::wstring& name) const
    {
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }
    std::vector<std::wstring> heard;
};

} // namespace vrml::test
