// Text kernels: the variables assigned between "\begindata" and
// "\begintext" markers (everything else is commentary).
//
// An assignment is NAME = value or NAME = ( value value ... ), and NAME +=
// adds values to an existing variable. Values are numbers (the exponent may
// be written with D), texts in single quotes ('' for a quote) or dates
// written @1972-JAN-1 (kept as seconds past J2000 on the formal calendar).
// Values may be separated by commas. A fault stops with one line naming the
// file, the line and the fault.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace skelmar {

struct TextKernelValue {
    bool is_text = false;
    double number = 0;
    std::string text;
};

class TextKernel {
public:
    static TextKernel read(const std::string& path);
    static TextKernel parse(const std::string& name, const std::string& contents);

    const std::string& name() const { return name_; }
    bool has(const std::string& variable) const { return variables_.count(variable) != 0; }
    // The numbers of a variable; stops naming the file when it is missing,
    // holds a text, or has fewer than at_least values.
    std::vector<double> numbers(const std::string& variable, std::size_t at_least = 1) const;
    const std::map<std::string, std::vector<TextKernelValue>>& variables() const { return variables_; }
    // Merges another kernel's variables over these (a later kernel wins).
    void merge(const TextKernel& later);

private:
    std::string name_;
    std::map<std::string, std::vector<TextKernelValue>> variables_;
};

}  // namespace skelmar
