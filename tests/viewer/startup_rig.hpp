// A Program on an emulated PC with a typist, in the folder of the shipped
// missions or of a scratch copy of them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/program.hpp"
#include "base/program_stop.hpp"
#include "device/console.hpp"
#include "platform/host_port.hpp"
#include "platform/machine.hpp"

namespace skelmar::test {

namespace fs = std::filesystem;

// Types the keys of its script only once the program really waits for a key
// (the second empty answer in a row), as a person would; ends the run when
// the script is over.
class Typist : public HostPort {
public:
    std::vector<KeyEvent> script;
    void type(std::string_view text) {
        for (char c : text) script.push_back(c == '\r' ? KeyEvent{'\r', 0x1C} : KeyEvent{static_cast<uint8_t>(c), 0x10});
    }
    void on_keyboard_idle(Machine& machine, int empty_answers_in_a_row) override {
        if (empty_answers_in_a_row < 2) return;
        if (script.empty()) throw HostQuit{0, "script over"};
        machine.keyboard().push(script.front());
        script.erase(script.begin());
    }
};

// The shipped missions as the build unpacked them.
inline fs::path shipped_missions() { return fs::path(SKELMAR_BINARY_DIR) / "missions"; }

// Works in `folder` for the life of the object, then returns to where it was.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path previous_;
};

// A fresh Program on a fresh machine with an EGA, its console lines kept.
struct ProgramRig {
    ProgramRig() : machine(true), console(machine, &transcript) {
        machine.set_host(&typist);
        program = std::make_unique<Program>(machine, console);
    }
    ~ProgramRig() { machine.set_host(nullptr); }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(transcript.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    Machine machine;
    Typist typist;
    std::ostringstream transcript;
    Console console;
    std::unique_ptr<Program> program;
};

// The lines of the ProgramStop that `action` throws (empty and a test failure
// when it throws none).
template <typename Action>
std::vector<std::string> stop_lines(Action&& action, int* status = nullptr) {
    try {
        action();
    } catch (const ProgramStop& stop) {
        if (status) *status = stop.exit_status;
        return stop.lines;
    }
    ADD_FAILURE() << "the program did not stop";
    return {};
}

}  // namespace skelmar::test
