/*
 * Packs a list of fields into one line and unpacks it again, and reads or replaces whole files
 * made of such lines. The two directions rely on each other: packing leaves no raw tab inside a
 * field, so unpacking can split at each tab it meets and decode the rest as it goes. The file
 * functions deal in whole contents and leave splitting into lines to their callers.
 */
#include "files/record_fields.h"

#include "files/file_io.h"
#include "files/file_system.h"


namespace velk {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The fields "a<tab>b" and "5%" give "a%09b", a tab and "5%25". An empty list and a list of one
// empty field both give an empty line, which recordFields reads as one empty field.
std::string recordLine(const std::vector<std::string>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += '\t';
        for (const char c : fields[i]) {
            // Where char is signed, a UTF-8 byte such as 0xC3 is negative: it would pass for a
            // control byte below 0x20 and index kHex out of range.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '%' || byte < 0x20 || byte == 0x7F) {
                line += '%';
                line += kHex[byte >> 4];
                line += kHex[byte & 0xF];
            } else {
                line += c;
            }
        }
    }
    return line;
}

std::vector<std::string> recordFields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '%' && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 &&
                   hexValue(line[i + 2]) >= 0) {
            // The decoded byte goes straight into the field, so "%09" never separates, and
            // skipping both digits keeps "%2541" as "%41" instead of decoding it twice.
            fields.back() += char(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2]));
            i += 2;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

Expected<std::optional<std::string>> readRecordFile(const std::string& path, size_t limit) {
    if (const Status small = isSmallRegularFile(path, limit, true); !small.ok())
        return Status::failure("Could not use '" + path + "': " + small.error);
    FileBytes bytes = readWholeFile(path, limit);
    if (bytes.bytes) return std::optional<std::string>(std::move(*bytes.bytes));
    // Asked only once the read has failed: no file is a success holding an empty optional,
    // anything else a failure.
    if (pathFacts(path, false).kind == PathFacts::Kind::Missing) return std::optional<std::string>();
    return Status::failure(bytes.error);
}

Status replaceRecordFile(const std::string& path, std::string_view bytes) {
    const PathFacts facts = pathFacts(path, false);
    // A missing file passes, so that the first save can create it.
    if (facts.kind != PathFacts::Kind::Missing && facts.kind != PathFacts::Kind::File)
        return Status::failure("Could not save '" + path + "': it is " +
                               (facts.kind == PathFacts::Kind::Link ? "a link" : "no regular file") +
                               ", and VELK replaces only a file of its own under that name. "
                               "Remove it, or keep the tournament in a folder of your own.");
    return replaceFileContents(path, bytes);
}

} // namespace velk
