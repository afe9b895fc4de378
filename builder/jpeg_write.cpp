/*
 * Produces baseline JPEGs in memory in two ways: from RGB rows, or by carrying the coefficients of
 * an existing one- or three-component JPEG into a new file. libjpeg writes into a malloc buffer
 * held by MemoryOutput. The public functions copy that buffer into the caller's vector, and it is
 * freed when they return. The libjpeg objects and the buffer live in the public functions, so the
 * helpers that call setjmp hold no object with a destructor.
 */
#include "builder/jpeg_write.h"

#include <climits>
#include <cstdlib>

#include "builder/jpeg_error.h"

namespace {

constexpr int RgbChannels = 3;

// libjpeg allocates the output with malloc and may grow it while writing.
struct MemoryOutput {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~MemoryOutput() { std::free(buffer); }
};

// After setjmp: plain locals only; everything owned lives in the caller.
bool encode(JpegCompressor& c, MemoryOutput& out, const uint8_t* rgb, int width, int height, int quality) {
    c.info.err = quietJpegErrors(c.error);
    if (setjmp(c.error.jump)) return false;
    jpeg_create_compress(&c.info);
    c.created = true;
    // libjpeg allocates the buffer and updates both fields as it writes; they are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&c.info, &out.buffer, &out.size);
    c.info.image_width = static_cast<JDIMENSION>(width);
    c.info.image_height = static_cast<JDIMENSION>(height);
    c.info.input_components = RgbChannels;
    c.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.info);
    // TRUE keeps quantisation values within the 8 bits baseline allows.
    jpeg_set_quality(&c.info, quality, TRUE);
    c.info.optimize_coding = TRUE;  // still baseline, and smaller
    c.info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&c.info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * RgbChannels;
    while (c.info.next_scanline < c.info.image_height) {
        // JSAMPROW is not const. `rgb` must hold width * height * 3 bytes, top row first.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + c.info.next_scanline * stride);
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

bool transcode(JpegDecompressor& d, JpegCompressor& c, MemoryOutput& out, const std::vector<uint8_t>& jpeg) {
    d.info.err = quietJpegErrors(d.error);
    c.info.err = quietJpegErrors(c.error);
    // Each object jumps back through its own buffer; both are set here.
    if (setjmp(d.error.jump)) return false;
    if (setjmp(c.error.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    d.info.mem->max_memory_to_use = JpegMemoryLimit;
    jpeg_mem_src(&d.info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    if (d.info.num_components != 1 && d.info.num_components != 3) return false;
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&d.info);
    // Coefficients from a file that ended early are refused.
    if (d.error.truncated) return false;
    jpeg_create_compress(&c.info);
    c.created = true;
    jpeg_mem_dest(&c.info, &out.buffer, &out.size);
    // The defaults this sets make the new file sequential, so a progressive source comes out
    // baseline.
    jpeg_copy_critical_parameters(&d.info, &c.info);
    c.info.optimize_coding = TRUE;
    jpeg_write_coefficients(&c.info, coefficients);
    // The coefficient arrays belong to the decompressor, so compression must finish before
    // jpeg_finish_decompress releases them.
    jpeg_finish_compress(&c.info);
    jpeg_finish_decompress(&d.info);
    return !d.error.truncated;
}

}  // namespace

bool encodeBaselineJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& jpeg) {
    // A size of zero or less is refused before libjpeg sees it.
    if (width <= 0 || height <= 0) return false;
    JpegCompressor compressor;
    MemoryOutput out;
    if (!encode(compressor, out, rgb, width, height, quality)) return false;
    jpeg.assign(out.buffer, out.buffer + out.size);
    return true;
}

bool rewriteJpegLosslessly(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& rewritten) {
    if (jpeg.empty() || jpeg.size() > static_cast<std::size_t>(LONG_MAX)) return false;
    JpegDecompressor decompressor;
    JpegCompressor compressor;
    MemoryOutput out;
    if (!transcode(decompressor, compressor, out, jpeg)) return false;
    rewritten.assign(out.buffer, out.buffer + out.size);
    return true;
}
