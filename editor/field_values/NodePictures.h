// The node pictures the editor draws for itself: a square in the colour of
// the node type's component with the initials of its name, and own marks for
// unknown types, prototype and external-prototype instances and USE nodes.
#pragma once

class BitmapSource;
class QImage;

// Picture index: a node type id, or 0 (unknown), 128 (prototype instance),
// 129 (external-prototype instance), 130 (USE). size x size pixels, black
// marking the transparent ones.
QImage drawNodePicture(int pictureIndex, int size);
// The node tree's 16 x 16 pictures: id 7200 + picture index for every id up
// to 7418, each drawn once per run.
const BitmapSource& nodePictures();
