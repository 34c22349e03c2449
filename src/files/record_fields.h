// The small record files VELK keeps beside a tournament (the room files a watch imported,
// the pages a server holds): a first line naming the kind and version, then one record a
// line, its fields separated by tabs. A field may hold any bytes: '%', tab, line breaks and
// the other control bytes are written as '%' and two hexadecimal digits.
#pragma once

#include "model/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// A line of fields, without its line end.
std::string recordLine(const std::vector<std::string>& fields);

// The fields of a line; a '%' not followed by two hexadecimal digits stands for itself.
std::vector<std::string> recordFields(std::string_view line);

// Writes such a file safely (files/file_io.h), refusing a path that is a symbolic link or no
// regular file: a folder that others can write to (a synced one) must not choose, by a link
// of the record's name, which file VELK replaces.
Status replaceRecordFile(const std::string& path, std::string_view bytes);

} // namespace velk
