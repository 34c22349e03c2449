// The dialog of Import Games: one place for the whole batch to say what each name that
// matches nothing in the tournament is (a team or player already there, a new one, or the
// files that name it left out), the round for files that name none, and whether a game
// already in the tournament is replaced. The result of the import is shown as a table.
#pragma once

#include "qbj/qbj_games.h"
#include "model/tournament.h"
#include "ui/form.h"

#include <optional>
#include <string>
#include <vector>

namespace velk {

class TImportGames : public ui::Form {
  public:
    // The names are listed in the order given, one drop-down list each ("Name1", "Name2",
    // ...) beside a label ("NameLabel1", ...); then "RoundBox", "RoundFromNameBox" (ticked),
    // "ReplaceBox", "OKButton" and "CancelButton".
    TImportGames(const Tournament& t, std::vector<UnknownName> unknown);

    NameChoices choices() const;
    // A round typed in the box; none for an empty box. False when the box holds no number.
    bool readRound(std::optional<int32_t>& round) const;
    RoomImportOptions options() const;

  private:
    // What entry i of name n's list stands for.
    std::vector<std::vector<int32_t>> m_meaning;
    std::vector<UnknownName> m_unknown;
};

// The result as the rows of a table with aligned columns, a heading line first and a line of
// totals last.
std::vector<std::string> roomResultTable(const RoomImportResult& result);

} // namespace velk
