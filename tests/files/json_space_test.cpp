// The whitespace of a JSON text dropped as the text is read: the text that stays is JSON
// exactly when the text read was, with the same values, however the reading cuts it in pieces;
// a file read through FileView with the dropper is the text dropped at once.
#include "files/json_space.h"

#include "files/file_io.h"
#include "qbj/qbj_import.h"
#include "files/tournament_file.h"

#include "../reports/report_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace velk {
namespace {

using nlohmann::json;

// The text dropped as FileView would give it: in pieces of `piece` bytes (0: at once).
std::string dropped(const std::string& text, size_t piece) {
    JsonSpaceDropper dropper;
    std::string data(text.size(), '\0');
    size_t kept = 0;
    size_t read = 0;
    if (piece > 0)
        while (read < text.size()) {
            const size_t n = std::min(piece, text.size() - read);
            text.copy(data.data() + kept, n, read);
            read += n;
            kept = dropper.filter(data.data(), kept + n, false);
        }
    else {
        text.copy(data.data(), text.size());
        kept = text.size();
    }
    data.resize(dropper.filter(data.data(), kept, true));
    return data;
}

std::optional<json> parsed(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

TEST(JsonSpace, WhitespaceNextToStructureGoesAndTheRestStays) {
    const std::pair<std::string, std::string> cases[] = {
        {"{ \"a\" : [ 1 , 2 ] }", "{\"a\":[1,2]}"},
        {"{\n    \"a\": {\n        \"b\": true\n    }\n}\n", "{\"a\":{\"b\":true}}"},
        {"\"  spaces  in a string  \"", "\"  spaces  in a string  \""},
        {"[\"q \\\" [ , ] \\\\\" , \"x\" ]", "[\"q \\\" [ , ] \\\\\",\"x\"]"},
        {"[1 2]", "[1 2]"}, // between two values: stays, and the text stays no JSON
        {"[tru e]", "[tru e]"},
        {"  \n\t 7 \r\n", "  \n\t 7"},
        {"\n {\"a\": 1}", "{\"a\":1}"},
        {"\n\xEF\xBB\xBF" "1", "\n\xEF\xBB\xBF" "1"}, // a mark after spaces: no JSON either way
        {"\xEF\xBB\xBF {\"bom\": 1}", "\xEF\xBB\xBF{\"bom\":1}"},
        {std::string("[1] \0 after", 11), std::string("[1]\0 after", 10)},
        {"\"open string  ", "\"open string  "},
        {"", ""},
        {"   ", ""},
        {" \xEF\xBB\xBF[1]", " \xEF\xBB\xBF[1]"},
    };
    for (const auto& [text, expected] : cases)
        for (size_t piece = 0; piece <= text.size() + 1; ++piece)
            EXPECT_EQ(dropped(text, piece), expected) << text << " in pieces of " << piece;
}

TEST(JsonSpace, TheTextIsJsonExactlyWhenItWasWithTheSameValues) {
    const std::string cases[] = {
        R"({"a": [1, -2, 3.5, 1e3, true, false, null, "x"], "b": {"c": "d e", "f": []}})",
        "[\n  {\n    \"$ref\": \"team_1\"\n  },\n  \"caf\xC3\xA9\"\n]", "{\"version\": ",
        "[1, 2", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "[01]", "[1 .5]", "[- 1]", "[1e 5]",
        "[\"a\nb\"]", "[1] [2]", "[tr ue]", "{\"a\": 1} x", "[\"\\u00 41\"]", "[n ull]",
        "{\"a\" : 1 , \"b\" :\n2}", "[\"\\\\\" , \"\\\"\"]", "\n\xEF\xBB\xBF" "111",
        " \xEF\xBB\xBF[1]",
    };
    for (const std::string& text : cases) {
        const std::optional<json> before = parsed(text);
        for (const size_t piece : {size_t(0), size_t(1), size_t(3), size_t(8)}) {
            const std::optional<json> after = parsed(dropped(text, piece));
            EXPECT_EQ(after.has_value(), before.has_value()) << text;
            if (before && after) {
                EXPECT_EQ(*after, *before) << text;
            }
        }
    }
}

class JsonSpaceFile : public ::testing::Test {
protected:
    std::string put(const std::string& name, const std::string& text) const {
        testing::writeBytes(m_folder / name, text);
        return m_folder / name;
    }

private:
    testing::ScratchFolder m_folder;
};

TEST_F(JsonSpaceFile, AFileIsReadInPiecesAsIfDroppedAtOnce) {
    // Larger than the pieces FileView reads, so that strings and runs of spaces cross them.
    std::string text = "{\"rows\": [\n";
    for (int i = 0; i < 130000; ++i)
        text += "    {\n        \"name\": \"row  " + std::to_string(i) +
                " \\\" [\",\n        \"n\": " + std::to_string(i) + "\n    },\n";
    text += "    {}\n]}\n";
    ASSERT_GT(text.size(), size_t(8) << 20); // two pieces and more
    const std::string path = put("big.json", text);
    JsonSpaceDropper dropper;
    const FileView file(path, dropper);
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.bytes(), dropped(text, 0));

    // An empty file is read the plain way; the dropper starts again for it.
    const FileView empty(put("empty.json", ""), dropper);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.bytes(), "");
}

TEST_F(JsonSpaceFile, AQbjFileImportsAsItsTextAndAFaultIsToldAtItsPlaceInTheFile) {
    const std::string small = VELK_TEST_DATA "/qbj/sample-small-v1.3.qbj";
    const FileBytes text = readWholeFile(small);
    ASSERT_TRUE(text.bytes);
    const Expected<QbjImported> fromFile = importQbj(small, Tournament{});
    const Expected<QbjImported> fromText = parseQbj(*text.bytes, Tournament{});
    ASSERT_TRUE(fromFile.ok()) << fromFile.error();
    ASSERT_TRUE(fromText.ok());
    EXPECT_EQ(serializeTournament(fromFile->tournament), serializeTournament(fromText->tournament));

    for (const std::string& broken :
         {std::string("{\n  \"version\": \"2.1\",\n  \"objects\": [\n"
                      "    {\"type\": \"Tournament\"\n  ]\n}\n"),
          std::string("{\n    \"objects\": [1 2]\n}"), std::string("[\n  \"a\nb\"\n]")}) {
        const Expected<QbjImported> r = importQbj(put("broken.qbj", broken), Tournament{});
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(), parseQbj(broken, Tournament{}).error());
        EXPECT_NE(r.error().find("line"), std::string::npos) << r.error();
    }
}

} // namespace
} // namespace velk
