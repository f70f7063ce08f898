#include "device/console.hpp"

#include "platform/machine.hpp"
#include "platform/registers.hpp"

namespace skelmar {

namespace {

constexpr std::uint8_t normal_attribute = 0x07;  // light grey on black
constexpr int last_row = 24;                     // 0-based row 25

}  // namespace

Console::Console(Machine& machine, std::ostream* transcript) : machine_(machine), transcript_(transcript) {}

Console::Screen Console::screen() const {
    Registers regs;
    regs.set_ah(0x0F);  // read mode: AH columns, BH displayed page
    machine_.interrupt(video_interrupt, regs);
    Screen s;
    s.columns = regs.ah() == 0 ? 80 : regs.ah();
    s.page = regs.bh();
    regs = Registers{};
    regs.set_ah(0x03);  // read cursor of that page
    regs.set_bh(static_cast<std::uint8_t>(s.page));
    machine_.interrupt(video_interrupt, regs);
    s.row = regs.dh() > last_row ? last_row : regs.dh();
    s.column = regs.dl() >= s.columns ? s.columns - 1 : regs.dl();
    return s;
}

void Console::set_cursor(const Screen& s) const {
    Registers regs;
    regs.set_ah(0x02);
    regs.set_bh(static_cast<std::uint8_t>(s.page));
    regs.set_dh(static_cast<std::uint8_t>(s.row));
    regs.set_dl(static_cast<std::uint8_t>(s.column));
    machine_.interrupt(video_interrupt, regs);
}

// Scrolls the whole screen up one row; the bottom row comes in blank.
void Console::scroll_up(const Screen& s) const {
    Registers regs;
    regs.set_ah(0x06);
    regs.set_al(1);
    regs.set_bh(normal_attribute);
    regs.cx = 0;
    regs.set_dh(last_row);
    regs.set_dl(static_cast<std::uint8_t>(s.columns - 1));
    machine_.interrupt(video_interrupt, regs);
}

// Writes one character at the cursor and advances it, wrapping at the row end.
void Console::put_character(Screen& s, std::uint8_t character) {
    Registers regs;
    regs.set_ah(0x09);
    regs.set_al(character);
    regs.set_bh(static_cast<std::uint8_t>(s.page));
    regs.set_bl(normal_attribute);
    regs.cx = 1;
    machine_.interrupt(video_interrupt, regs);
    if (++s.column >= s.columns) end_row(s);
}

// Column 1 of the next row; at the bottom row the screen scrolls instead.
void Console::end_row(Screen& s) {
    s.column = 0;
    if (s.row >= last_row) {
        scroll_up(s);
        s.row = last_row;
    } else {
        ++s.row;
    }
}

void Console::emit_transcript_line() {
    if (transcript_ != nullptr) *transcript_ << line_ << '\n' << std::flush;
    line_.clear();
}

void Console::write(std::string_view text) {
    Screen s = screen();
    for (char c : text) {
        if (c == '\n') {
            end_row(s);
            emit_transcript_line();
            continue;
        }
        set_cursor(s);
        put_character(s, static_cast<std::uint8_t>(c));
        line_.push_back(c);
    }
    set_cursor(s);
}

void Console::write_line(std::string_view text) {
    write(text);
    new_line();
}

void Console::new_line() {
    Screen s = screen();
    end_row(s);
    set_cursor(s);
    emit_transcript_line();
}

void Console::overwrite_line(std::string_view text) {
    Screen s = screen();
    s.column = 0;
    const int row = s.row;
    // Blank the whole row first, then write the new text from column 1.
    for (int c = 0; c < s.columns; ++c) {
        set_cursor(s);
        Registers regs;
        regs.set_ah(0x09);
        regs.set_al(' ');
        regs.set_bh(static_cast<std::uint8_t>(s.page));
        regs.set_bl(normal_attribute);
        regs.cx = 1;
        machine_.interrupt(video_interrupt, regs);
        ++s.column;
    }
    s.row = row;
    s.column = 0;
    set_cursor(s);
    line_.clear();
    write(text);
}

std::string Console::read_line() {
    std::string typed;
    Screen s = screen();
    const int start_column = s.column;
    for (;;) {
        Registers regs;
        regs.set_ah(0x00);  // read key: waits, AL character, AH scan code
        machine_.interrupt(keyboard_interrupt, regs);
        const std::uint8_t character = regs.al();
        if (character == 0x0D) break;
        s = screen();
        if (character == 0x08 || character == 0x1B) {
            // Backspace takes back one character, Esc the whole answer.
            const std::size_t keep = character == 0x08 && !typed.empty() ? typed.size() - 1 : 0;
            while (typed.size() > keep) {
                typed.pop_back();
                line_.pop_back();
                --s.column;
                set_cursor(s);
                Registers blank;
                blank.set_ah(0x09);
                blank.set_al(' ');
                blank.set_bh(static_cast<std::uint8_t>(s.page));
                blank.set_bl(normal_attribute);
                blank.cx = 1;
                machine_.interrupt(video_interrupt, blank);
            }
            set_cursor(s);
            continue;
        }
        // The answer stays on its row: the last column is kept free so the
        // cursor never wraps away from the text being edited.
        if (character < ' ' || character == 0x7F || start_column + static_cast<int>(typed.size()) >= s.columns - 1) continue;
        typed.push_back(static_cast<char>(character));
        put_character(s, character);
        line_.push_back(static_cast<char>(character));
        set_cursor(s);
    }
    new_line();
    return typed;
}

void Console::finish() {
    if (!line_.empty()) emit_transcript_line();
}

}  // namespace skelmar
