#include "files/kept_fields.h"

#include "files/json_nesting.h"
#include "model/byte_text.h"
#include "model/number_text.h"

namespace velk {

namespace {

// A writer where the export writes the tournament's members: in the file's object, its list of
// objects and the tournament object, after the tournament's first member. A field measured
// here takes the bytes it takes in the export.
JsonWriter atTournamentMembers() {
    JsonWriter w;
    w.beginObject().key("objects").beginArray().beginObject().key("type").value("Tournament");
    return w;
}

std::string keptFieldOverBudget(std::string_view name) {
    return "The tournament's field '" + quotedText(name) +
           "' was dropped: with it, the fields VELK keeps of another program for the QBJ "
           "export would take more than " +
           formatCount(int64_t(kKeptFieldBudget)) + " bytes as the export writes them.";
}

} // namespace

std::string keptFieldTooDeep(std::string_view name) {
    return "The tournament's field '" + quotedText(name) +
           "' was dropped: it nests arrays and objects more than " +
           formatCount(int64_t(kJsonNestingLimit)) +
           " levels deep, deeper than VELK keeps another program's fields for the QBJ export.";
}

std::vector<DroppedField> writeKeptFields(JsonWriter& w, const KeptFields& fields,
                                          std::set<std::string>& written) {
    std::vector<DroppedField> dropped;
    size_t budget = kKeptFieldBudget;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& [name, json] = fields[i];
        if (written.count(name)) continue;
        const JsonWriter::Laid laid = w.member(name, json, &budget);
        if (laid == JsonWriter::Laid::Written)
            written.insert(name);
        else if (laid != JsonWriter::Laid::NotJson)
            dropped.push_back({i, laid});
    }
    return dropped;
}

void boundKeptFields(KeptFields& fields, std::vector<std::string>& notes) {
    if (fields.empty()) return;
    JsonWriter w = atTournamentMembers();
    std::set<std::string> written;
    const std::vector<DroppedField> dropped = writeKeptFields(w, fields, written);
    if (dropped.empty()) return;
    // A tournament file may hold any number of fields: a few are named, the rest counted.
    constexpr size_t kNamed = 8;
    for (size_t i = 0; i < dropped.size() && i < kNamed; ++i) {
        const std::string& name = fields[dropped[i].index].first;
        notes.push_back(dropped[i].why == JsonWriter::Laid::TooDeep ? keptFieldTooDeep(name)
                                                                    : keptFieldOverBudget(name));
    }
    if (dropped.size() > kNamed)
        notes.push_back(formatCount(int64_t(dropped.size() - kNamed)) +
                        " more of the tournament's fields were dropped for the same bounds.");
    std::vector<bool> gone(fields.size(), false);
    for (const DroppedField& d : dropped) gone[d.index] = true;
    size_t kept = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) fields[kept] = std::move(fields[i]);
        ++kept;
    }
    fields.resize(kept);
}

} // namespace velk
