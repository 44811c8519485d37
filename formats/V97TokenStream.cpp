#include "formats/V97TokenStream.h"

#include "base/ReadOnceBuffer.h"
#include "base/ReadProgress.h"
#include "base/ShortDecimal.h"
#include "docmodel/GenValue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vrml {

namespace {

constexpr int kCR = 0x0D;
constexpr int kLF = 0x0A;

struct Keyword {
    std::string_view text;
    int code;
};

constexpr Keyword kKeywords[] = {
    {"DEF", V97Tokens::kDef},
    {"eventIn", V97Tokens::kEventIn},
    {"eventOut", V97Tokens::kEventOut},
    {"exposedField", V97Tokens::kExposedField},
    {"EXTERNPROTO", V97Tokens::kExternProto},
    {"FALSE", V97Tokens::kFalse},
    {"field", V97Tokens::kField},
    {"IS", V97Tokens::kIs},
    {"NULL", V97Tokens::kNull},
    {"PROTO", V97Tokens::kProto},
    {"ROUTE", V97Tokens::kRoute},
    {"TO", V97Tokens::kTo},
    {"TRUE", V97Tokens::kTrue},
    {"USE", V97Tokens::kUse},
    {"PROFILE", V97Tokens::kProfile},
    {"COMPONENT", V97Tokens::kComponent},
    {"IMPORT", V97Tokens::kImport},
    {"EXPORT", V97Tokens::kExport},
    {"META", V97Tokens::kMeta},
    {"AS", V97Tokens::kAs},
};

// The X3D names of the four field accesses, read as the VRML97 keywords.
constexpr Keyword kAccessWords[] = {
    {"initializeOnly", V97Tokens::kField},
    {"inputOnly", V97Tokens::kEventIn},
    {"outputOnly", V97Tokens::kEventOut},
    {"inputOutput", V97Tokens::kExposedField},
};

bool isFieldKeyword(int code)
{
    return code == V97Tokens::kEventIn || code == V97Tokens::kEventOut || code == V97Tokens::kExposedField ||
           code == V97Tokens::kField;
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr std::array<bool, 256> makeNameChars()
{
    std::array<bool, 256> table{};
    for (int c = 0x21; c <= 0xFF; ++c)
        table[c] = true;
    for (int c : {0x22, 0x23, 0x27, 0x2C, 0x2E, 0x5B, 0x5C, 0x5D, 0x7B, 0x7D, 0x7F})
        table[c] = false;
    return table;
}

// Built at compile time, so the test per character needs no guard.
constexpr std::array<bool, 256> kNameChars = makeNameChars();

// What the first byte of a token begins.
enum StartKind : unsigned char { kStartsOther, kStartsName, kStartsNumber, kStartsString };

constexpr std::array<unsigned char, 256> makeStartKinds()
{
    std::array<unsigned char, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        if (kNameChars[c])
            table[c] = kStartsName;
    for (int c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-', '.'})
        table[static_cast<size_t>(c)] = kStartsNumber;
    table['"'] = kStartsString;
    return table;
}

constexpr std::array<unsigned char, 256> kStartKinds = makeStartKinds();

// The keywords by their first character, at most three each: a name is
// compared only with the few keywords that start as it does.
struct KeywordsByStart {
    std::array<std::array<const Keyword*, 3>, 256> words{};
};

template <size_t N> constexpr void addByStart(KeywordsByStart& table, const Keyword (&list)[N])
{
    for (const Keyword& k : list) {
        bool placed = false;
        for (const Keyword*& slot : table.words[static_cast<unsigned char>(k.text[0])])
            if (!placed && !slot) {
                slot = &k;
                placed = true;
            }
        if (!placed)
            throw "more keywords share a first character than a row holds"; // stops the compile
    }
}

constexpr KeywordsByStart makeKeywordsByStart(bool accessWords)
{
    KeywordsByStart table;
    addByStart(table, kKeywords);
    if (accessWords)
        addByStart(table, kAccessWords);
    return table;
}

constexpr KeywordsByStart kVrmlKeywords = makeKeywordsByStart(false);
constexpr KeywordsByStart kX3dKeywords = makeKeywordsByStart(true);

constexpr std::array<bool, 256> makeKeywordStarts()
{
    std::array<bool, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = kX3dKeywords.words[c][0] != nullptr;
    return table;
}

// True for the first characters of the keywords of either table.
constexpr std::array<bool, 256> kKeywordStarts = makeKeywordStarts();

int lookUpKeyword(const KeywordsByStart& table, std::string_view text)
{
    for (const Keyword* k : table.words[static_cast<unsigned char>(text[0])]) {
        if (!k)
            break;
        if (k->text == text)
            return k->code;
    }
    return 0;
}

// What the skip before a token makes of each byte.
enum SkipKind : unsigned char { kNotSkipped, kBlank, kCarriageReturn, kLineFeed };

constexpr std::array<unsigned char, 256> makeSkipped()
{
    std::array<unsigned char, 256> table{};
    table[' '] = kBlank;
    table['\t'] = kBlank;
    table[','] = kBlank;
    table[kCR] = kCarriageReturn;
    table[kLF] = kLineFeed;
    return table;
}

constexpr std::array<unsigned char, 256> kSkipped = makeSkipped();

// What a byte is to countWordsAhead.
enum WordKind : unsigned char { kWordByte, kBetweenWords, kCommentStart, kListEnd };

constexpr std::array<unsigned char, 256> makeWordKinds()
{
    std::array<unsigned char, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = kSkipped[c] != kNotSkipped ? kBetweenWords : kWordByte;
    for (const char c : {'[', ']', '{', '}', '"', '\0'})
        table[static_cast<unsigned char>(c)] = kListEnd;
    table['#'] = kCommentStart;
    return table;
}

constexpr std::array<unsigned char, 256> kWordKinds = makeWordKinds();

constexpr unsigned char kCRByte = kCR;
constexpr unsigned char kLFByte = kLF;

// The line ends among [from, to), counted as nextChar counts them: CR, and
// LF not right after CR. from[-1] must be readable when from[0] may be LF.
int32_t lineEndsIn(const unsigned char* from, const unsigned char* to)
{
    int32_t count = 0;
    for (const unsigned char* p = from; p < to; ++p)
        if (*p == kCRByte || (*p == kLFByte && p[-1] != kCRByte))
            ++count;
    return count;
}

} // namespace

V97TokenStream::V97TokenStream(const char* text, size_t size)
    : begin_(reinterpret_cast<const unsigned char*>(text)), next_(begin_), end_(begin_ + (text ? size : 0)),
      lastStart_(begin_), checkAt_(begin_), progress_(static_cast<size_t>(end_ - begin_))
{
}

V97TokenStream::~V97TokenStream() = default;

bool V97TokenStream::isNameChar(int c)
{
    return c >= 0 && c < 256 && kNameChars[static_cast<size_t>(c)];
}

bool V97TokenStream::isHexDigit(int c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int V97TokenStream::bracketCode(int c)
{
    switch (c) {
    case '[':
        return kOpenBracket;
    case ']':
        return kCloseBracket;
    case '{':
        return kOpenBrace;
    case '}':
        return kCloseBrace;
    default:
        return 0;
    }
}

int V97TokenStream::fieldTypeCode(std::string_view text)
{
    static const auto names = [] {
        std::array<std::string, 33> n;
        for (int code = 1; code <= 32; ++code) {
            const std::wstring wide = qwk::fieldTypeName(code);
            n[code].assign(wide.begin(), wide.end());
        }
        return n;
    }();
    for (int code = 1; code <= 32; ++code)
        if (names[code] == text)
            return 27 + code;
    return 0;
}

int V97TokenStream::keywordCode(std::string_view text)
{
    if (text.empty())
        return 0;
    const int code = lookUpKeyword(x3dAccessWords_ ? kX3dKeywords : kVrmlKeywords, text);
    if (isFieldKeyword(code))
        fieldTypeNext_ = true;
    return code;
}

void V97TokenStream::nextChar()
{
    previous_ = current_;
    if (current_ == kEndMarker)
        return;
    current_ = take();
    if (!headerRead_)
        skipByteOrderMark();
    if (current_ == kCR || (current_ == kLF && previous_ != kCR))
        ++line_;
}

void V97TokenStream::skipByteOrderMark()
{
    // Each step takes the next character only while the mark's bytes match;
    // the first one that does not stays current.
    auto takeIf = [this](int expected) {
        if (current_ != expected)
            return false;
        current_ = take();
        return true;
    };
    switch (current_) {
    case 0xEF:
        current_ = take();
        if (takeIf(0xBB))
            takeIf(0xBF);
        break;
    case 0x0E:
        current_ = take();
        if (takeIf(0xFE))
            takeIf(0xFF);
        break;
    case '+':
        current_ = take();
        if (takeIf('/') && takeIf('v') &&
            (current_ == '8' || current_ == '9' || current_ == '+' || current_ == '/'))
            current_ = take();
        break;
    case 0xDD:
        current_ = take();
        if (takeIf(0x73) && takeIf(0x66))
            takeIf(0x73);
        break;
    case 0xFB:
        current_ = take();
        if (takeIf(0xEE))
            takeIf(0x28);
        break;
    case 0x00:
    case 0xFE:
    case 0xFF:
        if (current_ == 0x00) {
            current_ = take();
            takeIf(0x00);
        }
        if (current_ == 0xFE) {
            current_ = take();
            takeIf(0xFF);
        }
        if (current_ == 0xFF) {
            current_ = take();
            takeIf(0xFE);
        }
        if (current_ == 0x00) {
            current_ = take();
            takeIf(0x00);
        }
        break;
    default:
        break;
    }
}

void V97TokenStream::readHeaderLine()
{
    // Only the positions after the "#" that name the kind and the version
    // count; the encoding word after them is ignored. A run of blanks and
    // tabs between words counts as one position, as other tools write them.
    enum Kind { kUnknown, kVrml, kX3d };
    enum Version { kNone, k20, k30, k31, k32 };
    Kind kind = kUnknown;
    Version version = k30;
    int position = 0;
    bool previousBlank = false;
    for (;;) {
        nextChar();
        if (current_ == kCR || current_ == kLF || current_ == kEndMarker)
            break;
        const bool blank = current_ == ' ' || current_ == '\t';
        if (blank && previousBlank)
            continue;
        previousBlank = blank;
        ++position;
        const int c = current_;
        if (position == 1) {
            kind = c == 'V' ? kVrml : c == 'X' ? kX3d : kUnknown;
            if (kind == kUnknown)
                version = kNone;
        } else if (position == 6 && kind == kX3d) {
            if (c != '3')
                version = kNone;
        } else if (position == 7 && kind == kVrml) {
            version = c == '2' ? k20 : c == '3' ? k30 : kNone;
        } else if (position == 8 && kind == kX3d && version == k30) {
            version = c == '1' ? k31 : c == '2' ? k32 : k30;
        }
    }
    switch (version) {
    case k20:
        version_ = L"2.0";
        break;
    case k30:
        version_ = L"3.0";
        break;
    case k31:
        version_ = L"3.1";
        break;
    case k32:
        version_ = L"3.2";
        break;
    default:
        break;
    }
    headerRead_ = true;
    // A VRML header that names 3.0 by its digit is no X3D file: the access
    // words stay names there.
    x3dAccessWords_ = kind == kX3d && version != kNone;
}

void V97TokenStream::releaseAsRead(qwk::ReadOnceBuffer* buffer)
{
    readOnce_ = buffer;
    source_ = buffer;
    releaseAt_ = next_;
    checkAt_ = begin_;
}

void V97TokenStream::releaseReadPart()
{
    constexpr size_t kStep = size_t(1) << 20;
    readOnce_->releaseBefore(reinterpret_cast<const char*>(lastStart_));
    if (static_cast<size_t>(end_ - next_) > kStep)
        releaseAt_ = next_ + kStep;
    else
        readOnce_ = nullptr; // the rest is kept to the end
}

// Inlined into nextToken: numbers are the most common tokens of a large file.
[[gnu::always_inline]] inline const unsigned char* V97TokenStream::scanNumber(const unsigned char* p,
                                                                              Token& out) const
{
    // The decimal digits passed are gathered as scanReal gathers them, so
    // that a short decimal has its value without a second scan.
    const bool negative = *p == '-';
    const unsigned char* q = p + (*p == '+' || *p == '-' ? 1 : 0);
    uint64_t mantissa = 0;
    const unsigned char* first = q;
    q = qwk::gatherDigits(q, end_, mantissa);
    const auto count = static_cast<size_t>(q - first); // the digits before the full stop
    out.hasValue = false;
    if (count == 0) {
        if (q == end_ || *q != '.') {
            // A sign before neither a digit nor a full stop: no rule takes it.
            out.code = kOther;
            return q;
        }
        if (q + 1 == end_ || !isDigit(q[1])) {
            out.code = kPeriod;
            return q + 1;
        }
    } else if (count == 1 && *first == '0' && q < end_ && (*q == 'x' || *q == 'X')) {
        // Hexadecimal digits; a full stop or an exponent after them still
        // makes a float token, whose text is converted.
        for (++q; q < end_ && isHexDigit(*q);)
            ++q;
        out.code = kHexInteger;
        if (q < end_ && *q == '.') {
            out.code = kFloat;
            while (++q < end_ && isDigit(*q)) {
            }
        }
        if (q < end_ && (*q == 'e' || *q == 'E')) {
            out.code = kFloat;
            q = skipExponent(q);
        }
        return q;
    }
    out.code = kInteger;
    long fraction = 0; // the digits after the full stop
    if (q < end_ && *q == '.') {
        out.code = kFloat;
        const unsigned char* fractionStart = ++q;
        q = qwk::gatherDigits(q, end_, mantissa);
        fraction = q - fractionStart;
    }
    long exponent = 0;
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        // A sign or a digit, then digits.
        out.code = kFloat;
        ++q;
        if (q < end_ && (*q == '+' || *q == '-' || isDigit(*q))) {
            const bool negativeExponent = *q == '-';
            if (isDigit(*q))
                exponent = *q - '0';
            for (++q; q < end_ && isDigit(*q); ++q)
                exponent = std::min(exponent * 10 + static_cast<long>(*q - '0'), 100000L);
            if (negativeExponent)
                exponent = -exponent;
        }
    }
    if (qwk::shortDecimalToReal(mantissa, count + static_cast<size_t>(fraction), exponent - fraction,
                                out.value)) {
        out.hasValue = true;
        if (negative)
            out.value = -out.value;
    }
    return q;
}

const unsigned char* V97TokenStream::skipExponent(const unsigned char* q) const
{
    ++q;
    if (q < end_ && (*q == '+' || *q == '-' || isDigit(*q)))
        for (++q; q < end_ && isDigit(*q);)
            ++q;
    return q;
}

void V97TokenStream::catchUp()
{
    if (readOnce_ && next_ >= releaseAt_)
        releaseReadPart();
    progress_.advanceTo(static_cast<size_t>(next_ - begin_));
    if (pending_) {
        // Only the character-at-a-time reading leaves its current character
        // pending, counted already when it is a line end.
        pending_ = false;
        const unsigned char* p = current_ == kEndMarker ? end_ : next_ - 1;
        if (p < end_ && kSkipped[*p] != kNotSkipped)
            ++p;
        next_ = p;
    }
    size_t due = std::min(progress_.nextReportAt(), inputSize());
    if (readOnce_)
        due = std::min(due, static_cast<size_t>(releaseAt_ - begin_));
    checkAt_ = begin_ + due;
}

// Names are the longest tokens of a node-heavy file: while four bytes remain,
// they are tested four at a time with no end check between them.
[[gnu::always_inline]] inline const unsigned char* V97TokenStream::skipNameChars(const unsigned char* q) const
{
    while (end_ - q >= 4) {
        if (!kNameChars[q[0]])
            return q;
        if (!kNameChars[q[1]])
            return q + 1;
        if (!kNameChars[q[2]])
            return q + 2;
        if (!kNameChars[q[3]])
            return q + 3;
        q += 4;
    }
    while (q < end_ && kNameChars[*q])
        ++q;
    return q;
}

// The indentation after a line end is passed eight bytes at a time: the
// first byte of a word that is no space ends the run.
[[gnu::always_inline]] inline const unsigned char* V97TokenStream::skipSpaces(const unsigned char* p) const
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kSpaces = 0x2020202020202020ull;
        while (end_ - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (const uint64_t other = word ^ kSpaces)
                return p + (std::countr_zero(other) >> 3);
            p += 8;
        }
    }
    while (p < end_ && *p == ' ')
        ++p;
    return p;
}

