// The classic encoding (VRML97 and X3D classic): bytes as a whole file's text
// through the tokenizer and the parser into a fresh scene document.
#include "base/QwkErrorHandler.h"
#include "x3ddoc/G3dDoc.h"

#include <memory>

namespace {

// Takes every message without showing it, so that the reader's message paths run.
class QuietErrors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring&) override {}
    void addError(const std::wstring&) override {}
    void addErrorAndShow(const std::wstring&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietErrors errors;
    std::unique_ptr<vrml::G3dDoc> doc(vrml::G3dDoc::newEmptyDoc());
    doc->clearContent();
    doc->readClassicFile(reinterpret_cast<const char*>(data), size, L"fuzz.wrl", &errors, true);
    return 0;
}
