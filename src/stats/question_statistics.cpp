/*
 * Turns the questions recorded with the games into figures for toss-ups, bonuses, packets, teams,
 * players and categories. A builder first registers the category names of all packets, because its
 * count tables are flat arrays whose row width is the number of categories. It then reads the
 * games one after another, creating packet and question records when first met and remembering the
 * last game that touched a question, so that per-game figures rise once. Finishing sorts the
 * records, rewrites the indices that point at them, and adds up the category totals. Records keep
 * pointers to the packet texts inside the tournament.
 */
#include "stats/question_statistics.h"

#include "model/game_sides.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace velk {

namespace {

// The result is a view into the argument and is valid only as long as that text. A name of blanks
// alone gives an empty view, which the callers take as no name.
std::string_view withoutBlanks(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    return name;
}

// The test on whole keeps a question nobody heard from dividing by zero; 3 of 8 gives 37.5.
double percentOf(int64_t part, int64_t whole) {
    return whole > 0 ? 100.0 * double(part) / double(whole) : 0.0;
}

// The packet fills the upper 32 bits and the number the lower. The number goes through uint32_t
// first: widening -1 directly would set the upper bits too and wipe out the packet. Packet 2,
// number 5 gives 2 * 2^32 + 5.
uint64_t numberKey(int32_t packet, int32_t number) {
    return uint64_t(uint32_t(packet)) << 32 | uint32_t(number);
}

// The smallest positive toss-up value: a correct buzz worth more is a power.
int32_t powerThreshold(const Tournament& t) {
    // Stays at the maximum when no value is positive. With values 15, 10 and -5 the result is 10,
    // so a 15 counts as a power and a 10 as a get.
    int32_t smallest = INT32_MAX;
    for (const int32_t v : t.questionValues)
        if (v > 0) smallest = std::min(smallest, v);
    return smallest;
}

// What a team or a player has of one category, while the games are read.
struct CategoryCounts {
    int32_t heard = 0;
    int32_t powers = 0;
    int32_t gets = 0;
    int32_t negs = 0;
    int32_t bonusesHeard = 0;
    int64_t bonusPoints = 0;
    // Set when the cell is handed out for counting, so a row can be listed even if its sums come
    // out as zero.
    bool used = false; // a row of the figures
};

// Used in a fixed order: construct, addGame for the games, finish once at the end. The tournament
// is held by reference and must not change meanwhile, and its packets must outlive the result,
// whose records point into them.
class Builder {
public:
    explicit Builder(const Tournament& t);

    void addGame(size_t index);
    QuestionStatistics finish();

private:
    int32_t packetOf(const GameStats& g);
    // The record of a packet's toss-up or bonus, added when first read.
    template <class Record, class Text>
    int32_t recordOf(std::unordered_map<uint64_t, int32_t>& index, std::vector<Record>& records,
                     std::vector<size_t>& lastGame, int32_t packet, int32_t number,
                     const std::vector<Text> Packet::*texts);
    int32_t tossupOf(int32_t packet, int32_t number);
    int32_t bonusOf(int32_t packet, int32_t number);
    // Gives the index of a name and adds it if new. Adding is only right inside the constructor,
    // before the count tables get their size.
    int32_t category(const std::string& name);
    // A question without text falls into category 0, the empty name.
    template <class Text> int32_t categoryOfText(const Text* text) {
        return text ? category(text->category) : 0;
    }
    // The counts of a team (player -1) or of one of its players in a category; nullptr for a
    // player the roster does not have.
    CategoryCounts* counts(int32_t team, int32_t player, int32_t category);
    void addBonus(const GameStats& g, size_t index, int32_t packet, const QuestionRead& q);
    void sortRecords();
    void collectCategories();