// Inlined into nextToken and takeNumbers: it runs before every token.
[[gnu::always_inline]] inline const unsigned char* V97TokenStream::skipSeparators(const unsigned char* p,
                                                                                  int32_t& line) const
{
    for (;;) {
        while (p < end_) {
            if (*p == ' ') { // the most common byte between tokens
                ++p;
                continue;
            }
            const unsigned char kind = kSkipped[*p];
            if (kind == kNotSkipped)
                break;
            if (kind != kBlank) {
                line += kind == kLineFeed && p[-1] == kCRByte ? 0 : 1;
                p = skipSpaces(p + 1);
                continue;
            }
            ++p;
        }
        if (p == end_ || *p != '#')
            return p;
        while (p < end_ && *p != kCRByte && *p != kLFByte)
            ++p;
    }
}

// Before the header line the characters are read one at a time. Past it no
// byte-order mark is skipped, so each character is the
// byte at its position: the tokens are cut from the bytes by pointer, and the
// line ends are counted as nextChar counts them. next_ is the byte after the
// token; the line end a number or a name stops at counts into that token's
// line, and into line_ as the next token passes it.
int V97TokenStream::nextToken(Token& out)
{
    if (next_ >= checkAt_) [[unlikely]] {
        if (!headerRead_) {
            if (readOnce_ && next_ >= releaseAt_)
                releaseReadPart();
            progress_.advanceTo(static_cast<size_t>(next_ - begin_));
            return nextTokenByCharacter(out);
        }
        catchUp();
    }
    // Only a number's scan gives the record a value: any other token clears
    // it, so that no value of an earlier number is taken for it.
    out.hasValue = false;
    const unsigned char* p = skipSeparators(next_, line_);
    if (p == end_) {
        out.text = {};
        next_ = end_;
        out.code = kEof;
        out.line = line_;
        return kEof;
    }
    const unsigned char* after; // the byte after the token
    const unsigned char c = *p;
    switch (kStartKinds[c]) {
    case kStartsNumber:
        after = scanNumber(p, out);
        out.line = line_ + endsLine(after);
        break;
    case kStartsName:
        after = skipNameChars(p + 1);
        out.code = kIdentifier;
        out.line = line_ + endsLine(after);
        break;
    case kStartsString:
        // A backslash takes exactly the next byte into the string.
        after = p + 1;
        while (after < end_ && *after != '"') {
            if (*after == '\\' && end_ - after < 2) {
                after = end_;
                break;
            }
            after += *after == '\\' ? 2 : 1;
        }
        if (after >= end_) {
            // Still open at the end of input: the file was cut off here.
            line_ += lineEndsIn(p + 1, end_);
            out.text = {};
            next_ = end_;
            stringOpenAtEnd_ = true;
            out.code = kEof;
            out.line = line_;
            return kEof;
        }
        ++after; // the closing quote is part of the token
        line_ += lineEndsIn(p + 1, after);
        out.line = line_;
        out.code = kString;
        break;
    default:
        if (c == 0 && source_ && source_->endsAtOrBefore(static_cast<size_t>(p - begin_))) [[unlikely]] {
            // The file was shortened while read: its bytes end here.
            end_ = p;
            out.text = {};
            next_ = end_;
            out.code = kEof;
            out.line = line_;
            return kEof;
        }
        after = p + 1;
        out.code = bracketCode(c);
        out.line = line_;
        break;
    }
    out.text = std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(after - p));
    lastStart_ = p;
    next_ = after;
    // Most names begin with a character no keyword begins with.
    if (out.code == kIdentifier && (fieldTypeNext_ || kKeywordStarts[static_cast<size_t>(c)]))
        classifyName(out);
    return out.code;
}

