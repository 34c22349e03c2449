// Names are byte strings: whatever a tournament or roster file held, or what was typed. Files
// of the older programs hold Windows-1252; files written since may hold UTF-8. Everything that
// shows a name to a person reads it the same way: valid UTF-8 as UTF-8, anything else as
// Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace velk {

bool isValidUtf8(std::string_view bytes);

// The name as UTF-8 text: the bytes themselves when they are valid UTF-8, otherwise each byte
// read as Windows-1252 (the five bytes that code page leaves undefined keep their code point).
std::string displayUtf8(std::string_view bytes);

} // namespace velk
