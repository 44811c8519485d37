// Look-ups by name in a list of node-type rows, for the tests of the node
// tables: a node type or field that is missing fails the test.
#pragma once

#include "x3dcatalog/NodeTypeRow.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

namespace noderows {

using RowList = std::vector<const vrml::NodeTypeRow*>;

inline const vrml::NodeTypeRow* findRow(const RowList& rows, std::string_view name)
{
    for (const vrml::NodeTypeRow* row : rows)
        if (name == row->name)
            return row;
    return nullptr;
}

inline const vrml::FieldRow* findField(const vrml::NodeTypeRow& row, std::string_view name)
{
    for (const vrml::FieldRow& field : row.fields)
        if (name == field.name)
            return &field;
    return nullptr;
}

// The named field of the named row; fails the test when either is missing.
inline const vrml::FieldRow& fieldOf(const RowList& rows, std::string_view node, std::string_view name)
{
    static const vrml::FieldRow kMissing{"", 0, 0, 0, 0};
    const vrml::NodeTypeRow* row = findRow(rows, node);
    if (!row) {
        ADD_FAILURE() << "no node type " << node;
        return kMissing;
    }
    const vrml::FieldRow* field = findField(*row, name);
    if (!field) {
        ADD_FAILURE() << node << " has no field " << name;
        return kMissing;
    }
    return *field;
}

// A field's default as its row keeps it.
struct DefaultCase {
    const char* node;
    const char* field;
    vrml::DefaultKind kind;
    const char* text;
};

inline void expectDefaults(const RowList& rows, std::span<const DefaultCase> cases)
{
    for (const DefaultCase& c : cases) {
        const vrml::FieldRow& f = fieldOf(rows, c.node, c.field);
        EXPECT_EQ(f.defaultKind, c.kind) << c.node << "." << c.field;
        EXPECT_STREQ(f.defaultValue, c.text) << c.node << "." << c.field;
    }
}

} // namespace noderows
