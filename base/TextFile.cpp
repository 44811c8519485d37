/*
 * Reads text through a growing byte buffer, writes formatted text through stdio, and loads or
 * saves whole files. On the read side fill() is the one place that takes bytes from the file; the
 * character, word, line and number readers go through it and then advance pos_. On the write side
 * strings and numbers are padded by writeField(), and writeBytes() remembers a failure in failed_.
 * A stream must be opened before use and closes itself when destroyed.
 */
#include "base/TextFile.h"

#include "base/NumberText.h"
#include "base/SafeSave.h"
#include "base/StringList.h"
#include "base/WideText.h"

#include <algorithm>
#include <cstring>

namespace qwk {

namespace {

constexpr size_t kReadChunk = 64 * 1024;

// The -1 that peekAt() gives at the end of the file is no space, so loops that skip space stop
// there.
bool isSpaceByte(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Tests single bytes and not their order: a run such as "1-2" passes whole, and the scanner
// decides how much of it to use.
bool isNumberByte(int c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Only the first two characters count, so a "//" after an indent or other text stays as content.
bool isCommentLine(const std::wstring& line)
{
    return line.size() >= 2 && line[0] == L'/' && line[1] == L'/';
}

// Saved format state: the precision in the low byte, then one bit per setting.
constexpr int32_t kPrecisionMask = 0xFF;
constexpr int32_t kHasPrecision = 1 << 8;
constexpr int32_t kDecimal = 1 << 9;
constexpr int32_t kHex = 1 << 10;
constexpr int32_t kScientific = 1 << 11;
constexpr int32_t kFixed = 1 << 12;
constexpr int32_t kLeft = 1 << 13;
constexpr int32_t kRight = 1 << 14;

} // namespace

// ---- IFileStream

IFileStream::~IFileStream()
{
    close();
}

bool IFileStream::open(const std::wstring& path)
{
    if (path.empty())
        return false;
    if (open_)
        return true;
    file_ = std::fopen(toNarrow(path).c_str(), "rb");
    open_ = file_ != nullptr;
    pos_ = length_ = 0;
    ended_ = false;
    // The buffer outlives close(), so a reopened stream uses it again.
    if (open_ && buffer_.size() < kReadChunk)
        buffer_.resize(kReadChunk);
    return open_;
}

void IFileStream::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    open_ = false;
    pos_ = length_ = 0;
    ended_ = true;
}

// Makes at least `ahead` unread bytes contiguous in the buffer, unless the
// file ends first; returns whether they are there.
bool IFileStream::fill(size_t ahead)
{
    while (length_ - pos_ < ahead) {
        if (ended_ || !file_)
            return false;
        // Unread bytes move to the front, so a pointer into buffer_ is good only until the next
        // fill(). With pos_ 65530, length_ 65536 and ahead 10, the 6 unread bytes move and fread
        // is asked for the 65530 behind them.
        if (pos_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + pos_, length_ - pos_);
            length_ -= pos_;
            pos_ = 0;
        }
        // Here pos_ is 0 and length_ is below ahead, so afterwards there is free room; a request
        // for 0 bytes would look like the end of the file.
        if (buffer_.size() < ahead)
            buffer_.resize(std::max(ahead, buffer_.size() * 2));
        const size_t got = std::fread(buffer_.data() + length_, 1, buffer_.size() - length_, file_);
        if (got == 0)
            ended_ = true; // a read error ends the text like the end of the file
        length_ += got;
    }
    return true;
}

int IFileStream::peekAt(size_t offset)
{
    return fill(offset + 1) ? buffer_[pos_ + offset] : -1;
}

int IFileStream::getChar()
{
    const int c = peekAt(0);
    if (c >= 0)
        ++pos_;
    return c;
}

int IFileStream::peekChar()
{
    return peekAt(0);
}

bool IFileStream::atEnd()
{
    return peekAt(0) <= 0;
}

void IFileStream::readLine(std::wstring& out)
{
    out.clear();
    // Each pass takes the buffered bytes up to the line feed, so a line that crosses a refill is
    // joined from pieces. A last line without a line feed ends when fill() fails.
    while (fill(1)) {
        const unsigned char* start = buffer_.data() + pos_;
        const size_t avail = length_ - pos_;
        const auto* hit = static_cast<const unsigned char*>(std::memchr(start, '\n', avail));
        const size_t n = hit ? static_cast<size_t>(hit - start) : avail;
        const size_t old = out.size();
        // Sized for the whole piece, then trimmed after the copy: "ab\r\n" gives n = 3 but leaves
        // 2 characters.
        out.resize(old + n);
        size_t j = old;
        for (size_t i = 0; i < n; ++i)
            if (start[i] != '\r')
                out[j++] = static_cast<wchar_t>(start[i]);
        out.resize(j);
        pos_ += n;
        if (hit) {
            ++pos_;
            return;
        }
    }
}

void IFileStream::skipSpace()
{
    while (isSpaceByte(peekAt(0)))
        ++pos_;
}

void IFileStream::readWord(std::wstring& out)
{
    out.clear();
    skipSpace();
    for (int c = peekAt(0); c >= 0 && !isSpaceByte(c); c = peekAt(0)) {
        out += static_cast<wchar_t>(c);
        ++pos_;
    }
}

// Length of the run of characters that can belong to a number, left
// contiguous in the buffer for the scanner.
size_t IFileStream::numberRun()
{
    size_t n = 0;
    // pos_ stays put while n grows, which makes fill() keep the whole run in the buffer.
    while (isNumberByte(peekAt(n)))
        ++n;
    return n;
}

int32_t IFileStream::readInt()
{
    skipSpace();
    const size_t n = numberRun();
    int32_t value = 0;
    if (n > 0) {
        // Must come after numberRun(), which can move or reallocate the buffer. pos_ then advances
        // only to where the scanner stopped, leaving the rest of the run unread.
        const char* first = reinterpret_cast<const char*>(buffer_.data() + pos_);
        pos_ += static_cast<size_t>(scanInt(first, first + n, value) - first);
    }
    return value;
}

int32_t IFileStream::readLong()
{
    return readInt();
}

double IFileStream::readDouble()
{
    skipSpace();
    const size_t n = numberRun();
    double value = 0.0;
    if (n > 0) {
        const char* first = reinterpret_cast<const char*>(buffer_.data() + pos_);
        pos_ += static_cast<size_t>(scanReal(first, first + n, value) - first);
    }
    return value;
}

float IFileStream::readFloat()
{
    return static_cast<float>(readDouble());
}

// ---- OCFileStream

OCFileStream::~OCFileStream()
{
    close();
}

bool OCFileStream::open(const std::string& path)
{
    if (open_)
        return true;
    file_ = std::fopen(path.c_str(), "wb");
    open_ = file_ != nullptr;
    failed_ = !open_;
    return open_;
}

void OCFileStream::close()
{
    if (!file_)
        return;
    // fclose writes out what stdio still holds, so a full disk may show up only here.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    open_ = false;
}

void OCFileStream::writeBytes(const char* bytes, size_t count)
{
    // After a failure further bytes are dropped, so none land behind a gap.
    if (!file_ || failed_) {
        failed_ = true;
        return;
    }
    if (count > 0 && std::fwrite(bytes, 1, count, file_) != count)
        failed_ = true;
}

void OCFileStream::writeField(const std::string& text)
{
    // A width of 0 or less means no padding, and longer text is never cut. With width 5, "42" gets
    // three spaces before it, or after it when left_ is set.
    const size_t width = width_ > 0 ? static_cast<size_t>(width_) : 0;
    width_ = 0; // the width holds for one output only
    if (text.size() >= width) {
        writeBytes(text.data(), text.size());
        return;
    }
    const std::string pad(width - text.size(), ' ');
    if (left_) {
        writeBytes(text.data(), text.size());
        writeBytes(pad.data(), pad.size());
    } else {
        writeBytes(pad.data(), pad.size());
        writeBytes(text.data(), text.size());
    }
}

void OCFileStream::writeChars(const char* chars, int count)
{
    // Bypasses writeField(), so a pending width waits for the next field.
    if (count > 0)
        writeBytes(chars, static_cast<size_t>(count));
}

void OCFileStream::flush()
{
    if (file_ && std::fflush(file_) != 0)
        failed_ = true;
}

void OCFileStream::writeString(const std::string& text)
{
    writeField(text);
}

void OCFileStream::endLine()
{
    writeBytes("\n", 1);
    flush();
}

void OCFileStream::writeInt(int32_t value)
{
    std::string text;
    if (hex_) {
        // Negative values as their 32-bit two's complement, lower-case digits.
        static const char digits[] = "0123456789abcdef";
        auto v = static_cast<uint32_t>(value);
        // The lowest digit comes first, hence the insertion at the front: 26 gives "a", then "1a".
        // Testing at the end lets 0 still print one digit.
        do {
            text.insert(text.begin(), digits[v & 15u]);
            v >>= 4;
        } while (v != 0);
    } else {
        text = toNarrow(intToText(value));
    }
    writeField(text);
}

void OCFileStream::writeText(int32_t value)
{
    writeInt(value);
}

void OCFileStream::writeValue(int32_t value)
{
    writeInt(value);
}

void OCFileStream::writeLong(int32_t value)
{
    writeInt(value);
}

void OCFileStream::writeDouble(double value)
{
    std::string text;
    switch (notation_) {
    case Notation::Scientific:
        appendScientific(text, value, precision_);
        break;
    case Notation::Fixed:
        appendFixed(text, value, precision_);
        break;
    default:
        appendGeneral(text, value, precision_);
        break;
    }
    writeField(text);
}

int32_t OCFileStream::record(int32_t clearBits, int32_t setBits)
{
    const int32_t previous = savedState_;
    // Clearing before setting keeps opposite settings from both being marked: setHex() after
    // setDecimal() turns 0x200 into 0x400 and returns 0x200.
    savedState_ = (savedState_ & ~clearBits) | setBits;
    return previous;
}

int32_t OCFileStream::setWidth(int width)
{
    width_ = width;
    const int32_t previous = savedState_;
    savedState_ = 0;
    return previous;
}

int32_t OCFileStream::setPrecision(int precision)
{
    precision_ = precision;
    // Clamped to fit the low byte; otherwise 300 (0x12C) would be saved as 44, and larger values
    // would reach the flag bits.
    return record(kPrecisionMask | kHasPrecision, kHasPrecision | (std::clamp(precision, 0, 255)));
}

int32_t OCFileStream::setDecimal()
{
    hex_ = false;
    return record(kHex, kDecimal);
}

int32_t OCFileStream::setHex()
{
    hex_ = true;
    return record(kDecimal, kHex);
}

int32_t OCFileStream::setScientific()
{
    notation_ = Notation::Scientific;
    return record(kFixed, kScientific);
}

int32_t OCFileStream::setFixed()
{
    notation_ = Notation::Fixed;
    return record(kScientific, kFixed);
}

int32_t OCFileStream::setLeft()
{
    left_ = true;
    return record(kRight, kLeft);
}

int32_t OCFileStream::setRight()
{
    left_ = false;
    return record(kLeft, kRight);
}

void OCFileStream::resetFormat()
{
    savedState_ = 0;
    notation_ = Notation::Default;
}

void OCFileStream::setFormatState(int32_t state)
{
    // Notation falls back to the default unless a bit names one; the other settings keep their
    // value when their bits are absent. For example, 0x1504 means precision 4, hexadecimal and
    // fixed.
    notation_ = Notation::Default;
    if (state & kHasPrecision)
        precision_ = state & kPrecisionMask;
    if (state & kDecimal)
        hex_ = false;
    if (state & kHex)
        hex_ = true;
    if (state & kScientific)
        notation_ = Notation::Scientific;
    if (state & kFixed)
        notation_ = Notation::Fixed;
    if (state & kLeft)
        left_ = true;
    if (state & kRight)
        left_ = false;
    savedState_ = state;
}

// ---- Whole-file helpers

bool readTextFile(const std::wstring& path, std::wstring& out, bool keepComments)
{
    out.clear();
    IFileStream in;
    if (!in.open(path))
        return false;
    std::wstring line;
    bool first = true;
    // "a\n//b\nc\n" becomes "a\n\nc" without comments: the final line feed adds no empty line.
    while (!in.atEnd()) {
        // The line feed goes in before a skipped comment too, so every line
        // keeps its line number.
        if (!first)
            out += L'\n';
        first = false;
        in.readLine(line);
        if (keepComments || !isCommentLine(line))
            out += line;
    }
    in.close();
    return true;
}

bool readTextLines(const std::wstring& path, StringList& out, bool keepComments)
{
    IFileStream in;
    if (!in.open(path))
        return false;
    std::wstring line;
    // Dropped comments move later lines up, so a position in out need not match the line number.
    while (!in.atEnd()) {
        in.readLine(line);
        if (keepComments || !isCommentLine(line))
            out.add(line);
    }
    in.close();
    return true;
}

bool writeTextFile(const std::string& text, const std::string& path)
{
    return safeSaveFile(path, text.data(), text.size());
}

} // namespace qwk
