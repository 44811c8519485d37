// The classic reader's entry on the scene document: the whole text of a file
// through the tokenizer and the parser into the document.
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "formats/ParserBase.h"
#include "formats/V97Parser.h"
#include "formats/V97TokenStream.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dDoc.h"

#include <exception>

namespace vrml {

bool G3dDoc::readClassicFile(const char* text, size_t size, const std::wstring& path,
                             qwk::QwkErrorHandler* errors, bool headerDemanded, qwk::ReadOnceBuffer* readOnce)
{
    std::wstring failure;
    try {
        V97TokenStream tokens(text, size);
        if (readOnce)
            tokens.releaseAsRead(readOnce);
        V97Parser parser(tokens, errors);
        if (parser.parseScene(*this, headerDemanded))
            return true;
        if (errors)
            errors->addError(L"Error: " + path + L" is not a VRML or X3D file.");
        return false;
    } catch (const v97r_error& e) {
        failure = messageText1(1003, e.text());
    } catch (const v97r_limit& e) {
        failure = messageText1(1003, e.text());
    } catch (const std::exception& e) {
        failure = messageText1(1003, qwk::toWide(e.what()));
    } catch (...) {
        failure = messageText(1104);
    }
    if (errors)
        errors->addError(failure);
    return false;
}

} // namespace vrml
