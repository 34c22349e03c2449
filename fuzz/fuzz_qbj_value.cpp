// Fuzzes the in-place reading of QBJ text. Whatever the bytes, the check takes what the JSON
// library takes, refuses what it refuses in its words, and every value read in place (kinds,
// numbers, strings, members, elements, compact text) is the one the library's document holds,
// both walking the text and with the ends the check noted. The text with its whitespace dropped
// as a file is read (whole, or in pieces) is JSON exactly when the text is, with the same values.
// Compact text comes only for a value within the nesting limit, and a text of any depth is read
// without a fault; the comparisons with the library's document, which recurse as the library
// does, are made for texts it can walk.
#include "files/json_nesting.h"
#include "files/json_space.h"
#include "files/qbj_value.h"
#include "import_checks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char* const kName = "fuzz_qbj_value";
// The deepest text compared value by value with the library's document: the comparisons, the
// library's comparison of documents and its writer recurse once a level.
constexpr size_t kComparedDepth = 1000;
using nlohmann::json;

void same(bool equal, const char* what) {
    if (!equal) velk::fuzz::fail(kName, std::string("a value read in place differs: ") + what);
}

void compare(const velk::QbjValue& v, const json& j) {
    same(v.isObject() == j.is_object() && v.isArray() == j.is_array() &&
             v.isString() == j.is_string() && v.isNull() == j.is_null() &&
             v.isBoolean() == j.is_boolean() && v.isNumber() == j.is_number(),
         "kind");
    same(v.isUnsigned() == j.is_number_unsigned() && v.isReal() == j.is_number_float(),
         "number kind");
    if (j.is_string()) same(v.text() == j.get<std::string>(), "string");
    if (j.is_boolean()) same(v.isTrue() == j.get<bool>(), "boolean");
    if (j.is_number_unsigned()) same(v.unsignedValue() == j.get<uint64_t>(), "unsigned");
    if (j.is_number_integer() && !j.is_number_unsigned())
        same(v.signedValue() == j.get<int64_t>(), "integer");
    if (j.is_number_float()) {
        const double a = v.realValue();
        const double b = j.get<double>();
        same(std::memcmp(&a, &b, sizeof a) == 0, "real");
    }
    if (j.is_array()) {
        size_t i = 0;
        for (const velk::QbjValue& element : v) {
            if (i >= j.size()) same(false, "array size");
            compare(element, j[i++]);
        }
        same(i == j.size(), "array size");
    }
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            const velk::QbjValue* member = v.find(key);
            if (!member) same(false, "member missing");
            compare(*member, value);
        }
        same(v.find("\x01 no such key") == nullptr || j.contains("\x01 no such key"), "member");
    }
}

// Whatever holds an object with an id is noted as holding one (an object with an escaped key
// may be noted without). Returns whether j holds one.
bool compareIds(const velk::QbjScan& scan, const velk::QbjValue& v, const json& j) {
    bool holds = j.is_object() && j.contains("id");
    if (j.is_array()) {
        size_t i = 0;
        for (const velk::QbjValue& element : v) holds = compareIds(scan, element, j[i++]) || holds;
    }
    if (j.is_object())
        for (const auto& [key, value] : j.items()) holds = compareIds(scan, *v.find(key), value) || holds;
    if (holds && !scan.holdsId(v)) same(false, "an object with an id not noted");
    return holds;
}

// The text as FileView gives it through the dropper, read in pieces of `piece` bytes.
std::string dropped(const std::string& text, size_t piece) {
    velk::JsonSpaceDropper dropper;
    std::string data(text.size(), '\0');
    size_t kept = 0;
    for (size_t read = 0; read < text.size(); read += piece) {
        const size_t n = std::min(piece, text.size() - read);
        text.copy(data.data() + kept, n, read);
        kept = dropper.filter(data.data(), kept + n, false);
    }
    data.resize(dropper.filter(data.data(), kept, true));
    return data;
}

void compareDropped(const std::string& text, bool valid, const json& document, bool walkable) {
    for (const size_t piece : {text.size() + 1, size_t(7)}) {
        const std::string shorter = dropped(text, piece);
        json again;
        bool takes = true;
        try {
            again = json::parse(shorter);
        } catch (const json::exception&) {
            takes = false;
        }
        if (takes != valid)
            velk::fuzz::fail(kName, "dropping whitespace changed whether it is JSON");
        if (valid && walkable && again != document)
            velk::fuzz::fail(kName, "dropping whitespace changed a value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    velk::QbjScan scan;
    std::string fault;
    const velk::QbjValue* root = scan.check(text, fault);
    std::string expected;
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        expected = e.what();
    }
    // Both readers take a text as ending at its first NUL byte: what stands after it nests
    // nothing that is read.
    const std::string_view read = std::string_view(text).substr(0, text.find('\0'));
    const size_t depth = velk::jsonNesting(read, read.size());
    const bool walkable = depth <= kComparedDepth;
    compareDropped(text, expected.empty(), document, walkable);
    if ((root == nullptr) != !expected.empty())
        velk::fuzz::fail(kName, root ? "took what the library refuses: " + expected
                                     : "refused what the library takes: " + fault);
    if (!root) {
        if (fault != expected) velk::fuzz::fail(kName, "a fault described otherwise: " + fault);
        return 0;
    }
    if (depth > velk::kJsonNestingLimit) {
        // The library would write it recursing: no compact text, walked or with noted ends.
        if (root->compact()) velk::fuzz::fail(kName, "compact text of a value too deep");
        const velk::QbjScan::Use use(scan);
        if (root->compact()) velk::fuzz::fail(kName, "compact text of a value too deep");
        if (!walkable) return 0;
    }
    compare(*root, document);
    const velk::QbjScan::Use use(scan);
    compare(*root, document);
    compareIds(scan, *root, document);
    if (depth <= velk::kJsonNestingLimit &&
        root->compact() != document.dump(-1, ' ', false, json::error_handler_t::replace))
        velk::fuzz::fail(kName, "compact text differs");
    return 0;
}
