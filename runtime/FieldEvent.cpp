/*
 * Keeps the (node, field) pairs of a cascade as a stack, so a sender can ask whether a pair is
 * already in the chain. Pairs 0 to 15 sit inline and later ones in the overflow vector. Beyond 16
 * pairs, a count per field settles many lookups without a scan.
 */
#include "runtime/FieldEvent.h"

#include "base/PWorldTime.h"

namespace vrml {

FieldEvent::FieldEvent(PField* sourceField) : source(sourceField), timeStamp(qwk::PWorldTime::now()) {}

FieldEvent::~FieldEvent() = default;

bool FieldEvent::isVisited(const PNode* node, const PField* field) const
{
    // The count ignores the node, so it can only prove absence; a counted field still needs the
    // scan.
    if (size_ > kScanLimit && counts_->find(field) == counts_->end())
        return false;
    for (std::size_t i = size_; i-- > 0;) {
        const Visit& visit = at(i);
        if (visit.field == field && visit.node == node)
            return true;
    }
    return false;
}

void FieldEvent::pushVisited(PNode* node, PField* field)
{
    if (size_ < kScanLimit)
        inline_[size_] = Visit{node, field};
    else
        overflow_.push_back(Visit{node, field});
    ++size_;
    // The 17th push counts all 17 pairs; later pushes add only their own.
    if (size_ == kScanLimit + 1) {
        if (!counts_)
            counts_ = std::make_unique<std::unordered_map<const PField*, int>>();
        for (std::size_t i = 0; i < size_; ++i)
            ++(*counts_)[at(i).field];
    } else if (size_ > kScanLimit + 1) {
        ++(*counts_)[field];
    }
}

void FieldEvent::popVisited()
{
    if (size_ == 0)
        return;
    if (size_ > kScanLimit) {
        if (size_ == kScanLimit + 1) {
            // Emptied, not freed: the next 17th push counts from zero again.
            counts_->clear();
        } else {
            auto it = counts_->find(at(size_ - 1).field);
            if (it != counts_->end() && --it->second == 0)
                counts_->erase(it);
        }
        overflow_.pop_back();
    }
    --size_;
}

void FieldEvent::copyVisited(const FieldEvent& other)
{
    for (std::size_t i = 0; i < other.size_; ++i)
        pushVisited(other.at(i).node, other.at(i).field);
}

} // namespace vrml
