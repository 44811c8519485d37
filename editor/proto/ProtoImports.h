// The three imports of prototype declarations from a file into the document's
// edit scope, each through a scratch document freed on every path.
#pragma once

namespace vrml {
class G3dDoc;
}

// Each asks for the file, loads it, lets the user choose and imports; true
// when declarations were imported. Refusals and failures are message boxes.
// Declarations, as declarations or as external ones (the user chooses).
bool importProtos(vrml::G3dDoc* root);
// Declarations, as external declarations whose URL list is the file's path.
bool importProtosAsExternProtos(vrml::G3dDoc* root);
// External declarations.
bool importExternProtos(vrml::G3dDoc* root);
