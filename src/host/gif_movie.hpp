// Animated GIF files of the pictures a program draws, in the adapter's own
// colours: a two-colour screen gives a 2-colour file, any other 16 colours.
// Lossless: every frame decodes to exactly the page's screen colours.
#pragma once

#include <memory>
#include <string>

#include "host/monitor_colours.hpp"
#include "platform/host_port.hpp"

namespace skelmar {

class GifMovie {
public:
    GifMovie();
    ~GifMovie();  // a movie not finished is abandoned: nothing under its name
    GifMovie(const GifMovie&) = delete;
    GifMovie& operator=(const GifMovie&) = delete;

    // Starts a movie in the file; frame_delay_ms is rounded to hundredths of
    // a second (at least one). Empty on success, otherwise one line.
    std::string start(const std::string& path, int frame_delay_ms, MonitorColour monitor);
    // Adds the page as the next frame. Only the part that changed since the
    // previous frame is stored (the whole page when the colours changed).
    // A page of another size than the first cannot join the movie. On a
    // failure the movie is abandoned and one line returned.
    std::string add_frame(const Frame& frame);
    // Writes the end of the file and puts it under its name; a movie with no
    // frame is not written. Empty on success, otherwise one line.
    std::string finish();

    bool recording() const;
    int frames() const;
    const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace skelmar
