// Cutting a text at separator characters into strings, 32-bit integers or
// doubles. The value readers cut field values with the separators ", \r\n".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qwk {

class StringTokenizer {
  public:
    virtual ~StringTokenizer() = default;

    // Between two tokens a run of k separators gives k - 1 empty tokens, at
    // the start k empty tokens; at the end one separator gives none and k >= 2
    // give k. A text of separators only gives no token.
    void tokenize(const std::wstring& text, const std::wstring& separators);
    // "" for an index outside the tokens.
    std::wstring token(int index) const;
    const std::vector<std::wstring>& tokens() const { return tokens_; }

  private:
    std::vector<std::wstring> tokens_;
};

// One value per maximal run of non-separator characters, read as textToInt does.
class LongTokenizer {
  public:
    virtual ~LongTokenizer() = default;

    void tokenize(const std::wstring& text, const std::wstring& separators);
    const std::vector<int32_t>& values() const { return values_; }

  private:
    std::vector<int32_t> values_;
};

// One value per maximal run of non-separator characters, read as textToDouble does.
class DoubleTokenizer {
  public:
    virtual ~DoubleTokenizer() = default;

    void tokenize(const std::wstring& text, const std::wstring& separators);
    const std::vector<double>& values() const { return values_; }

  private:
    std::vector<double> values_;
};

} // namespace qwk
