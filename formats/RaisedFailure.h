// The trace a read, save or load leaves when a failure raised inside it ends
// it: one message naming the file and the reason.
#pragma once

#include <string>

namespace qwk {
class QwkErrorHandler;
}

namespace vrml {

// Call only inside a catch block: "Error: " + where + ": " + the reason of the
// exception being handled goes to the collector (when there is one). A read
// the user cancelled (qwk::ReadCancelled) reports nothing.
void reportRaised(qwk::QwkErrorHandler* errors, const std::wstring& where);

} // namespace vrml