    const Tournament& m_t;
    // Kept because finding it walks over all games, and it is needed for the packet name of a
    // game.
    const int32_t m_lowest;
    QuestionStatistics m_s;
    std::unordered_map<std::string, int32_t> m_packets; // by packetKey
    std::unordered_map<uint64_t, int32_t> m_tossups;     // by packet and number
    std::unordered_map<uint64_t, int32_t> m_bonuses;
    // The game each toss-up and bonus was last read in, and what that game has counted of it
    // already (1: converted, 2: negged).
    std::vector<size_t> m_tossupGame;
    // Parallel to the toss-up records, like the last-game and category lists; recordOf and
    // tossupOf extend them together.
    std::vector<uint8_t> m_tossupCounted;
    std::vector<size_t> m_bonusGame;
    std::vector<int32_t> m_tossupCategory; // by toss-up record
    std::vector<int32_t> m_bonusCategory;
    // Every category the packets name, known before a game is read; 0 is the one not known.
    std::unordered_map<std::string, int32_t> m_categories;
    std::vector<std::string> m_categoryNames;
    // The counts of each team in each category, then of each rostered player.
    std::vector<CategoryCounts> m_teamCounts;    // [team * categories + category]
    // Players of all teams are numbered in one run, so rosters of 4 and 5 start at slots 0 and 4
    // and use 9 slots.
    std::vector<size_t> m_firstPlayer;           // per team: its first player's slot
    std::vector<CategoryCounts> m_playerCounts;  // [slot * categories + category]
};

Builder::Builder(const Tournament& t) : m_t(t), m_lowest(lowestGameRound(t)) {
    m_s.powerAbove = powerThreshold(t);
    // Must be the first name registered, because index 0 is what a question without text is given.
    category(""); // the category of questions without a packet text
    for (const Packet& p : t.extras.packets) {
        for (const PacketTossup& q : p.tossups) category(q.category);
        for (const PacketBonus& b : p.bonuses) category(b.category);
    }
    // From here on the number of categories is the row width of both tables and must not grow.
    const size_t categories = m_categoryNames.size();
    m_teamCounts.resize(t.teams.size() * categories);
    size_t slots = 0;
    for (size_t team = 0; team < t.teams.size(); ++team) {
        m_firstPlayer.push_back(slots);
        slots += size_t(t.playerCount(int32_t(team)));
    }
    m_playerCounts.resize(slots * categories);
    // Counts the buzzes of all games, including those addGame skips, so this is an upper bound
    // that spares the list from reallocating.
    size_t buzzes = 0;
    for (const GameStats& g : t.games)
        for (const QuestionRead& q : g.extras.questions) buzzes += q.buzzes.size();
    m_s.buzzes.reserve(buzzes);
}

// Games whose packet names have the same key share one packet record, whether the name came from
// the game or from its round.
int32_t Builder::packetOf(const GameStats& g) {
    const std::string name = gamePacketName(m_t, g, m_lowest);
    std::string key = packetKey(name);
    const auto [it, added] = m_packets.try_emplace(std::move(key), int32_t(m_s.packets.size()));
    if (added) {
        QuestionPacket& p = m_s.packets.emplace_back();
        p.text = findPacket(m_t, name);
        // Prefers the spelling of the stored packet; without one, the game's own name is shown
        // with its outer blanks removed.
        p.name = p.text ? p.text->name : std::string(withoutBlanks(name));
        p.firstRound = g.round;
    }
    QuestionPacket& p = m_s.packets[size_t(it->second)];
    // Games need not come in round order, so the minimum is taken for known packets as well.
    p.firstRound = std::min(p.firstRound, g.round);
    return it->second;
}

// Shared by toss-ups and bonuses; the member pointer says which text list of the packet to look
// in. The map holds positions in the record list, not pointers, because that list moves in memory
// as it grows.
template <class Record, class Text>
int32_t Builder::recordOf(std::unordered_map<uint64_t, int32_t>& index,
                          std::vector<Record>& records, std::vector<size_t>& lastGame,
                          int32_t packet, int32_t number, const std::vector<Text> Packet::*texts) {
    const auto [it, added] = index.try_emplace(numberKey(packet, number), int32_t(records.size()));
    if (added) {
        Record& r = records.emplace_back();
        r.packet = packet;
        r.number = number;
        const Packet* text = m_s.packets[size_t(packet)].text;
        // Numbers count from 1, so number 3 reads the third text at index 2. A number below 1 or
        // past the list still gets a record, only without text.
        if (text && number >= 1 && size_t(number) <= (text->*texts).size())
            r.text = &(text->*texts)[size_t(number) - 1];
        // No game has this index, so the first read is recognised as new to its game.
        lastGame.push_back(SIZE_MAX);
    }
    return it->second;
}

int32_t Builder::tossupOf(int32_t packet, int32_t number) {
    const int32_t tossup =
        recordOf(m_tossups, m_s.tossups, m_tossupGame, packet, number, &Packet::tossups);
    // recordOf does not report whether it added a record, but a category list shorter than the
    // record list shows it. At most one record can be behind, so it is the last one.
    if (m_tossupCategory.size() < m_s.tossups.size()) {
        m_tossupCounted.push_back(0);
        m_tossupCategory.push_back(categoryOfText(m_s.tossups.back().text));
    }
    return tossup;
}

int32_t Builder::bonusOf(int32_t packet, int32_t number) {
    const int32_t bonus =
        recordOf(m_bonuses, m_s.bonuses, m_bonusGame, packet, number, &Packet::bonuses);
    // The same test as for toss-ups; bonuses need no flags for what a game has counted.
    if (m_bonusCategory.size() < m_s.bonuses.size())
        m_bonusCategory.push_back(categoryOfText(m_s.bonuses.back().text));
    return bonus;
}

int32_t Builder::category(const std::string& name) {
    const auto [it, added] = m_categories.try_emplace(name, int32_t(m_categoryNames.size()));
    if (added) m_categoryNames.push_back(name);
    return it->second;
}

// A cell is found by row times width plus category: with 6 categories, slot 4 and category 2 give
// cell 26. The team index is used unchecked, which is why addGame turns away games with an unknown
// team.
CategoryCounts* Builder::counts(int32_t team, int32_t player, int32_t category) {
    const size_t categories = m_categoryNames.size();
    CategoryCounts* c = nullptr;
    if (player < 0)
        c = &m_teamCounts[size_t(team) * categories + size_t(category)];
    else if (m_t.hasPlayer(team, player))
        c = &m_playerCounts[(m_firstPlayer[size_t(team)] + size_t(player)) * categories +
                            size_t(category)];
    if (c) c->used = true;
    return c;
}

void Builder::addBonus(const GameStats& g, size_t index, int32_t packet, const QuestionRead& q) {
    const int32_t b = bonusOf(packet, q.bonus);
    BonusStats& r = m_s.bonuses[size_t(b)];
    // Read before the mark is overwritten on the next line. A bonus read twice in one game raises
    // heard once, while its points are added both times.
    const bool firstInGame = m_bonusGame[size_t(b)] != index;
    m_bonusGame[size_t(b)] = index;
    if (firstInGame) ++r.heard;
    // Grows only, so a reading with fewer parts leaves the sums of the later parts as they are.
    if (r.partGames.size() < q.parts.size()) {
        r.partGames.resize(q.parts.size());
        r.partPoints.resize(q.parts.size());
    }
    m_s.bonusParts = std::max(m_s.bonusParts, q.parts.size());
    int64_t points = 0;
    for (size_t k = 0; k < q.parts.size(); ++k) {
        const BonusPartPoints& part = q.parts[k];
        // Bounceback points go to their own sum and are not part of the bonus's points, nor of
        // what the controlling side is credited with.
        points += part.controlled;
        r.bouncebackPoints += part.bounceback;
        r.partPoints[k] += part.controlled;
        if (firstInGame && part.controlled > 0) ++r.partGames[k];
    }
    r.points += points;
    // Without a controlling side the bonus keeps its own figures, but no team or player is
    // credited.
    if (q.controllingSide < 0) return;
    const Side side = q.controllingSide == 0 ? Side::A : Side::B;
    const int32_t c = m_bonusCategory[size_t(b)];
    CategoryCounts* teamRow = counts(teamOf(g, side), -1, c);
    ++teamRow->bonusesHeard;
    teamRow->bonusPoints += points;
    // The player whose correct buzz earned the bonus.
    for (const QuestionBuzz& buzz : q.buzzes) {
        // Only the first correct buzz of the controlling side is used; the loop ends after it.
        if (buzz.value <= 0 || buzz.side != q.controllingSide) continue;
        if (CategoryCounts* playerRow = counts(teamOf(g, side), buzz.player, c)) {
            ++playerRow->bonusesHeard;
            playerRow->bonusPoints += points;
        }
        break;
    }
}

// The index serves as the mark of the current game, so the questions of one game must be handled
// in a single call, and a game is to be added once.
void Builder::addGame(size_t index) {
    const GameStats& g = m_t.games[index];
    if (g.extras.questions.empty() || !m_t.hasTeam(g.teamA) || !m_t.hasTeam(g.teamB)) return;
    const int32_t packet = packetOf(g);
    // The categories of the toss-ups read, each with how many: what each team and each player
    // of the game heard of them.
    std::vector<std::pair<int32_t, int32_t>> heard;
    for (const QuestionRead& q : g.extras.questions) {
        // Looked up before the references below are taken, since it may add a record and move the
        // lists they point into.
        const int32_t tossup = tossupOf(packet, q.tossup);
        TossupStats& r = m_s.tossups[size_t(tossup)];
        uint8_t& counted = m_tossupCounted[size_t(tossup)];
        // The first read of this toss-up in the current game: hearing is counted here and the
        // flags of the previous game are cleared.
        if (m_tossupGame[size_t(tossup)] != index) {
            m_tossupGame[size_t(tossup)] = index;
            counted = 0;
            ++r.heard;
            if (q.tossupReplacement) ++r.replacementGames;
        }
        const int32_t c = m_tossupCategory[size_t(tossup)];
        // Unlike the heard figure of a toss-up, this counts every read, even of a toss-up that
        // comes twice in the game. The list is short, so a linear search will do.
        const auto seen = std::find_if(heard.begin(), heard.end(),
                                       [c](const auto& entry) { return entry.first == c; });
        if (seen == heard.end())
            heard.emplace_back(c, 1);
        else
            ++seen->second;
        for (const QuestionBuzz& b : q.buzzes) {
            const int32_t team = teamOf(g, b.side == 0 ? Side::A : Side::B);
            m_s.buzzes.push_back({tossup, index, q.number, team, b.player, b.value, b.word,
                                  q.tossupReplacement});
            // Stores the position in the common buzz list, which is not reordered afterwards, so
            // it stays valid when the toss-ups are sorted.
            r.buzzes.push_back(int32_t(m_s.buzzes.size() - 1));
            // Points at the category figure to raise; it stays null for a buzz worth zero, which
            // appears in the toss-up's record but in no category figure.
            int32_t CategoryCounts::*figure = nullptr;
            if (b.value > 0) {
                figure = m_s.isPower(b.value) ? &CategoryCounts::powers : &CategoryCounts::gets;
                ++(m_s.isPower(b.value) ? r.powers : r.gets);
                // Buzzes and games are counted apart. After a neg by one side and a get by the
                // other the flags go 0, 2, 3, and the game counts as both negged and converted;
                // two negs raise negs by 2 but negGames by 1.
                if (!(counted & 1)) ++r.convertedGames;
                counted |= 1;
                // A negative word means no position was recorded, and such a buzz must not enter
                // the average or the earliest word.
                if (b.word >= 0) {
                    r.correctWordSum += b.word;
                    ++r.correctWords;
                    r.firstCorrectWord =
                        r.firstCorrectWord < 0 ? b.word : std::min(r.firstCorrectWord, b.word);
                }
            } else if (b.value < 0) {
                figure = &CategoryCounts::negs;
                ++r.negs;
                if (!(counted & 2)) ++r.negGames;
                counted |= 2;
            } else {
                ++r.zeroBuzzes;
            }
            if (!figure) continue;
            ++(counts(team, -1, c)->*figure);
            // A negative player must not reach counts, which would take it for the team's row and
            // count the buzz twice there.
            if (CategoryCounts* player = b.player >= 0 ? counts(team, b.player, c) : nullptr)
                ++(player->*figure);
        }
        // After the buzzes, so a bonus goes to its own category, which may differ from that of the
        // toss-up.
        if (q.bonusRead) addBonus(g, index, packet, q);
    }
    for (const Side side : kSides) {
        const int32_t team = teamOf(g, side);
        const RowArray<int32_t>& players = playersOf(g, side);
        const RowArray<double>& gp = gpOf(g, side);
        // Hearing is credited once the whole game is read. The number is not scaled by games
        // played: a player with any positive share is credited with all toss-ups of the category.
        for (const auto& [c, count] : heard) {
            counts(team, -1, c)->heard += count;
            for (size_t k = 1; k < kRowSlots; ++k) {
                // Written as a negation so that a figure that is not a number is skipped as well.
                if (players[k] < 0 || !(gp[k] > 0)) continue;
                // A player in two rows of a side heard the toss-ups once.
                bool earlier = false;
                // Only an earlier row with a positive share counts as a repeat; one with no share
                // was skipped itself and has credited nothing.
                for (size_t j = 1; j < k; ++j)
                    earlier = earlier || (players[j] == players[k] && gp[j] > 0);
                if (earlier) continue;
                if (CategoryCounts* player = counts(team, players[k], c)) player->heard += count;
            }
        }
    }
}

// The steps depend on each other: packets are ranked first, the questions then take over the new
// packet numbers, are sorted by them, and the buzzes are pointed at the new places last. The
// lookup maps keep the old positions, so no game can be added after this.
void Builder::sortRecords() {
    // Packets in the order they were read, then by name.
    std::vector<int32_t> order(m_s.packets.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const QuestionPacket& x = m_s.packets[size_t(a)];
        const QuestionPacket& y = m_s.packets[size_t(b)];
        return x.firstRound != y.firstRound ? x.firstRound < y.firstRound : x.name < y.name;
    });
    // The inverse of order, from old index to new: order 2, 0, 1 gives rank 1, 2, 0.
    std::vector<int32_t> rank(order.size());
    std::vector<QuestionPacket> packets;
    packets.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        rank[size_t(order[i])] = int32_t(i);
        packets.push_back(std::move(m_s.packets[size_t(order[i])]));
    }
    m_s.packets = std::move(packets);

    // A number the files do not give comes after the packet's numbered questions.
    const auto numberOrder = [](int32_t n) { return n < 0 ? INT64_MAX : int64_t(n); };
    const auto byPacketAndNumber = [&](const auto& a, const auto& b) {
        return a.packet != b.packet ? a.packet < b.packet
                                    : numberOrder(a.number) < numberOrder(b.number);
    };
    // Before the sorts below, whose comparison relies on packet numbers that already follow the
    // packet order.
    for (TossupStats& r : m_s.tossups) r.packet = rank[size_t(r.packet)];
    for (BonusStats& r : m_s.bonuses) r.packet = rank[size_t(r.packet)];
    // Sorts indices instead of the records themselves, because the buzzes need the way from an old
    // toss-up position to its new one.
    std::vector<int32_t> tossupOrder(m_s.tossups.size());
    for (size_t i = 0; i < tossupOrder.size(); ++i) tossupOrder[i] = int32_t(i);
    std::stable_sort(tossupOrder.begin(), tossupOrder.end(), [&](int32_t a, int32_t b) {
        return byPacketAndNumber(m_s.tossups[size_t(a)], m_s.tossups[size_t(b)]);
    });
    std::vector<int32_t> newIndex(tossupOrder.size());
    std::vector<TossupStats> tossups;
    tossups.reserve(tossupOrder.size());
    for (size_t i = 0; i < tossupOrder.size(); ++i) {
        newIndex[size_t(tossupOrder[i])] = int32_t(i);
        tossups.push_back(std::move(m_s.tossups[size_t(tossupOrder[i])]));
    }
    m_s.tossups = std::move(tossups);
    for (BuzzStats& b : m_s.buzzes) b.tossup = newIndex[size_t(b.tossup)];
    // Nothing refers to a bonus by its position, so these records can be sorted in place.
    std::stable_sort(m_s.bonuses.begin(), m_s.bonuses.end(), byPacketAndNumber);

    collectCategories();
}

