// Reading a QBJ text into its tree: the names of the members the tree keeps, and one forward
// walk of simdjson's on-demand parser that tells what is wrong and where when the text is not
// JSON.
#include "qbj/qbj_tree.h"

#include "files/json_nesting.h"
#include "model/byte_text.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace velk {

namespace od = simdjson::ondemand;
using qbj::Field;

const size_t kQbjPadding = simdjson::SIMDJSON_PADDING;

namespace {

using namespace qbj; // the names of VELK's own members
constexpr std::string_view kFieldNames[] = {
#define VELK_QBJ_FIELD(name, text) text,
    VELK_QBJ_FIELDS(VELK_QBJ_FIELD)
#undef VELK_QBJ_FIELD
};
static_assert(std::size(kFieldNames) == size_t(Field::Count));

// How the tree keeps a member of a name.
struct Kept {
    Field field;
    bool json; // as the JSON text the file writes: a tournament member kept for the export
};

// The names of the kept members, found by a few of their bytes: a large file's millions of
// members are each looked up here.
class KeptNames {
public:
    KeptNames() {
        for (size_t i = 0; i < std::size(kFieldNames); ++i) {
            const std::string_view name = kFieldNames[i];
            const bool json = std::any_of(std::begin(qbj::kKeptTournamentFields),
                                          std::end(qbj::kKeptTournamentFields),
                                          [&](const char* kept) { return name == kept; });
            size_t slot = slotOf(name);
            while (m_slots[slot].name.data()) slot = (slot + 1) % kSlots;
            m_slots[slot] = {name, {Field(i), json}};
        }
    }
    const Kept* find(std::string_view name) const {
        for (size_t slot = slotOf(name); m_slots[slot].name.data(); slot = (slot + 1) % kSlots)
            if (m_slots[slot].name == name) return &m_slots[slot].kept;
        return nullptr;
    }

private:
    static constexpr size_t kSlots = 512; // a power of two, several times the names
    static size_t slotOf(std::string_view name) {
        size_t h = name.size();
        if (!name.empty())
            h = h * 131 + static_cast<unsigned char>(name[0]) * 31 +
                static_cast<unsigned char>(name[name.size() / 2]) * 7 +
                static_cast<unsigned char>(name.back());
        return h % kSlots;
    }
    struct Slot {
        std::string_view name;
        Kept kept{};
    };
    std::array<Slot, kSlots> m_slots{};
};

// How a member's name is kept, or nullptr for a member the tree does not keep.
const Kept* keptAs(std::string_view name) {
    static const KeptNames names;
    return names.find(name);
}

// "line 3, column 17" of the byte at `offset`.
std::string placeOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = size_t(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.rfind('\n');
    const size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the first byte that is not UTF-8 stands, or npos.
size_t firstIllFormedByte(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else if (const size_t length = utf8SequenceLength(text, i)) {
            i += length;
        } else {
            return i;
        }
    }
    return std::string_view::npos;
}

// Where the first control byte within a string stands, or npos.
size_t firstControlInString(std::string_view text) {
    for (size_t i = text.find('"'); i != std::string_view::npos; i = text.find('"', i)) {
        const size_t end = jsonStringEnd(text, i);
        for (size_t k = i + 1; k < end; ++k)
            if (static_cast<unsigned char>(text[k]) < 0x20) return k;
        i = end;
    }
    return std::string_view::npos;
}

std::string_view trimmedToken(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' ||
                              token.back() == '\r' || token.back() == '\t'))
        token.remove_suffix(1);
    return token;
}

} // namespace

std::string_view qbj::fieldName(Field field) { return kFieldNames[size_t(field)]; }

std::optional<Field> qbj::fieldNamed(std::string_view name) {
    const Kept* kept = keptAs(name);
    return kept ? std::optional<Field>(kept->field) : std::nullopt;
}

