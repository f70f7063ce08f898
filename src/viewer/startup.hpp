// The start-up: the banner and the two questions on the text screen, then
// the mission: control file, body constants, ephemerides and the initial
// values of every record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/constants_file.hpp"
#include "base/program_stop.hpp"
#include "viewer/program.hpp"
#include "ephemeris/satellite_ephemeris.hpp"

namespace skelmar {

// The banner written after the title screen, below 15 empty lines; each
// line that is not empty is indented by ten blanks.
inline constexpr std::array<std::string_view, 10> banner_lines = {
    "                Skelmar, Version 2.0",
    "     A viewer for planning spacecraft pictures at the planets,",
    "        written for the PC by the Skelmar developers, with",
    "      Voyager, Galileo and Space Telescope missions to try",
    "",
    "         In addition to manual.doc, there is a",
    "    short readme.doc file and help may be obtained",
    "     while the program is operating by hitting F1",
    "",
    "!Note:------->the keyboard must be in lower case<-------<!",
};
inline constexpr std::string_view banner_indent = "          ";

inline constexpr std::string_view adapter_prompt = " Input device (1=CGA, 2=EGA, 3=Hercules):";
inline constexpr std::string_view invalid_adapter_line = " NOT A VALID DEVICE";
inline constexpr std::array<std::string_view, 4> control_file_prompt_lines = {
    "",
    " Input control file, carriage return",
    " Control files supplied: v1j.ctr, v2j.ctr, v1s.ctr, v2s.ctr, v2u.ctr,",
    "                         v2n.ctr, gio.ctr, gll.ctr, st.ctr",
};

// Characters of the control file name kept from the typed line.
inline constexpr std::size_t control_file_name_length = 80;

// The start-up screen. Sets the help panel page to 4 and the adapter to EGA,
// shows the title screen (until a key), clears the screen, writes the banner,
// asks for the adapter (one key, echoed after a blank; 1 CGA, 2 EGA,
// 3 Hercules, any other key " NOT A VALID DEVICE" and the question again)
// and for the control file (one typed line, cut to 80 characters).
// Returns the control file name.
std::string ask_display_and_control_file(Program& program);

// The satellite number k of a satellite ephemeris identifier for central
// body `body_number`: identifier - 100 x body_number, less 41 when above 50
// (identifiers 651 to 661 stand for satellites 10 to 20). 0 when the result
// is not a satellite number 1 to 20.
int32_t satellite_number_of(int32_t identifier, int32_t body_number);

// The loaded satellites' constants from the constants entry and the
// satellite ephemeris list (index i in file order, ratios under number k).
// A comet gets one satellite, its nucleus, from the entry's first triple and
// period, whatever the list holds. An identifier whose number k is not 1 to
// 20 stops the program with one line naming the satellite file.
void apply_satellite_constants(const ConstantsEntry& entry, const SatelliteList& list, int32_t body_number,
                               const std::string& satellite_file_name, BodyConstants& constants);

// Loads the mission named by the control file into the program: control
// file, body ephemeris list, constants, spacecraft ephemeris (the span line
// goes to the console and current_time to the span start), satellites, pole
// matrix, external point, field of view, screen transform and the initial
// values of the settings and change copies. Every problem with a file stops
// the program with one line naming it; a file that cannot be opened gets
// the "File not found" lines with the file that named it. Besides each
// file's own checks, the files are held against each other: a comet's body
// number with a satellite file that lists a planet's satellites; a satellite
// file whose coverage misses the mission span, or whose count differs from
// the constants entry's; Earth and planet files that do not cover the span
// or hold a body where the Earth or the central body cannot be.
void load_mission(Program& program, const std::string& control_file);

// When `stop` is the "file not found" stop for the star file, the large star
// file or the landmark file of `mission` (opened after the start-up, on
// their first use), adds the line naming the control file that named it.
void name_the_control_file(ProgramStop& stop, const MissionSetup& mission, const std::string& control_file);

}  // namespace skelmar
