// The field values of the classic parser: numbers converted once, straight
// into the typed value of the field, and strings with their escapes decoded.
#include "formats/V97Parser.h"

#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenValue.h"
#include "docmodel/ImageText.h"
#include "docmodel/ItemNumbers.h"
#include "docmodel/ValueKinds.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vrml {

namespace {

using qwk::GenValue;

// How the tokens of a value are gathered for its type.
enum class Gather { Reals, Integers, Bools, Strings, Images, Text };

Gather gatherFor(int type)
{
    const qwk::ValueKind& kind = qwk::valueKind(type);
    switch (kind.shape) {
    case qwk::ItemShape::Bool:
        return Gather::Bools;
    case qwk::ItemShape::Int32:
        return Gather::Integers;
    case qwk::ItemShape::String:
        return Gather::Strings;
    case qwk::ItemShape::Image:
        return kind.isList ? Gather::Images : Gather::Text;
    default:
        return qwk::hasRealItems(kind) ? Gather::Reals : Gather::Text;
    }
}

bool isValueToken(int code)
{
    switch (code) {
    case V97Tokens::kInteger:
    case V97Tokens::kHexInteger:
    case V97Tokens::kFloat:
    case V97Tokens::kString:
    case V97Tokens::kTrue:
    case V97Tokens::kFalse:
        return true;
    default:
        return false;
    }
}

// "0x" and hex digits, with an optional sign; beyond 32 bits gives all ones.
uint32_t hexValue(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    i += 2;
    uint64_t acc = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        acc = acc * 16 + static_cast<uint64_t>(digit);
        if (acc > 0xFFFFFFFFu)
            return 0xFFFFFFFFu;
    }
    const auto v = static_cast<uint32_t>(acc);
    return negative ? 0u - v : v;
}

double realOf(int code, std::string_view text)
{
    if (code == V97Tokens::kHexInteger)
        return static_cast<double>(static_cast<int32_t>(hexValue(text)));
    double value = 0.0;
    if (code == V97Tokens::kInteger || code == V97Tokens::kFloat)
        qwk::scanReal(text.data(), text.data() + text.size(), value);
    return qwk::items::finite(value);
}

int32_t integerOf(int code, std::string_view text)
{
    if (code == V97Tokens::kHexInteger)
        return static_cast<int32_t>(hexValue(text));
    int32_t value = 0;
    if (code == V97Tokens::kInteger || code == V97Tokens::kFloat)
        qwk::scanInt(text.data(), text.data() + text.size(), value);
    return value;
}

// The token's value when the tokenizer found it, else its text converted.
double realOf(const V97TokenStream::Token& token)
{
    return token.hasValue ? token.value : realOf(token.code, token.text);
}

// An integer the tokenizer found the value of is exact in a double: its
// magnitude wraps in 32 bits as scanInt wraps it.
int32_t integerOf(const V97TokenStream::Token& token)
{
    if (token.code != V97Tokens::kInteger || !token.hasValue)
        return integerOf(token.code, token.text);
    return V97TokenStream::integerOfValue(token.value);
}

// The text of a string token without its quotes; \\ and \" stand for \ and ",
// a backslash before any other character stays.
std::wstring decodeString(std::string_view token)
{
    size_t begin = 0;
    size_t end = token.size();
    if (end >= 2 && token.front() == '"' && token.back() == '"') {
        begin = 1;
        --end;
    }
    std::wstring out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(token[i]);
        if (c == '\\' && i + 1 < end && (token[i + 1] == '\\' || token[i + 1] == '"'))
            c = static_cast<unsigned char>(token[++i]);
        out += static_cast<wchar_t>(c);
    }
    return out;
}

// A value token as the text form of the values writes it.
void appendTokenText(std::wstring& out, int code, std::string_view text)
{
    if (!out.empty())
        out += L' ';
    if (code == V97Tokens::kTrue)
        out += L"true";
    else if (code == V97Tokens::kFalse)
        out += L"false";
    else
        out.append(text.begin(), text.end());
}