// Builds a tree from one forward walk of the on-demand parser: each object's kept members
// wait on a stack until the object closes, then take their place in the tree side by side.
class QbjTreeBuilder {
public:
    QbjTreeBuilder(QbjTree& tree, std::string_view text, od::document& doc)
        : m_tree(tree), m_text(text), m_doc(doc) {}

    // Reads the root value; a failure keeps what went wrong and where.
    bool root() {
        od::value v;
        if (fails(m_doc.get_value().get(v))) return false;
        QbjNode* node = allocate(1);
        if (!read(v, node, 1)) return false;
        m_tree.m_root = node;
        // Anything after the root value but spaces is a fault.
        const char* after = nullptr;
        if (!m_doc.current_location().get(after)) {
            m_at = after;
            return !fails(simdjson::TRAILING_CONTENT);
        }
        return true;
    }

    // "The file is not a QBJ file: it is not valid JSON (what at line L, column C)."
    std::string message() {
        std::string what;
        const char* at = m_at;
        if (!at && m_doc.current_location().get(at)) at = nullptr;
        const size_t offset = at ? size_t(at - m_text.data()) : m_text.size();
        const char first = offset < m_text.size() ? m_text[offset] : '\0';
        switch (m_error) {
        case simdjson::NUMBER_ERROR: {
            const std::string_view token =
                m_text.substr(offset, m_text.find_first_of(",]} \t\r\n", offset) - offset);
            double d = 0;
            const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), d);
            what = (ec == std::errc::result_out_of_range && end == token.data() + token.size()
                        ? "number out of range '"
                        : "invalid number '") +
                   quotedText(token.substr(0, 40)) + "'";
            break;
        }
        case simdjson::T_ATOM_ERROR:
        case simdjson::F_ATOM_ERROR:
        case simdjson::N_ATOM_ERROR:
        case simdjson::INCORRECT_TYPE: what = "invalid literal"; break;
        case simdjson::STRING_ERROR: what = "invalid escape or surrogate in a string"; break;
        case simdjson::DEPTH_ERROR:
            what = "arrays and objects nest deeper than " + std::to_string(kQbjNestingLimit) +
                   " levels";
            break;
        case simdjson::TRAILING_CONTENT: what = "more text after the JSON value"; break;
        default:
            what = std::isalpha(static_cast<unsigned char>(first)) ? "invalid literal"
                                                                   : "syntax error";
        }
        return what + " at " + placeOf(m_text, offset);
    }

