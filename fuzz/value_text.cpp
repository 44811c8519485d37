// Typed-value text: the first byte chooses the field type code, the rest is the
// text, one character per byte as the readers hold file text.
#include "docmodel/GenValue.h"
#include "fuzz/FieldCodes.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    qwk::GenValue value(fuzzing::fieldCodeOf(data[0]));
    value.fromString(std::wstring(data + 1, data + size));
    // What was read is written again, as saving the scene would.
    value.toString();
    return 0;
}
