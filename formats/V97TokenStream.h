// The tokenizer of the classic encoding (VRML97 and X3D classic): the bytes of
// a whole file as tokens for V97Parser, with the header's version and line numbers.
#pragma once

#include "base/ReadProgress.h"
#include "formats/V97Tokens.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {
class ReadOnceBuffer;
}

namespace vrml {

class V97TokenStream : public V97Tokens {
  public:
    // One token: its code, the line counter when it was complete, and its
    // text as the bytes stand in the file (one byte per character). The text
    // is a view into the input (or, before the header line, into the
    // tokenizer's own room): it stays valid until two more tokens are read,
    // so a current token and one token of lookahead can be held at once.
    struct Token {
        int code = kOther;
        int32_t line = 1;
        std::string_view text;
        // True when value holds the number an integer or decimal token
        // stands for, found as its digits were cut (short decimals only);
        // else its text is to be converted.
        bool hasValue = false;
        double value = 0.0;
        std::wstring wideText() const { return std::wstring(text.begin(), text.end()); }
    };

    // Reads [text, text + size), which must outlive the tokenizer; nothing is read yet.
    V97TokenStream(const char* text, size_t size);
    virtual ~V97TokenStream();
    V97TokenStream(const V97TokenStream&) = delete;
    V97TokenStream& operator=(const V97TokenStream&) = delete;

    // As reading goes on, the part of buffer read past is given back every
    // megabyte; buffer holds the text this tokenizer reads. A zero byte where
    // a token would begin, past the end of a file shortened meanwhile, ends
    // the input there, as if the file had always ended there.
    void releaseAsRead(qwk::ReadOnceBuffer* buffer);

    // The next token into out; returns its code.
    // After the end of input every call gives kEof.
    int nextToken(Token& out);
    int nextToken(std::wstring& text, int32_t& line);
    // The run of numbers that follows the token handed out last, taken
    // straight from the bytes: each integer or decimal whose value nextToken
    // would find as it cuts it (for takeIntegers, integer tokens only) is
    // stored into out, as its token would give it, up to room numbers; the
    // count stored is returned. The run ends before the first other token,
    // or once room numbers are taken, and nextToken then cuts the next token
    // as it would have; line counting, progress and the giving back of read
    // input go on as if each number had been a token: the text of the token
    // handed out last may be given back with the input before the run's last
    // number, so it is not to be read once the next token is asked for. Not
    // to be called while a token is held back as lookahead: the run reads on
    // from the last token handed out.
    // last is the record the numbers would have been cut into: it keeps the
    // value of the last number taken, as nextToken would have left it.
    size_t takeReals(double* out, size_t room, Token& last);
    size_t takeIntegers(int32_t* out, size_t room, Token& last);
    // The words (runs of bytes between separators, comments passed) from the
    // token handed out last up to the first bracket, brace, quote or zero
    // byte: as many as the numbers still ahead in a number list being read,
    // so that its list can be sized before they are. Only a size: what is
    // not a number counts too.
    size_t countWordsAhead() const;
    // The 32-bit integer an integer token whose value nextToken found stands
    // for: its magnitude wraps in 32 bits as the text conversion wraps it.
    static int32_t integerOfValue(double value)
    {
        const auto magnitude = static_cast<uint32_t>(static_cast<uint64_t>(value < 0 ? -value : value));
        return static_cast<int32_t>(value < 0 ? 0u - magnitude : magnitude);
    }

    // "2.0", "3.0", "3.1" or "3.2" once a header line named a version, else "".
    std::wstring versionText() const { return version_; }
    bool headerRead() const { return headerRead_; }
    size_t inputSize() const { return static_cast<size_t>(end_ - begin_); }
    // True once a header line named X3D 3.0 to 3.2.
    bool x3dAccessWords() const { return x3dAccessWords_; }
    // True when the input ended inside a string; that string gave kEof.
    bool stringOpenAtEnd() const { return stringOpenAtEnd_; }

