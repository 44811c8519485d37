/*
 * Holds a picture as one block of pixel bytes and fills it from files. Loading picks a decoder by
 * type, first downloading a network URL to a temporary file, then reads the whole file into memory
 * and decodes it into a separate DecodedImage. Only a successful decode is adopted, by moving its
 * pixels into the image. Each loader clears the image first, so a failed load leaves it empty, and
 * loadFile relies on this when it judges success by the size alone.
 */
#include "base/Image.h"

#include "base/BinFile.h"
#include "base/FileBuffer.h"
#include "base/HttpDownload.h"
#include "base/ImageDecoders.h"
#include "base/TempFile.h"
#include "base/Url.h"
#include "base/WideText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qwk {

namespace {

// Bytes in use for a size; 0 when any part is not above 0.
size_t pixelBytes(int width, int height, int components)
{
    // Signs are tested before the casts, since a negative int turned into size_t would become a
    // huge count.
    if (width <= 0 || height <= 0 || components <= 0)
        return 0;
    // Each factor is widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, which a
    // 32-bit int cannot hold.
    return size_t(width) * size_t(height) * size_t(components);
}

// Largest picture file read into memory: a 32-bit BMP at the pixel cap with
// room for its headers.
constexpr int64_t kMaxFileBytes = kMaxImagePixels * 4 + (int64_t(1) << 20);

bool readWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // The order matters, as st is filled only when fstat succeeds. Directories, pipes and devices
    // are refused, and the size is checked before any memory is taken for it. An empty file passes
    // with no bytes.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes;
    if (ok) {
        bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A signal interrupted the read before any byte arrived, so the same range is asked
            // for again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += size_t(n);
        }
        // A file that shrank while being read is decoded as it now stands.
        bytes.resize(done);
    }
    ::close(fd);
    return ok;
}

// Downloads a network URL into a new "qov" temporary file and gives its path.
// A failed download leaves the temporary file empty, so the decoder fails.
void fetchToTemporaryFile(const std::wstring& url, ProgressDlg* progress, bool downloadAllowed,
                          std::string& tempPath)
{
    tempPath = toNarrow(makeTempFileName());
    if (tempPath.empty())
        return;
    FileBuffer buffer;
    // writeFile takes a 32-bit count, so a longer buffer is not written rather than having its
    // length cut by the cast.
    if (downloadUrl(url, std::wstring(), buffer, progress, downloadAllowed) &&
        buffer.getLength() <= INT32_MAX)
        BinOutFile().writeFile(tempPath, buffer.getData(), static_cast<int32_t>(buffer.getLength()));
}

} // namespace

// The given sizes are kept even when no pixels are allocated, so Image(0, 5, 3) has height 5 and
// null pixels.
Image::Image(int width, int height, int components)
    : m_width(width), m_height(height), m_components(components)
{
    size_t bytes = pixelBytes(width, height, components);
    if (bytes > 0)
        m_pixels = std::make_unique<uint8_t[]>(bytes);
}

Image::~Image() = default;

std::unique_ptr<Image> Image::create()
{
    return std::make_unique<Image>();
}

std::unique_ptr<Image> Image::create(int width, int height, int components)
{
    return std::make_unique<Image>(width, height, components);
}

void Image::clear()
{
    m_pixels.reset();
    m_width = 0;
    m_height = 0;
    m_components = 4;
}

// Takes over the pixel block without copying it, which leaves decoded.pixels null. Without pixels
// the image ends up empty, whatever sizes decoded carries.
bool Image::adopt(DecodedImage& decoded)
{
    clear();
    if (!decoded.pixels)
        return false;
    m_width = decoded.width;
    m_height = decoded.height;
    m_components = decoded.components;
    m_pixels = std::move(decoded.pixels);
    return true;
}

uint8_t* Image::pixelAt(int x, int y)
{
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    // In an image 10 wide with 3 components, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
    return m_pixels.get() + (size_t(y) * size_t(m_width) + size_t(x)) * size_t(m_components);
}

const uint8_t* Image::pixelAt(int x, int y) const
{
    return const_cast<Image*>(this)->pixelAt(x, y);
}

void Image::setPixel(int x, int y, const uint8_t* pixel)
{
    uint8_t* p = pixelAt(x, y);
    if (p && pixel)
        std::memcpy(p, pixel, size_t(m_components));
}

// The old pixels are freed before the copy, so bytes must not point into this image's own block.
void Image::setPixels(int width, int height, int components, const uint8_t* bytes)
{
    m_pixels.reset();
    m_width = width;
    m_height = height;
    m_components = components;
    size_t count = pixelBytes(width, height, components);
    if (count == 0)
        return;
    m_pixels = std::make_unique<uint8_t[]>(count);
    if (bytes)
        std::memcpy(m_pixels.get(), bytes, count);
}

// Images with 2 or 4 components already end each pixel in alpha and stay as they are. Pixels grow
// by one byte, so they are spread into a new block: grey values 200, 90 become 200, 1, 90, 1.
// Pointers from pixels() or pixelAt() are invalid afterwards.
void Image::addAlphaChannel()
{
    if ((m_components != 1 && m_components != 3) || !m_pixels || m_width <= 0 || m_height <= 0)
        return;
    size_t count = size_t(m_width) * size_t(m_height);
    int from = m_components;
    int to = from + 1;
    auto grown = std::make_unique<uint8_t[]>(count * size_t(to));
    const uint8_t* src = m_pixels.get();
    uint8_t* dst = grown.get();
    for (size_t i = 0; i < count; ++i, src += from, dst += to) {
        std::memcpy(dst, src, size_t(from));
        dst[from] = 1;
    }
    m_pixels = std::move(grown);
    m_components = to;
}

