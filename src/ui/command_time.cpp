// Time commands: the time step (seconds, negative runs backwards), running
// time by it, the typed universal time, and trace.
#include <array>
#include <string>

#include "ephemeris/time_scales.hpp"
#include "ui/command_table.hpp"
#include "ui/number_line.hpp"
#include "ui/prompt_format.hpp"

namespace skelmar {
namespace {

// Largest typed time step, s (10 days). The step keys may go beyond it.
constexpr double time_step_limit_s = 864000.0;

CommandEnd run_time(CommandCall& call) {
    call.state.view.time_increment = call.state.user.time_step;
    return CommandEnd::new_picture;
}

template <int StepSeconds>
CommandEnd step_and_run(CommandCall& call) {
    call.state.user.time_step += static_cast<float>(StepSeconds);
    return run_time(call);
}

CommandEnd reverse_step(CommandCall& call) {
    call.state.user.time_step = -call.state.user.time_step;
    return CommandEnd::next_key;
}

CommandEnd zero_step(CommandCall& call) {
    call.state.user.time_step = 0;
    return CommandEnd::next_key;
}

CommandEnd ask_time_step(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    screen.line("Current time step (seconds) =" + format_fixed(call.state.user.time_step, 9, 0));
    screen.line("Input a time step (seconds): for example, 3600 [864000 (10 days) limit].");
    screen.line("Return or 0 has no effect (use key u to zero time increment)");
    std::optional<double> step = call.read_number();
    if (!step) return call.input_error();
    double v = *step;
    if (v < -time_step_limit_s) v = -time_step_limit_s;
    if (v > time_step_limit_s) v = time_step_limit_s;
    if (v != 0.0) call.state.user.time_step = static_cast<float>(v);
    return CommandEnd::new_picture;
}

CalendarFields universal_time_of(double ephemeris_time) {
    return seconds_to_calendar(ephemeris_time - et_minus_utc(ephemeris_time));
}

// The universal time of an ephemeris time as " yy,mm,dd,hh,mm,ss" (two
// columns each, the year within its century).
std::string shown_universal_time(double ephemeris_time) {
    CalendarFields ut = universal_time_of(ephemeris_time);
    ut[0] = two_digit_year(ut[0]);
    std::string text;
    for (std::size_t k = 0; k < ut.size(); ++k) {
        if (k > 0) text += ',';
        text += format_integer(ut[k], 2);
    }
    return text;
}

// Whether the year columns of a typed date line hold anything but blanks.
bool year_typed(const std::string& line) {
    const std::string year = line.substr(0, 2);
    return year.find_first_not_of(' ') != std::string::npos;
}

CommandEnd ask_date(CommandCall& call) {
    PromptScreen& screen = call.screen;
    screen.enter();
    screen.blank_line();
    screen.line("Input time (UT) for program to plot as (blanks required, current time shown):");
    screen.line(shown_universal_time(call.state.time.current_time));
    screen.line("Carriage return does not affect time");
    // A line with blank year columns (a carriage return) keeps the time. A
    // typed year is taken in the century nearest the current time, so in
    // 1989 "95" is 1995 and "05" is 2005.
    const std::string line = screen.read_line();
    std::optional<CalendarFields> fields = read_date_line(line);
    if (!fields) return call.input_error();
    if (year_typed(line)) {
        (*fields)[0] = year_nearest((*fields)[0], universal_time_of(call.state.time.current_time)[0]);
        const double t = calendar_to_seconds(*fields);
        call.state.time.current_time = t + et_minus_utc(t);
    }
    return CommandEnd::new_picture;
}

CommandEnd toggle_trace(CommandCall& call) {
    call.state.view.erase_previous = 1 - call.state.view.erase_previous;
    return CommandEnd::new_picture;
}

constexpr Command commands[] = {
    {'j', run_time, "Run time"},
    {'i', step_and_run<1>, "Increase step 1s"},
    {'o', step_and_run<10>, "Increase step 10s"},
    {'p', step_and_run<100>, "Increase step 100s"},
    {'[', step_and_run<1000>, "Increase step 1000s"},
    {'k', step_and_run<-1>, "Decrease step 1s"},
    {'l', step_and_run<-10>, "Decrease step 10s"},
    {';', step_and_run<-100>, "Decrease step 100s"},
    {'\'', step_and_run<-1000>, "Decrease step 1000s"},
    {'m', reverse_step, "Reverse time step"},
    {'u', zero_step, "Zero time step"},
    {',', ask_time_step, "See/adjust time step"},
    {'.', ask_date, "Input date, UT"},
    {'s', toggle_trace, "Toggle trace on/off"},
};

}  // namespace

std::span<const Command> time_commands() { return commands; }

}  // namespace skelmar
