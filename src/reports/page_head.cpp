/*
 * Writes the start of a report page, from the character set and title through the navigation bar
 * to the main heading. Fixed texts stand in two tables indexed by the page enums; the public head
 * functions pick a row and hand it to writeHead together with a character set and a tournament
 * name that suits it. The document body is left open, so whoever writes the rest of the page must
 * also write the closing lines.
 */
#include "reports/page_head.h"

#include "model/byte_text.h"

#include <array>
#include <string>

namespace velk {

namespace {

// These are fragments that finish what writeHead has begun: heading closes the main heading, and
// the two link texts complete a link whose file name is already on the page.
struct PageTexts {
    const char* title;
    const char* heading;
    const char* statKeyLink; // what follows the stat key's file name in this page's bar
    const char* navigation;  // what follows this page's file name in every bar
};

// Rows stand in the order of ReportPage because textsOf indexes by the enum's value. The last row
// needs no navigation text, as the bar uses statKeyLink for that target.
constexpr std::array<PageTexts, kReportPageCount> kPageTexts{{
    {" Team Standings ", " Team Standings</H1><P>", "#TeamStandings>Stat Key</A></td>",
     ">Standings</A></td>"},
    {" Final Standings ", " Final Standings</H1><P>", "#FinalStandings>Stat Key</A></td>",
     ">Final Standings</A></td>"},
    {" Individual Statistics ", " Individual Statistics</H1><P>",
     "#IndividualStandings>Stat Key</A></td>", ">Individuals</A></td>"},
    {" Scoreboard ", " Scoreboard</H1><P>", "#Scoreboard>Stat Key</A></td>",
     ">Scoreboard</A></td>"},
    // The title says "Details" and the heading "Detail".
    {" Team Details ", " Team Detail</H1><P>", "#TeamDetail>Stat Key</A></td>",
     ">Team Detail</A></td>"},
    {" Individual Detail ", " Individual Detail</H1><P>", "#IndividualDetail>Stat Key</A></td>",
     ">Individual Detail</A></td>"},
    {" Round Report ", " Round Report</H1><P>", "#RoundReport>Stat Key</A></td>",
     ">Round Report</A></td>"},
    {" Stat Key ", " Stat Key</H1><P>", ">Stat Key</A></td>", nullptr},
}};

const PageTexts& textsOf(ReportPage page) { return kPageTexts[size_t(page)]; }

// Rows stand in the order of QuestionPage. navigation is null here because the bar takes the
// captions of these pages from questionPageCaption.
constexpr std::array<PageTexts, kQuestionPageCount> kQuestionPageTexts{{
    {" Toss-ups ", " Toss-ups</H1><P>", "#Tossups>Stat Key</A></td>", nullptr},
    {" Bonuses ", " Bonuses</H1><P>", "#Bonuses>Stat Key</A></td>", nullptr},
    {" Categories ", " Categories</H1><P>", "#Categories>Stat Key</A></td>", nullptr},
    {" Buzzes ", " Buzzes</H1><P>", "#Buzzes>Stat Key</A></td>", nullptr},
}};

// The head of any page: `texts` its title, heading and link to the stat key.
void writeHead(PageText& page, const ReportData& data, const PageTexts& texts,
               std::string_view charset, std::string_view tournamentName) {
    const TourneyFormat& f = data.t.format;
    page.line("<HTML>").line("<HEAD>");
    page.raw("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=").raw(charset).line("\">");
    if (f.pageRefreshSeconds > 0)
        page.raw("<META HTTP-EQUIV=\"refresh\" CONTENT=\"")
            .raw(std::to_string(f.pageRefreshSeconds))
            .line("\">");
    // The name goes in as it is, here and in the main heading, so it must arrive already escaped
    // and in the given character set.
    page.raw("<TITLE> ").raw(tournamentName).raw(texts.title).line("</TITLE>");
    if (f.useStyleSheet)
        page.raw("<LINK REL=stylesheet TYPE=\"text/css\" HREF=").raw(data.linkBase).raw("_style.css>");
    // Ends the style sheet line; without a style sheet it leaves an empty line.
    page.end();
    page.line("</HEAD>").line("<BODY>").line("<table border=0 width=100%>").line("<tr>");
    for (int i = 0; i < kReportPageCount; ++i) {
        const auto target = ReportPage(i);
        if (!pageIncluded(f, target)) continue;
        page.raw("  <td>");
        writePageLink(page, data, target);
        // The stat key link depends on the page being written, not on the target: from the
        // scoreboard it leads to the Scoreboard section of the key.
        page.line(target == ReportPage::StatKey ? texts.statKeyLink : textsOf(target).navigation);
    }
    if (data.questionPages)
        for (int i = 0; i < kQuestionPageCount; ++i)
            page.raw("  <td><A HREF=").raw(data.questionLinks[size_t(i)]).raw(">")
                .raw(questionPageCaption(QuestionPage(i))).line("</A></td>");
    page.line("</tr>").line("</table>");
    page.raw("<H1>").raw(tournamentName).line(texts.heading);
}

} // namespace

void writePageLink(PageText& page, const ReportData& data, ReportPage target) {
    // The tag stays open so that the caller can add a fragment such as #t3 before closing it.
    page.raw("<A HREF=").raw(data.pageLinks[size_t(target)]);
}

void writePageHead(PageText& page, const ReportData& data, ReportPage which) {
    writeHead(page, data, textsOf(which), data.charset, data.tournamentName);
}

void writeQuestionPageHead(PageText& page, const ReportData& data, QuestionPage which) {
    // The packets' texts are UTF-8 whatever the names are: the question pages are UTF-8, and
    // their names go in as VELK shows them.
    const std::string name = std::string_view(data.charset) == "utf-8"
                                 ? data.tournamentName
                                 : escapeHtml(displayUtf8(data.t.format.tournamentName));
    writeHead(page, data, kQuestionPageTexts[size_t(which)], "utf-8", name);
}

} // namespace velk
