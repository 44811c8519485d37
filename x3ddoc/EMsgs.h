// The numbered message table of the scene readers, writers and runtime, and the
// four functions that turn a message number and its arguments into the text shown.
#pragma once

#include <cstdint>
#include <string>

namespace vrml {

// One row of the message table. The fixed pieces stand before, between and
// after the arguments: kind 0 uses piece1 only, kinds 1 and 3 use piece1 and
// piece2, kind 2 uses all three.
class EMsgsData {
  public:
    enum Kind : int32_t {
        kNoArgument = 0,
        kOneText = 1,
        kTwoTexts = 2,
        kOneInteger = 3,
    };

    EMsgsData(int32_t id, int32_t kind, const std::wstring& piece1, const std::wstring& piece2,
              const std::wstring& piece3)
        : id(id), kind(kind), piece1(piece1), piece2(piece2), piece3(piece3)
    {
    }
    virtual ~EMsgsData() = default;

    int32_t id; // 0 marks the end of the table
    int32_t kind;
    std::wstring piece1;
    std::wstring piece2;
    std::wstring piece3;
};

// Each returns the message's text. An unknown number gives "General error!";
// a known number asked for with the wrong kind of arguments gives
// "Message type error!". Arguments are inserted as they are.
std::wstring messageText(int32_t id);
std::wstring messageText1(int32_t id, const std::wstring& a1);
std::wstring messageText2(int32_t id, const std::wstring& a1, const std::wstring& a2);
std::wstring messageTextInt(int32_t id, int32_t n);

} // namespace vrml
