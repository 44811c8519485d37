// Shared set-up of the runtime tests: a fake clock, a recording error
// collector and a Locale whose main world is current.
#pragma once

#include "base/PWorldTime.h"
#include "base/QwkErrorHandler.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vrml::test {

class RecordingErrors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring& text) override { warnings.push_back(text); }
    void addError(const std::wstring& text) override { errors.push_back(text); }
    void addErrorAndShow(const std::wstring& text) override { errors.push_back(text); }

    std::vector<std::wstring> warnings;
    std::vector<std::wstring> errors;
};

inline qwk::ClockReading fixedClock()
{
    return {100, 0};
}

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qwk::PWorldTime::setSource(&fixedClock);
        locale.reset(createLocale(false, &errors));
        locale->recreateWorlds();
    }
    void TearDown() override
    {
        locale.reset();
        qwk::PWorldTime::setSource(nullptr);
    }

    PWorld* world() const { return locale->mainWorld(); }
    FullPScope* top() const { return world()->topScope(); }
    void run() { world()->running = true; }
    // A root node of the top scope, named when a name is given.
    PNode* make(const std::wstring& type, const std::wstring& name = std::wstring())
    {
        PNode* node = top()->createNode(type);
        if (node && !name.empty())
            top()->setNodeName(node, name);
        return node;
    }

    RecordingErrors errors;
    std::unique_ptr<Locale> locale;
};

} // namespace vrml::test
