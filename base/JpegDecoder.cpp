// JPEG through libjpeg: colour as 24 bits, grey as 8 bits with a grey ramp,
// CMYK and YCCK converted to red, green, blue.
#include "base/ImageDecoders.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace qwk {

namespace {

// A progressive file may repeat scans without limit, each one costing a pass
// over the whole picture; real files use a handful.
constexpr int kMaxScans = 1000;

// The library's state for one decode. Plain data only: the library leaves its
// calls by longjmp, which must not skip a destructor.
struct JpegRead {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errorManager;
    jmp_buf jump;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    const uint8_t* data;
    size_t size;
};

JpegRead& readerOf(j_common_ptr cinfo)
{
    return *static_cast<JpegRead*>(cinfo->client_data);
}

// The library's own handler ends the process; this one returns to the decoder.
[[noreturn]] void onError(j_common_ptr cinfo)
{
    std::longjmp(readerOf(cinfo).jump, 1);
}

// Warnings and trace messages are not shown. Entropy data that stops before
// the picture is complete is a failure: the library would fill the rest with
// grey and call the picture decoded.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && (cinfo->err->msg_code == JWRN_HIT_MARKER || cinfo->err->msg_code == JWRN_JPEG_EOF))
        onError(cinfo);
}

void onProgress(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans)
        onError(cinfo);
}

void initSource(j_decompress_ptr) {}

// The whole file is in the buffer from the start, so asking for more means the
// file ended early. The library's memory source would pad the picture out
// with grey instead.
boolean fillInput(j_decompress_ptr cinfo)
{
    ERREXIT(cinfo, JERR_INPUT_EOF);
    return FALSE;
}

void skipInput(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    if (size_t(count) > src->bytes_in_buffer)
        ERREXIT(cinfo, JERR_INPUT_EOF);
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

// Reads the header and chooses the output colours; false on any error.
bool readHeader(JpegRead& r)
{
    r.cinfo.err = jpeg_std_error(&r.errorManager);
    r.errorManager.error_exit = onError;
    r.errorManager.emit_message = onMessage;
    r.errorManager.output_message = [](j_common_ptr) {};
    // Kept by jpeg_create_decompress, whose own errors already need it.
    r.cinfo.client_data = &r;
    if (setjmp(r.jump))
        return false;
    jpeg_create_decompress(&r.cinfo);
    r.source.next_input_byte = r.data;
    r.source.bytes_in_buffer = r.size;
    r.source.init_source = initSource;
    r.source.fill_input_buffer = fillInput;
    r.source.skip_input_data = skipInput;
    r.source.resync_to_restart = jpeg_resync_to_restart;
    r.source.term_source = termSource;
    r.cinfo.src = &r.source;
    r.progress.progress_monitor = onProgress;
    r.cinfo.progress = &r.progress;
    jpeg_read_header(&r.cinfo, TRUE);
    switch (r.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        r.cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        r.cinfo.out_color_space = JCS_CMYK;
        break;
    default:
        r.cinfo.out_color_space = JCS_RGB;
        break;
    }
    return true;
}

void cmykToRgb(const uint8_t* cmyk, uint8_t* rgb, JDIMENSION width, bool adobeInverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        unsigned k = cmyk[3];
        for (int i = 0; i < 3; ++i) {
            unsigned c = cmyk[i];
            // Adobe writers store the inks inverted: 255 means no ink.
            unsigned v = adobeInverted ? c * k : (255 - c) * (255 - k);
            rgb[i] = uint8_t((v + 127) / 255);
        }
    }
}

// Decodes every row into pixels (rows from the bottom up, rowBytes each);
// CMYK rows go through cmykRow first.
bool readRows(JpegRead& r, uint8_t* pixels, size_t rowBytes, int channels, uint8_t* cmykRow)
{
    if (setjmp(r.jump))
        return false;
    jpeg_start_decompress(&r.cinfo);
    int expected = cmykRow ? 4 : channels;
    if (r.cinfo.output_components != expected || r.cinfo.output_width != r.cinfo.image_width ||
        r.cinfo.output_height != r.cinfo.image_height)
        return false;
    JDIMENSION height = r.cinfo.output_height;
    while (r.cinfo.output_scanline < height) {
        uint8_t* row = pixels + size_t(height - 1 - r.cinfo.output_scanline) * rowBytes;
        JSAMPROW target = cmykRow ? cmykRow : row;
        if (jpeg_read_scanlines(&r.cinfo, &target, 1) != 1)
            return false;
        if (cmykRow)
            cmykToRgb(cmykRow, row, r.cinfo.output_width, r.cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&r.cinfo);
    return true;
}

} // namespace

bool decodeJpeg(const uint8_t* data, size_t size, KitPicture& out)
{
    out = KitPicture();
    JpegRead r{};
    r.data = data;
    r.size = size;
    bool ok = readHeader(r) && imageSizeAllowed(r.cinfo.image_width, r.cinfo.image_height);
    std::unique_ptr<uint8_t[]> cmykRow;
    if (ok) {
        bool grey = r.cinfo.out_color_space == JCS_GRAYSCALE;
        out.width = int(r.cinfo.image_width);
        out.height = int(r.cinfo.image_height);
        out.colorChannels = grey ? 1 : 3;
        out.bitsPerPixel = grey ? 8 : 24;
        out.greyPalette = grey;
        out.pixels = allocatePixels(out.width, out.height, out.colorChannels);
        if (r.cinfo.out_color_space == JCS_CMYK)
            cmykRow = allocatePixels(out.width, 1, 4);
        ok = out.pixels && (r.cinfo.out_color_space != JCS_CMYK || cmykRow) &&
             readRows(r, out.pixels.get(), size_t(out.width) * size_t(out.colorChannels), out.colorChannels,
                      cmykRow.get());
    }
    jpeg_destroy_decompress(&r.cinfo);
    if (!ok)
        out = KitPicture();
    return ok;
}

} // namespace qwk
