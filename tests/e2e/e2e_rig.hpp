// Running the real executable headless in a scratch folder of its own: PNG
// files, text dumps, exit status and messages.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.hpp"

namespace skelmar::e2e {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        // Pixels are packed row by row, three bytes each. For example, (2, 1) in a 640-wide
        // picture starts at byte 3 × (640 + 2) = 1926. x and y must lie inside the picture.
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Picture read_png(const fs::path& path) {
    png_image d;
    std::memset(&d, 0, sizeof d);
    // libpng's simplified API needs the structure zeroed and its version set before the begin
    // call.
    d.version = PNG_IMAGE_VERSION;
    Picture p;
    if (!png_image_begin_read_from_file(&d, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        // A failed open leaves a 0 x 0 picture, which the callers' width and height checks then
        // report.
        return p;
    }
    // The format must be set before PNG_IMAGE_SIZE is taken, because the buffer size depends on
    // it. RGB makes libpng convert every file to three 8-bit channels.
    d.format = PNG_FORMAT_RGB;
    p.width = static_cast<int>(d.width);
    p.height = static_cast<int>(d.height);
    p.rgb.resize(PNG_IMAGE_SIZE(d));
    // A row stride of 0 asks for packed rows, which matches the indexing in at.
    if (!png_image_finish_read(&d, nullptr, p.rgb.data(), 0, nullptr)) ADD_FAILURE() << "bad PNG " << path;
    return p;
}

using test_support::quoted;
using test_support::read_file;
using RunResult = test_support::CommandResult;

inline std::string line_of(const std::string& text, int n) {
    std::istringstream in(text);
    std::string line;
    // The loop reads n + 1 lines, so n is zero-based: line_of(text, 0) is the first line.
    for (int i = 0; i <= n; ++i) std::getline(in, line);
    return line;
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skelmar_e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers from an earlier run of the same test are removed first, so every file the test
        // checks was written by this run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& arguments) {
        // The arguments are appended as they stand, so key scripts carry their own single quotes.
        return test_support::run_in_folder(dir, quoted(SKELMAR_EXE) + " " + arguments);
    }

    // Copies the shipped missions (as the build unpacked them) into the
    // scratch folder; the large star file is linked, not copied.
    void copy_missions() {
        const fs::path shipped = fs::path(SKELMAR_BINARY_DIR) / "missions";
        for (const fs::directory_entry& e : fs::directory_iterator(shipped)) {
            if (!e.is_regular_file()) continue;
            const fs::path to = dir / e.path().filename();
            if (e.path().filename() == "stars5.dat" || e.path().filename() == "starsbig.dat")
                fs::create_symlink(e.path(), to);
            else
                fs::copy_file(e.path(), to);
        }
    }

    // The executable runs in this folder, so the relative file names in key scripts are written
    // here.
    fs::path dir;
};

using Colour = std::array<int, 3>;

}  // namespace skelmar::e2e
