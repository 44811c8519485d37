// The classic reader's entry on the scene document: the whole text of a file
// through the tokenizer and the parser into the document.
#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "formats/ParserBase.h"
#include "formats/V97Parser.h"
#include "formats/V97TokenStream.h"
#include "x3ddoc/EMsgs.h"
#include "x3ddoc/G3dDoc.h"

#include "base/ReadProgress.h"

#include <exception>
#include <string>

namespace vrml {

namespace {

// What a file without a classic header looks like, when it is something the
// user can act on; else "".
std::wstring lookalikeOf(const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B)
        return L"this file is gzip-compressed; unpack it first";
    size_t i = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (i < size && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i < size && bytes[i] == '<')
        return L"this is X3D XML text; name it .x3d";
    return std::wstring();
}

} // namespace

bool G3dDoc::readClassicFile(const char* text, size_t size, const std::wstring& path,
                             qwk::QwkErrorHandler* errors, bool headerDemanded, qwk::ReadOnceBuffer* readOnce)
{
    std::wstring failure;
    try {
        // A UTF-16 file is read as the same text in UTF-8.
        std::string transcoded;
        if (qwk::hasUtf16Mark(text, size)) {
            transcoded = qwk::utf16FileToUtf8(text, size);
            text = transcoded.data();
            size = transcoded.size();
            readOnce = nullptr;
        }
        V97TokenStream tokens(text, size);
        if (readOnce)
            tokens.releaseAsRead(readOnce);
        V97Parser parser(tokens, errors);
        if (parser.parseScene(*this, headerDemanded))
            return true;
        if (errors) {
            errors->addError(L"Error: " + path + L" is not a VRML or X3D file.");
            const std::wstring looks = lookalikeOf(text, size);
            if (!looks.empty())
                errors->addError(L"Error: " + path + L": " + looks);
        }
        return false;
    } catch (const qwk::ReadCancelled&) {
        // The user stopped the read: no message; the opener knows why.
        throw;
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
