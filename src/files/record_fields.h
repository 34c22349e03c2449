// The small record files VELK keeps beside a tournament (the room files a watch imported,
// the pages a server holds): a first line naming the kind and version, then one record a
// line, its fields separated by tabs. A field may hold any bytes: '%', tab, line breaks and
// the other control bytes are written as '%' and two hexadecimal digits.
#pragma once

#include "model/expected.h"
#include "model/status.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// A line of fields, without its line end.
std::string recordLine(const std::vector<std::string>& fields);

// The fields of a line; a '%' not followed by two hexadecimal digits stands for itself.
std::vector<std::string> recordFields(std::string_view line);

// The bytes of such a file of at most `limit` bytes; none when there is no file. A file too
// large, or one that is no regular file, fails with why.
Expected<std::optional<std::string>> readRecordFile(const std::string& path, size_t limit);

// Writes such a file safely (files/file_io.h), refusing a path that is a symbolic link or no
// regular file: a folder that others can write to (a synced one) must not choose, by a link
// of the record's name, which file VELK replaces.
Status replaceRecordFile(const std::string& path, std::string_view bytes);

} // namespace velk