// A number is taken only where nextToken would cut it as a token of its own
// and find its value: past the header, with nothing pending, before the
// point where catchUp is due (there the run ends and nextToken does that
// work). Each number is committed (next_, line_) only once taken, so the run
// ends just past the last number, where nextToken picks up. The input before
// the last number taken may then be given back, as before a token handed out.
// The record is left as cutting the run's numbers into it would have left it.
template <bool IntegersOnly, class Add> size_t V97TokenStream::takeNumbers(Token& last, size_t room, Add add)
{
    if (!headerRead_ || pending_)
        return 0;
    Token number;
    size_t taken = 0;
    while (taken < room && next_ < checkAt_) {
        int32_t line = line_;
        const unsigned char* p = skipSeparators(next_, line);
        const bool isNumber = p != end_ && kStartKinds[*p] == kStartsNumber;
        const unsigned char* after = isNumber ? scanNumber(p, number) : p;
        if (!isNumber || !number.hasValue || (IntegersOnly && number.code != kInteger)) {
            // The separators passed need no second skip: short of the point
            // where catchUp is due, nextToken starts past them as it would have.
            if (p < checkAt_) {
                next_ = p;
                line_ = line;
            }
            return taken;
        }
        add(taken++, number.value);
        last.hasValue = true;
        last.value = number.value;
        lastStart_ = p;
        next_ = after;
        line_ = line;
    }
    return taken;
}

