#include "formats/RaisedFailure.h"

#include "base/QwkErrorHandler.h"
#include "base/ReadProgress.h"
#include "base/WideText.h"

#include <exception>

namespace vrml {

void reportRaised(qwk::QwkErrorHandler* errors, const std::wstring& where)
{
    std::wstring reason;
    try {
        throw;
    } catch (const qwk::ReadCancelled&) {
        // The user stopped the read: a failure without a message.
        return;
    } catch (const std::exception& e) {
        reason = qwk::toWide(e.what());
    } catch (...) {
        reason = L"an unknown failure";
    }
    if (errors)
        errors->addError(L"Error: " + where + L": " + reason);
}

} // namespace vrml
