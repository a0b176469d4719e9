/*
 * Encodes 8-bit RGBA pixels as a PNG held in memory. The texture overload checks the texture and
 * hands its pixels to the raw overload, where libpng pushes its output through writeToVector into
 * the result.
 */
#include "ImageEncoding.h"

#include <png.h>

#include "Texture2D.h"

namespace engine {

namespace {
void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // libpng delivers the file in pieces, so each is appended to the vector given to
    // png_set_write_fn.
    out->insert(out->end(), data, data + length);
}
void flushNothing(png_structp) {}
}  // namespace

std::vector<uint8_t> ImageEncoding::encodeToPNG(const Texture2D& texture) {
    if (texture.isDestroyed() || !texture.isReadable()) return {};
    return encodeToPNG(texture.pixels().data(), texture.width(), texture.height());
}

std::vector<uint8_t> ImageEncoding::encodeToPNG(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> out;
    if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    // Rows point into the caller's buffer, packed at width * 4 bytes: for width 10, row 2 starts
    // at byte 80. The buffer has to hold width * height * 4 bytes.
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    // libpng reports errors by longjmp; nothing with a destructor is made after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Drops the bytes written before the error, so a failure gives an empty result and not a
        // cut-off PNG.
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, writeToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace engine
