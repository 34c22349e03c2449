// The fields of an imported QBJ tournament that VELK has no setting for (start_date,
// question_set, ...: TournamentExtras::qbjFields), kept in the tournament file's extension
// store and written back as they came on QBJ export. Another program's file can make them
// anything, so what is kept is bounded where it is read (the QBJ import, the load of a
// tournament file) and held to the bounds where it is written (the export): a field nests at
// most kJsonNestingLimit levels of arrays and objects, so that no walk over it goes deep, and
// the fields together take at most kKeptFieldBudget bytes as the export writes them, so that
// a small file never exports to a large one. A field beyond either is dropped with a note
// naming it; the fields before it stay.
#pragma once

#include "files/json_writer.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velk {

using KeptFields = std::vector<std::pair<std::string, std::string>>;

// The bytes the kept fields of a tournament may take in a QBJ export, indentation included.
inline constexpr size_t kKeptFieldBudget = size_t(1) << 20;

// A field writeKeptFields left out for a bound: its place in the list, and the bound
// (JsonWriter::Laid::TooDeep or OverBudget).
struct DroppedField {
    size_t index;
    JsonWriter::Laid why;
};

// Writes the fields as members of w's open object (the export's tournament), in their order,
// each name once and none that `written` holds, within kKeptFieldBudget; the names written join
// `written`. A text that is not JSON is left out as the export always left it out, and stays.
std::vector<DroppedField> writeKeptFields(JsonWriter& w, const KeptFields& fields,
                                          std::set<std::string>& written);

// Drops the fields the export would leave out for a bound, with a note for each, so that what
// a tournament keeps is what its export writes.
void boundKeptFields(KeptFields& fields, std::vector<std::string>& notes);

// The note for a field dropped because it nests deeper than kJsonNestingLimit.
std::string keptFieldTooDeep(std::string_view name);

} // namespace velk