// An MFImage value: SFImage values one after another, each its width, height
// and components, then width * height pixels. An image that the words left
// cannot hold whole ends the list.
void storeImages(GenValue& value, const std::vector<std::pair<int, std::string>>& words)
{
    qwk::ImageRefList* images = value.getImageList();
    size_t i = 0;
    while (images && i + 3 <= words.size()) {
        const int64_t width = integerOf(words[i].first, words[i].second);
        const int64_t height = integerOf(words[i + 1].first, words[i + 1].second);
        const int64_t pixels = width > 0 && height > 0 ? width * height : 0;
        if (pixels > static_cast<int64_t>(words.size() - i - 3))
            break;
        const size_t end = i + 3 + static_cast<size_t>(pixels);
        std::wstring text;
        for (; i < end; ++i)
            appendTokenText(text, words[i].first, words[i].second);
        qwk::ImageHandle* image = qwk::parseImage(text);
        images->add(image);
        qwk::releaseImage(image);
    }
}

} // namespace

std::wstring V97Parser::parseString()
{
    std::wstring text = decodeString(this->text());
    match(kString);
    return text;
}

// The gathered values of a long list (of booleans) are not kept for the next
// value: the document already holds them, and the rest of a large file is still to come.
void V97Parser::releaseLargeScratch()
{
    constexpr size_t kKept = size_t(1) << 16;
    if (integers_.capacity() > kKept)
        std::vector<int32_t>().swap(integers_);
}

void V97Parser::parseValue(qwk::GenAttr* attr, int type)
{
    const Gather gather = gatherFor(type);
    if (gather == Gather::Reals) {
        parseReals(attr, type);
        return;
    }
    if (type == qwk::kTypeMFInt32) {
        parseIntegerList(attr);
        return;
    }
    integers_.clear();
    qwk::StringList strings;
    std::vector<std::pair<int, std::string>> words;
    std::wstring text;
    bool startsWithString = false;
    bool first = true;

    const bool list = code() == kOpenBracket;
    const int open = depth();
    if (list)
        advance();
    for (int c = code(); isValueToken(c); c = advance()) {
        switch (gather) {
        case Gather::Reals: // read by parseReals
            break;
        case Gather::Integers:
            integers_.push_back(integerOf(token()));
            break;
        case Gather::Bools:
            integers_.push_back(c == kTrue ? 1 : 0);
            break;
        case Gather::Strings:
            if (first)
                startsWithString = c == kString;
            if (c == kString)
                strings.add(decodeString(this->text()));
            else
                appendTokenText(text, c, this->text());
            break;
        case Gather::Images:
            words.emplace_back(c, std::string(this->text()));
            break;
        case Gather::Text:
            appendTokenText(text, c, this->text());
            break;
        }
        first = false;
    }

    if (attr) {
        GenValue value(type);
        switch (gather) {
        case Gather::Reals:
            break;
        case Gather::Integers:
            value.setInt(integers_.empty() ? 0 : integers_.front());
            break;
        case Gather::Bools:
            if (type == qwk::kTypeSFBool) {
                value.setBool(!integers_.empty() && integers_.front() != 0);
            } else {
                qwk::BoolList* bools = value.getBoolList();
                for (int32_t b : integers_)
                    bools->add(b != 0);
            }
            break;
        case Gather::Strings:
            if (type == qwk::kTypeSFString || type == qwk::kTypeSFUrl) {
                value.setString(startsWithString ? strings.get(0) : text);
            } else {
                // The decoded items are set as they are: the text form would
                // read their escapes a second time.
                if (strings.count() == 0 && !text.empty())
                    strings.add(text);
                value.setStringList(strings);
            }
            break;
        case Gather::Images:
            storeImages(value, words);
            break;
        case Gather::Text:
            if (!value.fromString(text))
                attr = nullptr;
            break;
        }
        if (attr)
            attr->takeValue(value);
    }
    releaseLargeScratch();

    if (list)
        closeValueList(open);
}

namespace {

// The numbers of a list value are gathered this many at a time before they
// become items: few enough to stay in the cache, and a whole number of items
// of most arities (the few numbers of a partial item wait for the next chunk).
constexpr size_t kChunkNumbers = 16 * 3 * 64;
// A list grows as its numbers are read until it holds this many; a longer one
// then has the words up to its end counted and is sized for them at once, so
// that a large list is neither copied as it grows nor leaves the smaller
// buffers it outgrew behind. Counting costs a pass over the list's text, which
// a short list does not repay.
constexpr size_t kCountedFrom = 16 * kChunkNumbers;
// The numbers of the largest item (a 4 x 4 matrix).
constexpr size_t kMostNumbersOfItem = 16;

// Gives a list room for as many more items as there are numbers still to
// read. The count is only a size: one no list can hold reserves nothing, so
// that only items actually read can make the list too large.
template <class List> void roomForNumbersAhead(List& list, size_t numbers, int arity)
{
    const size_t items = numbers / static_cast<size_t>(arity);
    if (items > 0 && items <= static_cast<size_t>(std::numeric_limits<int>::max() / List::kItemSize))
        qwk::items::roomForMore(list, items, qwk::items::Room::Exact);
}

// A list that grew as read gives back the room it did not fill: a document
// holds its lists at their size.
template <class List> void fitRoom(List& list)
{
    if (list.capacity() > list.size())
        list.setCapacity(list.size(), true);
}

} // namespace