// The rows by team, the team's row before its players', each by category; one not known last.
void Builder::collectCategories() {
    std::vector<int32_t> order(m_categoryNames.size());
    for (size_t c = 0; c < order.size(); ++c) order[c] = int32_t(c);
    // The names are distinct, so a sort that is not stable still gives one definite order.
    std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
        const std::string& x = m_categoryNames[size_t(a)];
        const std::string& y = m_categoryNames[size_t(b)];
        if (x.empty() != y.empty()) return y.empty();
        return x < y;
    });
    // The pointer is the first cell of a team's or player's row; the category indices then pick
    // the cells in sorted name order.
    const auto add = [&](int32_t team, int32_t player, const CategoryCounts* row) {
        for (const int32_t c : order) {
            const CategoryCounts& n = row[size_t(c)];
            // Leaves out categories in which the team or player was never counted, which keeps the
            // list from holding every combination.
            if (!n.used) continue;
            m_s.categories.push_back({team, player, m_categoryNames[size_t(c)], n.heard, n.powers,
                                      n.gets, n.negs, n.bonusesHeard, n.bonusPoints});
        }
    };
    const size_t categories = m_categoryNames.size();
    for (size_t team = 0; team < m_t.teams.size(); ++team) {
        add(int32_t(team), -1, &m_teamCounts[team * categories]);
        for (int32_t p = 0; p < m_t.playerCount(int32_t(team)); ++p)
            add(int32_t(team), p, &m_playerCounts[(m_firstPlayer[team] + size_t(p)) * categories]);
    }
}

