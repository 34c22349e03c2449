#include "reports/page_head.h"

#include <array>
#include <string>

namespace velk {

namespace {

struct PageTexts {
    const char* title;
    const char* heading;
    const char* statKeyLink; // what follows the stat key's file name in this page's bar
    const char* navigation;  // what follows this page's file name in every bar
};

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

} // namespace

void writePageLink(PageText& page, const ReportData& data, ReportPage target) {
    page.raw("<A HREF=").raw(data.pageLinks[size_t(target)]);
}

void writePageHead(PageText& page, const ReportData& data, ReportPage which) {
    const TourneyFormat& f = data.t.format;
    const PageTexts& texts = textsOf(which);
    page.line("<HTML>").line("<HEAD>");
    page.raw("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=").raw(data.charset).line("\">");
    if (f.pageRefreshSeconds > 0)
        page.raw("<META HTTP-EQUIV=\"refresh\" CONTENT=\"")
            .raw(std::to_string(f.pageRefreshSeconds))
            .line("\">");
    page.raw("<TITLE> ").raw(data.tournamentName).raw(texts.title).line("</TITLE>");
    if (f.useStyleSheet)
        page.raw("<LINK REL=stylesheet TYPE=\"text/css\" HREF=").raw(data.linkBase).raw("_style.css>");
    page.end();
    page.line("</HEAD>").line("<BODY>").line("<table border=0 width=100%>").line("<tr>");
    for (int i = 0; i < kReportPageCount; ++i) {
        const auto target = ReportPage(i);
        if (!pageIncluded(f, target)) continue;
        page.raw("  <td>");
        writePageLink(page, data, target);
        page.line(target == ReportPage::StatKey ? texts.statKeyLink : textsOf(target).navigation);
    }
    page.line("</tr>").line("</table>");
    page.raw("<H1>").raw(data.tournamentName).line(texts.heading);
}

} // namespace velk