// The common case of parseValue: numbers gathered a chunk at a time and
// turned into the items of the value's list; a partial item at the end is dropped.
void V97Parser::parseReals(qwk::GenAttr* attr, int type)
{
    const bool list = code() == kOpenBracket;
    const int open = depth();
    const qwk::ValueKind& kind = qwk::valueKind(type);
    GenValue value(type);
    if (kind.isList) {
        qwk::items::withRealItem(kind.shape, [&](auto trait) {
            using T = decltype(trait);
            if (typename T::List* items = T::list(value))
                readRealItems<T>(*items, list);
        });
    } else {
        if (list)
            advance();
        // Only the first numbers make the item; the rest of the run is passed.
        double first[kMostNumbersOfItem];
        size_t n = 0;
        for (int c = code(); isValueToken(c); c = advance())
            if (n < kMostNumbersOfItem)
                first[n++] = realOf(token());
        qwk::items::setFromNumbers(value, first, n);
    }
    if (attr)
        attr->takeValue(value);
    if (list)
        closeValueList(open);
}

template <class N, class Store, class Size>
void V97Parser::readNumberChunks(std::vector<N>& scratch, bool list, size_t arity, const Store& store,
                                 const Size& sizeFor)
{
    if (list)
        advance();
    scratch.resize(kChunkNumbers);
    N* numbers = scratch.data();
    size_t n = 0;
    size_t stored = 0;
    // A run without brackets has no end to count to.
    bool sized = !list;
    for (int c = code(); isValueToken(c); c = advance()) {
        if (n == kChunkNumbers) {
            const size_t whole = n - n % arity;
            store(numbers, whole);
            std::copy(numbers + whole, numbers + n, numbers);
            n -= whole;
            stored += whole;
            if (!sized && stored >= kCountedFrom) {
                // The numbers still to store: those gathered, the current one, the words ahead.
                sizeFor(n + 1 + countWordsAhead());
                sized = true;
            }
        }
        if constexpr (std::is_same_v<N, double>) {
            numbers[n++] = realOf(token());
            n += takeRealsAfter(numbers + n, kChunkNumbers - n);
        } else {
            numbers[n++] = integerOf(token());
            n += takeIntegersAfter(numbers + n, kChunkNumbers - n);
        }
    }
    store(numbers, n - n % arity);
}

template <class T> void V97Parser::readRealItems(typename T::List& items, bool list)
{
    readNumberChunks(
        numbers_, list, T::kArity,
        [&](const double* numbers, size_t count) { qwk::items::appendItems<T>(items, numbers, count); },
        [&](size_t ahead) { roomForNumbersAhead(items, ahead, T::kArity); });
    fitRoom(items);
}

// An MFInt32 value: the integers gathered and sized as readRealItems gathers
// and sizes a list of reals.
void V97Parser::parseIntegerList(qwk::GenAttr* attr)
{
    const bool list = code() == kOpenBracket;
    const int open = depth();
    GenValue value(qwk::kTypeMFInt32);
    qwk::LongList& items = *value.getLongList();
    readNumberChunks(
        integers_, list, 1,
        [&](const int32_t* integers, size_t count) {
            qwk::items::roomForMore(items, count);
            items.append(integers, static_cast<int>(count * sizeof(int32_t)));
        },
        [&](size_t ahead) { roomForNumbersAhead(items, ahead, 1); });
    fitRoom(items);
    if (attr)
        attr->takeValue(value);
    if (list)
        closeValueList(open);
}

void V97Parser::closeValueList(int open)
{
    try {
        match(kCloseBracket);
    } catch (const v97r_error&) {
        closeBracket(open, kCloseBracket);
    }
}

} // namespace vrml