// Moves the statistics out of the builder, which is of no use afterwards.
QuestionStatistics Builder::finish() {
    sortRecords();
    std::vector<CategoryTotals> totals(m_categoryNames.size());
    for (size_t c = 0; c < totals.size(); ++c) totals[c].category = m_categoryNames[c];
    for (const TossupStats& r : m_s.tossups) {
        // The texts come from the packets registered in the constructor, so this lookup finds an
        // existing name and the index stays inside totals.
        CategoryTotals& c = totals[size_t(category(r.text ? r.text->category : std::string()))];
        c.tossupsHeard += r.heard;
        // Sums of games, not of distinct questions: a toss-up heard in 4 games and converted in 3
        // adds 4 and 3.
        c.convertedTossups += r.convertedGames;
        c.powers += r.powers;
        c.negTossups += r.negGames;
    }
    for (const BonusStats& r : m_s.bonuses) {
        CategoryTotals& c = totals[size_t(category(r.text ? r.text->category : std::string()))];
        c.bonusesHeard += r.heard;
        c.bonusPoints += r.points;
    }
    // Only after both loops, since removing or sorting entries breaks the match between position
    // and category index.
    std::erase_if(totals, [](const CategoryTotals& c) {
        return c.tossupsHeard == 0 && c.bonusesHeard == 0;
    });
    std::sort(totals.begin(), totals.end(), [](const CategoryTotals& a, const CategoryTotals& b) {
        if (a.category.empty() != b.category.empty()) return b.category.empty();
        return a.category < b.category;
    });
    m_s.categoryTotals = std::move(totals);
    // A member is not moved implicitly on return, so without std::move all lists would be copied.
    return std::move(m_s);
}

} // namespace

