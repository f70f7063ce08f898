// Files written under a temporary name and renamed once complete, so that
// a failed write never leaves half a file under the name asked for.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace skelmar {

// The name a file is written under until it is complete: beside the final
// file (same folder, so the rename stays within one file system).
std::string part_name(const std::string& path);

// A file being written. open() creates the part file; write() appends and
// remembers the first failure; commit() closes, checks and renames it to
// the final name. A file neither committed nor kept is removed when the
// object goes (abandon() does it at once).
class PartFile {
public:
    PartFile() = default;
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    ~PartFile() { abandon(); }

    // Empty on success, otherwise one line naming the file and the problem.
    std::string open(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    // Appends bytes; false (and the problem kept for commit) once anything failed.
    bool write(const void* data, std::size_t size);
    bool failed() const { return error_ != 0; }
    // Empty on success, otherwise one line naming the final file and the
    // problem; the part file is removed in that case.
    std::string commit();
    void abandon();
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int error_ = 0;  // errno of the first failure
};

// Writes all of `bytes` to `path` through a part file. Empty on success,
// otherwise one line naming the file and the problem.
std::string write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace skelmar
