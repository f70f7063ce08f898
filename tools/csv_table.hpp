// Reader of the comment-headed fact tables in tools/data: lines starting
// with '#' are comments, the first other line names the columns, fields are
// separated by commas and may be quoted ("..." with "" for a quote).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace skelmar::builder {

struct CsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    // Column index by name, or -1.
    int column(const std::string& name) const;
    // Field of row r in the named column ("" when absent).
    std::string get(std::size_t r, const std::string& name) const;
    // First row whose column `key` equals value, or -1.
    int find(const std::string& key, const std::string& value) const;
};

// Returns false and sets error when the file cannot be read or has no header.
bool read_csv_table(const std::string& path, CsvTable& out, std::string& error);

}  // namespace skelmar::builder
