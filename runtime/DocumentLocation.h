// The runtime's idea of where the scene document lives, kept in step when
// the document moves: a save into another folder gives it a new base URL,
// and its rewritten relative URLs resolve only against that one.
#pragma once

namespace vrml {

class G3dDoc;
class Locale;

// The Locale takes the document's file name and base URL; when its folder
// changed, the main world (the one the document's edits reach) hands the new
// base URL down to its nodes, which load again what they name. True when the
// folder changed.
bool followDocumentLocation(const G3dDoc* document, Locale* locale);

} // namespace vrml