void Image::setAlpha(uint8_t alpha)
{
    if ((m_components != 2 && m_components != 4) || !m_pixels)
        return;
    size_t bytes = pixelBytes(m_width, m_height, m_components);
    // Starts at the last byte of the first pixel and steps a whole pixel: bytes 3, 7, 11 and so on
    // with 4 components.
    for (size_t i = size_t(m_components) - 1; i < bytes; i += size_t(m_components))
        m_pixels[i] = alpha;
}

// A null or empty path returns before the image is cleared, so the old picture stays; beyond that
// point it is lost even when loading fails.
bool Image::loadFile(const char* path, ProgressDlg* progress, bool downloadAllowed, int type)
{
    if (!path || !*path)
        return false;
    // The type comes from the path as given, before a download switches reading to the temporary
    // file's name.
    if (type == ImageTypeByExtension)
        type = imageTypeFromExtension(path);
    clear();

    std::string tempPath;
    // The downloaded copy goes away however the decoding ends.
    struct TempFileRemover {
        // Refers to tempPath, which is still empty here, so the destructor sees the name filled in
        // later. For a local file it stays empty and nothing is removed. tempPath must be declared
        // first so that it outlives this object.
        const std::string& path;
        ~TempFileRemover()
        {
            if (!path.empty())
                removeFile(toWide(path));
        }
    } removeTempFile{tempPath};
    const char* localPath = path;
    const std::wstring url = toWide(path);
    if (!isLocalUrl(url, std::wstring())) {
        fetchToTemporaryFile(url, progress, downloadAllowed, tempPath);
        if (tempPath.empty())
            return false;
        localPath = tempPath.c_str();
    }

    switch (type) {
    case ImageTypeJpeg:
        loadJpeg(localPath);
        break;
    case ImageTypePng:
        loadPng(localPath);
        break;
    case ImageTypeBmp:
        loadBmp(localPath);
        break;
    case ImageTypeGif:
        loadGif(localPath);
        break;
    case ImageTypeTga:
        loadTga(localPath);
        break;
    // An unknown type decodes nothing; the image stays 0 x 0 and the result is false.
    default:
        break;
    }
    return m_width >= 1 && m_height >= 1;
}

namespace {

// Reads the file and runs a decoder that hands over a KitPicture.
bool loadThroughKit(const char* path, bool (*decode)(const uint8_t*, size_t, KitPicture&), DecodedImage& out)
{
    std::vector<uint8_t> bytes;
    if (!path || !readWholeFile(path, bytes))
        return false;
    KitPicture picture;
    // The copy runs only after a successful decode. It is needed because picture ends with this
    // function while out goes back to the caller.
    return decode(bytes.data(), bytes.size(), picture) && copyKitPicture(picture, out);
}

} // namespace

bool Image::loadJpeg(const char* path)
{
    DecodedImage decoded;
    clear();
    return loadThroughKit(path, decodeJpeg, decoded) && adopt(decoded);
}

bool Image::loadPng(const char* path)
{
    DecodedImage decoded;
    clear();
    return loadThroughKit(path, decodePng, decoded) && adopt(decoded);
}

bool Image::loadBmp(const char* path)
{
    DecodedImage decoded;
    clear();
    return loadThroughKit(path, decodeBmp, decoded) && adopt(decoded);
}

bool Image::loadGif(const char* path)
{
    clear();
    std::vector<uint8_t> bytes;
    DecodedImage decoded;
    return path && readWholeFile(path, bytes) && decodeGif(bytes.data(), bytes.size(), decoded) &&
           adopt(decoded);
}

bool Image::loadTga(const char* path)
{
    clear();
    std::vector<uint8_t> bytes;
    DecodedImage decoded;
    return path && readWholeFile(path, bytes) && decodeTga(bytes.data(), bytes.size(), 4, decoded) &&
           adopt(decoded);
}

// The grey flag matters only at depths 4 and 8, where alpha alone is not enough for a fourth byte:
// 8 bits with grey and alpha give 4, but 8 bits with alpha and a coloured palette give 3.
int componentsForBitDepth(int bitsPerPixel, bool grey, bool alpha)
{
    switch (bitsPerPixel) {
    case 1:
        return 1;
    case 4:
    case 8:
        return grey && alpha ? 4 : 3;
    case 16:
    case 24:
        return alpha ? 4 : 3;
    case 32:
        return 4;
    default:
        return 0;
    }
}

int imageTypeFromExtension(const char* path)
{
    if (!path)
        return ImageTypeByExtension;
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return ImageTypeByExtension;
    const char* ext = dot + 1;
    size_t length = std::strlen(ext);
    if (length != 3 && length != 4)
        return ImageTypeByExtension;
    // Room for four letters and the terminator, which the zero fill supplies for either length.
    // Only A to Z are lowered, independent of the locale, so "Photo.JPEG" is looked up as "jpeg".
    char lower[5] = {};
    for (size_t i = 0; i < length; ++i) {
        char c = ext[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    struct Entry {
        const char* extension;
        int type;
    };
    static const Entry kTypes[] = {{"jpg", ImageTypeJpeg}, {"jpeg", ImageTypeJpeg}, {"png", ImageTypePng},
                                   {"bmp", ImageTypeBmp},  {"gif", ImageTypeGif},   {"tga", ImageTypeTga}};
    for (const Entry& e : kTypes) {
        if (std::strcmp(lower, e.extension) == 0)
            return e.type;
    }
    return ImageTypeByExtension;
}

} // namespace qwk
