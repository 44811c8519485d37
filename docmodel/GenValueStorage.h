// What each value code stores: the kind of its storage and the byte layout
// of its items. The value's accessors and its binary record codec share it.
#pragma once

#include <memory>

namespace qwk {

class CharArray;

namespace valuestore {

enum class Store { None, Item, List, String, StringList, Matrix, Image, ImageList };

// The highest code of the table.
constexpr int kMaxCode = 114;

// A run of reserved or padding bytes inside an item, kept zero.
struct Gap {
    int offset;
    int length;
};

// The byte layout of one item: its size and where its reserved words and
// padding lie (at the start of every record, before doubles, at the end).
struct ItemLayout {
    int size;
    Gap gaps[3];
    int gapCount;
};

// One row per code: its storage kind, the layout of its items and its
// default: single items (Item and Image rows) write their default bytes
// (layout->size of them), every other row makes its default storage.
struct CodeRow {
    int code;
    Store store;
    const ItemLayout* layout;
    void (*writeDefault)(unsigned char* out);
    std::unique_ptr<CharArray> (*makeDefault)();
};

// Null for a code outside the table (such values hold no storage).
const CodeRow* codeRow(int code);
Store storeOf(int code);

// True for the rows whose storage is one item (Item and Image rows).
bool isSingleItem(const CodeRow& row);
// A heap buffer holding the row's default (single items included).
std::unique_ptr<CharArray> makeDefaultStorage(const CodeRow& row);

// Zeroes the reserved words and padding of every whole item in the bytes.
void zeroGaps(unsigned char* bytes, int byteCount, const ItemLayout& item);

} // namespace valuestore

} // namespace qwk
