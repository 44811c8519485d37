/*
 * Finds the Qt shape for a cursor name in a small fixed table, by exact, case-sensitive
 * comparison; an unknown name leaves the caller's shape unchanged.
 */
#include "appframe/CursorShapes.h"

namespace {

struct CursorRow {
    const wchar_t* name;
    Qt::CursorShape shape;
};

// Scale and Translate share one shape, so a shape does not lead back to one name.
constexpr CursorRow kCursors[] = {
    {L"Select", Qt::PointingHandCursor}, {L"Rotate", Qt::ClosedHandCursor}, {L"Scale", Qt::SizeAllCursor},
    {L"Translate", Qt::SizeAllCursor},   {L"VertTurn", Qt::SizeVerCursor},  {L"Inherit", Qt::ArrowCursor},
    {L"Stop", Qt::ForbiddenCursor},      {L"Wait", Qt::WaitCursor},
};

} // namespace

bool cursorShapeOf(const std::wstring& name, Qt::CursorShape& shape)
{
    for (const CursorRow& row : kCursors) {
        if (name == row.name) {
            shape = row.shape;
            return true;
        }
    }
    return false;
}
