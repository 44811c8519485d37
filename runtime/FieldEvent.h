// One event cascade: its source field, time stamp and the stack of
// (node, field) pairs being sent, plus the listener interface on fields.
#pragma once

#include <cstddef>
#include <memory>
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
    int visitedCount() const { return static_cast<int>(size_); }
    PField* topField() const { return size_ == 0 ? nullptr : at(size_ - 1).field; }

    PField* source;
    double timeStamp;

  private:
    struct Visit {
        PNode* node;
        PField* field;
    };
    // Deep chains switch from a scan to a count per field.
    static constexpr std::size_t kScanLimit = 16;

    // The first pairs live in the event itself, so a short cascade (the
    // common one: a sensor's output through a route or two) allocates nothing.
    const Visit& at(std::size_t i) const { return i < kScanLimit ? inline_[i] : overflow_[i - kScanLimit]; }

    Visit inline_[kScanLimit];
    std::vector<Visit> overflow_;
    std::size_t size_ = 0;
    // Made only when a chain first grows past kScanLimit.
    std::unique_ptr<std::unordered_map<const PField*, int>> counts_;
};

class FieldEventListener {
  public:
    virtual void fieldChanged(FieldEvent& event) = 0;
    virtual const wchar_t* listenerName() const = 0;
    virtual ~FieldEventListener() = default;
};

} // namespace vrml
