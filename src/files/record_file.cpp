/*
 * Opens a file of fixed-length records through open_existing_file and keeps its byte length, then
 * reads one record by seeking to (number - 1) times the record length. open must come before read,
 * which divides by the record length.
 */
#include "files/record_file.hpp"

#include "files/open_existing_file.hpp"

namespace skelmar {

void RecordFile::open(const std::string& name, int32_t record_bytes) {
    // record_bytes / 4 passes the length in 4-byte words; the length kept is the one returned in
    // file.record_bytes.
    ExistingFile file = open_existing_file(name, "d", record_bytes / 4);
    name_ = name;
    record_bytes_ = file.record_bytes;
    stream_ = std::move(file.stream);
    stream_.seekg(0, std::ios::end);
    const std::streamoff size = stream_.tellg();
    file_bytes_ = size > 0 ? static_cast<int64_t>(size) : 0;
    stream_.seekg(0, std::ios::beg);
    open_ = true;
}

RecordReadStatus RecordFile::read(int64_t number, uint8_t* buffer) {
    if (number < 1) return RecordReadStatus::before_first;
    // Record numbers come from times; compare in records so a huge number
    // cannot overflow the byte offset.
    if (number - 1 >= (file_bytes_ + record_bytes_ - 1) / record_bytes_) return RecordReadStatus::past_end;
    if (number > full_records()) return RecordReadStatus::cut_short;
    // Clears eof or fail flags left by an earlier short read, which would otherwise block the
    // seek.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>((number - 1) * record_bytes_), std::ios::beg);
    stream_.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(record_bytes_));
    if (stream_.gcount() != record_bytes_) return RecordReadStatus::cut_short;
    return RecordReadStatus::ok;
}

}  // namespace skelmar
