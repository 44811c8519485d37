// The program's help pages: an HTML folder installed beside the program,
// opened by Help Topics, F1 and the node dialogs' Help buttons.
#pragma once

class QString;

// ../share/orvelx3d/help relative to the folder of the program file, unless
// a test set another folder.
QString helpFolder();
// Replaces the folder for the rest of the run; an empty text restores the installed one.
void setHelpFolder(const QString& folder);
// Opens the page of the help folder in the desktop's viewer; when it is
// missing, says "Could not open file: " and the path looked for. False then.
bool openHelpPage(const QString& page);
