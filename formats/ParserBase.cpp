/*
 * Moves a cursor of one current token over the stream, keeps the bracket depth in step with it,
 * and turns parse errors into collector messages. A peeked token changes the depth only once it
 * becomes current, so the recovery loops can compare depth_ with a depth noted earlier. Both raise
 * and report go through errorText, so a message reaches the collector before anything is thrown.
 * The recovery methods then move the cursor on to a place where reading can resume.
 */
#include "formats/ParserBase.h"

#include "base/QwkErrorHandler.h"
#include "base/WideText.h"
#include "formats/ReaderLimits.h"
#include "x3ddoc/EMsgs.h"

#include <utility>

namespace vrml {

v97r_error::v97r_error(const std::wstring& text) : std::runtime_error(qwk::toNarrow(text)), text_(text) {}

v97r_limit::v97r_limit(const std::wstring& text) : std::runtime_error(qwk::toNarrow(text)), text_(text) {}

ParserBase::ParserBase(V97TokenStream& tokens, qwk::QwkErrorHandler* errors)
    : tokens_(tokens), errors_(errors)
{
}

bool ParserBase::firstToken()
{
    tokens_.nextToken(current_);
    const bool header = tokens_.headerRead() && !tokens_.versionText().empty();
    if (header)
        countDepth();
    return header;
}

int ParserBase::advanceToHeld()
{
    // The old current token lands in lookahead_, where the next peek overwrites it. Depth and
    // string length are checked here because peek does neither.
    std::swap(current_, lookahead_);
    lookaheadHeld_ = false;
    countDepth();
    checkStringLength();
    return current_.code;
}

void ParserBase::checkStringLength()
{
    // The 2 stands for the quotes still in the token text: 16777218 bytes pass, one more is
    // dropped.
    if (current_.code == kString && current_.text.size() > kMaxStringBytes + 2)
        dropLongString();
}

void ParserBase::dropLongString()
{
    report(L"A string is longer than " + std::to_wstring(kMaxStringBytes) + L" bytes; it is left out.");
    current_.text = "\"\"";
}

int ParserBase::peek()
{
    if (!lookaheadHeld_) {
        tokens_.nextToken(lookahead_);
        lookaheadHeld_ = true;
    }
    return lookahead_.code;
}

int ParserBase::match(int code)
{
    if (current_.code != code)
        raise(messageText2(1115, wideText(), displayName(code)));
    return advance();
}

std::wstring ParserBase::errorText(const std::wstring& message)
{
    if (current_.code == kEof) {
        // The end token has no text, so the message names the end itself.
        const std::wstring text = messageTextInt(1106, current_.line) +
                                  (tokens_.stringOpenAtEnd() ? L"Unexpected end of file inside a string."
                                                             : L"Unexpected end of file.");
        if (errors_ && !endReported_)
            errors_->addError(text);
        endReported_ = true;
        return text;
    }
    const std::wstring text = messageTextInt(1106, current_.line) + message;
    if (errors_)
        errors_->addError(text);
    return text;
}

void ParserBase::raise(const std::wstring& message)
{
    throw v97r_error(errorText(message));
}

void ParserBase::report(const std::wstring& message)
{
    errorText(message);
}

void ParserBase::warn(const std::wstring& message)
{
    if (errors_)
        errors_->addWarning(L"Warning: line " + std::to_wstring(current_.line) + L": " + message);
}

void ParserBase::skipToStatement(int depth)
{
    // Steps off the failing token first, since it may itself begin a statement and would end the
    // loop at once.
    advance();
    for (;;) {
        // With depth 2, a closing bracket that brings depth_ to 1 stops the skip and stays current
        // for the enclosing construct.
        if (depth_ < depth)
            return;
        switch (current_.code) {
        case kEof:
        case kIdentifier:
        case kDef:
        case kExternProto:
        case kProto:
        case kRoute:
        case kUse:
            return;
        default:
            advance();
        }
    }
}

bool ParserBase::beginsStatement(int code)
{
    switch (code) {
    case kIdentifier:
    case kDef:
    case kUse:
    case kExternProto:
    case kProto:
    case kRoute:
    case kImport:
    case kExport:
        return true;
    default:
        return false;
    }
}

void ParserBase::skipStrayTokens()
{
    do {
        advance();
        if (depth_ < 0)
            depth_ = 0;
    } while (current_.code != kEof && (depth_ > 0 || !beginsStatement(current_.code)));
}

void ParserBase::closeBracket(int depth, int expectedCode)
{
    // Nested pairs cancel out: with depth 3 an inner pair goes to 4 and back to 3, and the loop
    // ends on the bracket that makes it 2.
    while (depth_ >= depth && current_.code != kEof)
        advance();
    // The empty message is enough, as errorText puts its own end-of-file text in its place.
    if (current_.code == kEof) {
        // The construct is still open: the file was cut off inside it.
        report(std::wstring());
        return;
    }
    if (current_.code == expectedCode) {
        advance();
        return;
    }
    const std::wstring expected = expectedCode == kCloseBrace     ? L"}"
                                  : expectedCode == kCloseBracket ? L"]"
                                                                  : L"";
    raise(messageText2(1108, expected, wideText()));
}

} // namespace vrml
