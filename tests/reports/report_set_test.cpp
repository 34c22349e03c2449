#include "reports/report_set.h"
#include "test_system.h"

#include "reports/page_head.h"
#include "report_fixture.h"
#include "report_test_support.h"
#include "model/phases.h"
#include "synthetic_tournament.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

namespace velk {
namespace {

using testing::brokenLinks;
using testing::filesIn;
using testing::linkCount;
using testing::readBytes;
using testing::reportFixture;
using testing::ScratchFolder;
using testing::writeBytes;

const std::string kGoldenFolder = VELK_TEST_DATA "/reports/";
const std::string kBaseName = "Spring Open";
const std::string kStyleSheet = "BODY { font-family: serif; }\r\nTD { padding: 2px; }\r\n";

// Golden pages are stored with LF line ends, so that they read and compare well in the
// repository; the pages themselves end every line in CR LF.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
std::string withLf(std::string text) {
    std::erase(text, '\r');
    return text;
}

struct GoldenCase {
    const char* name;
    std::function<void(Tournament&, const std::string& styleSheet)> configure;
};

void bouncebacksAndLightning(Tournament& t, const std::string&) {
    TourneyFormat& f = t.format;
    f.bonusMode = kBonusBouncebacks;
    f.trackLightning = 1;
    f.trackPowerNeg = 0;
    f.showGetsNegs = 1;
    GameStats& g1 = t.games[0]; // Hillcrest - Rock & Roll
    g1.lightningA = 20, g1.lightningB = 0;
    g1.bouncebacksHeardB = 3, g1.bouncebackPointsB = 20;
    GameStats& g2 = t.games[1]; // Lakeside - Hillcrest
    g2.lightningA = 30, g2.lightningB = 10;
    g2.bouncebacksHeardA = 2.5f, g2.bouncebackPointsA = 25;
    g2.bouncebacksHeardB = 1, g2.bouncebackPointsB = 10;
}

const GoldenCase kGoldenCases[] = {
    {"base", [](Tournament&, const std::string&) {}},
    {"bouncebacks", bouncebacksAndLightning},
    {"divisions",
     [](Tournament& t, const std::string&) {
         t.format.useDivisions = 1;
         t.divisionNames = {"North", "South & East"};
         t.teamDivision = {0, 1, -1, 0}; // Rock & Roll in no division
     }},
    {"british",
     [](Tournament& t, const std::string& styleSheet) {
         t.format.britishStyle = 1;
         t.format.standingsSort = kSortRecordSchedule;
         t.format.useStyleSheet = 1;
         t.format.styleSheetFile = styleSheet;
         t.styleSheetChosen = styleSheet;
     }},
    {"round_range",
     [](Tournament& t, const std::string&) {
         t.format.allRounds = 0;
         t.format.roundsMin = 2;
         t.format.roundsMax = 3;
     }},
    {"packets", [](Tournament& t, const std::string&) { t.packetNames = {"Alpha", "Beta & Gamma"}; }},
    {"pages_off",
     [](Tournament& t, const std::string& styleSheet) {
         TourneyFormat& f = t.format;
         f.includeTeamStandings = f.includeIndividualStandings = f.includeScoreboard = 0;
         f.includeTeamDetail = f.includeIndividualDetail = f.includeRoundReports = 0;
         f.includeStatKey = 0;
         f.useStyleSheet = 1;
         f.styleSheetFile = styleSheet;
         t.styleSheetChosen = styleSheet;
     }},
};

class ReportSetGolden : public ::testing::TestWithParam<GoldenCase> {};

// The whole set of each configuration, file by file. A configuration's folder holds the
// pages that differ from the base configuration's; the others must equal the base's. Set
// VELK_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change, and review
// their difference line by line.
TEST_P(ReportSetGolden, MatchesTheGoldenSet) {
    ScratchFolder out;
    ScratchFolder source;
    const std::string styleSheet = source / "house.css";
    writeBytes(styleSheet, kStyleSheet);
    Tournament t = reportFixture();
    GetParam().configure(t, styleSheet);

    const ReportSetResult result = writeReportSet(t, out / kBaseName);
    EXPECT_TRUE(result.ok()) << result.failedFiles.front().reason;

    std::map<std::string, std::string> written;
    for (const auto& [name, bytes] : filesIn(out.path())) {
        ASSERT_EQ(name.rfind(kBaseName + "_", 0), 0u) << name;
        written[name.substr(kBaseName.size() + 1)] = withLf(bytes);
    }
    const std::string baseFolder = kGoldenFolder + "base";
    const std::string folder = kGoldenFolder + GetParam().name;
    if (std::getenv("VELK_UPDATE_GOLDEN")) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::map<std::string, std::string> base = filesIn(baseFolder);
        for (const auto& [name, bytes] : written)
            if (folder == baseFolder || !base.contains(name) || base.at(name) != bytes)
                writeBytes(folder + "/" + name, bytes);
    }