size_t V97TokenStream::takeReals(double* out, size_t room, Token& last)
{
    return takeNumbers<false>(last, room, [out](size_t i, double value) { out[i] = value; });
}

size_t V97TokenStream::takeIntegers(int32_t* out, size_t room, Token& last)
{
    return takeNumbers<true>(last, room, [out](size_t i, double value) { out[i] = integerOfValue(value); });
}

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The high bit of each byte of word that equals c, and no other bit.
inline uint64_t bytesEqual(uint64_t word, unsigned char c)
{
    const uint64_t x = word ^ (kEachByte * c);
    // A byte's low seven bits plus 0x7F carry into its high bit unless they are
    // zero, and never into the next byte.
    return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// The high bit of each byte of word that ends a count of words ahead or
// begins a comment: [ ] { } " # and the zero byte.
inline uint64_t stopBytes(uint64_t word)
{
    const uint64_t caseless = word | (kEachByte * 0x20); // "[" and "{", "]" and "}" alike
    return bytesEqual(caseless, '{') | bytesEqual(caseless, '}') | bytesEqual(word | kEachByte, '#') |
           bytesEqual(word, 0);
}

// The high bit of each byte of word that parts words: blank, tab, comma, CR, LF.
inline uint64_t betweenBytes(uint64_t word)
{
    return bytesEqual(word, ' ') | bytesEqual(word, '\t') | bytesEqual(word, ',') | bytesEqual(word, '\r') |
           bytesEqual(word, '\n');
}

} // namespace