private:
    bool fails(simdjson::error_code error) {
        if (!error) return false;
        m_error = error;
        return true;
    }

    QbjNode* allocate(size_t count) {
        return static_cast<QbjNode*>(
            m_tree.m_memory.allocate(count * sizeof(QbjNode), alignof(QbjNode)));
    }
    const char* copy(std::string_view text) {
        if (text.empty()) return "";
        char* chars = static_cast<char*>(m_tree.m_memory.allocate(text.size(), 1));
        std::memcpy(chars, text.data(), text.size());
        return chars;
    }

    // Reads v, into out unless out is nullptr (a value the tree does not keep is still
    // checked whole).
    bool read(od::value& v, QbjNode* out, size_t depth) {
        od::json_type type;
        if (fails(v.type().get(type))) return false;
        switch (type) {
        case od::json_type::object: return object(v, out, depth);
        case od::json_type::array: return array(v, out, depth);
        case od::json_type::string: {
            // A string without escapes is taken where it stands; only one with escapes is
            // decoded first.
            const std::string_view token = trimmedToken(v.raw_json_token());
            std::string_view s = token.substr(1, token.size() - 2);
            if (s.find('\\') == std::string_view::npos) {
                od::raw_json_string raw;
                if (fails(v.get_raw_json_string().get(raw))) return false;
            } else if (fails(v.get_string().get(s))) {
                m_at = token.data(); // the string's start, where the parser has passed it
                return false;
            }
            if (out) set(*out, QbjNode::Type::String, copy(s), s.size());
            return true;
        }
        case od::json_type::number: return number(v, out);
        case od::json_type::boolean: {
            bool b = false;
            if (fails(v.get_bool().get(b))) return false;
            if (out) out->m_type = b ? QbjNode::Type::True : QbjNode::Type::False;
            return true;
        }
        case od::json_type::null: {
            bool null = false;
            if (fails(v.is_null().get(null))) return false;
            if (!null) return !fails(simdjson::N_ATOM_ERROR);
            if (out) out->m_type = QbjNode::Type::Null;
            return true;
        }
        }
        return !fails(simdjson::TAPE_ERROR);
    }

    // The bytes of a string's text (from just after its opening quote) before its closing
    // quote or its first escape.
    static size_t plainLength(const char* raw) {
        size_t length = 0;
        while (raw[length] != '"' && raw[length] != '\\') ++length;
        return length;
    }

    static void set(QbjNode& node, QbjNode::Type type, const char* chars, size_t size) {
        node.m_type = type;
        node.m_chars = chars;
        node.m_count = uint32_t(size);
    }

    bool number(od::value& v, QbjNode* out) {
        od::number n;
        if (const simdjson::error_code error = v.get_number().get(n)) {
            // A whole number beyond 64 bits is read as a real, as JSON libraries read it.
            double d = 0;
            if (error != simdjson::NUMBER_ERROR || fails(v.get_double().get(d))) {
                m_error = error;
                return false;
            }
            if (out) out->m_type = QbjNode::Type::Real, out->m_real = d;
            return true;
        }
        if (!out) return true;
        switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            out->m_type = QbjNode::Type::Integer;
            out->m_integer = n.get_int64();
            break;
        case od::number_type::unsigned_integer:
            out->m_type = QbjNode::Type::Unsigned;
            out->m_unsigned = n.get_uint64();
            break;
        default:
            out->m_type = QbjNode::Type::Real;
            out->m_real = n.get_double();
        }
        return true;
    }

    bool deeper(size_t depth) {
        if (depth <= kQbjNestingLimit) return false;
        m_error = simdjson::DEPTH_ERROR;
        return true;
    }

    // Moves the kept children, m_pending[base...], into the tree as out's members or elements.
    void place(QbjNode& out, QbjNode::Type type, size_t base) {
        const size_t count = m_pending.size() - base;
        QbjNode* children = count ? allocate(count) : nullptr;
        std::copy(m_pending.begin() + std::ptrdiff_t(base), m_pending.end(), children);
        m_pending.resize(base);
        out.m_type = type;
        out.m_first = children;
        out.m_count = uint32_t(count);
        out.m_holdsId = std::any_of(children, children + count, [&](const QbjNode& child) {
            return child.m_holdsId || (type == QbjNode::Type::Object && child.m_field == Field::Id);
        });
    }

    bool object(od::value& v, QbjNode* out, size_t depth) {
        if (deeper(depth)) return false;
        od::object o;
        if (fails(v.get_object().get(o))) return false;
        const size_t base = m_pending.size();
        for (auto result : o) {
            od::field member;
            if (fails(std::move(result).get(member))) return false;
            // Most names have no escape: they are read where they stand, not copied.
            const char* raw = member.key().raw();
            const size_t length = plainLength(raw);
            std::string_view key(raw, length);
            if (raw[length] == '\\' && fails(member.unescaped_key().get(key))) return false;
            const Kept* field = out ? keptAs(key) : nullptr;
            od::value& value = member.value();
            if (!field) {
                if (!read(value, nullptr, depth + 1)) return false;
                continue;
            }
            QbjNode kept;
            kept.m_field = field->field;
            if (field->json) {
                const char* start = value.raw_json_token().data();
                if (!read(value, nullptr, depth + 1)) return false;
                const char* end = nullptr;
                if (fails(m_doc.current_location().get(end))) return false;
                const std::string_view json = trimmedToken(std::string_view(start, size_t(end - start)));
                set(kept, QbjNode::Type::Json, copy(json), json.size());
            } else if (!read(value, &kept, depth + 1)) {
                return false;
            }
            // The last member of a name counts, as JSON libraries read an object.
            const auto same = std::find_if(
                m_pending.begin() + std::ptrdiff_t(base), m_pending.end(),
                [&](const QbjNode& n) { return n.m_field == kept.m_field; });
            if (same != m_pending.end())
                *same = kept;
            else
                m_pending.push_back(kept);
        }
        if (!out) return true;
        // {"$ref": "id"} alone, as most of a large file's objects are, is one node.
        if (m_pending.size() == base + 1 && m_pending[base].m_field == Field::Ref &&
            m_pending[base].m_type == QbjNode::Type::String) {
            set(*out, QbjNode::Type::Reference, m_pending[base].m_chars, m_pending[base].m_count);
            m_pending.pop_back();
            return true;
        }
        place(*out, QbjNode::Type::Object, base);
        return true;
    }

    bool array(od::value& v, QbjNode* out, size_t depth) {
        if (deeper(depth)) return false;
        od::array a;
        if (fails(v.get_array().get(a))) return false;
        const size_t base = m_pending.size();
        for (auto result : a) {
            od::value element;
            if (fails(std::move(result).get(element))) return false;
            QbjNode kept;
            if (!read(element, out ? &kept : nullptr, depth + 1)) return false;
            if (out) m_pending.push_back(kept);
        }
        if (out) place(*out, QbjNode::Type::Array, base);
        return true;
    }

    QbjTree& m_tree;
    std::string_view m_text;
    od::document& m_doc;
    std::vector<QbjNode> m_pending;
    simdjson::error_code m_error = simdjson::SUCCESS;
    const char* m_at = nullptr; // where the fault stands, where the parser is past it
};

