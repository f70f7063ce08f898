// Keeps the program's pictures for the key script's vector files and movies.
//
// As the host's picture listener it is handed every picture the program
// draws: it keeps the ones on the page (for {svg} and {pdf}) and adds each
// to the movie being recorded. Files that cannot be written cost one line
// on `messages` ("skelmar: FILE: problem") and the run goes on.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "host/monitor_colours.hpp"
#include "host/gif_movie.hpp"
#include "host/vector_files.hpp"
#include "host/vector_page.hpp"

namespace skelmar {

class PictureRecorder : public PictureListener {
public:
    PictureRecorder(MonitorColour monitor, std::ostream& messages);
    ~PictureRecorder() override;  // finishes what is still open

    void on_picture(const Machine& machine, const PublishedPicture& picture) override;

    // The displayed page as vectors (vector_page.hpp).
    VectorPage page(const Machine& machine) const;
    void write_svg(const Machine& machine, const std::string& path);
    // The first use of a name in the run starts the document; each use adds
    // a page. Documents are written when finish() is called.
    void add_pdf_page(const Machine& machine, const std::string& path);
    // Ends any movie being recorded, then records from the next picture on.
    void start_movie(const std::string& path, int frame_delay_ms);
    void end_movie();
    bool recording_movie() const { return movie_.recording(); }
    // Finishes the movie and every PDF document and puts them in place.
    void finish();

private:
    void report(const std::string& problem);

    MonitorColour monitor_;
    std::ostream& messages_;
    KeptPictures kept_;
    GifMovie movie_;
    std::map<std::string, std::unique_ptr<PdfDocument>> documents_;
};

}  // namespace skelmar