// Eight bytes at a time while none of them ends the count or begins a
// comment: a word begins at each byte that parts no words after one that does.
// The bytes near a stop are taken one at a time.
size_t V97TokenStream::countWordsAhead() const
{
    size_t words = 0;
    bool inWord = false;
    const unsigned char* p = next_;
    while (p < end_) {
        if constexpr (std::endian::native == std::endian::little) {
            if (end_ - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, sizeof word);
                if (stopBytes(word) == 0) {
                    const uint64_t between = betweenBytes(word);
                    const uint64_t before = (between << 8) | (inWord ? 0 : 0x80);
                    // The starts are high bits of bytes: shifted down to ones and
                    // multiplied, they add up in the top byte (at most 8).
                    const uint64_t starts = (~between & before & kHighBits) >> 7;
                    words += static_cast<size_t>((starts * kEachByte) >> 56);
                    inWord = (between >> 63) == 0;
                    p += 8;
                    continue;
                }
            }
        }
        switch (kWordKinds[*p]) {
        case kWordByte:
            words += inWord ? 0 : 1;
            inWord = true;
            break;
        case kBetweenWords:
            inWord = false;
            break;
        case kCommentStart:
            inWord = false;
            while (p + 1 < end_ && p[1] != kCRByte && p[1] != kLFByte)
                ++p;
            break;
        default:
            return words;
        }
        ++p;
    }
    return words;
}

