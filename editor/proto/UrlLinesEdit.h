// A URL list edited as text, one URL per line, in the multi-line string
// dialog: shared by the Extern Protos list and the import question.
#pragma once

namespace qwk {
class StringList;
}

// The URLs joined with a line feed after each; after OK the list becomes the
// lines of the text (none for an empty text) and true; Cancel leaves it.
bool editUrlLines(qwk::StringList& urls);
