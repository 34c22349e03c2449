/*
 * Asks what each unmatched name in a batch of imported games stands for, and lays out the outcome
 * of an import as lines of text. The constructor builds one drop-down list per name and records in
 * m_meaning what each entry of that list stands for; choices() later turns the selected entries
 * back into those meanings. Both sides must agree on the order of the names and on how the
 * controls are named. options() and readRound() read the remaining controls, while
 * roomResultTable() needs no dialog and works from the result alone.
 */
#include "dialogs/import_games.h"

#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/text_columns.h"

#include <algorithm>
#include <array>

namespace velk {

using ui::ElementKind;

// The names are moved into m_unknown first, so the body reads m_unknown and must not go back to
// the parameter.
TImportGames::TImportGames(const Tournament& t, std::vector<UnknownName> unknown)
    : Form("Import Games"), m_unknown(std::move(unknown)) {
    add(ElementKind::Label, "Label1", {},
        m_unknown.empty() ? "Every team and player of the files is in the tournament."
                          : "These names of the files match no team or player of the "
                            "tournament. Say what each one is:");
    for (size_t i = 0; i < m_unknown.size(); ++i) {
        const UnknownName& u = m_unknown[i];
        // Control names count from 1 while m_unknown and m_meaning count from 0: entry 0 has the
        // list Name1. choices() adds the same 1.
        const std::string n = std::to_string(i + 1);
        // The names of the tournament that it may stand for, nearest first; a name close
        // enough to read as one of them mistyped offers that one first and chosen.
        std::vector<std::string> names;
        std::vector<std::string> choices;
        // A negative team marks an unknown team name; otherwise the name is a player's and u.team
        // is the team whose roster is offered.
        if (u.team < 0) {
            add(ElementKind::Label, "NameLabel" + n, {}, "Team '" + u.name + "':");
            for (size_t team = 0; team < t.teams.size(); ++team)
                names.push_back(t.teamName(int32_t(team)));
            choices = {"Add it as a new team", "Leave its files out"};
        } else {
            add(ElementKind::Label, "NameLabel" + n, {},
                "Player '" + u.name + "' of " + t.teamName(u.team) + ":");
            for (int32_t p = 0; p < t.playerCount(u.team); ++p)
                names.push_back(t.playerName(u.team, p));
            choices = {"Add to the team's roster", "Leave its files out"};
        }
        std::vector<std::string> items;
        std::vector<int32_t> meaning;
        // These are positions in names, which was filled in tournament order from 0, so a position
        // is also the team's number, or the player's number on the team.
        const std::vector<size_t> nearest = nearestNames(u.name, names);
        // Adds either the close names or the rest. items and meaning must grow in step, because
        // the selected index is looked up in meaning.
        auto offer = [&](bool close) {
            for (const size_t k : nearest)
                if (isCloseName(u.name, names[k]) == close) {
                    items.push_back("It is " + names[k]);
                    meaning.push_back(int32_t(k));
                }
        };
        // With teams North and South and the unknown name Nroth, if only North counts as close,
        // the list reads: It is North, Add it as a new team, Leave its files out, It is South.
        offer(true);
        items.insert(items.end(), choices.begin(), choices.end());
        // Same order as the two texts in choices: adding first, refusing second.
        meaning.insert(meaning.end(), {kAddName, kRefuseName});
        offer(false);
        ui::Element& list = add(ElementKind::DropDownList, "Name" + n);
        list.setItems(std::move(items));
        // When no name is close, the first entry is the one that adds the name.
        list.select(0);
        m_meaning.push_back(std::move(meaning));
    }
    add(ElementKind::Label, "RoundLabel", {}, "Round for files that name none:");
    add(ElementKind::Edit, "RoundBox");
    add(ElementKind::CheckBox, "RoundFromNameBox", {},
        "Round from the file name or packet when the file names none")
        .setChecked(true);
    add(ElementKind::CheckBox, "ReplaceBox", {},
        "Replace a game already in the tournament (same round, same teams)");
    add(ElementKind::Button, "OKButton", {}, "Import").onClick = [this] {
        close(ui::ModalResult::Ok);
    };
    add(ElementKind::Button, "CancelButton", {}, "Cancel").onClick = [this] {
        close(ui::ModalResult::Cancel);
    };
}

NameChoices TImportGames::choices() const {
    NameChoices choices;
    for (size_t i = 0; i < m_unknown.size(); ++i) {
        const int index = element("Name" + std::to_string(i + 1)).selectedIndex();
        // No selection, or an index past the recorded meanings, counts as refusing, so a name is
        // not added or matched without a choice.
        const int32_t meaning =
            index >= 0 && size_t(index) < m_meaning[i].size() ? m_meaning[i][size_t(index)]
                                                              : kRefuseName;
        const UnknownName& u = m_unknown[i];
        // Players are keyed by team and name, so the same name on two teams keeps two separate
        // answers.
        if (u.team < 0)
            choices.teams[u.name] = meaning;
        else
            choices.players[{u.team, u.name}] = meaning;
    }
    return choices;
}

bool TImportGames::readRound(std::optional<int32_t>& round) const {
    const std::string& text = element("RoundBox").text();
    // Cleared before any return, so that refused text does not leave an older round with the
    // caller.
    round.reset();
    if (text.find_first_not_of(' ') == std::string::npos) return true;
    // Passed to readInt as the result for text that is no number; 0 and ordinary negative numbers
    // still count as typed.
    constexpr int32_t kBad = INT32_MIN;
    const int32_t value = readInt(text, kBad);
    if (value == kBad) return false;
    round = value;
    return true;
}

RoomImportOptions TImportGames::options() const {
    RoomImportOptions options;
    // The result is not used: text that is no number leaves the round unset, just like an empty
    // box. A caller that must tell the two apart calls readRound itself.
    readRound(options.round);
    options.roundFromName = element("RoundFromNameBox").checked();
    options.replace = element("ReplaceBox").checked();
    return options;
}

namespace {

// The table keeps within this many columns, so that a print window a page wide shows every
// column: long details go on over the lines below, under their column.
constexpr size_t kTableWidth = 100;
constexpr size_t kLeastDetailWidth = 32;

// The text in pieces of at most `width` columns, broken at spaces (a word longer than that is
// a piece of its own).
std::vector<std::string> wrapped(const std::string& text, size_t width) {
    // Fills each piece greedily: at width 5, "aa bb cc" gives "aa bb" (2 + 1 + 2 = 5 still fits)
    // and then "cc".
    std::vector<std::string> pieces;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && shownWidth(line) + 1 + shownWidth(word) > width) {
            pieces.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next word
            // is added.
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        start = end + 1;
    }
    // Empty text still gives one empty piece, which lets the caller take details[0] without a
    // check.
    if (!line.empty() || pieces.empty()) pieces.push_back(std::move(line));
    return pieces;
}

} // namespace

