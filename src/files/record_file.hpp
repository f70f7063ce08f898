// A binary file of fixed-length records (mode "d"), records numbered from 1,
// read on demand. It stays open until the owner goes away.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace skelmar {

enum class RecordReadStatus { ok, before_first, past_end, cut_short };

class RecordFile {
public:
    RecordFile() = default;

    // Opens an existing file (stops the program with "File not found" if it
    // cannot be opened). record_bytes must be a multiple of 4.
    void open(const std::string& name, int32_t record_bytes);
    bool is_open() const { return open_; }

    // Reads record `number` into buffer (record_bytes long). A record that
    // lies wholly past the end of the file is past_end; one that the file
    // ends inside is cut_short. The buffer is left unspecified unless ok.
    RecordReadStatus read(int64_t number, uint8_t* buffer);

    int64_t full_records() const { return record_bytes_ > 0 ? file_bytes_ / record_bytes_ : 0; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::ifstream stream_;
    int64_t record_bytes_ = 0;
    int64_t file_bytes_ = 0;
    bool open_ = false;
};

}  // namespace skelmar
