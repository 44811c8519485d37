// Text files read and written byte for byte: each byte becomes the wide
// character of the same value. The streams and the whole-file helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qwk {

class StringList;

class InStream {
  public:
    virtual ~InStream() = default;

    virtual void readWord(std::wstring& out) = 0;
    virtual void readLine(std::wstring& out) = 0;
    // The next character, or -1 at the end of the file.
    virtual int getChar() = 0;
    virtual int peekChar() = 0;
    // True when the next character is the end of the file or the character 0.
    virtual bool atEnd() = 0;
    // White space is skipped first; 0 when no number can be read.
    virtual int32_t readInt() = 0;
    virtual int32_t readLong() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
};

class IFileStream : public InStream {
  public:
    IFileStream() = default;
    IFileStream(const IFileStream&) = delete;
    IFileStream& operator=(const IFileStream&) = delete;
    ~IFileStream() override;

    bool open(const std::wstring& path);
    void close();

    void readWord(std::wstring& out) override;
    // Up to the next line feed (consumed, not stored), without any carriage return.
    void readLine(std::wstring& out) override;
    int getChar() override;
    int peekChar() override;
    bool atEnd() override;
    int32_t readInt() override;
    int32_t readLong() override;
    float readFloat() override;
    double readDouble() override;

  private:
    bool fill(size_t ahead);
    int peekAt(size_t offset);
    void skipSpace();
    size_t numberRun();

    bool open_ = false;
    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    size_t pos_ = 0;
    size_t length_ = 0;
    bool ended_ = false;
};

class OCStream {
  public:
    virtual ~OCStream() = default;

    virtual void writeChars(const char* chars, int count) = 0;
    virtual void flush() = 0;
    virtual void writeString(const std::string& text) = 0;
    virtual void endLine() = 0;
    virtual void writeInt(int32_t value) = 0;
    virtual void writeText(int32_t value) = 0;
    virtual void writeValue(int32_t value) = 0;
    virtual void writeLong(int32_t value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual int32_t setWidth(int width) = 0;
    virtual int32_t setPrecision(int precision) = 0;
    virtual int32_t setDecimal() = 0;
    virtual int32_t setHex() = 0;
    virtual int32_t setScientific() = 0;
    virtual int32_t setFixed() = 0;
    virtual int32_t setLeft() = 0;
    virtual int32_t setRight() = 0;
    virtual void resetFormat() = 0;
    virtual void setFormatState(int32_t state) = 0;
};

// Numbers are formatted with the locale-free writers of NumberText.h.
class OCFileStream : public OCStream {
  public:
    OCFileStream() = default;
    OCFileStream(const OCFileStream&) = delete;
    OCFileStream& operator=(const OCFileStream&) = delete;
    ~OCFileStream() override;

    // Replaces the file's content.
    bool open(const std::string& path);
    void close();

    void writeChars(const char* chars, int count) override;
    void flush() override;
    void writeString(const std::string& text) override;
    void endLine() override;
    void writeInt(int32_t value) override;
    void writeText(int32_t value) override;
    void writeValue(int32_t value) override;
    void writeLong(int32_t value) override;
    void writeDouble(double value) override;
    // The setters return the saved format state as it was before.
    int32_t setWidth(int width) override;
    int32_t setPrecision(int precision) override;
    int32_t setDecimal() override;
    int32_t setHex() override;
    int32_t setScientific() override;
    int32_t setFixed() override;
    int32_t setLeft() override;
    int32_t setRight() override;
    void resetFormat() override;
    void setFormatState(int32_t state) override;

  private:
    enum class Notation { Default, Scientific, Fixed };

    void writeBytes(const char* bytes, size_t count);
    void writeField(const std::string& text);
    int32_t record(int32_t clearBits, int32_t setBits);

    bool open_ = false;
    bool failed_ = false;
    std::FILE* file_ = nullptr;
    int32_t savedState_ = 0;
    int width_ = 0;
    int precision_ = 6;
    bool hex_ = false;
    bool left_ = false;
    Notation notation_ = Notation::Default;
};

// The whole file as one string, lines joined by line feeds. Unless
// keepComments, a line beginning with "//" is left empty. A line beginning
// with the character 0 ends the read. False only when the file cannot be opened.
bool readTextFile(const std::wstring& path, std::wstring& out, bool keepComments);
// Appends one string per line; comment lines leave nothing.
bool readTextLines(const std::wstring& path, StringList& out, bool keepComments);
// Saves the text as the whole content of the file through safeSaveFile.
bool writeTextFile(const std::string& text, const std::string& path);

} // namespace qwk
