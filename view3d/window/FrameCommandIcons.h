// Toolbar pictures of the 3D main frame's commands, painted by the program so
// they stay crisp at any device-pixel ratio.
#pragma once

class QIcon;

// The command's picture; a plain framed letter for ids without a glyph of their own.
QIcon frameCommandIcon(int id);
// A plain framed letter, for the editor's commands without a picture of their own.
QIcon frameLetterIcon(const char* letter);
