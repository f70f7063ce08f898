// The fuzz targets of the file readers that open files by name write each
// input to a scratch file of their own process first.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace skelmar::fuzzing {

// Memory-backed /dev/shm where there is one: writing a file per input to a
// disk-backed folder makes the targets many times slower.
inline std::string scratch_file(const char* target) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
    return (folder /
            (std::string("skelmar_fuzz_") + target + "_" + std::to_string(::getpid())))
        .string();
}

inline void write_input(const std::string& path, const uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace skelmar::fuzzing
