// The token cursor of the classic parser: the current token, one token of
// lookahead and the bracket depth, with the recovery steps after a parse error.
#pragma once

#include "formats/V97TokenStream.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {
class QwkErrorHandler;
}

namespace vrml {

// A parse error of the classic reader. It has already reached the error
// collector when it is thrown; whoever catches it only decides what is skipped.
class v97r_error : public std::runtime_error {
  public:
    explicit v97r_error(const std::wstring& text);
    const std::wstring& text() const { return text_; }

  private:
    std::wstring text_;
};

// A limit of the reader that the file broke; it ends the whole read.
class v97r_limit : public std::runtime_error {
  public:
    explicit v97r_limit(const std::wstring& text);
    const std::wstring& text() const { return text_; }

  private:
    std::wstring text_;
};

class ParserBase : public V97Tokens {
  public:
    // Neither is owned; the collector may be null.
    ParserBase(V97TokenStream& tokens, qwk::QwkErrorHandler* errors);

    // Reads the first token; true when a header line named a version. The
    // depth counts that token only then.
    bool firstToken();
    // The next token becomes current (the held lookahead first); returns its code.
    int advance()
    {
        if (lookaheadHeld_)
            return advanceToHeld();
        const int code = tokens_.nextToken(current_);
        depth_ += kDepthSteps[static_cast<unsigned>(code) & 0xFFu];
        if (code == kString)
            checkStringLength();
        return code;
    }
    // The numbers that follow the current token, stored into out straight
    // from the bytes, at most room of them (see V97TokenStream::takeReals);
    // none while a lookahead is held. Returns how many. The current token
    // stays current: advance then reads the token after the run. Numbers
    // change no depth and are never too long strings.
    size_t takeRealsAfter(double* out, size_t room)
    {
        return lookaheadHeld_ ? 0 : tokens_.takeReals(out, room, current_);
    }
    size_t takeIntegersAfter(int32_t* out, size_t room)
    {
        return lookaheadHeld_ ? 0 : tokens_.takeIntegers(out, room, current_);
    }
    // The numbers after the current token up to the end of its list, as a size
    // for the list (see V97TokenStream::countWordsAhead); 0 while a lookahead is held.
    size_t countWordsAhead() const { return lookaheadHeld_ ? 0 : tokens_.countWordsAhead(); }
    // The code of the token after the current one, read and held.
    int peek();
    // Advances past the current token when it has the code; else message 1115.
    int match(int code);
    // "Error: line N: " with the current token's line, then the message. It
    // goes to the collector at once. At the end of input the message becomes
    // one about the end of file, and it reaches the collector only once.
    std::wstring errorText(const std::wstring& message);
    // errorText, then thrown as a v97r_error.
    [[noreturn]] void raise(const std::wstring& message);
    // errorText without throwing: for errors after which reading goes on in place.
    void report(const std::wstring& message);
    // "Warning: line N: " with the current token's line, then the message, to
    // the collector's warnings: for what is read as written but may surprise.
    void warn(const std::wstring& message);

    // Recovery of a statement: past the current token, then to the next token
    // that can begin a statement at a depth not below the given one.
    void skipToStatement(int depth);
    // Recovery of a bracketed construct whose opening bracket made the depth
    // the given one: to its closing bracket and past it; message 1108 when the
    // depth falls on a bracket of the other kind. At the end of input it stops
    // there and reports the end of file (once per read).
    void closeBracket(int depth, int expectedCode);
    // Recovery at scene level after a token that cannot begin a statement:
    // past it (and past a bracketed group it opens) to the next token that can
    // begin one, or to the end of input. A stray closing bracket counts as
    // closing nothing.
    void skipStrayTokens();

    int code() const { return current_.code; }
    const V97TokenStream::Token& token() const { return current_; }
    int depth() const { return depth_; }
    std::string_view text() const { return current_.text; }
    std::wstring wideText() const { return current_.wideText(); }
    int32_t line() const { return current_.line; }
    std::wstring versionText() const { return tokens_.versionText(); }
    // An X3D-headed file: Script bodies also take exposedField declarations.
    bool x3dFile() const { return tokens_.x3dAccessWords(); }
    size_t inputSize() const { return tokens_.inputSize(); }
    qwk::QwkErrorHandler* errors() const { return errors_; }

  private:
    // How a token of each code changes the bracket depth. The table spans a
    // byte so that a code is looked up by its low byte: every code the
    // tokenizer gives is below kCodeCount, and a mask costs less than a modulo.
    static constexpr auto kDepthSteps = [] {
        std::array<signed char, 256> steps{};
        steps[kOpenBracket] = steps[kOpenBrace] = 1;
        steps[kCloseBracket] = steps[kCloseBrace] = -1;
        return steps;
    }();
    void countDepth() { depth_ += kDepthSteps[static_cast<unsigned>(current_.code) & 0xFFu]; }
    int advanceToHeld();
    void checkStringLength();
    // A string token longer than the readers' limit (its quotes aside) is
    // reported and read as an empty string.
    void dropLongString();
    // True for the tokens that begin a statement at scene level.
    static bool beginsStatement(int code);

    V97TokenStream& tokens_;
    V97TokenStream::Token current_;
    int depth_ = 0;
    bool lookaheadHeld_ = false;
    V97TokenStream::Token lookahead_;
    qwk::QwkErrorHandler* errors_;
    // A file cut off inside a construct fails every enclosing construct at its
    // end; only the first of those errors is reported.
    bool endReported_ = false;
};

} // namespace vrml