bool hasQuestionData(const Tournament& t) {
    return std::any_of(t.games.begin(), t.games.end(),
                       [](const GameStats& g) { return !g.extras.questions.empty(); });
}

int32_t lowestGameRound(const Tournament& t) {
    if (t.games.empty()) return 0;
    // Starts from a real round rather than 0, which would hide a lowest round above it.
    int32_t lowest = t.games[0].round;
    for (const GameStats& g : t.games) lowest = std::min(lowest, g.round);
    return lowest;
}

const std::string* packetNameOfRound(const Tournament& t, int32_t round, int32_t lowestRound) {
    // Packet names are lined up with rounds from the lowest one: with lowest round 1, round 3
    // takes the name at index 2. The 64-bit difference cannot overflow.
    const int64_t index = int64_t(round) - lowestRound;
    if (index < 0 || index >= int64_t(t.packetNames.size())) return nullptr;
    const std::string& name = t.packetNames[size_t(index)];
    // A blank entry counts as no name. Otherwise the pointer leads into the tournament's own list
    // and lasts only while that list is unchanged.
    return withoutBlanks(name).empty() ? nullptr : &name;
}

std::string gamePacketName(const Tournament& t, const GameStats& g, int32_t lowestRound) {
    // The name given with the game wins over the one of its round and is returned with its blanks;
    // trimming is left to the caller.
    if (!withoutBlanks(g.extras.packet).empty()) return g.extras.packet;
    const std::string* named = packetNameOfRound(t, g.round, lowestRound);
    return named ? *named : std::string();
}

