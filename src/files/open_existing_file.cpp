#include "files/open_existing_file.hpp"

#include <filesystem>
#include <system_error>

#include "base/program_stop.hpp"

namespace skelmar {

void stop_file_not_found(const std::string& name) {
    stop_program({" File not found -- check directory and spelling", "   file: " + name, "",
                  " Skelmar terminated"});
}

ExistingFile open_existing_file(const std::string& name, std::string_view mode, int32_t record_words) {
    ExistingFile file;
    file.name = name;
    file.mode = mode.empty() ? 'f' : mode.front();
    file.record_bytes = file.mode == 'd' ? 4 * record_words : 0;
    std::error_code error;
    // A folder opens as a stream on some systems but cannot be read as a file.
    if (name.empty() || !std::filesystem::is_regular_file(name, error)) stop_file_not_found(name);
    file.stream.open(name, std::ios::in | std::ios::binary);
    if (!file.stream) stop_file_not_found(name);
    return file;
}

}  // namespace skelmar
