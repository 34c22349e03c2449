#include "model/file_names.h"

#include "model/byte_text.h"

namespace velk {

namespace {

bool hasControl(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A URI scheme: a letter, then letters, digits, '+', '-' or '.', then ':'.
bool startsWithScheme(std::string_view text) {
    if (text.empty() || !isAsciiLetter(text[0])) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return true;
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    // No colon was found, so a name such as 'stats.html' has no scheme.
    return false;
}

constexpr const char* kRule =
    "a plain file name: no folders ('/' or '\\'), not '.' or '..', no control characters and "
    "no prefix such as 'http:'";
constexpr const char* kWindowsRule =
    "a file name that Windows can hold too: not a device name such as 'CON', 'NUL' or 'COM1', "
    "and no '.' or space at its end";

bool isPlainOnEverySystem(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos && name != "." && name != ".." &&
           !hasControl(name) && !startsWithScheme(name);
}

bool holdsOnWindows(std::string_view name) {
    return name.empty() || (name.back() != '.' && name.back() != ' ' && !isWindowsDeviceName(name));
}

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

} // namespace

bool isWindowsDeviceName(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = upper(c);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
        stem == "CONOUT$")
        return true;
    // COM1 to COM9 and LPT1 to LPT9; Windows counts the superscripts 1, 2 and 3 as digits too.
    if (stem.size() < 4 || (!stem.starts_with("COM") && !stem.starts_with("LPT"))) return false;
    const std::string_view number = std::string_view(stem).substr(3);
    return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') ||
           number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

bool isPlainFileName(std::string_view name) {
    return isPlainOnEverySystem(name) && holdsOnWindows(name);
}

bool isPlainBaseName(std::string_view baseName) {
    if (baseName.empty()) return true; // not set yet
    const size_t separator = baseName.find_last_of("/\\");
    // Only the part after the last separator has to be a plain name: 'C:\web\stats' passes by its
    // 'stats', while 'C:stats' fails because 'C:' reads as a scheme.
    const std::string_view last =
        separator == std::string_view::npos ? baseName : baseName.substr(separator + 1);
    // Control characters are looked for in the whole value, since isPlainFileName sees just the
    // last part.
    return !last.empty() && !hasControl(baseName) && isPlainFileName(last);
}

bool isPlainSetting(const FileNameSetting& setting, std::string_view value) {
    return setting.value == &TourneyFormat::ftpBaseName ? isPlainBaseName(value)
                                                        : isPlainFileName(value);
}

std::string plainFileNameMessage(const FileNameSetting& setting, std::string_view value) {
    const bool base = setting.value == &TourneyFormat::ftpBaseName;
    const size_t separator = base ? value.find_last_of("/\\") : std::string_view::npos;
    const std::string_view name =
        separator == std::string_view::npos ? value : value.substr(separator + 1);
    // A name that breaks only the Windows rule is told that rule, which it may not know of.
    const bool windowsOnly = isPlainOnEverySystem(name) && !name.empty() && !hasControl(value);
    return std::string("The ") + setting.label + " '" + quotedText(value) + "' must " +
           (base ? "end in " : "be ") + (windowsOnly ? kWindowsRule : kRule) + ".";
}

std::vector<std::string> replaceUnplainFileNames(TourneyFormat& f) {
    const TourneyFormat defaults;
    std::vector<std::string> messages;
    for (const FileNameSetting& setting : kFileNameSettings) {
        std::string& value = f.*setting.value;
        if (isPlainSetting(setting, value)) continue;
        const std::string& fallback = defaults.*setting.value;
        // The message quotes the refused value through a reference, so it must be built before the
        // fallback overwrites it.
        messages.push_back(plainFileNameMessage(setting, value) +
                           (fallback.empty() ? " The setting is left empty."
                                             : " '" + fallback + "' is used instead."));
        value = fallback;
    }
    return messages;
}

} // namespace velk
