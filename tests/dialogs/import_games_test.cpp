/*
 * Checks how names that a tournament does not know are matched to the ones it has, and how the
 * outcome of an import is laid out as text. The name distance decides the order of the offers and
 * whether the nearest one is chosen from the start; the dialog turns the picked entries back into
 * team and player numbers or a request to add the name.
 */
#include "dialogs/import_games.h"

#include "files/name_match.h"
#include "../qbj/room_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

using Strings = std::vector<std::string>;

TEST(NearestNames, MistypedNamesAreCloseAndComeFirst) {
    // The distance counts single-letter edits after ignoring case and outer spaces: "Lee" to "Li"
    // changes one letter and drops one, so 2. " Academy" adds 8.
    const struct {
        const char* a;
        const char* b;
        size_t distance;
        bool close;
    } cases[] = {
        {"Jon Smith", "John Smith", 1, true},   {"ana ruiz ", "Ana Ruiz", 0, true},
        {"Ana Ruis", "Ana Ruiz", 1, true},      {"Ann", "Anne", 1, true},
        {"Lee", "Li", 2, false},                {"Ann", "Bob", 3, false},
        {"River Gold", "River Gold Academy", 8, false}, // a longer name, not a slip of the keys
        {"", "Bo", 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(isCloseName(c.a, c.b), c.close) << c.a << " / " << c.b;
    }
    // A name that holds the other whole comes before names merely as few letters away.
    EXPECT_EQ(nearestNames("River Gold", {"Hill Prep", "River Gold Academy", "Rivet Golf", "Oak"}),
              (std::vector<size_t>{1, 2, 0, 3}));
    EXPECT_TRUE(nearestNames("x", {}).empty());
}

TEST(ImportGamesDialog, AnUnknownNameOffersTheNearestAndChoosesItWhenClose) {
    const Tournament t = testing::roomTournament();
    // The number is the team whose roster lacks the player; -1 marks an unknown team name. The
    // lists Name1 to Name4 follow this order.
    TImportGames dialog(t, {{0, "Ana Ruis"}, {0, "Zoe New"}, {-1, "Hill Prp"}, {-1, "Cedar"}});
    const struct {
        const char* list;
        Strings firstItems;
    } cases[] = {
        // Close: the nearest first and chosen, then adding or leaving out, then the rest.
        {"Name1", {"It is Ana Ruiz", "Add to the team's roster", "Leave its files out"}},
        {"Name2", {"Add to the team's roster", "Leave its files out"}},
        {"Name3", {"It is Hill Prep", "Add it as a new team", "Leave its files out"}},
        {"Name4", {"Add it as a new team", "Leave its files out"}},
    };
    for (const auto& c : cases) {
        const ui::Element& list = dialog.element(c.list);
        // Entry 0 is chosen in each list, so what stands first is also what happens if the user
        // picks nothing.
        EXPECT_EQ(list.selectedIndex(), 0) << c.list;
        EXPECT_EQ(Strings(list.items().begin(), list.items().begin() + c.firstItems.size()),
                  c.firstItems)
            << c.list;
    }
    const NameChoices choices = dialog.choices();
    EXPECT_EQ(choices.players.at({0, "Ana Ruis"}), 0);
    EXPECT_EQ(choices.players.at({0, "Zoe New"}), kAddName);
    // A number of 0 or more means an existing entry: "Hill Prp" became team 1, Hill Prep.
    EXPECT_EQ(choices.teams.at("Hill Prp"), 1);
    EXPECT_EQ(choices.teams.at("Cedar"), kAddName);
    // What an entry further down stands for follows the order shown.
    for (int item = 2; item < 5; ++item) {
        // "Cedar" has no close match, so entries 0 and 1 add it or leave it out, and teams start
        // at 2, sorted by nearness and not by number.
        ASSERT_TRUE(dialog.pick("Name4", item));
        const int32_t team = dialog.choices().teams.at("Cedar");
        EXPECT_EQ(dialog.element("Name4").items()[size_t(item)], "It is " + t.teamName(team));
    }
}

TEST(ImportGamesDialog, TheResultTableKeepsItsColumnsInSightAndWrapsLongDetails) {
    RoomImportResult result;
    result.rows.push_back({"court1.qbj", "Round 5: Lakeview A vs Hill Prep", RoomOutcome::Imported,
                           "Id 7"});
    result.rows.push_back(
        {"court2.qbj", "Round 5: Oak Ridge vs River Gold", RoomOutcome::Imported,
         "no Id; warning: Fewer Toss-Ups Heard Than Answers (Ola Kim of Oak Ridge: 22 answers, "
         "toss-ups heard: 20); Player Ola Kim entered more than once (Rows 1 and 2 of Oak Ridge)"});
    result.importedGames = 2;
    const std::vector<std::string> lines = roomResultTable(result);
    // Each column is as wide as its longest text plus 2 spaces: 10 + 2, 32 + 2 and 8 + 2, together
    // 56. That leaves 44 characters for the details in a line of 100, so "Answers" moves to the
    // next line.
    const std::string indent(12 + 34 + 10, ' ');
    EXPECT_EQ(lines, (Strings{
        "File        Match                             Result    Details",
        "court1.qbj  Round 5: Lakeview A vs Hill Prep  imported  Id 7",
        "court2.qbj  Round 5: Oak Ridge vs River Gold  imported  no Id; warning: Fewer Toss-Ups Heard Than",
        indent + "Answers (Ola Kim of Oak Ridge: 22 answers,",
        indent + "toss-ups heard: 20); Player Ola Kim entered",
        indent + "more than once (Rows 1 and 2 of Oak Ridge)",
        "",
        "2 games imported, 0 teams and 0 players added, 0 files refused."}));
    for (const std::string& line : lines) EXPECT_LE(line.size(), 100u) << line;
}

} // namespace
} // namespace velk