    // Every page switched on, named as the golden files are, after the base name and "_".
    std::map<std::string, std::string> golden = filesIn(folder);
    const std::map<std::string, std::string> base = filesIn(baseFolder);
    for (int i = 0; i < kReportPageCount; ++i) {
        if (!pageIncluded(t.format, ReportPage(i))) continue;
        const std::string name = pageFileName(t.format, ReportPage(i)).substr(1);
        if (!golden.contains(name)) golden[name] = base.at(name);
    }
    EXPECT_EQ(golden.contains("style.css"), t.format.useStyleSheet != 0);
    for (const auto& [name, text] : golden) {
        ASSERT_TRUE(written.contains(name)) << name << " was not written";
        EXPECT_EQ(written[name], text) << name;
    }
    for (const auto& [name, text] : written) EXPECT_TRUE(golden.contains(name)) << name;
    // Lines end in CR LF: the comparison above is of the text with the CRs taken out.
    for (const auto& [name, bytes] : filesIn(out.path()))
        EXPECT_EQ(withCrLf(withLf(bytes)), bytes) << name;
    EXPECT_EQ(brokenLinks(out.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Configurations, ReportSetGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ReportSet, LinksOfAGeneratedTournamentResolve) {
    ScratchFolder out;
    Tournament t = testing::makeSyntheticTournament({48, 300});
    t.format.styleSheetFile = out / "house.css";
    t.styleSheetChosen = t.format.styleSheetFile;
    writeBytes(t.format.styleSheetFile, kStyleSheet);
    const ReportSetResult result = writeReportSet(t, out / "set");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.writtenFiles.size(), 8u); // seven pages and the style sheet
    EXPECT_EQ(brokenLinks(out.path()), std::vector<std::string>{});
    EXPECT_GT(linkCount(out.path()), 500u);
}

// Teams and players are their indices: a team or player of the same name never decides
// whether another one gets its section, nor whose players a team lists.
TEST(ReportSet, SameNamedTeamsAndPlayersAreReportedByTheirOwnGames) {
    ScratchFolder out;
    Tournament t = reportFixture();
    t.teams = {{"Twins", "Sam", "Kim", "Sam"}, // the second Sam never plays
               {"Twins", "Lee"},
               {"Rock & Roll", "Ed <Ace>", "Flo"},
               {"Twins", "Zed"}}; // never plays, and comes last
    t.games.pop_back();           // the game against team 3 whose score was never entered
    const ReportSetResult result = writeReportSet(t, out / "twins");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(brokenLinks(out.path()), std::vector<std::string>{});

    const std::string teamDetail = readBytes(out / "twins_teamdetail.html");
    const std::string standings = readBytes(out / "twins_standings.html");
    for (const char* section : {"<A NAME=t0>Twins</A>", "<A NAME=t1>Twins</A>"}) {
        EXPECT_NE(teamDetail.find(section), std::string::npos) << section;
    }
    EXPECT_EQ(teamDetail.find("<A NAME=t3>"), std::string::npos);
    EXPECT_NE(standings.find("#t0>Twins</A>"), std::string::npos);
    EXPECT_NE(standings.find("#t1>Twins</A>"), std::string::npos);
    // Each Twins lists its own players only.
    const size_t second = teamDetail.find("<A NAME=t1>");
    const std::string first = teamDetail.substr(0, second);
    EXPECT_NE(first.find("#p1_0>Sam</A>"), std::string::npos);
    EXPECT_NE(first.find("#p2_0>Kim</A>"), std::string::npos);
    EXPECT_EQ(first.find("Lee"), std::string::npos);
    EXPECT_EQ(first.find("#p3_0>"), std::string::npos); // the Sam who never played
    const std::string secondSection = teamDetail.substr(second, teamDetail.find("<A NAME=t2>") - second);
    EXPECT_NE(secondSection.find("#p1_1>Lee</A>"), std::string::npos);
    EXPECT_EQ(secondSection.find("Sam"), std::string::npos);

    const std::string playerDetail = readBytes(out / "twins_playerdetail.html");
    EXPECT_NE(playerDetail.find("<A NAME=p1_0>Sam</A>, Twins"), std::string::npos);
    EXPECT_EQ(playerDetail.find("<A NAME=p3_0>"), std::string::npos);
    EXPECT_EQ(playerDetail.find("Zed"), std::string::npos);
}

TEST(ReportSet, GameListKeepsItsOrderAndGamesAreSortedByRoundAfterwards) {
    ScratchFolder out;
    Tournament t = reportFixture();
    const std::vector<GameStats> before = t.games;
    writeReportSet(t, out / "set");
    EXPECT_EQ(t.games, before);
    EXPECT_EQ(t.format.gameSortByRound, 1);
}

TEST(ReportSet, FileNamesFollowTheBasePathVerbatim) {
    ScratchFolder out;
    Tournament t = reportFixture();
    t.format.scoreboardFile = t.format.teamStandingsFile; // written later, so it stays
    t.format.statKeyFile.clear();                         // the base path itself
    const ReportSetResult result = writeReportSet(t, out / "fall.htm");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.writtenFiles,
              (std::vector<std::string>{out / "fall.htm_rounds.html", out / "fall.htm_teamdetail.html",
                                        out / "fall.htm_playerdetail.html",
                                        out / "fall.htm_standings.html",
                                        out / "fall.htm_individuals.html",
                                        out / "fall.htm_standings.html", out / "fall.htm"}));
    EXPECT_NE(readBytes(out / "fall.htm_standings.html").find("Team Standings </TITLE>"),
              std::string::npos);
    EXPECT_NE(readBytes(out / "fall.htm").find("<A NAME=TeamStandings>"), std::string::npos);
}

TEST(ReportSet, FailedFilesAreReportedWithTheirReasons) {
    ScratchFolder out;
    Tournament t = reportFixture();
    t.format.includeRoundReports = 0;
    t.format.useStyleSheet = 1;
    t.format.styleSheetFile = out / "missing.css";
    t.styleSheetChosen = t.format.styleSheetFile;
    const std::string base = out / "no such folder/set";
    const ReportSetResult result = writeReportSet(t, base);
    EXPECT_TRUE(result.writtenFiles.empty());
    ASSERT_EQ(result.failedFiles.size(), 7u);
    EXPECT_EQ(result.failedFiles[0].path, base + "_style.css");
    EXPECT_NE(result.failedFiles[0].reason.find("missing.css"), std::string::npos);
    EXPECT_EQ(result.failedFiles[1].path, base + "_teamdetail.html");
    EXPECT_EQ(result.failedFiles[1].reason,
              "could not create the file: " + testing::missingFolderReason());

    const ReportMessage message = reportSetMessage(result);
    EXPECT_EQ(message.caption, "Error");
    EXPECT_EQ(message.text.rfind("The report was not generated completely.", 0), 0u);
    EXPECT_NE(message.text.find("\n" + base + "_statkey.html: could not create the file: "),
              std::string::npos);
}

TEST(ReportSet, AMissingStyleSheetStillWritesThePages) {
    ScratchFolder out;
    Tournament t = reportFixture();
    t.format.useStyleSheet = 1; // no style sheet file chosen
    const ReportSetResult result = writeReportSet(t, out / "set");
    EXPECT_EQ(result.writtenFiles.size(), 7u);
    ASSERT_EQ(result.failedFiles.size(), 1u);
    EXPECT_EQ(result.failedFiles[0].path, out / "set_style.css");
    EXPECT_EQ(result.failedFiles[0].reason, "no style sheet file is chosen in the settings");
}

// A tournament file from elsewhere names the style sheet: it is copied only once the user
// chose it on this machine.
TEST(ReportSet, AStyleSheetIsCopiedOnlyWhenTheUserChoseIt) {
    ScratchFolder out;
    Tournament t = reportFixture();
    t.format.useStyleSheet = 1;
    t.format.styleSheetFile = out / "secret.txt";
    writeBytes(t.format.styleSheetFile, "private");
    ReportSetResult result = writeReportSet(t, out / "set");
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(std::filesystem::exists(out / "set_style.css"));

    t.styleSheetChosen = t.format.styleSheetFile;
    result = writeReportSet(t, out / "set");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(readBytes(out / "set_style.css"), "private");
}

// Page file names that are not plain file names are not used: every page lands in the
// report's folder under its default name, and no link leaves the set.
TEST(ReportSet, PageFileNamesThatLeaveTheFolderGiveWayToTheirDefaults) {
    ScratchFolder out;
    Tournament t = reportFixture();
    t.format.teamStandingsFile = "/../victim.txt";
    t.format.scoreboardFile = "../victim2.txt";
    t.format.statKeyFile = "javascript:alert(document.domain)//";
    t.format.teamDetailFile = "..";
    t.format.individualDetailFile = "a\rb.html";
    const ReportSetResult result = writeReportSet(t, out.path().string() + "/");
    EXPECT_TRUE(result.ok());
    std::set<std::string> names;
    for (const auto& [name, bytes] : filesIn(out.path())) {
        names.insert(name);
        EXPECT_EQ(bytes.find("javascript:"), std::string::npos) << name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"_standings.html", "_individuals.html", "_games.html",
                                            "_teamdetail.html", "_playerdetail.html",
                                            "_rounds.html", "_statkey.html"}));
}

