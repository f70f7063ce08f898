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

namespace skelmar::e2e {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Picture read_png(const fs::path& path) {
    png_image d;
    std::memset(&d, 0, sizeof d);
    d.version = PNG_IMAGE_VERSION;
    Picture p;
    if (!png_image_begin_read_from_file(&d, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return p;
    }
    d.format = PNG_FORMAT_RGB;
    p.width = static_cast<int>(d.width);
    p.height = static_cast<int>(d.height);
    p.rgb.resize(PNG_IMAGE_SIZE(d));
    if (!png_image_finish_read(&d, nullptr, p.rgb.data(), 0, nullptr)) ADD_FAILURE() << "bad PNG " << path;
    return p;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string line_of(const std::string& text, int n) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i <= n; ++i) std::getline(in, line);
    return line;
}

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

struct RunResult {
    int status = -1;
    std::string out, err;
};

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skelmar_e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& arguments) {
        const std::string command = "cd " + quoted(dir.string()) + " && " + quoted(SKELMAR_EXE) + " " + arguments +
                                    " >out.txt 2>err.txt </dev/null";
        const int raw = std::system(command.c_str());
        RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read_file(dir / "out.txt");
        r.err = read_file(dir / "err.txt");
        return r;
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

    fs::path dir;
};

using Colour = std::array<int, 3>;

}  // namespace skelmar::e2e
