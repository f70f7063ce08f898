#include "files/open_existing_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace skelmar {

namespace {

constexpr const char* not_found_line = " File not found -- check directory and spelling";
const std::string file_line_start = "   file: ";

// Why a name that exists cannot be opened as a file; empty when it does
// not exist at all (or cannot be looked at).
std::string why_not_a_file(const std::string& name) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (error || !std::filesystem::exists(status)) return {};
    if (std::filesystem::is_directory(status)) return "   is a folder";
    if (!std::filesystem::is_regular_file(status)) return "   is not a regular file";
    return {};
}

// The system's reason in lower case, as the message continues a sentence.
std::string lower_first(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

}  // namespace

void stop_file_not_found(const std::string& name, const std::string& reason) {
    std::vector<std::string> lines{not_found_line, file_line_start + name};
    if (!reason.empty()) lines.push_back(reason);
    lines.insert(lines.end(), {"", " Skelmar terminated"});
    stop_program(std::move(lines));
}

void name_the_naming_file(ProgramStop& stop, const std::string& name, const std::string& naming_file) {
    std::vector<std::string>& lines = stop.lines;
    if (lines.size() < 2 || lines[0] != not_found_line || lines[1] != file_line_start + name) return;
    std::size_t blank = 2;
    while (blank < lines.size() && !lines[blank].empty()) ++blank;
    // Named once only: the innermost naming file is the one the user must mend.
    for (std::size_t i = 2; i < blank; ++i)
        if (lines[i].rfind("   named in: ", 0) == 0) return;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(blank), "   named in: " + naming_file);
}

ExistingFile open_existing_file(const std::string& name, std::string_view mode, int32_t record_words) {
    ExistingFile file;
    file.name = name;
    file.mode = mode.empty() ? 'f' : mode.front();
    file.record_bytes = file.mode == 'd' ? 4 * record_words : 0;
    if (name.empty()) stop_file_not_found(name);
    // A folder opens as a stream on some systems but cannot be read as a file.
    const std::string why = why_not_a_file(name);
    if (!why.empty()) stop_file_not_found(name, why);
    errno = 0;
    file.stream.open(name, std::ios::in | std::ios::binary);
    if (!file.stream) {
        const int error = errno;
        std::error_code exists_error;
        const bool exists = std::filesystem::exists(name, exists_error);
        stop_file_not_found(name, exists && error != 0 ? "   cannot be read: " + lower_first(std::strerror(error)) : "");
    }
    return file;
}

}  // namespace skelmar
