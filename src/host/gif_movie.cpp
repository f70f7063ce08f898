/*
 * Records successive rendered pages as a looping animated GIF through giflib, writing into a
 * PartFile that gets its final name only when finish() commits it. start() builds a fresh Impl.
 * add_frame() turns each page into a 2- or 16-entry colour map plus one index per pixel, writes
 * the file header with the first frame, and after that stores only the rectangle that differs from
 * the previous page. finish() closes the GIF and commits it. Every failure goes through
 * Impl::fail, which closes the encoder, abandons the file and ends recording, so later add_frame
 * and finish calls return empty.
 */
#include "host/gif_movie.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "host/part_file.hpp"

namespace skelmar {

namespace {

// The colours a frame is stored in and each pixel's entry among them.
struct FrameColours {
    // Two entries only when the frame is a two-colour screen and every pixel is 0 or 1, which lets
    // the file use 1-bit codes.
    std::vector<Rgb> map;  // 2 or 16 entries
    std::vector<GifPixelType> pixels;
};

FrameColours frame_colours(const Frame& frame, MonitorColour monitor) {
    const std::array<Rgb, 16> colours = screen_colours(frame, monitor);
    FrameColours out;
    out.pixels.resize(frame.pixels.size());
    bool two = frame.two_colour;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        // Only the low four bits select a colour: a byte 0x13 becomes index 3, and that index also
        // forces the 16-entry map.
        const uint8_t p = frame.pixels[i] & 15;
        out.pixels[i] = p;
        if (p > 1) two = false;
    }
    // The map is a prefix of the 16 screen colours, so index i means the same colour in either
    // size.
    out.map.assign(colours.begin(), colours.begin() + (two ? 2 : 16));
    return out;
}

struct Rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace

// Per-movie state; start() replaces it whole, so the frame count, the size and the previous page
// never carry over from an earlier movie.
struct GifMovie::Impl {
    PartFile file;
    GifFileType* gif = nullptr;
    MonitorColour monitor = MonitorColour::white;
    // Hundredths of a second per frame, the unit a GIF graphics control block counts in.
    int delay_cs = 20;
    int width = 0, height = 0;
    int frames = 0;
    // The last page written, used by changed() and for comparing colour maps.
    FrameColours previous;
    bool recording = false;

    // giflib's output callback: the Impl travels as the UserData given to EGifOpen, and returning
    // 0 instead of length makes the library report a write error.
    static int write(GifFileType* gif, const GifByteType* data, int length) {
        auto* self = static_cast<Impl*>(gif->UserData);
        return self->file.write(data, static_cast<std::size_t>(length)) ? length : 0;
    }

    std::string fail(const std::string& what) {
        // When the file has already failed, the message is its own report from commit(); otherwise
        // it is the path and what. The encoder is closed first, then the file is abandoned.
        std::string problem = file.failed() ? file.commit() : file.path() + ": " + what;
        if (gif != nullptr) {
            int error = 0;
            EGifCloseFile(gif, &error);
            gif = nullptr;
        }
        file.abandon();
        recording = false;
        return problem;
    }

    ColorMapObject* make_map(const std::vector<Rgb>& colours) {
        std::vector<GifColorType> entries(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i) entries[i] = {colours[i].r, colours[i].g, colours[i].b};
        return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
    }

    bool put_header(const FrameColours& first) {
        int error = 0;
        gif = EGifOpen(this, write, &error);
        if (gif == nullptr) return false;
        // GIF89a is selected so that the graphics control and application extensions written later
        // are valid.
        EGifSetGifVersion(gif, true);
        ColorMapObject* map = make_map(first.map);
        // Colour resolution is 1 bit for a 2-entry map and 4 bits for 16; this map becomes the
        // global colour table, with background index 0.
        const int bits = first.map.size() == 2 ? 1 : 4;
        const bool ok = map != nullptr && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        if (!ok) return false;
        // Play for ever.
        static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
               EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    }

