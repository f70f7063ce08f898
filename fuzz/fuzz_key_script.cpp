// Any text parsed as a key script gives items, or an error that names a
// token inside the text; the items read before an error are kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/key_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const skelmar::ScriptParse parse = skelmar::parse_key_script(text);
    // Every item takes at least one character of the script.
    if (parse.items.size() > size) std::abort();
    for (const skelmar::ScriptItem& item : parse.items) {
        const bool named_file = item.action == skelmar::ScriptAction::shot || item.action == skelmar::ScriptAction::text;
        if (named_file && item.path.empty()) std::abort();
    }
    // An error names where it is.
    if (!parse.ok() && parse.error.find(" at character ") == std::string::npos) std::abort();
    return 0;
}
