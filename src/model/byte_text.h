// Names are byte strings: whatever a tournament or roster file held, or what was typed. Files
// of the older programs hold Windows-1252; files written since may hold UTF-8. Everything that
// shows a name to a person reads it the same way: valid UTF-8 as UTF-8, anything else as
// Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

bool isValidUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence at bytes[i] (1 for ASCII), 0 when there is none
// (overlong forms, surrogates and code points beyond U+10FFFF are none).
size_t utf8SequenceLength(std::string_view bytes, size_t i);

// Appends a code point up to U+10FFFF as UTF-8.
void appendUtf8(std::string& out, uint32_t code);

// Whether two texts are the same once ASCII letters are compared without case.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The name as UTF-8 text: the bytes themselves when they are valid UTF-8, otherwise each byte
// read as Windows-1252 (the five bytes that code page leaves undefined keep their code point).
std::string displayUtf8(std::string_view bytes);

// The most characters of a file's text that a message quotes.
inline constexpr size_t kQuotedCharacters = 200;

// Text from a file as a message quotes it: at most kQuotedCharacters characters, then "...";
// control characters (C0, DEL, C1) and bytes that are not UTF-8 as \xNN, so that a file can
// send neither escape sequences to a terminal nor a whole line of megabytes to a message box.
std::string quotedText(std::string_view bytes);

} // namespace velk
