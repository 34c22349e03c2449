// The head every page of the web report set begins with: character set, title, style sheet link,
// navigation bar and main heading; and the links to the pages of the set.
#pragma once

#include "reports/page_text.h"
#include "reports/report_data.h"

#include <string>

namespace velk {

// "<A HREF=", the link base, the page's file name: the start of every link to that page.
void writePageLink(PageText& page, const ReportData& data, ReportPage target);

// The lines every page starts with, from "<HTML>" to the main heading.
void writePageHead(PageText& page, const ReportData& data, ReportPage which);
void writeQuestionPageHead(PageText& page, const ReportData& data, QuestionPage which);

} // namespace velk
