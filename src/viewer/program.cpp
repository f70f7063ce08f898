#include "viewer/program.hpp"

#include "viewer/startup.hpp"
#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"

namespace skelmar {

void run_viewer(Program& program) {
    const std::string control_file = ask_display_and_control_file(program);
    load_mission(program, control_file);
    try {
        run_main_cycle(program);
    } catch (ProgramStop& stop) {
        name_the_control_file(stop, program.state.mission, control_file);
        throw;
    }
}

void leave_viewer_graphics(Program& program) {
    DeviceState& dev = program.device;
    const int32_t mode = read_video_mode(dev).mode;
    const bool text = mode <= 3 || mode == 7;
    // The start-up dialogue stays on the screen when the program ends before the first picture.
    if (text && !hercules_service_installed(dev)) return;
    leave_graphics_bw(dev);
}

}  // namespace skelmar
