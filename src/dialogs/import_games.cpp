#include "dialogs/import_games.h"

#include "model/byte_text.h"
#include "model/number_text.h"
#include "model/text_columns.h"

#include <algorithm>
#include <array>

namespace velk {

using ui::ElementKind;

TImportGames::TImportGames(const Tournament& t, std::vector<UnknownName> unknown)
    : Form("Import Games"), m_unknown(std::move(unknown)) {
    add(ElementKind::Label, "Label1", {},
        m_unknown.empty() ? "Every team and player of the files is in the tournament."
                          : "These names of the files match no team or player of the "
                            "tournament. Say what each one is:");
    for (size_t i = 0; i < m_unknown.size(); ++i) {
        const UnknownName& u = m_unknown[i];
        const std::string n = std::to_string(i + 1);
        std::vector<std::string> items;
        std::vector<int32_t> meaning;
        if (u.team < 0) {
            add(ElementKind::Label, "NameLabel" + n, {}, "Team '" + u.name + "':");
            items = {"Add it as a new team", "Leave its files out"};
            meaning = {kAddName, kRefuseName};
            for (size_t team = 0; team < t.teams.size(); ++team) {
                items.push_back("It is " + t.teamName(int32_t(team)));
                meaning.push_back(int32_t(team));
            }
        } else {
            add(ElementKind::Label, "NameLabel" + n, {},
                "Player '" + u.name + "' of " + t.teamName(u.team) + ":");
            items = {"Add to the team's roster", "Leave its files out"};
            meaning = {kAddName, kRefuseName};
            for (int32_t p = 0; p < t.playerCount(u.team); ++p) {
                items.push_back("It is " + t.playerName(u.team, p));
                meaning.push_back(p);
            }
        }
        ui::Element& list = add(ElementKind::DropDownList, "Name" + n);
        list.setItems(std::move(items));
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
        const int32_t meaning =
            index >= 0 && size_t(index) < m_meaning[i].size() ? m_meaning[i][size_t(index)]
                                                              : kRefuseName;
        const UnknownName& u = m_unknown[i];
        if (u.team < 0)
            choices.teams[u.name] = meaning;
        else
            choices.players[{u.team, u.name}] = meaning;
    }
    return choices;
}

bool TImportGames::readRound(std::optional<int32_t>& round) const {
    const std::string& text = element("RoundBox").text();
    round.reset();
    if (text.find_first_not_of(' ') == std::string::npos) return true;
    constexpr int32_t kBad = INT32_MIN;
    const int32_t value = readInt(text, kBad);
    if (value == kBad) return false;
    round = value;
    return true;
}

RoomImportOptions TImportGames::options() const {
    RoomImportOptions options;
    readRound(options.round);
    options.roundFromName = element("RoundFromNameBox").checked();
    options.replace = element("ReplaceBox").checked();
    return options;
}

std::vector<std::string> roomResultTable(const RoomImportResult& result) {
    const char* const heads[] = {"File", "Match", "Result", "Details"};
    std::vector<std::array<std::string, 4>> rows;
    for (const RoomResultRow& row : result.rows)
        rows.push_back({row.file, row.match, roomOutcomeWord(row.outcome), row.detail});
    std::array<size_t, 3> widths{};
    for (size_t c = 0; c < widths.size(); ++c) {
        widths[c] = std::string_view(heads[c]).size();
        for (const auto& row : rows) widths[c] = std::max(widths[c], row[c].size());
    }
    auto line = [&](const std::array<std::string, 4>& cells) {
        std::string text;
        for (size_t c = 0; c < widths.size(); ++c)
            text += alignLeft(cells[c], int(widths[c]) + 2);
        return text + cells[3];
    };
    std::vector<std::string> lines;
    lines.push_back(line({heads[0], heads[1], heads[2], heads[3]}));
    for (const auto& row : rows) lines.push_back(line(row));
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
