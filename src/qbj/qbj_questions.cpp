/*
 * Reads what a match records beyond its totals: the lineups of a side, and question by question
 * the toss-up, its buzzes and its bonus. The teams of both sides must be set in the MatchLine
 * first, because buzzes and players are placed through them. Within a question the buzzes come
 * before the bonus, which takes its controlling side from them. A failure kept by the Reader stops
 * the reading, while a buzz that cannot be placed or valued is only noted in the match and passed
 * over.
 */
#include "qbj/qbj_questions.h"

#include "files/name_match.h"
#include "model/byte_text.h"
#include "model/number_text.h"

#include <algorithm>

namespace velk::qbj {

namespace {

// An object of owner's field, resolved; nullptr when absent (or after a failure).
const QbjNode* member(Reader& r, const QbjNode& owner, Field field, QbjKind kind,
                      const std::string& where) {
    const QbjNode* node = qbjField(owner, field);
    return node ? r.object(*node, kind, where) : nullptr;
}

// The `question_number` of a Question object held by owner's field; -1 when not given.
int32_t questionNumber(Reader& r, const QbjNode* question, const std::string& where) {
    if (!question) return -1;
    // A question object that is there but has no number gives -1 too, the same as no object.
    return int32_t(r.number(*question, Field::QuestionNumber, where).value_or(-1));
}

int32_t questionNumberOf(Reader& r, const QbjNode& owner, Field field, const std::string& where) {
    return questionNumber(r, member(r, owner, field, QbjKind::Other, where), where);
}

bool sameTeamName(std::string_view a, std::string_view b) {
    return a == b || sameIgnoringAsciiCase(trimmedName(a), trimmedName(b));
}

// The side (0 or 1) a buzz belongs to, or -1 when neither side holds it.
int32_t sideOfBuzz(const TeamTable& teams, const MatchLine& m, const QbjNode* team,
                   const QbjNode* player) {
    // A team that is given decides alone: first as an object already known to the table, then by
    // its name, for a file that describes the same team in a second object. If both fail, the
    // player is not consulted.
    if (team) {
        const int32_t known = teams.known(team);
        for (int32_t side = 0; side < 2; ++side)
            if (known >= 0 && known == m.sides[side].team) return side;
        const std::string name = qbjText(qbjField(*team, Field::Name));
        for (int32_t side = 0; side < 2; ++side)
            if (!name.empty() && sameTeamName(name, teams.name(m.sides[side].team))) return side;
        return -1;
    }
    // A buzz without its team goes to the side whose roster has its player, when only one has.
    if (!player) return -1;
    const bool a = teams.knownPlayer(m.sides[0].team, *player) >= 0;
    const bool b = teams.knownPlayer(m.sides[1].team, *player) >= 0;
    // Equal answers mean that both rosters have the player or that neither has, and then the side
    // stays open; only a player found on side 1 alone gives 1.
    return a == b ? -1 : a ? 0 : 1;
}

std::string buzzPlace(const QuestionRead& q) { return "Question " + formatInt(q.number); }

void readBuzzes(Reader& r, const QbjNode& question, const std::string& where, TeamTable& teams,
                MatchLine& m, QuestionRead& q) {
    for (const QbjNode* buzz : r.objects(question, Field::Buzzes, QbjKind::Other, where)) {
        const QbjNode* team = member(r, *buzz, Field::Team, QbjKind::Team, where);
        const QbjNode* player = member(r, *buzz, Field::Player, QbjKind::Player, where);
        const QbjNode* result = member(r, *buzz, Field::Result, QbjKind::AnswerType, where);
        // member returns nullptr for a failure as well as for an absent field, so without this
        // check a broken reference would be noted as a buzz without a team or result.
        if (r.failed()) return;
        const int32_t side = sideOfBuzz(teams, m, team, player);
        if (side < 0) {
            const std::string named =
                team ? "team '" + quotedText(qbjText(qbjField(*team, Field::Name))) + "'"
                     : std::string("no team");
            m.buzzesLeftOut.push_back(buzzPlace(q) + ": a buzz naming " + named +
                                      ", which does not play in the match");
            continue;
        }
        if (!result) {
            m.buzzesLeftOut.push_back(buzzPlace(q) + ": a buzz without its result");
            continue;
        }
        const std::optional<int64_t> value = r.answerValue(*result, where);
        if (r.failed()) return;
        if (!value) {
            m.buzzesLeftOut.push_back(buzzPlace(q) + ": a buzz whose result has no value");
            continue;
        }
        QuestionBuzz& b = q.buzzes.emplace_back();
        b.side = side;
        b.value = int32_t(*value);
        // The player is looked up under the match's own team, so a buzz whose team was matched by
        // name still lands on the right roster. A buzz without a player keeps its side and value.
        b.player = player ? teams.playerOf(m.sides[side].team, *player) : -1;
        if (const QbjNode* position = member(r, *buzz, Field::BuzzPosition, QbjKind::Other, where))
            b.word = int32_t(r.number(*position, Field::WordIndex, where).value_or(-1));
        if (r.failed()) return;
    }
}

void readBonus(Reader& r, const QbjNode& question, const std::string& where, QuestionRead& q) {
    const QbjNode* bonus = member(r, question, Field::Bonus, QbjKind::Other, where);
    const QbjNode* replacement = member(r, question, Field::ReplacementBonus, QbjKind::Other, where);
    if (r.failed() || (!bonus && !replacement)) return;
    // A bonus thrown out and replaced: the replacement is the one read.
    const QbjNode& read = replacement ? *replacement : *bonus;
    q.bonusRead = true;
    q.bonus = questionNumberOf(r, read, Field::Question, where);
    if (replacement) {
        q.bonusReplacement = true;
        if (bonus) q.replacedBonus = questionNumberOf(r, *bonus, Field::Question, where);
    }
    // The first buzz in file order with a value above zero controls the bonus: after -5 by side 0
    // and 10 by side 1 it is side 1. Without such a buzz the controlling side is left as it was.
    for (const QuestionBuzz& b : q.buzzes)
        if (b.value > 0) {
            q.controllingSide = b.side;
            break;
        }
    const QbjNode* parts = qbjField(read, Field::Parts);
    // Without a list of parts the bonus still counts as read, with its number but no points.
    if (!parts || !parts->isArray()) return;
    for (const QbjNode* part : r.objects(read, Field::Parts, QbjKind::Other, where)) {
        BonusPartPoints& points = q.parts.emplace_back();
        points.controlled = int32_t(r.number(*part, Field::ControlledPoints, where).value_or(0));
        points.bounceback = int32_t(r.number(*part, Field::BouncebackPoints, where).value_or(0));
        if (r.failed()) return;
    }
}

} // namespace

// The side's team must be set before the call, as each player is resolved against it. A lineup
// without a first question starts at question 1.
void readLineups(Reader& r, const QbjNode& matchTeam, const std::string& where, TeamTable& teams,
                 SideLine& s) {
    for (const QbjNode* lineup : r.objects(matchTeam, Field::Lineups, QbjKind::Other, where)) {
        Lineup& l = s.lineups.emplace_back();
        l.firstQuestion = r.number(*lineup, Field::FirstQuestion, where).value_or(1);
        for (const QbjNode* player : r.objects(*lineup, Field::Players, QbjKind::Player, where))
            l.players.push_back(teams.playerOf(s.team, *player));
        if (r.failed()) return;
    }
}

void readMatchQuestions(Reader& r, const QbjNode& match, TeamTable& teams, MatchLine& m) {
    const std::string& where = m.name;
    // A reader app writes the packet as a plain string.
    if (const QbjNode* packet = qbjField(match, Field::Packets); packet && packet->isString())
        m.packet = std::string(packet->text());
    const auto questions = r.objects(match, Field::MatchQuestions, QbjKind::Other, where);
    m.questions.reserve(questions.size());
    for (const QbjNode* node : questions) {
        QuestionRead& q = m.questions.emplace_back();
        // The entry has just been added, so the size is its position counted from 1: the third
        // question without a number becomes 3.
        q.number = int32_t(r.number(*node, Field::QuestionNumber, where)
                               .value_or(int64_t(m.questions.size())));
        // Read before the replacement is looked for, because this number goes to replacedTossup
        // when there is one.
        const int32_t tossup = questionNumberOf(r, *node, Field::TossupQuestion, where);
        if (const QbjNode* replacement =
                member(r, *node, Field::ReplacementTossupQuestion, QbjKind::Other, where)) {
            // The replacement is the toss-up read, under its own number.
            q.tossupReplacement = true;
            q.tossup = questionNumber(r, replacement, where);
            q.replacedTossup = tossup;
        } else {
            q.tossup = tossup;
        }
        if (r.failed()) return;
        readBuzzes(r, *node, where, teams, m, q);
        if (r.failed()) return;
        readBonus(r, *node, where, q);
        if (r.failed()) return;
    }
    // Files exist whose toss-ups read count a few of the questions they record: the heard
    // figure is taken from the questions, the players' shares from the file's figure.
    const int64_t recorded = int64_t(m.questions.size());
    // With 24 questions recorded, 20 toss-ups read and 2 in overtime, 20 is kept in
    // fewerTossUpsRead and the heard figure becomes at least 22. A missing read figure counts as 0
    // here but leaves no such mark. The step is passed over when side 1 has the forfeit loss.
    if (recorded > 0 && recorded > m.tossUpsRead.value_or(0) && !m.sides[1].forfeitLoss) {
        if (m.tossUpsRead) m.fewerTossUpsRead = m.tossUpsRead;
        // The clamp keeps the difference below from going negative: 30 overtime toss-ups against
        // 24 recorded count as 24, which leaves 0.
        const int64_t overtime = std::clamp<int64_t>(m.overtimeTossUpsRead.value_or(0), 0, recorded);
        // A larger heard figure already in the match is not lowered.
        m.tossUpsHeard = std::max(m.tossUpsHeard.value_or(0), recorded - overtime);
    }
}

} // namespace velk::qbj
