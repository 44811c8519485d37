// The node-type picker's pictures by icon resource id (7600 + type id, the
// prototype marks 7728 and 7729), at 32 x 32 and 16 x 16, made once per run.
#pragma once

class QIcon;

// The picture for the id; one that has none gets the picture of 7600, the
// mark of an unknown type.
const QIcon& nodeTypePicture(int resourceId);
// Whether the id has a picture of its own.
bool hasNodeTypePicture(int resourceId);
// How many pictures the run has made so far.
int nodeTypePicturesMade();
