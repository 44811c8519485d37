// Pictures by resource id for the controls' image lists: 16 x 16 images in
// which black marks the transparent pixels. The element tree loads its range from one.
#pragma once

class QImage;

class BitmapSource {
  public:
    virtual ~BitmapSource() = default;
    // The picture of the id; a null image when the source has none.
    virtual QImage bitmap(int id) const = 0;
};

// The first and last id of the node pictures the editor's tree shows: one
// per node type id up to the last one, 218.
constexpr int kNodeBitmapFirst = 7200;
constexpr int kNodeBitmapLast = 7418;

// The application's pictures, drawn by the program: every id of the node
// range answers, so an image index stays the id's offset in the range.
const BitmapSource& applicationBitmaps();