// Names match when their keys are equal, and the first such packet is taken. The pointer becomes
// invalid when the packet list changes.
const Packet* findPacket(const Tournament& t, std::string_view name) {
    const std::string key = packetKey(name);
    for (const Packet& p : t.extras.packets)
        if (packetKey(p.name) == key) return &p;
    return nullptr;
}

std::optional<double> wordShare(int32_t word, const PacketTossup* text) {
    // No share exists without a recorded word or a known text length; the last test also prevents
    // a division by zero.
    if (word < 0 || !text || text->words <= 0) return std::nullopt;
    // Capped at the length of the text: word 30 of 120 gives 25, and word 130 of 120 gives 100
    // rather than more.
    return 100.0 * double(std::min(word, text->words)) / double(text->words);
}

double CategoryTotals::convertedPercent() const { return percentOf(convertedTossups, tossupsHeard); }
double CategoryTotals::negPercent() const { return percentOf(negTossups, tossupsHeard); }
double CategoryTotals::pointsPerBonus() const {
    return bonusesHeard > 0 ? double(bonusPoints) / double(bonusesHeard) : 0.0;
}

double TossupStats::convertedPercent() const { return percentOf(convertedGames, heard); }
// Divides power buzzes by games heard, whereas the other two percentages use games on both sides.
double TossupStats::powerPercent() const { return percentOf(powers, heard); }
double TossupStats::negPercent() const { return percentOf(negGames, heard); }

std::optional<double> TossupStats::averageCorrectWord() const {
    // An empty result keeps "no position recorded" apart from an average at word 0.
    if (correctWords == 0) return std::nullopt;
    return double(correctWordSum) / double(correctWords);
}

double BonusStats::pointsPerBonus() const {
    return heard > 0 ? double(points) / double(heard) : 0.0;
}

std::optional<double> BonusStats::partPercent(size_t part) const {
    // Parts count from 0. A part that never appeared in a reading has no percentage, which differs
    // from 0 for one that was read but never earned points.
    if (part >= partGames.size()) return std::nullopt;
    return percentOf(partGames[part], heard);
}

QuestionStatistics computeQuestionStatistics(const Tournament& t) {
    Builder builder(t);
    // The position in the tournament's game list is what the buzz records keep as their game, so
    // the index is passed and not the game.
    for (size_t i = 0; i < t.games.size(); ++i) builder.addGame(i);
    return builder.finish();
}

} // namespace velk
