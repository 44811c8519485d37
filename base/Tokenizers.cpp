#include "base/Tokenizers.h"

#include "base/NumberText.h"

#include <algorithm>
#include <array>

namespace qwk {

namespace {

// Separator test by table for the byte range of the text model.
class SeparatorSet {
  public:
    explicit SeparatorSet(const std::wstring& separators) : others_(separators)
    {
        table_.fill(false);
        for (wchar_t c : separators)
            if (static_cast<uint32_t>(c) < table_.size())
                table_[static_cast<size_t>(c)] = true;
    }

    bool has(wchar_t c) const
    {
        const auto code = static_cast<uint32_t>(c);
        if (code < table_.size())
            return table_[code];
        return others_.find(c) != std::wstring::npos;
    }

  private:
    std::array<bool, 256> table_;
    const std::wstring& others_;
};

// Calls f (begin, end) for every maximal run of non-separator characters.
template <class F> void forEachWord(const std::wstring& text, const SeparatorSet& seps, F f)
{
    const wchar_t* p = text.data();
    const wchar_t* end = p + text.size();
    while (p < end) {
        while (p < end && seps.has(*p))
            ++p;
        const wchar_t* word = p;
        while (p < end && !seps.has(*p))
            ++p;
        if (p > word)
            f(word, p);
    }
}

} // namespace

void StringTokenizer::tokenize(const std::wstring& text, const std::wstring& separators)
{
    tokens_.clear();
    tokens_.reserve(std::max<size_t>(10, text.size() / 50));
    const SeparatorSet seps(separators);
    if (std::all_of(text.begin(), text.end(), [&](wchar_t c) { return seps.has(c); }))
        return;
    // Every separator ends one piece, so k separators in a row leave k - 1
    // empty pieces between tokens, k before the first and k after the last.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (seps.has(text[i])) {
            tokens_.emplace_back(text, start, i - start);
            start = i + 1;
        }
    }
    tokens_.emplace_back(text, start, text.size() - start);
    // A single separator at the end gives no empty token.
    const size_t n = tokens_.size();
    if (n >= 2 && tokens_[n - 1].empty() && !tokens_[n - 2].empty())
        tokens_.pop_back();
}

std::wstring StringTokenizer::token(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= tokens_.size())
        return std::wstring();
    return tokens_[static_cast<size_t>(index)];
}

void LongTokenizer::tokenize(const std::wstring& text, const std::wstring& separators)
{
    values_.clear();
    values_.reserve(std::max<size_t>(10, text.size() / 5));
    forEachWord(text, SeparatorSet(separators), [this](const wchar_t* b, const wchar_t* e) {
        int32_t v;
        scanInt(b, e, v);
        values_.push_back(v);
    });
}

void DoubleTokenizer::tokenize(const std::wstring& text, const std::wstring& separators)
{
    values_.clear();
    values_.reserve(std::max<size_t>(10, text.size() / 7));
    forEachWord(text, SeparatorSet(separators), [this](const wchar_t* b, const wchar_t* e) {
        double v;
        scanReal(b, e, v);
        values_.push_back(v);
    });
}

} // namespace qwk
