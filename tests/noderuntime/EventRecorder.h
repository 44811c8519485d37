// Test helper: records "name value" for every field event it hears, and the
// cascade each one came in, so tests can check output order and cascades.
#pragma once

#include "runtime/FieldEvent.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <string>
#include <vector>

namespace vrml::test {

class EventRecorder : public FieldEventListener {
  public:
    ~EventRecorder() override { detach(); }
    // Stops listening; needed before the fields go when they go first.
    void detach()
    {
        for (PField* f : fields_)
            f->removeListener(this);
        fields_.clear();
    }
    // Listens to the named fields of a node (all of them when none is named).
    void watch(PNode* node, std::initializer_list<const wchar_t*> names = {})
    {
        if (names.size() == 0) {
            for (auto it = node->fields().begin(); !it.atEnd(); it.next())
                listen(it.value());
            return;
        }
        for (const wchar_t* name : names)
            listen(node->getField(name));
    }
    void fieldChanged(FieldEvent& event) override
    {
        PField* field = event.topField();
        log.push_back(field->name() + L" " + field->value().toString());
        events.push_back(&event);
    }
    const wchar_t* listenerName() const override { return L"EventRecorder"; }
    void clear()
    {
        log.clear();
        events.clear();
    }

    std::vector<std::wstring> log;
    std::vector<FieldEvent*> events;

  private:
    void listen(PField* field)
    {
        if (!field)
            return;
        field->addListener(this);
        fields_.push_back(field);
    }
    std::vector<PField*> fields_;
};

} // namespace vrml::test
