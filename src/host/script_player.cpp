#include "host/script_player.hpp"

#include <utility>

#include "host/png_file.hpp"
#include "host/text_dump.hpp"
#include "platform/machine.hpp"

namespace skelmar {

ScriptPlayer::ScriptPlayer(std::vector<ScriptItem> items, MonitorColour monitor, int shot_scale)
    : items_(std::move(items)), monitor_(monitor), shot_scale_(shot_scale < 1 ? 1 : shot_scale) {}

ScriptPlayer::Step ScriptPlayer::advance(Machine& machine) {
    while (next_ < items_.size()) {
        const ScriptItem& item = items_[next_++];
        switch (item.action) {
            case ScriptAction::key:
                machine.keyboard().push(KeyEvent{item.key.character, item.key.scan_code});
                return Step::key_delivered;
            case ScriptAction::wait:
                return Step::wait_reached;
            case ScriptAction::shot: {
                const RgbImage image =
                    frame_to_image(render_displayed_page(machine), monitor_, shot_scale_, shot_scale_);
                if (std::string problem = write_png(item.path, image); !problem.empty()) {
                    throw HostQuit{1, problem};
                }
                break;
            }
            case ScriptAction::text:
                if (std::string problem = write_text_dump(item.path, displayed_text(machine)); !problem.empty()) {
                    throw HostQuit{1, problem};
                }
                break;
        }
    }
    return Step::finished;
}

}  // namespace skelmar