int V97TokenStream::nextTokenByCharacter(Token& out)
{
    building_ = building_ == &builtTexts_[0] ? &builtTexts_[1] : &builtTexts_[0];
    building_->clear();
    out.hasValue = false;
    if (pending_)
        pending_ = false;
    else
        nextChar();
    for (;;) {
        while (current_ == ' ' || current_ == '\t' || current_ == kCR || current_ == kLF || current_ == ',')
            nextChar();
        if (current_ != '#')
            break;
        if (!headerRead_)
            readHeaderLine();
        while (current_ != kCR && current_ != kLF && current_ != kEndMarker)
            nextChar();
    }
    const int c = current_;
    if (c == kEndMarker) {
        out.code = kEof;
    } else if (isDigit(c) || c == '+' || c == '-' || c == '.') {
        readNumber(out);
    } else if (isNameChar(c)) {
        readName(out);
    } else if (c == '"') {
        readString(out);
    } else {
        append();
        out.code = bracketCode(c);
    }
    out.text = *building_;
    out.line = line_;
    return out.code;
}

void V97TokenStream::classifyName(Token& out)
{
    if (fieldTypeNext_) {
        out.code = fieldTypeCode(out.text);
        fieldTypeNext_ = false;
    }
    if (const int keyword = keywordCode(out.text))
        out.code = keyword;
}