    // The keyword's code, or 0 for any other text. "eventIn", "eventOut",
    // "exposedField" and "field" set the field-type flag. In a file whose
    // header names X3D 3.0 to 3.2, "initializeOnly", "inputOnly", "outputOnly"
    // and "inputOutput" count as "field", "eventIn", "eventOut" and "exposedField".
    int keywordCode(std::string_view text);
    // 27 + the code of the field type names "SFBool" to "MFVec3f" (1 to 32),
    // else 0: 27 + 33 would collide with the keyword codes from 60 on.
    static int fieldTypeCode(std::string_view text);
    // 5 to 8 for "[", "]", "{", "}", else 0.
    static int bracketCode(int c);
    // 0x21 to 0xFF except " # ' , . [ \ ] { } and 0x7F.
    static bool isNameChar(int c);
    static bool isHexDigit(int c);

    static constexpr int kEndMarker = 0xFFFF;

  private:
    int take() { return next_ < end_ ? *next_++ : kEndMarker; }
    // The work due now and then, before a token past the header is cut: the
    // read part given back, progress reported, the character the header's
    // reading left pending taken up; sets where it is due next.
    void catchUp();
    // 1 when the byte at p, which follows a byte of a name or a number, is a
    // line end (CR, or LF: it cannot follow CR there), else 0.
    int endsLine(const unsigned char* p) const { return p < end_ && (*p == 0x0D || *p == 0x0A) ? 1 : 0; }
    // Advances by one character: byte-order marks skipped before the header
    // line, CR, LF and CR LF counted as one line end each.
    void nextChar();
    // nextToken before the header is read: a character at a time.
    int nextTokenByCharacter(Token& out);
    // The end of the number-like token that starts at p (a sign, a digit or a
    // full stop); its code and, for a short decimal, its value go into out.
    const unsigned char* scanNumber(const unsigned char* p, Token& out) const;
    // Past the exponent that starts at q ("e" or "E", then a sign or a digit, then digits).
    const unsigned char* skipExponent(const unsigned char* q) const;
    // Past the name characters that start at q.
    const unsigned char* skipNameChars(const unsigned char* q) const;
    // Past the spaces that start at p.
    const unsigned char* skipSpaces(const unsigned char* p) const;
    // Past the blanks, commas, line ends and comments that start at p, with
    // the line ends among them counted into line; the first byte of the next
    // token, or end_.
    const unsigned char* skipSeparators(const unsigned char* p, int32_t& line) const;
    // takeReals and takeIntegers: add(index, value) for each number of the
    // run, at most room of them; returns how many.
    template <bool IntegersOnly, class Add> size_t takeNumbers(Token& last, size_t room, Add add);
    // The code of a name: a field type after a field keyword, a keyword, or kIdentifier.
    void classifyName(Token& out);
    void skipByteOrderMark();
    void readHeaderLine();
    void readNumber(Token& out);
    void readDigits();
    void readExponent();
    void readName(Token& out);
    void readString(Token& out);
    void endInsideString(Token& out);
    void append() { building_->push_back(static_cast<char>(current_)); }
    void releaseReadPart();

    const unsigned char* begin_;
    const unsigned char* next_;
    const unsigned char* end_;
    qwk::ReadOnceBuffer* readOnce_ = nullptr;
    const qwk::ReadOnceBuffer* source_ = nullptr;
    const unsigned char* releaseAt_ = nullptr;
    // Where the token handed out last begins: the input before it may be given back.
    const unsigned char* lastStart_;
    // nextToken calls catchUp once next_ reaches this (always before the header).
    const unsigned char* checkAt_;
    // Reports to the read-progress hook as the tokens are read.
    qwk::ReadProgressMeter progress_;
    int32_t line_ = 1;
    int current_ = ' ';
    int previous_ = 0;
    bool pending_ = false;
    bool fieldTypeNext_ = false;
    bool headerRead_ = false;
    bool x3dAccessWords_ = false;
    bool stringOpenAtEnd_ = false;
    std::wstring version_;
    // The texts the character-at-a-time reading builds, used in turn so that
    // the token before the last one keeps its text.
    std::string builtTexts_[2];
    std::string* building_ = &builtTexts_[0];
};

} // namespace vrml
