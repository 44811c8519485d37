// The entry functions of the field-list dialog: lists of images, strings
// and URLs edited entry by entry.
#pragma once

#include "editui/FileChoosers.h"

#include <string>

namespace qwk {
class ImageRefList;
class StringList;
} // namespace qwk

// Each takes the title (the caption) and the list by reference. True after
// OK, the edited list copied over the caller's; false on Cancel, Escape or the
// close box, the list untouched. With a FieldEditScript installed the next
// scripted answer stands in.

// Images are edited in the image dialog titled "Image". After OK the caller's
// list holds one reference to each handle it lists, and handles it no longer
// lists have lost the reference it held.
bool editMFImageValues(const std::wstring& title, qwk::ImageRefList& images);
// Entries in the one-line or the multi-line dialog titled "String".
bool editMFStringValues(const std::wstring& title, qwk::StringList& strings, bool oneLine);
// Entries in the file-name dialog under the title, with the filter kind.
bool editUrlList(const std::wstring& title, qwk::StringList& urls, FileFilterKind kind);
// Script URLs: entries in the multi-line dialog under the title.
bool editMFUrlValues(const std::wstring& title, qwk::StringList& urls);
