// A preview world, running, with sensors under the pointer in a 500 x 500
// window, and a recorder of the sensors' output events.
#pragma once

#include "ModeFixture.h"

#include "runtime/EventMan.h"
#include "runtime/FieldEvent.h"
#include "runtime/PField.h"

#include <string>
#include <vector>

namespace vrml::test {

// Logs "<tag>.<field> <value>" for each event of the watched fields; touchTime without its value.
class SensorRecorder : public FieldEventListener {
  public:
    ~SensorRecorder() override { detach(); }
    void detach()
    {
        for (PField* f : fields_)
            f->removeListener(this);
        fields_.clear();
    }
    void watch(const std::string& tag, PNode* node, std::initializer_list<const wchar_t*> names)
    {
        ASSERT_NE(node, nullptr) << tag;
        for (const wchar_t* name : names) {
            PField* field = node->getField(name);
            ASSERT_NE(field, nullptr) << tag;
            field->addListener(this);
            fields_.push_back(field);
            tags_.push_back(tag);
        }
    }
    void fieldChanged(FieldEvent& event) override
    {
        PField* field = event.topField();
        std::string tag = "?";
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i] == field)
                tag = tags_[i];
        const std::string name = appframe::test::narrow(field->name());
        std::string line = tag + "." + name;
        if (name != "touchTime") {
            line += ' ';
            line += appframe::test::narrow(field->value().toString());
        }
        log.push_back(line);
    }
    const wchar_t* listenerName() const override { return L"SensorRecorder"; }

    std::vector<std::string> log;

  private:
    std::vector<PField*> fields_;
    std::vector<std::string> tags_;
};

class SensorTest : public ModeTest {
  protected:
    void TearDown() override
    {
        recorder.detach();
        ModeTest::TearDown();
    }
    // The scene built into the preview world, which then runs.
    void showRunning(const std::string& scene)
    {
        locale->applyPreviewMode(true);
        show(scene);
        locale->start();
    }
    // What the world's next step would deliver.
    void deliver()
    {
        PWorld* world = locale->currentWorld();
        world->eventMan()->processEvents(0.0, world);
    }

    SensorRecorder recorder;
};

} // namespace vrml::test
