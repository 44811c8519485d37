// The question Save asks before it replaces a file that was read with errors:
// the scene holds only what the reader could read, so writing it over the
// file would lose the rest.
#pragma once

#include <string>

enum class IncompleteFileAnswer { SaveAs, Replace, Cancel };

// Asks about the file at path; Enter answers Save As, Escape Cancel.
IncompleteFileAnswer askReplaceIncompleteFile(const std::wstring& path);