std::vector<std::string> roomResultTable(const RoomImportResult& result) {
    const char* const heads[] = {"File", "Match", "Result", "Details"};
    std::vector<std::array<std::string, 4>> rows;
    for (const RoomResultRow& row : result.rows)
        rows.push_back({row.file, row.match, roomOutcomeWord(row.outcome), row.detail});
    std::array<size_t, 3> widths{};
    size_t detailStart = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = shownWidth(heads[c]);
        for (const auto& row : rows) widths[c] = std::max(widths[c], shownWidth(row[c]));
        detailStart += widths[c] + 2;
    }
    // The inner min keeps the unsigned subtraction from wrapping when the first columns pass 100.
    // With detailStart 59 the details get 41 columns; with 120 they get max(32, 0) = 32, and the
    // table grows wider than kTableWidth.
    const size_t detailWidth = std::max(kLeastDetailWidth, kTableWidth - std::min(kTableWidth, detailStart));
    std::vector<std::string> lines;
    auto add = [&](const std::array<std::string, 4>& cells) {
        std::string text;
        for (size_t c = 0; c < widths.size(); ++c)
            text += alignLeft(cells[c], int(widths[c]) + 2);
        const std::vector<std::string> details = wrapped(cells[3], detailWidth);
        lines.push_back(text + details[0]);
        for (size_t i = 1; i < details.size(); ++i)
            lines.push_back(std::string(detailStart, ' ') + details[i]);
    };
    add({heads[0], heads[1], heads[2], heads[3]});
    for (const auto& row : rows) add(row);
    lines.push_back("");
    const auto count = [](int64_t n, const char* one, const char* many) {
        return formatCount(n) + " " + (n == 1 ? one : many);
    };
    lines.push_back(count(result.importedGames, "game", "games") + " imported, " +
                    count(result.addedTeams, "team", "teams") + " and " +
                    count(result.addedPlayers, "player", "players") + " added, " +
                    count(result.refusedFiles, "file", "files") + " refused.");
    return lines;
}

} // namespace velk
