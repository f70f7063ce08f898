/*
 * Receives every picture the program draws. It keeps the pictures for vector pages and feeds
 * frames to the movie being recorded. SVG pages are written immediately, while PDF documents stay
 * open, one per path, until finish(). Every problem goes through report(), which stays silent for
 * the empty string that means success.
 */
#include "host/picture_recorder.hpp"

#include <ostream>

#include "platform/machine.hpp"

namespace skelmar {

PictureRecorder::PictureRecorder(MonitorColour monitor, std::ostream& messages)
    : monitor_(monitor), messages_(messages) {}

PictureRecorder::~PictureRecorder() { finish(); }

void PictureRecorder::report(const std::string& problem) {
    if (!problem.empty()) messages_ << "skelmar: " << problem << '\n' << std::flush;
}

void PictureRecorder::on_picture(const Machine& machine, const PublishedPicture& picture) {
    kept_.add(picture);
    // A movie frame is rendered only while a movie is being recorded, but every picture is kept.
    if (movie_.recording()) report(movie_.add_frame(render_displayed_page(machine)));
}

VectorPage PictureRecorder::page(const Machine& machine) const {
    return vector_page(render_displayed_page(machine), displayed_text(machine), kept_.pictures(), monitor_);
}

void PictureRecorder::write_svg(const Machine& machine, const std::string& path) {
    report(skelmar::write_svg(path, page(machine)));
}

void PictureRecorder::add_pdf_page(const Machine& machine, const std::string& path) {
    // The first use of a path creates an empty entry. If opening fails, the entry is erased.
    std::unique_ptr<PdfDocument>& document = documents_[path];
    if (!document) {
        document = std::make_unique<PdfDocument>();
        if (std::string problem = document->open(path); !problem.empty()) {
            documents_.erase(path);
            report(problem);
            return;
        }
    }
    if (!document->is_open()) return;  // failed before: said once
    report(document->add_page(page(machine)));
}

void PictureRecorder::start_movie(const std::string& path, int frame_delay_ms) {
    // Any movie still being recorded is finished first, and its problem is reported before the new
    // one starts.
    end_movie();
    report(movie_.start(path, frame_delay_ms, monitor_));
}

void PictureRecorder::end_movie() { report(movie_.finish()); }

void PictureRecorder::finish() {
    end_movie();
    // Documents that are no longer open are skipped without a message.
    for (auto& [path, document] : documents_) {
        if (document->is_open()) report(document->finish());
    }
    // Clearing the map destroys the documents, so a second call to finish() finds none.
    documents_.clear();
}

}  // namespace skelmar
