// The bytes of a downloaded file, read from memory by the scene loaders and
// sound playback, or written to a temporary file for the image decoders.
#pragma once

#include <cstdint>
#include <vector>

namespace qwk {

// The block always holds the content and three zero bytes after it, so text
// parsers may read one past the end.
class FileBuffer {
  public:
    FileBuffer() : m_block(3, 0) {}

    int64_t getLength() const { return m_length; }
    const char* getData() const { return m_block.data(); }

    // Takes the content over, adding the three zero bytes.
    void assign(std::vector<char>&& content)
    {
        m_length = static_cast<int64_t>(content.size());
        content.resize(content.size() + 3, 0);
        m_block = std::move(content);
    }
    void clear()
    {
        m_length = 0;
        m_block.assign(3, 0);
    }

  private:
    int64_t m_length = 0;
    std::vector<char> m_block;
};

} // namespace qwk
