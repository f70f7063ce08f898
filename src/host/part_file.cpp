/*
 * Writes a file under its part name and moves it to the requested name only once every step has
 * succeeded. open() creates the part file, write() appends until the first failure and keeps that
 * errno, and commit() flushes, closes, checks and renames it. Any failure removes the part file
 * and returns one line naming the file and the errno text.
 */
#include "host/part_file.hpp"

#include <cerrno>
#include <cstring>

namespace skelmar {

namespace {

// An errno of 0 would read as success, so it is reported as EIO instead.
std::string reason(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

std::string part_name(const std::string& path) { return path + ".part"; }

std::string PartFile::open(const std::string& path) {
    // Reopening first discards any part file still open from an earlier path.
    abandon();
    path_ = path;
    error_ = 0;
    errno = 0;
    file_ = std::fopen(part_name(path).c_str(), "wb");
    if (file_ == nullptr) return path + ": cannot create the file (" + reason(errno) + ")";
    return {};
}

bool PartFile::write(const void* data, std::size_t size) {
    if (file_ == nullptr || error_ != 0) return false;
    // An empty write succeeds without touching the file.
    if (size == 0) return true;
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

std::string PartFile::commit() {
    if (file_ == nullptr) return path_ + ": nothing was written";
    errno = 0;
    // Flush and close failures are recorded only when nothing failed earlier, so the first problem
    // is the one reported.
    if (std::fflush(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    // Cleared before the rename so that abandon(), and therefore the destructor, will not close
    // the stream a second time.
    file_ = nullptr;
    const std::string part = part_name(path_);
    if (error_ != 0) {
        std::remove(part.c_str());
        return path_ + ": cannot write the file (" + reason(error_) + ")";
    }
    errno = 0;
    if (std::rename(part.c_str(), path_.c_str()) != 0) {
        // Saved before remove() can change errno.
        const int e = errno;
        std::remove(part.c_str());
        return path_ + ": cannot put the file in place (" + reason(e) + ")";
    }
    return {};
}

void PartFile::abandon() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(part_name(path_).c_str());
}

std::string write_whole_file(const std::string& path, std::string_view bytes) {
    PartFile file;
    if (std::string problem = file.open(path); !problem.empty()) return problem;
    // The write result is ignored because commit() reports any kept failure.
    file.write(bytes.data(), bytes.size());
    return file.commit();
}

}  // namespace skelmar
