// One tournament at a time: the commands that replace or close the tournament leave nothing
// of the old one behind, and nothing changes a stored game unless the director changed it.
// The windows here are real game entry windows, opened and closed as the frame would.
#include "../qbj/room_fixture.h"
#include "../reports/report_test_support.h"
#include "../ui/scripted_services.h"
#include "entry/game_entry.h"
#include "files/tournament_file.h"
#include "shell/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace velk {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

const std::string kRoomExample = VELK_TEST_DATA "/qbj/room-match-example.qbj"; // round 4
const std::string kCourt2 = VELK_TEST_DATA "/qbj/room/round5-court2.qbj";      // no round
const std::string kSmall = VELK_TEST_DATA "/qbj/sample-small-v1.3.qbj";

// The frame's part: a game entry window that lives from openChildWindow to
// closeChildWindows, and every stored change recorded as a step, as the Qt frame does.
class WindowedServices : public testing::ScriptedServices {
  public:
    void closeChildWindows() override {
        ScriptedServices::closeChildWindows();
        pending.clear();
        entry.reset();
    }
    void closeEntryWindows() override {
        ScriptedServices::closeEntryWindows();
        pending.clear();
        entry.reset();
    }
    void openChildWindow(ChildWindow kind) override {
        ScriptedServices::openChildWindow(kind);
        if (kind != ChildWindow::GameEntry || !app) return;
        entry = std::make_unique<TGameEntry>(app->tournament(), *this);
        pending.push_back(entry.get());
    }
    void tournamentChanged(const std::string& step) override {
        ScriptedServices::tournamentChanged(step);
        if (app) app->recordStep(step);
    }

    Application* app = nullptr;
    std::unique_ptr<TGameEntry> entry;
};

class DocumentLife : public ::testing::Test {
  protected:
    DocumentLife() : m_previous(fs::current_path()) {
        fs::current_path(folder.path());
        services.dataPath = folder / "data";
        services.app = &app;
        app.startUp();
    }
    ~DocumentLife() override { fs::current_path(m_previous); }

    std::string path(const std::string& name) const { return folder / name; }

    // The room tournament with phases, a rule, scheduled games and QBJ fields, saved as NAME.
    std::string writeTournamentWithPhases(const std::string& name) {
        Tournament t = testing::roomTournament();
        Phase prelims;
        prelims.name = "Prelims";
        prelims.lastRound = 4;
        prelims.pools = {{"Pool A", 1, {0, 1, 2}}};
        Phase playoffs = prelims;
        playoffs.name = "Playoffs";
        playoffs.kind = PhaseKind::Playoffs;
        playoffs.firstRound = 5;
        playoffs.lastRound = 6;
        t.phases = {prelims, playoffs};
        t.advanceRules = {{1, 1, 3, 0, 0}};
        t.scheduledGames = {{5, "Room 1", 0, 1, false}};
        t.extras.qbjFields = {{"question_set", "\"ACF Fall\""}};
        t.packetNames = {"Packet 1"};
        const std::string file = path(name);
        EXPECT_TRUE(writeTournament(t, file).ok());
        return file;
    }

    // Import Games of the two room files, the second given round 5.
    void importRoomGames() {
        services.pathLists.push_back({kRoomExample, kCourt2});
        services.dialogScripts.push_back([](ui::Form& f) {
            f.type("RoundBox", "5");
            f.click("OKButton");
        });
        ASSERT_TRUE(app.runHandler("ImportGames1Click"));
    }

    ScratchFolder folder;
    WindowedServices services;
    Application app{services, "/"};

  private:
    fs::path m_previous;
};

// Rosters, then the first room files, then Save: the director's first steps of the day.
TEST_F(DocumentLife, ImportedGamesSurviveTheBlankGameEntryForm) {
    const std::string file = writeTournamentWithPhases("day.dat");
    services.paths = {file};
    ASSERT_TRUE(app.runHandler("Open1Click"));
    ASSERT_TRUE(services.entry);
    importRoomGames();
    ASSERT_EQ(app.tournament().games.size(), 2u);
    const std::vector<GameStats> imported = app.tournament().games;
    // The window stays on a new game after them.
    EXPECT_EQ(services.entry->element("GID").text(), "2");
    EXPECT_EQ(services.entry->pendingState(), PendingEdits::State::None);

    ASSERT_TRUE(app.runHandler("SaveTournament2Click"));
    EXPECT_EQ(app.tournament().games, imported);
    const Expected<Loaded> saved = loadTournament(file, Tournament{});
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved->tournament.games, imported);
    EXPECT_EQ(app.undoCaption(), "Undo Import Games");
}