TEST(ReportSet, MessageOfACompleteSet) {
    ReportSetResult result;
    result.writtenFiles = {"a_standings.html"};
    const ReportMessage message = reportSetMessage(result);
    EXPECT_EQ(message.text, "Report has been generated");
    EXPECT_EQ(message.caption, "Completed");
}

// The fixture in an opening phase (round 1) and a closing one (rounds 2-3) whose pools carry
// over Lakeside's round 1 win over Hillcrest.
Tournament phasedFixture() {
    Tournament t = reportFixture();
    t.phases = {{"Opening", PhaseKind::Prelims, 1, 1, false, {}},
                {"Closing", PhaseKind::Playoffs, 2, 3, true,
                 {{"Lower", 2, {2, 3}}, {"Upper", 1, {0, 1}}}}};
    updateCarryOverMarks(t, 1);
    return t;
}

TEST(ReportSet, APhaseReportsItsGamesAndItsPoolTables) {
    ScratchFolder whole, phase, rounds, plain;
    Tournament t = phasedFixture();
    Tournament unphased = reportFixture();
    ASSERT_TRUE(writeReportSet(t, whole / kBaseName).ok());
    ASSERT_TRUE(writeReportSet(unphased, plain / kBaseName).ok());
    EXPECT_EQ(filesIn(whole.path()), filesIn(plain.path())); // all games: as without phases

    ASSERT_TRUE(writeReportSet(t, phase / kBaseName, 1).ok());
    Tournament closingRounds = phasedFixture();
    closingRounds.format.allRounds = 0;
    closingRounds.format.roundsMin = 2;
    closingRounds.format.roundsMax = 3;
    ASSERT_TRUE(writeReportSet(closingRounds, rounds / kBaseName).ok());
    // Every page but the standings is the report of the phase's rounds, its titles naming
    // the phase.
    std::map<std::string, std::string> pages = filesIn(phase.path());
    const std::map<std::string, std::string> byRounds = filesIn(rounds.path());
    ASSERT_EQ(pages.size(), byRounds.size());
    const std::string standingsName = kBaseName + "_standings.html";
    for (auto& [name, bytes] : pages) {
        if (name == standingsName) continue;
        for (size_t at; (at = bytes.find("Spring Open: Closing")) != std::string::npos;)
            bytes.replace(at, 20, "Spring Open");
        EXPECT_EQ(bytes, byRounds.at(name)) << name;
    }
    const std::string standings = pages.at(standingsName);
    EXPECT_NE(standings.find("<TITLE> Spring Open: Closing Team Standings </TITLE>"),
              std::string::npos);
    const size_t upper = standings.find("<P><P><H2>Upper</H2><P>");
    const size_t lower = standings.find("<P><P><H2>Lower</H2><P>");
    ASSERT_NE(upper, std::string::npos);
    ASSERT_NE(lower, std::string::npos);
    EXPECT_LT(upper, lower);
    // Upper's table holds its two teams, Lower's the one that played (Idle played no game).
    const std::string upperTable = standings.substr(upper, lower - upper);
    EXPECT_NE(upperTable.find("Lakeside"), std::string::npos);
    EXPECT_NE(upperTable.find("Hillcrest"), std::string::npos);
    EXPECT_EQ(upperTable.find("Rock &amp; Roll"), std::string::npos);
    EXPECT_NE(standings.find("Rock &amp; Roll", lower), std::string::npos);
    EXPECT_EQ(standings.find(">Idle<"), std::string::npos);
}

} // namespace
} // namespace velk
