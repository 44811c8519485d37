#include "runtime/FieldEvent.h"

#include "base/PWorldTime.h"

namespace vrml {

FieldEvent::FieldEvent(PField* sourceField) : source(sourceField), timeStamp(qwk::PWorldTime::now()) {}

FieldEvent::~FieldEvent() = default;

bool FieldEvent::isVisited(const PNode* node, const PField* field) const
{
    if (fields_.size() > kScanLimit && counts_.find(field) == counts_.end())
        return false;
    for (size_t i = fields_.size(); i-- > 0;)
        if (fields_[i] == field && nodes_[i] == node)
            return true;
    return false;
}

void FieldEvent::pushVisited(PNode* node, PField* field)
{
    nodes_.push_back(node);
    fields_.push_back(field);
    if (fields_.size() == kScanLimit + 1) {
        for (const PField* f : fields_)
            ++counts_[f];
    } else if (fields_.size() > kScanLimit + 1) {
        ++counts_[field];
    }
}

void FieldEvent::popVisited()
{
    if (fields_.empty())
        return;
    if (fields_.size() > kScanLimit) {
        if (fields_.size() == kScanLimit + 1) {
            counts_.clear();
        } else {
            auto it = counts_.find(fields_.back());
            if (it != counts_.end() && --it->second == 0)
                counts_.erase(it);
        }
    }
    nodes_.pop_back();
    fields_.pop_back();
}

void FieldEvent::copyVisited(const FieldEvent& other)
{
    for (size_t i = 0; i < other.fields_.size(); ++i)
        pushVisited(other.nodes_[i], other.fields_[i]);
}

} // namespace vrml
