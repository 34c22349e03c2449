// The question statistics pages of the web report set (report_data.h names them): toss-ups,
// bonuses, categories and every buzz, from the tables of reports/question_tables.h, all in
// UTF-8 with every name and packet text escaped.
#pragma once

#include "reports/page_text.h"
#include "reports/report_data.h"
#include "stats/question_statistics.h"

namespace velk {

void writeQuestionPage(PageText& page, const ReportData& data, const QuestionStatistics& stats,
                       QuestionPage which);

} // namespace velk