    // The part of the page that differs from the previous frame (one pixel
    // when nothing does: a frame must hold at least one).
    Rectangle changed(const FrameColours& now) const {
        // Starts from an empty box (x0, y0 past the far edge, x1, y1 at -1) that each differing
        // row widens. Example: on a 640 x 350 page where only row 10, columns 5 to 7, differ, the
        // result is left 5, top 10, width 3, height 1.
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y) {
            const GifPixelType* a = &now.pixels[static_cast<std::size_t>(y) * width];
            const GifPixelType* b = &previous.pixels[static_cast<std::size_t>(y) * width];
            if (std::equal(a, a + width, b)) continue;
            y0 = std::min(y0, y);
            y1 = y;
            int first = 0;
            while (a[first] == b[first]) ++first;
            int last = width - 1;
            while (a[last] == b[last]) --last;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
        }
        if (y1 < 0) return {0, 0, 1, 1};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    bool put_frame(const FrameColours& now, bool first) {
        const bool same_colours = !first && now.map == previous.map;
        // The whole page goes out on the first frame and whenever the map differs from the
        // previous frame's; otherwise only the box from changed().
        const Rectangle r = same_colours ? changed(now) : Rectangle{0, 0, width, height};
        GraphicsControlBlock control{};
        // Do-not-dispose leaves the earlier frame on screen, so pixels outside a partial rectangle
        // keep showing the previous page.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = delay_cs;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        // Fills the four-byte graphics control block that precedes each image.
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) return false;
        // A frame whose colours differ from the file's first carries its own.
        ColorMapObject* local = nullptr;
        if (!first && !same_colours) {
            local = make_map(now.map);
            if (local == nullptr) return false;
        }
        // Not interlaced: the rows go out top to bottom in the loop below.
        const bool described = EGifPutImageDesc(gif, r.left, r.top, r.width, r.height, false, local) == GIF_OK;
        GifFreeMapObject(local);
        if (!described) return false;
        // Each row is copied into a buffer because EGifPutLine takes a non-const pointer.
        std::vector<GifPixelType> line(static_cast<std::size_t>(r.width));
        for (int y = r.top; y < r.top + r.height; ++y) {
            const GifPixelType* row = &now.pixels[static_cast<std::size_t>(y) * width + r.left];
            std::copy(row, row + r.width, line.begin());
            if (EGifPutLine(gif, line.data(), r.width) != GIF_OK) return false;
        }
        return true;
    }
};

GifMovie::GifMovie() : impl_(std::make_unique<Impl>()) {}

// Closes an open encoder, then abandons the partial file; only finish() commits.
GifMovie::~GifMovie() {
    if (impl_->gif != nullptr) {
        int error = 0;
        EGifCloseFile(impl_->gif, &error);
    }
    impl_->file.abandon();
}

bool GifMovie::recording() const { return impl_->recording; }
int GifMovie::frames() const { return impl_->frames; }
const std::string& GifMovie::path() const { return impl_->file.path(); }

std::string GifMovie::start(const std::string& path, int frame_delay_ms, MonitorColour monitor) {
    // A recording still in progress is abandoned, and its message is dropped.
    if (impl_->recording) impl_->fail("");
    impl_ = std::make_unique<Impl>();
    impl_->monitor = monitor;
    // Rounds to the nearest hundredth of a second: 200 ms gives 205 / 10 = 20, and 4 ms gives 0,
    // which is raised to 1. The upper bound is the GIF's 16-bit field.
    impl_->delay_cs = std::clamp((frame_delay_ms + 5) / 10, 1, 65535);
    // If the open fails, recording stays false, so add_frame and finish do nothing.
    if (std::string problem = impl_->file.open(path); !problem.empty()) return problem;
    impl_->recording = true;
    return {};
}

std::string GifMovie::add_frame(const Frame& frame) {
    Impl& m = *impl_;
    // Frames that arrive while no movie is recording are ignored without a message.
    if (!m.recording) return {};
    // The pixel count must equal width times height, because changed() and put_frame index rows on
    // that basis.
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height)
        return m.fail("the screen has no picture to record");
    FrameColours now = frame_colours(frame, m.monitor);
    const bool first = m.frames == 0;
    if (first) {
        m.width = frame.width;
        m.height = frame.height;
        // The header needs the first page's size and colour map, so it is written only once a page
        // arrives.
        if (!m.put_header(now)) return m.fail("cannot write the movie");
    } else if (frame.width != m.width || frame.height != m.height) {
        return m.fail("the screen changed size (" + std::to_string(m.width) + " x " + std::to_string(m.height) +
                      " to " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
                      "); the movie is not written");
    }
    if (!m.put_frame(now, first)) return m.fail("cannot write the movie");
    // Only after a successful write does the page become the comparison base and get counted.
    m.previous = std::move(now);
    ++m.frames;
    return {};
}

std::string GifMovie::finish() {
    Impl& m = *impl_;
    if (!m.recording) return {};
    m.recording = false;
    // With no frame, no header was ever written, so the partial file is discarded.
    if (m.frames == 0) {
        m.file.abandon();
        return m.file.path() + ": no picture was drawn while recording; the movie is not written";
    }
    int error = 0;
    // Closing writes the GIF trailer and frees the encoder; gif is cleared so that the destructor
    // does not close it again.
    const int closed = EGifCloseFile(m.gif, &error);
    m.gif = nullptr;
    // A close failure caused by the file itself is left for commit() to report.
    if (closed != GIF_OK && !m.file.failed()) {
        m.file.abandon();
        return m.file.path() + ": cannot finish the movie (" + GifErrorString(error) + ")";
    }
    return m.file.commit();
}

}  // namespace skelmar