struct QbjParser::Engine {
    od::parser parser{};
};

QbjParser::QbjParser() : m_engine(std::make_unique<Engine>()) {}
QbjParser::~QbjParser() = default;

Expected<std::unique_ptr<const QbjTree>> QbjParser::parseCopy(std::string_view text,
                                                              QbjTree::Holds holds) {
    std::string padded;
    padded.reserve(text.size() + kQbjPadding);
    padded.assign(text);
    return parse(padded, holds);
}

Expected<std::unique_ptr<const QbjTree>> QbjParser::parse(std::string_view text,
                                                          QbjTree::Holds holds) {
    const std::string notJson = "The file is not a QBJ file: it is not valid JSON (";
    // A byte order mark before the text is passed over, and a NUL byte ends it, as VELK has
    // always read QBJ (within a string a NUL is a fault either way).
    size_t room = kQbjPadding;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3), room += 3;
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        room += text.size() - nul;
        text = text.substr(0, nul);
    }
    std::unique_ptr<QbjTree> tree(new QbjTree());
    od::document doc;
    const simdjson::error_code error =
        m_engine->parser.iterate(simdjson::padded_string_view(text.data(), text.size(),
                                                              text.size() + room))
            .get(doc);
    if (error) {
        std::string what;
        size_t at = std::string_view::npos;
        switch (error) {
        case simdjson::UTF8_ERROR:
            what = "ill-formed UTF-8";
            at = firstIllFormedByte(text);
            break;
        case simdjson::UNESCAPED_CHARS:
            what = "control character not escaped in a string";
            at = firstControlInString(text);
            break;
        case simdjson::UNCLOSED_STRING: what = "a string is not closed"; break;
        case simdjson::EMPTY: what = "no JSON value"; break;
        case simdjson::CAPACITY: what = "the file is too large"; break;
        default: what = simdjson::error_message(error);
        }
        if (at != std::string_view::npos) what += " at " + placeOf(text, at);
        return Status::failure(notJson + what + ").");
    }
    QbjTreeBuilder builder(*tree, text, doc);
    if (!builder.root()) return Status::failure(notJson + builder.message() + ").");
    if (Status settled = tree->settle(holds); !settled.ok()) return settled;
    return std::unique_ptr<const QbjTree>(std::move(tree));
}


} // namespace velk
