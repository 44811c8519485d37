// One event cascade: its source field, time stamp and the stack of
// (node, field) pairs being sent, plus the listener interface on fields.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace vrml {

class PField;
class PNode;

class FieldEvent {
  public:
    // Stamped with the world clock.
    explicit FieldEvent(PField* source);
    FieldEvent(const FieldEvent&) = delete;
    FieldEvent& operator=(const FieldEvent&) = delete;
    virtual ~FieldEvent();

    bool isVisited(const PNode* node, const PField* field) const;
    void pushVisited(PNode* node, PField* field);
    void popVisited();
    void copyVisited(const FieldEvent& other);
    int visitedCount() const { return static_cast<int>(fields_.size()); }
    PField* topField() const { return fields_.empty() ? nullptr : fields_.back(); }

    PField* source;
    double timeStamp;

  private:
    // Deep chains switch from a scan to a count per field.
    static constexpr std::size_t kScanLimit = 16;

    std::vector<PNode*> nodes_;
    std::vector<PField*> fields_;
    std::unordered_map<const PField*, int> counts_;
};

class FieldEventListener {
  public:
    virtual void fieldChanged(FieldEvent& event) = 0;
    virtual const wchar_t* listenerName() const = 0;
    virtual ~FieldEventListener() = default;
};

} // namespace vrml
