// Key codes that preview-mode key input carries: a letter key arrives as its
// upper-case letter and a digit key as its digit, whatever the modifiers.
#pragma once

namespace qwk::key {

constexpr int kBackspace = 8;
constexpr int kLineFeed = 10;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kF1 = 0x70;
constexpr int kF12 = 0x7B;
constexpr int kTab = 0x09;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;

} // namespace qwk::key
