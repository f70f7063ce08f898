#include "host/png_file.hpp"

#include <png.h>

#include <cstring>

namespace skelmar {

std::string write_png(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != 3u * static_cast<std::size_t>(image.width) * image.height) {
        return path + ": picture has no pixels or an inconsistent size";
    }
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&description, path.c_str(), 0, image.rgb.data(), 0, nullptr);
    std::string problem;
    if (!ok) problem = path + ": cannot write the picture (" + description.message + ")";
    png_image_free(&description);
    return problem;
}

}  // namespace skelmar
