#include "reports/report_set.h"

#include "files/file_io.h"
#include "files/file_system.h"
#include "reports/report_data.h"
#include "reports/question_pages.h"
#include "reports/report_pages.h"

#include <array>
#include <optional>

namespace velk {

namespace {

Status failure(const char* what, const Status& why) {
    return Status::failure(std::string(what) + why.error);
}

// One page file, created anew and written from start to end. The pages are derived data
// that the next run writes again, so a page is written in place, without the temporary file
// and flush to disk of a tournament save; a failure is kept with its reason all the same.
class PageFile {
public:
    explicit PageFile(const std::string& path) {
        Expected<FileHandle> created = createFile(path);
        if (created.ok())
            m_file = *created;
        else
            m_status = failure("could not create the file: ", created.status());
    }
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;
    ~PageFile() {
        if (m_file) (void)closeFile(*m_file);
    }

    // After a failure the rest of the page is dropped.
    void write(std::string_view bytes) {
        if (!m_status.ok() || !m_file) return;
        if (const Status written = writeAll(*m_file, bytes); !written.ok())
            m_status = failure("writing failed: ", written);
    }
    Status close() {
        if (m_file) {
            const Status closed = closeFile(*m_file);
            if (!closed.ok() && m_status.ok()) m_status = failure("writing failed: ", closed);
        }
        m_file.reset();
        return m_status;
    }

private:
    std::optional<FileHandle> m_file;
    Status m_status;
};

Status writeWholeFile(const std::string& path, std::string_view bytes) {
    PageFile file(path);
    file.write(bytes);
    return file.close();
}

// Text handed to a page file at a time: small enough to stay in the cache.
constexpr size_t kPageChunkBytes = size_t(256) << 10;

void record(ReportSetResult& result, const std::string& path, const Status& status) {
    if (status.ok())
        result.writtenFiles.push_back(path);
    else
        result.failedFiles.push_back({path, status.error});
}

Status copyStyleSheet(const std::string& from, const std::string& to) {
    if (from.empty()) return Status::failure("no style sheet file is chosen in the settings");
    const FileBytes sheet = readWholeFile(from);
    if (!sheet.bytes) return Status::failure("the style sheet could not be copied. " + sheet.error);
    return writeWholeFile(to, *sheet.bytes);
}

// The order the pages are written in. Each page reads the lists it needs (in team order or
// in standings order) from the report data, so the order matters only to pages that share a
// file name: the later one stays.
constexpr std::array<ReportPage, kReportPageCount> kWritingOrder{
    ReportPage::RoundReport,   ReportPage::TeamDetail,          ReportPage::IndividualDetail,
    ReportPage::Scoreboard,    ReportPage::IndividualStandings, ReportPage::FinalStandings,
    ReportPage::TeamStandings, ReportPage::StatKey,
};

} // namespace

void writeReportPage(PageText& page, const ReportData& data, ReportPage which) {
    switch (which) {
    case ReportPage::TeamStandings: writeTeamStandingsPage(page, data); return;
    case ReportPage::FinalStandings: writeFinalStandingsPage(page, data); return;
    case ReportPage::IndividualStandings: writeIndividualStandingsPage(page, data); return;
    case ReportPage::Scoreboard: writeScoreboardPage(page, data); return;
    case ReportPage::TeamDetail: writeTeamDetailPage(page, data); return;
    case ReportPage::IndividualDetail: writeIndividualDetailPage(page, data); return;
    case ReportPage::RoundReport: writeRoundReportPage(page, data); return;
    case ReportPage::StatKey: writeStatKeyPage(page, data); return;
    }
}

namespace {

ReportSetResult writePages(const Tournament& t, const std::string& basePath, const ReportData& data) {
    ReportSetResult result;
    // A style sheet the tournament's file named, which the user did not choose on this
    // machine, stays where it is: a file from elsewhere must not copy a private file into a
    // folder that Post to Web uploads.
    if (t.format.useStyleSheet && (t.format.styleSheetFile.empty() || t.styleSheetIsChosen())) {
        const std::string target = basePath + "_style.css";
        record(result, target, copyStyleSheet(t.format.styleSheetFile, target));
    }
    PageFile* file = nullptr;
    PageText page;
    page.setSink([&file](std::string_view text) { file->write(text); }, kPageChunkBytes);
    const auto writeFile = [&](const std::string& path, const auto& writePage) {
        PageFile pageFile(path);
        file = &pageFile;
        writePage();
        page.flush();
        record(result, path, pageFile.close());
    };
    for (const ReportPage which : kWritingOrder) {
        if (!pageIncluded(t.format, which)) continue;
        writeFile(basePath + pageFileName(t.format, which),
                  [&] { writeReportPage(page, data, which); });
    }
    if (!data.questionPages) return result;
    const QuestionStatistics stats = computeQuestionStatistics(data.t);
    for (int i = 0; i < kQuestionPageCount; ++i) {
        const auto which = QuestionPage(i);
        writeFile(basePath + questionPageFileName(which),
                  [&] { writeQuestionPage(page, data, stats, which); });
    }
    return result;
}

} // namespace

ReportSetResult writeReportSet(Tournament& t, const std::string& basePath, int32_t phase) {
    t.format.gameSortByRound = 1;
    if (!hasPhase(t, phase))
        return writePages(t, basePath, buildReportData(t, basePath));
    const Tournament scope = phaseReportScope(t, phase);
    ReportData data = buildReportData(scope, basePath);
    addPhaseTables(data, t, phase);
    return writePages(scope, basePath, data);
}

ReportMessage reportSetMessage(const ReportSetResult& result) {
    if (result.ok()) return {kReportDoneText, kReportDoneCaption};
    std::string text = "The report was not generated completely. These files could not be written:";
    for (const FailedFile& failed : result.failedFiles)
        text += "\n" + failed.path + ": " + failed.reason;
    return {std::move(text), kReportErrorCaption};
}

} // namespace velk