// Close All, Read Rosters and the imports that make a tournament leave nothing of the old
// one: no games, phases, rules, scheduled games or file name; the settings stay.
TEST_F(DocumentLife, ReplacingTheTournamentLeavesNothingOfTheOldOne) {
    std::ofstream(path("rosters.txt")) << "Fife\nAl\n.\nHale\nBo\n.\n~\n";
    struct Case {
        const char* handler;
        std::function<void(WindowedServices&, const std::string&)> script;
        bool empty; // Close All: no teams either
    };
    const std::vector<Case> cases = {
        {"CloseAll1Click", [](WindowedServices&, const std::string&) {}, true},
        {"ReadRosters1Click",
         [](WindowedServices& s, const std::string& where) {
             s.paths.push_back(where + "/rosters.txt");
             s.dialogScripts.push_back([](ui::Form& f) { f.click("BitBtn1"); });
         },
         false},
        {"ImportQBJFile1Click",
         [](WindowedServices& s, const std::string&) { s.paths.push_back(kSmall); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const std::string file = writeTournamentWithPhases("old.dat");
        services.paths = {file};
        ASSERT_TRUE(app.runHandler("Open1Click"));
        importRoomGames();
        app.tournament().format.tournamentName = "Spring Open";
        ASSERT_TRUE(app.runHandler("SaveTournament2Click"));
        const std::string saved = testing::readBytes(file);
        services.messages.clear();

        c.script(services, folder.path().string());
        ASSERT_TRUE(app.runHandler(c.handler));
        const Tournament& t = app.tournament();
        EXPECT_TRUE(t.fileName.empty());
        EXPECT_TRUE(t.phases.empty());
        EXPECT_TRUE(t.advanceRules.empty());
        EXPECT_TRUE(t.scheduledGames.empty());
        EXPECT_EQ(t.teams.empty(), c.empty);
        if (c.handler != std::string("ImportQBJFile1Click")) {
            EXPECT_TRUE(t.games.empty());
            EXPECT_TRUE(t.extras.qbjFields.empty());
            EXPECT_EQ(t.format.tournamentName, "Spring Open"); // a setting carries over
        }
        EXPECT_FALSE(app.history().canUndo());
        // The entry windows follow the new tournament (Close All leaves none open).
        EXPECT_EQ(services.entry != nullptr, !c.empty);
        if (services.entry) {
            EXPECT_EQ(services.entry->element("TeamAName").items().size(), t.teams.size());
        }
        // Save asks for a name instead of writing over the old tournament's file.
        services.paths.clear();
        app.runHandler("SaveTournament2Click");
        EXPECT_EQ(services.pathRequests.back().title, "Save Tournament As");
        EXPECT_EQ(testing::readBytes(file), saved);
        if (!c.empty) {
            EXPECT_TRUE(app.isModified());
            EXPECT_EQ(app.caption(), "VELK *");
        }
        services.saveChoices = {SaveChoice::Discard};
    }
}

// Without the real dialogs: random runs of the document commands and the window's actions
// against a model of what the tournament must hold after each.
TEST_F(DocumentLife, RandomRunsOfCommandsChangeOnlyWhatTheDirectorChanged) {
    const std::string fileA = writeTournamentWithPhases("a.dat");
    const std::string fileB = path("b.dat");
    {
        Tournament b = testing::roomTournament();
        testing::addTeam(b, {"Fife", "Al"});
        GameStats g;
        g.gameId = "1";
        g.round = 1;
        g.teamA = 3;
        g.teamB = 0;
        g.scoreA = 200;
        g.scoreB = 100;
        b.games.push_back(g);
        ASSERT_TRUE(writeTournament(b, fileB).ok());
    }
    std::ofstream(path("rosters.txt")) << "Lakeview A\nAna Ruiz\n.\nHill Prep\nGus Hart\n.\n"
                                          "Oak Ridge\nOla Kim\n.\n~\n";

    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // The model: the games the tournament holds, its file, and the games before each
        // step that Undo can take back.
        std::vector<GameStats> games;
        std::string fileName;
        std::vector<std::vector<GameStats>> undoable;
        services.saveChoices.assign(100, SaveChoice::Discard);
        services.paths = {fileA};
        ASSERT_TRUE(app.runHandler("Open1Click"));
        games = app.tournament().games;
        fileName = fileA;

        for (int step = 0; step < 40; ++step) {
            const int action = int(random() % 11);
            SCOPED_TRACE("step " + std::to_string(step) + ", action " + std::to_string(action));
            TGameEntry* entry = services.entry.get();
            const std::vector<GameStats> before = games;
            switch (action) {
            case 0: // open one of the two files
                services.paths = {random() % 2 ? fileA : fileB};
                fileName = services.paths.front().value();
                app.runHandler("Open1Click");
                games = loadTournament(fileName, Tournament{})->tournament.games;
                undoable.clear();
                break;
            case 1: // import the room files into a tournament that has their teams
                if (app.tournament().teams.size() < 3) break;
                importRoomGames();
                ASSERT_GE(app.tournament().games.size(), games.size());
                EXPECT_TRUE(std::equal(games.begin(), games.end(), app.tournament().games.begin()));
                games = app.tournament().games;
                if (games != before) undoable.push_back(before);
                break;
            case 2: // read rosters: a new untitled tournament
                services.paths = {path("rosters.txt")};
                services.dialogScripts.push_back([](ui::Form& f) { f.click("BitBtn1"); });
                app.runHandler("ReadRosters1Click");
                games.clear();
                fileName.clear();
                undoable.clear();
                break;
            case 3:
                app.runHandler("CloseAll1Click");
                games.clear();
                fileName.clear();
                undoable.clear();
                break;
            case 4:
            case 5: // page
                if (entry) {
                    ASSERT_TRUE(entry->click(action == 4 ? "Next" : "Previous"));
                }
                break;
            case 6:
            case 7: { // change the shown game, or type a new one, and press Next
                if (!entry) break;
                const bool blank = entry->element("TeamAName").selectedIndex() < 0;
                if (blank && app.tournament().teams.size() < 2) break;
                if (blank) {
                    ASSERT_TRUE(entry->pick("TeamAName", 0));
                    ASSERT_TRUE(entry->pick("TeamBName", 1));
                    ASSERT_TRUE(entry->type("Round", "9"));
                }
                const bool deleteGame = action == 7 && !blank;
                if (deleteGame) {
                    services.answers = {true};
                    const size_t index = app.tournament().currentGame;
                    ASSERT_TRUE(entry->click("DeleteGame"));
                    games.erase(games.begin() + std::ptrdiff_t(index));
                } else {
                    ASSERT_TRUE(entry->type("ScoreA", std::to_string(1000 + step)));
                    const size_t index = app.tournament().currentGame;
                    const GameStats shown = entry->gameOnScreen();
                    ASSERT_TRUE(entry->click("Next"));
                    if (blank)
                        games.push_back(shown);
                    else
                        games[index] = shown;
                }
                if (games != before) undoable.push_back(before);
                break;
            }
            case 8: // save, naming a file when it has none
                services.paths = {path("c.dat")};
                app.runHandler("SaveTournament2Click");
                if (fileName.empty()) fileName = path("c.dat");
                {
                    const Expected<Loaded> saved = loadTournament(fileName, Tournament{});
                    ASSERT_TRUE(saved.ok()) << saved.error();
                    EXPECT_EQ(saved->tournament.games, games);
                }
                EXPECT_FALSE(app.isModified());
                break;
            case 9:
                app.runHandler("Undo1Click");
                if (!undoable.empty()) {
                    games = undoable.back();
                    undoable.pop_back();
                }
                break;
            case 10: // leaving the window and coming back
                if (entry) {
                    entry->FormDeactivate();
                    entry->FormActivate();
                }
                break;
            }
            const Tournament& t = app.tournament();
            ASSERT_EQ(t.games, games);
            EXPECT_EQ(t.fileName, fileName);
            EXPECT_EQ(app.history().canUndo(), !undoable.empty());
            // The window shows only what the tournament has.
            if (TGameEntry* shown = services.entry.get()) {
                EXPECT_EQ(shown->pendingState(), PendingEdits::State::None);
                EXPECT_EQ(shown->element("TeamAName").items().size(), t.teams.size());
                const GameStats g = shown->gameOnScreen();
                EXPECT_LT(g.teamA, int32_t(t.teams.size()));
                EXPECT_LT(g.teamB, int32_t(t.teams.size()));
            }
        }
    }
}

} // namespace
} // namespace velk
