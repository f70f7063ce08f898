// Vector pages as SVG and PDF files (drawn with cairo).
//
// Lines are stroked one screen pixel wide (so a level line is a pixel row
// tall and an upright one a pixel column wide, as on the screen) with square
// ends. Characters are set in DejaVu Sans Mono, stretched to fill their
// cells exactly; they stay text: the PDF embeds the font, the SVG holds
// <text> elements, so both can be searched and selected.
#pragma once

#include <memory>
#include <string>

#include "host/part_file.hpp"
#include "host/vector_page.hpp"

namespace skelmar {

// The page as an SVG document (UTF-8). Empty, with `problem` set, if cairo fails.
std::string svg_document(const VectorPage& page, std::string& problem);

// Writes svg_document(page) to the file (through a part file). Empty on
// success, otherwise one line naming the file and the problem.
std::string write_svg(const std::string& path, const VectorPage& page);

// A PDF file that grows by a page at a time and is put under its name when
// finished. Each function returns empty on success, otherwise one line
// naming the file and the problem; after a failure the document is closed
// and its part file removed.
class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();  // a document not finished is abandoned
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    std::string open(const std::string& path);
    std::string add_page(const VectorPage& page);
    std::string finish();
    bool is_open() const;
    int pages() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace skelmar
