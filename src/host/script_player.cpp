/*
 * Plays a key script against a machine one step at a time. advance() pushes a key or stops at a
 * wait, returning control each time. Between those points it carries out file items: screenshots
 * and text dumps, whose failures end the run through HostQuit, and SVG, PDF and movie items, which
 * go to the recorder. The player listens to the host's pictures only while SVG, PDF or movie-start
 * items remain or a movie is recording, and only when no other listener is set.
 */
#include "host/script_player.hpp"

#include <utility>

#include "host/png_file.hpp"
#include "host/square_pixels.hpp"
#include "host/text_dump.hpp"
#include "platform/machine.hpp"

namespace skelmar {

namespace {

bool needs_pictures(ScriptAction action) {
    return action == ScriptAction::svg || action == ScriptAction::pdf || action == ScriptAction::movie_start;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptItem> items, MonitorColour monitor, int shot_scale,
                           std::ostream& messages)
    : items_(std::move(items)),
      monitor_(monitor),
      shot_scale_(shot_scale < 1 ? 1 : shot_scale),
      recorder_(monitor, messages) {
    // Counts the items that need pictures so that listening can stop after the last one is done.
    for (const ScriptItem& item : items_) picture_items_left_ += needs_pictures(item.action) ? 1 : 0;
}

ScriptPlayer::~ScriptPlayer() {
    // The listener is cleared only if it is still the recorder, so a listener installed by someone
    // else is left alone.
    if (listening_to_ != nullptr && listening_to_->picture_listener() == &recorder_)
        listening_to_->set_picture_listener(nullptr);
}

void ScriptPlayer::update_listening(Machine& machine) {
    const bool wanted = picture_items_left_ > 0 || recorder_.recording_movie();
    HostPort* host = machine.host();
    // The player never replaces another listener. If one is set, the recorder misses pictures
    // until a later call finds the slot free.
    if (wanted && listening_to_ == nullptr && host != nullptr && host->picture_listener() == nullptr) {
        host->set_picture_listener(&recorder_);
        listening_to_ = host;
    } else if (!wanted && listening_to_ != nullptr) {
        if (listening_to_->picture_listener() == &recorder_) listening_to_->set_picture_listener(nullptr);
        listening_to_ = nullptr;
    }
}

void ScriptPlayer::take_shot(Machine& machine, const ScriptItem& item) const {
    const Frame frame = render_displayed_page(machine);
    // Square-pixel shots are reshaped to a width of frame.width * scale, with the height following
    // from the shape. Other shots scale both axes by the same factor.
    RgbImage image = item.square ? square_pixel_image(frame_to_image(frame, monitor_), frame.width * shot_scale_)
                                 : frame_to_image(frame, monitor_, shot_scale_, shot_scale_);
    // Unlike SVG, PDF and movie problems, which are only reported, a failed shot ends the run with
    // status 1.
    if (std::string problem = write_png(item.path, image); !problem.empty()) throw HostQuit{1, problem};
}

ScriptPlayer::Step ScriptPlayer::advance(Machine& machine) {
    update_listening(machine);
    while (next_ < items_.size()) {
        const ScriptItem& item = items_[next_++];
        // Decremented before the item runs so that the update_listening() call after the next key
        // already sees the lower count.
        if (needs_pictures(item.action)) --picture_items_left_;
        switch (item.action) {
            case ScriptAction::key:
                machine.keyboard().push(KeyEvent{item.key.character, item.key.scan_code});
                // Rechecks listening after a key so the recorder can be detached once no picture
                // items remain.
                update_listening(machine);
                return Step::key_delivered;
            case ScriptAction::wait:
                return Step::wait_reached;
            case ScriptAction::shot:
                take_shot(machine, item);
                break;
            case ScriptAction::text:
                if (std::string problem = write_text_dump(item.path, displayed_text(machine)); !problem.empty()) {
                    throw HostQuit{1, problem};
                }
                break;
            case ScriptAction::svg:
                recorder_.write_svg(machine, item.path);
                break;
            case ScriptAction::pdf:
                recorder_.add_pdf_page(machine, item.path);
                break;
            case ScriptAction::movie_start:
                recorder_.start_movie(item.path,
                                      item.frame_delay_ms > 0 ? item.frame_delay_ms : default_frame_delay_ms);
                break;
            case ScriptAction::movie_end:
                recorder_.end_movie();
                break;
        }
    }
    // At the end of the script, the recorder writes out any movie and PDF documents, and
    // update_listening() then lets the host's listener go.
    recorder_.finish();
    update_listening(machine);
    return Step::finished;
}

}  // namespace skelmar
