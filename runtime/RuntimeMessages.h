// Numbers of the runtime's messages that more than one file reports, so
// that each number is written once.
#pragma once

namespace vrml {

// Inline content that cannot be loaded, or that would contain itself.
constexpr int kMsgInlineLoadFailed = 1203;

} // namespace vrml
