// Helpers for measuring `velk-cli import qbj` and `export qbj` end to end, kept out of VELK:
//   velk_qbj_files make TEAMS GAMES OUT   writes the generated tournament of that size to OUT
//   velk_qbj_files floor IN FROM TO       reads IN's lines, then copies FROM's bytes to TO
//   velk_qbj_files walk IN                visits every value of the JSON file IN
// The floor is what any import or export of the same files must at least do: read the input
// line by line and write the output's bytes. The walk is what any reader on simdjson's
// on-demand parser pays: the file read into padded memory, and every object (each key), array,
// string and number visited once.
#include "files/tournament_file.h"
#include "json_walk.h"
#include "synthetic_tournament.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int make(int teams, int games, const std::string& out) {
    velk::Tournament t = velk::testing::makeSyntheticTournament({teams, games});
    const velk::Status status = velk::writeTournament(t, out);
    if (!status.ok()) {
        std::cerr << status.error << "\n";
        return 1;
    }
    return 0;
}

int floor(const std::string& in, const std::string& from, const std::string& to) {
    std::ifstream lines(in, std::ios::binary);
    std::string line;
    size_t count = 0;
    size_t bytes = 0;
    while (std::getline(lines, line)) {
        ++count;
        bytes += line.size();
    }
    std::ifstream source(from, std::ios::binary);
    std::ofstream target(to, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(1 << 16);
    while (source) {
        source.read(buffer.data(), std::streamsize(buffer.size()));
        target.write(buffer.data(), source.gcount());
    }
    std::cout << count << " lines, " << bytes << " bytes\n";
    return target ? 0 : 1;
}

int walk(const std::string& in) {
    simdjson::padded_string text;
    if (auto e = simdjson::padded_string::load(in).get(text)) {
        std::cerr << in << ": " << simdjson::error_message(e) << "\n";
        return 1;
    }
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document doc;
    simdjson::ondemand::value root;
    velk::bench::Walked w;
    simdjson::error_code e = parser.iterate(text).get(doc);
    if (!e) e = doc.get_value().get(root);
    if (!e) e = velk::bench::walkValue(root, w);
    if (e) {
        std::cerr << in << ": " << simdjson::error_message(e) << "\n";
        return 1;
    }
    std::cout << w.objects << " objects, " << w.strings << " strings, " << w.numbers
              << " numbers\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "make")
        return make(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), args[3]);
    if (args.size() == 4 && args[0] == "floor") return floor(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "walk") return walk(args[1]);
    std::cerr << "usage: velk_qbj_files make TEAMS GAMES OUT | floor IN FROM TO | walk IN\n";
    return 2;
}
