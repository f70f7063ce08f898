/*
 * Reads comma-separated fact tables into a header row and string rows, and looks fields up by
 * column name. read_csv_table skips blank lines and lines starting with '#', takes the first
 * remaining line as the column names, and splits each later line with split_fields. get and find
 * return "" or -1 instead of failing, so callers must check for empty or negative results.
 */
#include "csv_table.hpp"

#include <fstream>

namespace skelmar::builder {

namespace {
// A quote starts quoted mode wherever it appears, and a doubled quote inside quotes gives one
// quote character; for example, "a,""b""",c splits into a,"b" and c.
std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.push_back(field);
            field.clear();
        } else if (c != '\r') {
            field += c;
        }
    }
    // The last field is always pushed, so "a," gives two fields and an empty line would give one.
    out.push_back(field);
    return out;
}
}  // namespace

int CsvTable::column(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

std::string CsvTable::get(std::size_t r, const std::string& name) const {
    const int c = column(name);
    // Rows shorter than the header read as "" in their missing columns.
    if (c < 0 || r >= rows.size() || static_cast<std::size_t>(c) >= rows[r].size()) return "";
    return rows[r][static_cast<std::size_t>(c)];
}

int CsvTable::find(const std::string& key, const std::string& value) const {
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (get(r, key) == value) return static_cast<int>(r);
    return -1;
}

bool read_csv_table(const std::string& path, CsvTable& out, std::string& error) {
    // Resets out first, so a failed read never leaves rows from an earlier table behind.
    out = CsvTable{};
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::string line;
    bool header = false;
    while (std::getline(in, line)) {
        // Only truly empty lines are skipped; a line of spaces becomes a data row.
        if (line.empty() || line[0] == '#') continue;
        if (!header) {
            out.columns = split_fields(line);
            header = true;
        } else {
            out.rows.push_back(split_fields(line));
        }
    }
    if (!header) {
        error = path + ": no column header";
        return false;
    }
    return true;
}

}  // namespace skelmar::builder