int V97TokenStream::nextToken(std::wstring& text, int32_t& line)
{
    Token token;
    const int code = nextToken(token);
    text = token.wideText();
    line = token.line;
    return code;
}

void V97TokenStream::readDigits()
{
    if (headerRead_ && isDigit(current_)) {
        // Past the header every current character is the byte before next_:
        // the run of digits is taken in one step, the byte after it becomes current.
        const unsigned char* run = next_ - 1;
        const unsigned char* after = next_;
        while (after < end_ && isDigit(*after))
            ++after;
        building_->append(reinterpret_cast<const char*>(run), static_cast<size_t>(after - run));
        next_ = after;
        current_ = after[-1];
        nextChar();
        return;
    }
    while (isDigit(current_)) {
        append();
        nextChar();
    }
}

void V97TokenStream::readExponent()
{
    append();
    nextChar();
    if (current_ == '+' || current_ == '-' || isDigit(current_)) {
        append();
        nextChar();
        readDigits();
    }
}

void V97TokenStream::readNumber(Token& out)
{
    out.hasValue = false;
    if (current_ == '+' || current_ == '-') {
        append();
        nextChar();
    }
    if (isDigit(current_)) {
        const int first = current_;
        append();
        nextChar();
        out.code = kInteger;
        if (first == '0' && (current_ == 'x' || current_ == 'X')) {
            append();
            nextChar();
            out.code = kHexInteger;
            while (isHexDigit(current_)) {
                append();
                nextChar();
            }
        } else {
            readDigits();
        }
        if (current_ == '.') {
            append();
            nextChar();
            out.code = kFloat;
            readDigits();
            if (current_ == 'e' || current_ == 'E')
                readExponent();
        } else if (current_ == 'e' || current_ == 'E') {
            out.code = kFloat;
            readExponent();
        }
    } else if (current_ == '.') {
        append();
        nextChar();
        if (!isDigit(current_)) {
            out.code = kPeriod;
        } else {
            out.code = kFloat;
            readDigits();
            if (current_ == 'e' || current_ == 'E')
                readExponent();
        }
    } else {
        // A sign before neither a digit nor a full stop: no rule takes it.
        out.code = kOther;
    }
    pending_ = true;
}

void V97TokenStream::readName(Token& out)
{
    if (headerRead_ && isNameChar(current_)) {
        // As in readDigits: the run is taken in one step.
        const unsigned char* run = next_ - 1;
        const unsigned char* after = next_;
        while (after < end_ && isNameChar(*after))
            ++after;
        building_->append(reinterpret_cast<const char*>(run), static_cast<size_t>(after - run));
        next_ = after;
        current_ = after[-1];
        nextChar();
    }
    while (isNameChar(current_)) {
        append();
        nextChar();
    }
    pending_ = true;
    out.code = kIdentifier;
    out.text = *building_;
    classifyName(out);
}

void V97TokenStream::endInsideString(Token& out)
{
    building_->clear();
    out.code = kEof;
    stringOpenAtEnd_ = true;
}

void V97TokenStream::readString(Token& out)
{
    // A backslash takes exactly the next character into the string, so "\""
    // and "\\" never end it; the text keeps the characters as written.
    append();
    nextChar();
    for (;;) {
        if (current_ == kEndMarker) {
            // Still open at the end of input: the file was cut off here.
            endInsideString(out);
            return;
        }
        append();
        if (current_ == '"')
            break;
        if (current_ == '\\') {
            nextChar();
            if (current_ == kEndMarker) {
                endInsideString(out);
                return;
            }
            append();
        }
        nextChar();
    }
    out.code = kString;
}

} // namespace vrml
