// The IS connections of one scope's body: interface field to body node field,
// with the listeners that carry values both ways while events pass.
#pragma once

#include "runtime/FieldEvent.h"
#include "runtime/NodeContainers.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;
class PFieldList;
class PNode;
class PScope;

class IsFieldListener : public FieldEventListener {
  public:
    IsFieldListener(PField* interfaceField, PNode* bodyNode, PField* bodyField);
    // Copies the value from the field being sent to its partner and sends that.
    void fieldChanged(FieldEvent& event) override;
    const wchar_t* listenerName() const override { return L"IsFieldListener"; }

    PField* interfaceField;
    PNode* bodyNode;
    PField* bodyField;
};

class IsFieldListenerList {
  public:
    IsFieldListenerList() = default;
    IsFieldListenerList(const IsFieldListenerList&) = delete;
    IsFieldListenerList& operator=(const IsFieldListenerList&) = delete;
    virtual ~IsFieldListenerList();

    // Registers it on both of its fields.
    void add(IsFieldListener* listener);
    // Takes every listener off its fields and deletes it.
    void clear();
    int count() const { return static_cast<int>(listeners_.size()); }

  private:
    std::vector<IsFieldListener*> listeners_;
};

class IsLinks {
  public:
    IsLinks(PScope* scope, PFieldList* interfaceFields, bool ownTable);
    IsLinks(const IsLinks&) = delete;
    IsLinks& operator=(const IsLinks&) = delete;
    virtual ~IsLinks();

    void addLink(const std::wstring& interfaceName, PNode* bodyNode, const std::wstring& bodyField);
    void attachInstance(PNode* instance);
    // Runs the change hook of every body node linked to that base name.
    void fieldChanged(const std::wstring& name, bool flag2, bool flag1);
    // Exact name; the first matching link's body field is assigned and sent.
    bool assignInterfaceValue(const std::wstring& name, const qwk::GenValue& value);
    PNode* findLinkedNode(const std::wstring& name, std::wstring& bodyField) const;
    void clear();
    int linkCount() const { return static_cast<int>(names_.size()); }
    int listenerCount() const { return listeners_.count(); }

  private:
    std::vector<std::wstring> names_;
    PNodeList bodyNodes_;
    std::vector<std::wstring> bodyFields_;
    IsFieldListenerList listeners_;
    [[maybe_unused]] PScope* scope_; // the body scope the links were made in
    PFieldList* interfaceFields_;
    std::unique_ptr<PFieldList> ownTable_;
};

} // namespace vrml
