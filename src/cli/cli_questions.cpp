/*
 * Writes question statistics as CSV and adds packet files to a tournament. Both handlers check
 * what they can of the command line, load the tournament at args[2] and send the result to
 * args[3]. The export computes its statistics afresh from the loaded tournament and leaves that
 * file's data as it is, while the packet import changes the tournament in memory and then saves
 * it.
 */
#include "cli/cli_questions.h"

#include "cli/cli.h"
#include "cli/cli_help.h"

#include "files/file_io.h"
#include "model/tournament.h"
#include "qbj/packet_file.h"
#include "reports/question_csv.h"
#include "stats/question_statistics.h"

#include <ostream>

namespace velk {

// export tossups|bonuses|categories FILE OUT.csv
int exportQuestionsCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    // A word other than the first two means categories, so the caller must let no fourth word
    // through.
    const QuestionTable which = args[1] == "tossups"   ? QuestionTable::Tossups
                                : args[1] == "bonuses" ? QuestionTable::Bonuses
                                                       : QuestionTable::Categories;
    Tournament t;
    if (!loadTournamentFile(args[2], t, err)) return 1;
    // A note, not an error: the CSV is still written and the status can still be 0.
    if (!hasQuestionData(t))
        err << "velk-cli export " << args[1] << ": " << args[2]
            << " holds no question data (import the reader apps' room files with velk-cli "
               "import games); the file has the heading line only.\n";
    const std::string csv = questionCsv(t, computeQuestionStatistics(t), which);
    if (args[3] == kStandardOutput) {
        out << csv;
        return 0;
    }
    if (const Status written = replaceFileContents(args[3], csv); !written.ok()) {
        err << written.error << "\n";
        return 1;
    }
    return 0;
}

// packets add FILE OUT PACKET.json... [--name NAME]
int packetsAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    std::string name;
    for (size_t i = 4; i < args.size(); ++i) {
        if (args[i] == "--name") {
            // An empty name is refused because an empty `name` stands for "no --name given" in the
            // checks below.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "velk-cli packets add: --name needs the packet's name.\n";
                return 2;
            }
            name = args[++i];
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        err << "velk-cli packets add: name at least one packet file.\n\n" << commandUsage(args);
        return 2;
    }
    // Checked after the loop, so that --name may stand before, between or after the packet files.
    if (!name.empty() && files.size() > 1) {
        err << "velk-cli packets add: --name names one packet; give it with one file only (each "
               "of several files is named by its file name).\n";
        return 2;
    }
    if (!name.empty() && !fitsAFileLine(name, "packets add", err)) return 2;
    Tournament t;
    if (!loadTournamentFile(args[2], t, err)) return 1;
    const PacketImportResult result = importPackets(t, readPacketFiles(files, name));
    const int written = writeImportedTournament(t, args[3], "packets add", packetResultTable(result),
                                                "no packet was added", out, err);
    // As with the import of games, a refused packet file gives 1 even when the others were saved.
    return written != 0 ? written : result.refusedFiles > 0 ? 1 : 0;
}

} // namespace velk
