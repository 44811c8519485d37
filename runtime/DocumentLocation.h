// The runtime's idea of where the scene document lives, kept in step when
// the document moves: a save into another folder gives it a new base URL,
// and its rewritten relative URLs resolve only against that one.
#pragma once

namespace vrml {

class G3dDoc;
class Locale;

// The Locale takes the document's file name and base URL; when the base URL
// changed, the main world (the one the document's edits reach) hands the new
// one down to its nodes, which load again what they name. True when the
// base URL changed.
bool followDocumentLocation(const G3dDoc* document, Locale* locale);

} // namespace vrml
