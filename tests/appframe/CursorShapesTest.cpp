/*
 * Looks up cursor shapes by name through cursorShapeOf, which returns whether it knows the name
 * and writes the shape to its second argument.
 */
#include "appframe/CursorShapes.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorShapes, EachNamedCursorHasItsShapeAndAnUnknownNameNone)
{
    struct Case {
        const wchar_t* name;
        Qt::CursorShape expected;
    };
    const Case cases[] = {
        {L"Select", Qt::PointingHandCursor}, {L"Rotate", Qt::ClosedHandCursor}, {L"Scale", Qt::SizeAllCursor},
        {L"Translate", Qt::SizeAllCursor},   {L"VertTurn", Qt::SizeVerCursor},  {L"Inherit", Qt::ArrowCursor},
        {L"Stop", Qt::ForbiddenCursor},      {L"Wait", Qt::WaitCursor},
    };
    for (const Case& c : cases) {
        // Blank is not among the expected shapes, so a lookup that returned true without writing
        // the shape would fail.
        Qt::CursorShape shape = Qt::BlankCursor;
        EXPECT_TRUE(cursorShapeOf(c.name, shape));
        EXPECT_EQ(shape, c.expected);
    }
    // "select" differs from the known "Select" just in its first letter, so names are matched with
    // regard to case.
    for (const wchar_t* unknown : {L"", L"select", L"Pan"}) {
        Qt::CursorShape shape = Qt::BlankCursor;
        EXPECT_FALSE(cursorShapeOf(unknown, shape));
        EXPECT_EQ(shape, Qt::BlankCursor) << "an unknown name changes nothing";
    }
}

} // namespace
