// Fills a render node's value struct from its node's fields through a
// constant table of (field name, member) rows, so that a value added to a
// drawn node kind is one row. The runtime data caches the fields once, in
// row order, and reads every row on each render update.
#pragma once

#include "base/Colors.h"
#include "base/Points.h"
#include "noderuntime/NodeFieldCache.h"

#include <cstddef>
#include <type_traits>
#include <variant>
#include <vector>

namespace vrml {

template <class Values> struct ValueField {
    const wchar_t* name;
    std::variant<bool Values::*, double Values::*, qwk::Color3F Values::*, qwk::Point3D Values::*> member;
};

// A missing field reads as false, zero, black or the origin.
void readValue(const qwk::GenValue* value, bool& out);
void readValue(const qwk::GenValue* value, double& out);
void readValue(const qwk::GenValue* value, qwk::Color3F& out);
void readValue(const qwk::GenValue* value, qwk::Point3D& out);

// The owner's value of each row's field, null where the node lacks it.
template <class Values, size_t N>
std::vector<const qwk::GenValue*> cacheValueFields(PNode* owner, const ValueField<Values> (&rows)[N])
{
    std::vector<const qwk::GenValue*> cached;
    cached.reserve(N);
    for (const ValueField<Values>& row : rows)
        cached.push_back(cacheValue(owner, row.name));
    return cached;
}

// Every member of the rows from the values cached for them.
template <class Values, size_t N>
void readValueFields(std::type_identity_t<Values>& values, const std::vector<const qwk::GenValue*>& cached,
                     const ValueField<Values> (&rows)[N])
{
    for (size_t i = 0; i < N && i < cached.size(); ++i)
        std::visit([&](auto member) { readValue(cached[i], values.*member); }, rows[i].member);
}

} // namespace vrml
