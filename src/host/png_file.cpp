#include "host/png_file.hpp"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace skelmar {

namespace {

// A picture of at most 256 colours as palette indices packed into rows of
// 1, 2, 4 or 8 bits a pixel (the screens have 2 or 16 colours).
struct IndexedImage {
    std::vector<png_color> palette;
    int bit_depth = 8;
    std::size_t row_bytes = 0;
    std::vector<std::uint8_t> rows;
};

// False when the picture has more than 256 colours. The palette lists the
// colours in the order they first appear.
bool index_colours(const RgbImage& image, IndexedImage& out) {
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    std::vector<std::uint8_t> index(pixels);
    std::uint32_t last_rgb = 0xFFFFFFFF;
    std::uint8_t last_index = 0;
    std::vector<std::uint32_t> seen;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &image.rgb[3 * i];
        const std::uint32_t rgb = (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
        if (rgb != last_rgb) {
            std::size_t k = 0;
            while (k < seen.size() && seen[k] != rgb) ++k;
            if (k == seen.size()) {
                if (seen.size() == 256) return false;
                seen.push_back(rgb);
            }
            last_rgb = rgb;
            last_index = static_cast<std::uint8_t>(k);
        }
        index[i] = last_index;
    }
    for (std::uint32_t rgb : seen)
        out.palette.push_back(png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>((rgb >> 8) & 0xFF),
                                        static_cast<png_byte>(rgb & 0xFF)});
    out.bit_depth = seen.size() <= 2 ? 1 : seen.size() <= 4 ? 2 : seen.size() <= 16 ? 4 : 8;
    const int depth = out.bit_depth;
    const int per_byte = 8 / depth;
    out.row_bytes = (static_cast<std::size_t>(image.width) + per_byte - 1) / per_byte;
    out.rows.assign(out.row_bytes * static_cast<std::size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from = &index[static_cast<std::size_t>(y) * image.width];
        std::uint8_t* to = &out.rows[static_cast<std::size_t>(y) * out.row_bytes];
        // The leftmost pixel of a byte in its high bits.
        for (std::size_t b = 0; b < out.row_bytes; ++b) {
            unsigned byte = 0;
            const int first = static_cast<int>(b) * per_byte;
            const int count = std::min(per_byte, image.width - first);
            for (int k = 0; k < count; ++k) byte |= static_cast<unsigned>(from[first + k]) << (8 - depth * (k + 1));
            to[b] = static_cast<std::uint8_t>(byte);
        }
    }
    return true;
}

void on_png_error(png_structp png, png_const_charp message) {
    auto* problem = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(problem, 200, "%s", message);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Writes the rows (packed as the colour type and depth say) to an open file;
// false with libpng's message in `problem` (200 bytes) on failure. Only
// trivial objects live here: libpng leaves by longjmp.
bool write_rows(std::FILE* file, int width, int height, int colour_type, int bit_depth, const png_color* palette,
                int palette_size, const std::uint8_t* rows, std::size_t row_bytes, char* problem) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, problem, on_png_error, on_png_warning);
    if (png == nullptr) {
        std::snprintf(problem, 200, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bit_depth, colour_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette_size > 0) png_set_PLTE(png, info, palette, palette_size);
    // Screens are large areas of one colour: no row filters, the fastest
    // compression level, and run-length matching only.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<std::size_t>(y) * row_bytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string write_png(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != 3u * static_cast<std::size_t>(image.width) * image.height) {
        return path + ": picture has no pixels or an inconsistent size";
    }
    IndexedImage indexed;
    const bool palette = index_colours(image, indexed);
    // Written under a temporary name and renamed, so a failed write leaves
    // no half-written picture under the real name.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return path + ": cannot write the picture (" + std::strerror(errno) + ")";
    char problem[200] = "";
    bool ok = palette ? write_rows(file, image.width, image.height, PNG_COLOR_TYPE_PALETTE, indexed.bit_depth,
                                   indexed.palette.data(), static_cast<int>(indexed.palette.size()),
                                   indexed.rows.data(), indexed.row_bytes, problem)
                      : write_rows(file, image.width, image.height, PNG_COLOR_TYPE_RGB, 8, nullptr, 0,
                                   image.rgb.data(), 3u * static_cast<std::size_t>(image.width), problem);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        std::snprintf(problem, sizeof problem, "%s", std::strerror(errno));
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        std::snprintf(problem, sizeof problem, "%s", std::strerror(errno));
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return path + ": cannot write the picture (" + problem + ")";
    }
    return "";
}

}  // namespace skelmar
