// Running one of our programs as a user runs it: from a folder of its own,
// the command line quoted for the shell, standard output and error kept in
// files of that folder, and the exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace skelmar::test_support {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One word for the shell, whatever it holds.
inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

struct CommandResult {
    int status = -1;  // exit status; -1 when the program did not exit by itself
    std::string out, err;
};

// Runs command_line (already quoted) in folder dir with no input; its
// standard output and error go to out_name and err_name in dir and are read
// back.
inline CommandResult run_in_folder(const std::filesystem::path& dir, const std::string& command_line,
                                   const std::string& out_name = "out.txt",
                                   const std::string& err_name = "err.txt") {
    const std::string command =
        "cd " + quoted(dir.string()) + " && " + command_line + " >" + out_name + " 2>" + err_name + " </dev/null";
    const int raw = std::system(command.c_str());
    CommandResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(dir / out_name);
    r.err = read_file(dir / err_name);
    return r;
}

}  // namespace skelmar::test_support
