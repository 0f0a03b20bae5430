// The demo server's people and their words: the demo player's greeting and
// echo, the NPC's pages and the tracked task, the start-up queries, the
// server's time, a friend's left word, and the exam the grade grid starts.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "network/msg/MsgTalk.h"

#include <cstring>
#include <iterator>
#include <string>

namespace peer {

using namespace demo;

// Builds each line as a CMsgTalk and sends its raw buffer through SendPlain. With no player in the
// world there is nobody to speak, so nothing is sent; if the greeting itself cannot be built, the
// channel lines are dropped too.
void DemoServer::GreetHero(std::FILE* out) {
    const DemoWorld& w = m_world;
    if (w.players.empty())
        return;
    const std::string& speaker = w.players.front().name;
    const std::string words = "Hello " + w.heroName + "! Type a line and press Enter.";
    CMsgTalk hello;
    if (!hello.Create(speaker.c_str(), w.heroName.c_str(), words.c_str(), nullptr, 0xFFFFFF,
                      kTalkChannelPublic, 0, 0))
        return;
    m_game.SendPlain(Bytes(hello.GetBuf(), hello.GetBuf() + hello.GetSize()));
    Say(out, "game server: %s greets the hero", speaker);
    // A line on each of the other talk channels, so the chat tools have
    // something to hide, page through and export.
    struct {
        int nChannel;
        const char* pszWords;
    } const lines[] = {
        {2003, "Team: meet me at the gate."},
        {2001, "Whisper: the history window keeps this line."},
        {2210, "World: the market opens at noon."},
        // The screen notice in the left middle and the info lines at the right edge.
        {2011, "The arena opens in ten minutes."},
        {2108, "Double experience until midnight."},
        {2109, "The auction starts at nine."},
    };
    // Each line gets a fresh message object. One that cannot be built is skipped and the others
    // still go out.
    for (const auto& line : lines) {
        CMsgTalk talk;
        if (talk.Create(speaker.c_str(), w.heroName.c_str(), line.pszWords, nullptr, 0xFFFFFF,
                        line.nChannel, 0, 0))
            m_game.SendPlain(Bytes(talk.GetBuf(), talk.GetBuf() + talk.GetSize()));
    }
    Say(out, "game server: talk lines sent on the team, whisper and world channels, a notice and "
             "two info lines");
}

// Returns false for a record that is not a step, so the caller can offer it elsewhere. The size
// test comes before the read of byte 8. A direction byte of 43 (binary 101011) keeps its low three
// bits, 011, and is told as direction 3.
bool DemoServer::SayStep(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_WALK || rec.bytes.size() < 10)
        return false;
    // The direction is the low three bits; the upper ones are the client's noise.
    Say(out, "game server: the hero steps in direction %s",
        std::to_string(rec.Get<std::uint8_t>(8) & 7));
    return true;
}

bool DemoServer::SayTipAnswer(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_TIP || rec.bytes.size() < 5)
        return false;
    // std::to_string turns the byte into digits; without it the value would be treated as a
    // character.
    Say(out, "game server: the tip was answered with %s", std::to_string(rec.Get<std::uint8_t>(4)));
    return true;
}

// Parses the hero's line and sends its words back on the channel they came in on. The result says
// whether the record was talk, not whether an echo went out: a talk record that cannot be parsed
// still gives true and is not offered to another handler.
bool DemoServer::EchoTalk(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_TALK)
        return false;
    CMsgTalk said;
    if (!said.Create(reinterpret_cast<const char*>(rec.bytes.data()),
                     static_cast<unsigned>(rec.bytes.size())))
        return true;
    // Zeroed first, so the echo has a valid empty string if GetString writes nothing.
    char szWords[256] = {};
    said.GetString(TALK_STRING_WORDS, szWords, sizeof szWords);
    // Unlike the greeting, the echo works without any player in the world, under a stand-by name.
    const std::string speaker = m_world.players.empty() ? "Echo" : m_world.players.front().name;
    CMsgTalk echo;
    if (echo.Create(speaker.c_str(), m_world.heroName.c_str(), szWords, nullptr, 0xFFFFFF,
                    said.GetChannel(), 0, 0)) {
        m_game.SendPlain(Bytes(echo.GetBuf(), echo.GetBuf() + echo.GetSize()));
        Say(out, "game server: talk on channel %s echoed", std::to_string(said.GetChannel()));
    }
    return true;
}

// Opens the grid, waits for one pick and, if the demo plays the exam, runs the quiz to its end. It
// blocks meanwhile: every wait gets the full timeoutMs again, so the limit is on the gap between
// two records, not on the whole quiz.
void DemoServer::AskGradeGrid(std::FILE* out, int timeoutMs) {
    // The grid's other mode: its pick asks for an exam.
    SendWindowRequest(m_world.heroId, m_bExamGradeGrid ? kWindowExamGradeGrid : kWindowGradeGrid);
    Say(out, "game server: the exam grade grid asked open");
    const std::optional<Record> rec = WaitFor(m_game, _MSG_PHANTLINGSCORE, -1, out, timeoutMs);
    // SayGradePick reads up to byte 11 and StartExam up to byte 8, so twelve bytes are enough for
    // both.
    if (!rec || rec->bytes.size() < 12) {
        Say(out, "game server: no grade was picked");
        return;
    }
    SayGradePick(*rec, out);
    // The order matters: StartExam sends a reply, so it must not run when the exam is not played.
    // It gives false for a pick that starts neither a practice nor an exam.
    if (!Plays(DemoPlay::PlayExam) || !StartExam(*rec, out))
        return;
    // The quiz plays until the practice stops or the exam is handed in.
    for (;;) {
        const std::optional<Record> ask = WaitFor(m_game, _MSG_PHANTLINGSCORE, -1, out, timeoutMs);
        if (!ask) {
            Say(out, "game server: the quiz was left unfinished");
            return;
        }
        // The answer goes out before the action is looked at, so a stop or a hand-in gets its
        // reply before the loop ends.
        AnswerExam(*ask, out);
        // A record too short to hold an action counts as action 0, which ends nothing, and the
        // loop waits for the next one.
        const int action = ask->bytes.size() > 8 ? ask->Get<std::uint8_t>(8) : 0;
        // 4 stops the practice and 9 hands in the exam, the same numbers AnswerExam switches on.
        if (action == 4 || action == 9)
            return;
    }
}

namespace {

// The demo's questions: the first answer is the right one (the client
// shows them shuffled); the practice adds two notes.
struct DemoQuestion {
    const char* question;
    const char* answers[4];
    const char* notes[2];
};
// AnswerExam takes the count from this array, so a question can be added here alone. Fill all four
// answers and both notes: a text left out would be a null pointer in the list given to ExamReply.
constexpr DemoQuestion kDemoQuestions[] = {
    {"Which element puts out fire?",
     {"Water", "Wind", "Earth", "Light"},
     {"Water quenches.", "Wind feeds the flame."}},
    {"How many Phantlings may fight beside the hero?",
     {"One", "Two", "Three", "None"},
     {"One stands beside you.", "The others wait."}},
    {"What does a cage hold?",
     {"A Phantling", "Money", "A map", "A letter"},
     {"Cages catch.", "Bags carry."}},
};

} // namespace

// The format has a single %s, so the three values are joined into one string first. Bytes 8, 10
// and 11 being 6, 2 and 3 give "row 2, column 3, code 6". The caller must have checked for twelve
// bytes.
void DemoServer::SayGradePick(const Record& pick, std::FILE* out) {
    Say(out, "game server: the hero picks the grade of row %s",
        std::to_string(pick.Get<std::uint8_t>(10)) + ", column " +
            std::to_string(pick.Get<std::uint8_t>(11)) + ", code " +
            std::to_string(pick.Get<std::uint8_t>(8)));
}

// The pick's code chooses the mode: 1 is the practice, 6 the exam, and the reply carries the same
// number back as its action. Any other code sends nothing and returns false.
bool DemoServer::StartExam(const Record& pick, std::FILE* out) {
    const std::uint32_t id = pick.Get<std::uint32_t>(4);
    const int code = pick.Get<std::uint8_t>(8);
    // Each start begins again at the first question, so numbering restarts at 101 for a practice
    // or 201 for an exam.
    m_nExamQuestions = 0;
    if (code == 1) {
        // A practice without time credit.
        m_game.SendRecord(_MSG_PHANTLINGSCORE, ExamReply(id, 1, 0));
        Say(out, "game server: the practice begins");
    } else if (code == 6) {
        m_game.SendRecord(_MSG_PHANTLINGSCORE, ExamReply(id, 6, 1));
        Say(out, "game server: the exam begins");
    } else {
        return false;
    }
    return true;
}

// Answers one quiz record by its action: 2 and 7 ask for a question, 3 and 8 report an answer, 4
// and 9 finish. The minimum of 16 covers the question number at bytes 12 to 15.
bool DemoServer::AnswerExam(const Record& rec, std::FILE* out) {
    if (!Plays(DemoPlay::PlayExam) || rec.type != _MSG_PHANTLINGSCORE || rec.size < 16)
        return false;
    const std::uint32_t id = rec.Get<std::uint32_t>(4);
    const int action = rec.Get<std::uint8_t>(8);
    const std::uint32_t question = rec.Get<std::uint32_t>(12);
    // The verdict arrives in the record, 1 for right. The question table is not consulted, and the
    // reply only passes the verdict back.
    const bool right = rec.Get<std::uint8_t>(9) == 1;
    // Taken before the counter goes up, and wrapped round the table. With three questions, counts
    // 0, 1, 2, 3 give entries 0, 1, 2, 0, so the fourth practice question repeats the first text
    // under number 104.
    const std::size_t n = m_nExamQuestions % std::size(kDemoQuestions);
    const DemoQuestion& q = kDemoQuestions[n];
    switch (action) {
    case 2:
        // Raised before the reply is built, because the number sent is 100 plus the new count: 101
        // for the first.
        ++m_nExamQuestions;
        m_game.SendRecord(_MSG_PHANTLINGSCORE,
                          ExamReply(id, 2, 1, 100 + m_nExamQuestions, 0,
                                    {q.question, q.answers[0], q.answers[1], q.answers[2],
                                     q.answers[3], q.notes[0], q.notes[1]}));
        Say(out, "game server: practice question %s sent", std::to_string(m_nExamQuestions));
        return true;
    // Exam numbers start from 200 instead of 100, and the notes are left out of the list.
    case 7:
        ++m_nExamQuestions;
        m_game.SendRecord(_MSG_PHANTLINGSCORE, ExamReply(id, 7, 1, 200 + m_nExamQuestions, 0,
                                                         {q.question, q.answers[0], q.answers[1],
                                                          q.answers[2], q.answers[3]}));
        Say(out, "game server: exam question %s sent", std::to_string(m_nExamQuestions));
        return true;
    // Both modes share this reply; action tells them apart. The question number is the one the
    // client sent, not the current counter.
    case 3:
    case 8:
        // The practice's judgement carries the right answer's number.
        m_game.SendRecord(_MSG_PHANTLINGSCORE, ExamReply(id, action, right ? 1 : 0, question, 1));
        Say(out,
            right ? "game server: question %s answered right"
                  : "game server: question %s answered wrong",
            std::to_string(question));
        return true;
    case 4:
        m_game.SendRecord(_MSG_PHANTLINGSCORE, ExamReply(id, 4, 0));
        Say(out, "game server: the practice stopped");
        return true;
    // The common reply is patched with two more bytes. Offsets count from the body, which follows
    // a four-byte header, so 13 and 28 are bytes 17 and 32 of the full record. The level is cut to
    // one byte, so it must stay at 255 or below.
    case 9: {
        Bytes result = ExamReply(id, 9, 0);
        Put<std::uint8_t>(result, 13, 1);
        Put<std::uint8_t>(result, 28, static_cast<std::uint8_t>(m_world.heroLevel));
        m_game.SendRecord(_MSG_PHANTLINGSCORE, result);
        Say(out, "game server: the exam handed in");
        return true;
    }
    default:
        return false;
    }
}

// Answers queries in whatever order they come until the hero's spouse has been asked for, which
// returns true. The deadline is set once for the whole loop, so passed-over records do not prolong
// the wait; false means no further record came in time.
bool DemoServer::AnswerStartUpQueries(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    // The name query comes last; the ones before it that the demo knows
    // nothing of (auction, booth, coach) are passed over.
    for (const Deadline deadline = After(timeoutMs);;) {
        std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec)
            return false;
        switch (rec->type) {
        case _MSG_TASKTRACK:
            // A task record with another action is dropped without a reply, and the loop goes on.
            if (rec->Get<std::uint16_t>(4) == kTaskList) {
                SendTaskTrack(kTaskList);
                Say(out, "game server: the task list answered");
            }
            break;
        case _MSG_NOBILITY:
            if (rec->Get<std::uint16_t>(4) == NOBILITYACT_RANK) {
                // No rank and no donation: "first donation rank value".
                Bytes rank(20, 0);
                Put<std::uint16_t>(rank, 0, NOBILITYACT_RANK);
                Put<std::uint32_t>(rank, 4, w.heroId);
                m_game.SendRecord(_MSG_NOBILITY, WithList(rank, {"0 0 0 0"}));
                Say(out, "game server: the nobility query answered");
            }
            break;
        case _MSG_NAME:
            if (rec->Get<std::uint8_t>(12) == NAMEACT_QUERY_HERO) {
                // The reply's action sits at body offset 8, which is byte 12 of the full record,
                // the same place the query was read from.
                Bytes mate(9, 0);
                Put<std::uint32_t>(mate, 4, w.heroId);
                Put<std::uint8_t>(mate, 8, NAMEACT_QUERY_HERO);
                m_game.SendRecord(_MSG_NAME, WithList(mate, {w.heroMate}));
                Say(out, "game server: the hero's spouse %s sent", w.heroMate);
                // The only successful way out. Name queries of another kind do not end the loop.
                return true;
            }
            break;
        default:
            if (out)
                std::fprintf(out, "start-up query %u not answered\n", unsigned(rec->type));
            break;
        }
    }
}

// Sends either the fixed time set for the demo or the machine's local time. If the local time
// cannot be worked out, nothing is sent.
void DemoServer::SendServerTime(std::FILE* out) {
    std::tm when = m_serverTime;
    if (!m_bFixedServerTime) {
        const std::time_t now = std::time(nullptr);
        if (localtime_r(&now, &when) == nullptr)
            return;
    }
    // Body offsets are four less than the record offsets noted at the side. std::tm counts years
    // from 1900 and months from 0, so tm_year 100 and tm_mon 0 go out as 2000 and 1. Offset 6 is
    // skipped between day and hour and stays zero.
    Bytes time(14, 0);
    Put<std::uint16_t>(time, 0, GAMECLOCK_SERVER_TIME);                           // at 4
    Put<std::uint16_t>(time, 2, static_cast<std::uint16_t>(when.tm_year + 1900)); // at 6
    Put<std::uint8_t>(time, 4, static_cast<std::uint8_t>(when.tm_mon + 1));
    Put<std::uint8_t>(time, 5, static_cast<std::uint8_t>(when.tm_mday));
    Put<std::uint8_t>(time, 7, static_cast<std::uint8_t>(when.tm_hour)); // at 11
    Put<std::uint8_t>(time, 8, static_cast<std::uint8_t>(when.tm_min));
    Put<std::uint8_t>(time, 9, static_cast<std::uint8_t>(when.tm_sec));
    m_game.SendRecord(_MSG_GAMECLOCK, time);
    char szTime[16];
    std::snprintf(szTime, sizeof szTime, "%02d:%02d:%02d", when.tm_hour, when.tm_min, when.tm_sec);
    Say(out, "game server: the server time %s sent", szTime);
}

// Builds an ordinary talk message on the left-word channel, then writes the time into its bytes
// before sending.
void DemoServer::SendLeftWord(std::FILE* out) {
    const DemoWorld& w = m_world;
    CMsgTalk word;
    if (!word.Create(kDemoFriendName, w.heroName.c_str(), kDemoLeftWord, nullptr, 0xFFFFFF,
                     kTalkChannelLeftWord, 0, 0, kDemoFriendLook))
        return;
    // A copy that can be edited. It holds the whole message, header included, so offset 12 below
    // counts from the message's start, unlike the bodies given to SendRecord.
    Bytes bytes(word.GetBuf(), word.GetBuf() + word.GetSize());
    // A left word carries when it was left, in seconds since 1970: the
    // server's time.
    std::tm when = m_serverTime;
    // mktime may rewrite the structure it is given, which is why it gets the local copy and
    // m_serverTime stays as it was. It reads the fixed time as local time.
    const std::time_t left = m_bFixedServerTime ? std::mktime(&when) : std::time(nullptr);
    // Four bytes are written, lowest first: 0x12345678 would go out as 78 56 34 12.
    const auto seconds = static_cast<std::uint32_t>(left);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<std::uint8_t>(seconds >> (8 * i));
    m_game.SendPlain(bytes);
    Say(out, "game server: %s left a word for the hero", kDemoFriendName);
}

// Sends one record per line, in list order. Page 1 is the greeting with two answers; any other
// number gives the second page, which offers only the farewell answer. The option number of an
// answer is what ServeTalk gets back when the player chooses it.
void DemoServer::SendNpcPage(int nPage) {
    struct Line {
        std::uint8_t action;
        std::uint8_t option;
        std::string text;
    };
    const std::vector<Line> lines = nPage == 1
                                        ? std::vector<Line>{{1, 0, kDemoNpcGreeting},
                                                            {2, kDemoAnswerMore, "Tell~me~more"},
                                                            {2, kDemoAnswerBye, "Farewell"},
                                                            {100, 0, "Farewell"}}
                                        : std::vector<Line>{{1, 0, kDemoNpcSecondPage},
                                                            {2, kDemoAnswerBye, "I~will~find~him"},
                                                            {100, 0, "Farewell"}};
    constexpr std::uint8_t kFaceLine = 4;
    for (const Line& l : lines) {
        Bytes line(16, 0);
        Put<std::uint8_t>(line, 4, l.action);  // at 8
        Put<std::uint8_t>(line, 10, l.option); // at 14
        m_game.SendRecord(_MSG_TASKDIALOG, WithList(line, {l.text}));
        // The face record follows its text at once, before the answers.
        if (l.action == 1) {
            // The speaker's face beside the text: its portrait's id at 12.
            Bytes face(16, 0);
            Put<std::uint8_t>(face, 4, kFaceLine);
            Put<std::uint16_t>(face, 8, kDemoSmithFace);
            m_game.SendRecord(_MSG_TASKDIALOG, WithList(face, {""}));
        }
    }
}

// The step is stored before sending, because SendTaskTrack reads it from the member. It is set,
// not counted up, so a second call sends step 1 again; later list queries report it too.
void DemoServer::AdvanceTask(std::FILE* out) {
    m_usTaskStep = 1;
    SendTaskTrack(kTaskUpdate);
    Say(out, "game server: task %s at step 1", std::to_string(kDemoTaskId));
}

// Serves both the list and the update; only the action differs. The body is 4 bytes of action and
// record count, then the 20-byte record.
void DemoServer::SendTaskTrack(int nAction) {
    // One 20-byte task record from 8: id, state, announce byte, six
    // counters, then the step.
    Bytes track(24, 0);
    Put<std::uint16_t>(track, 0, static_cast<std::uint16_t>(nAction));
    Put<std::uint16_t>(track, 2, 1);
    Put<std::uint32_t>(track, 4, kDemoTaskId);
    // The step fills the record's last two bytes, 18 and 19, which is body offset 22. State,
    // announce byte and counters are left at zero.
    Put<std::uint16_t>(track, 4 + 18, m_usTaskStep);
    m_game.SendRecord(_MSG_TASKTRACK, track);
}

// Tries the handlers from the top and stops at the first that takes the record; true means it was
// taken, even where no reply is due. Order matters: the legion, character and appoint handlers see
// a record before the action, NPC and task branches below them.
bool DemoServer::ServeTalk(const Record& rec, std::FILE* out) {
    if (rec.type == _MSG_PHANTLINGBAG && rec.Get<std::uint8_t>(4) == kPhantlingBagList) {
        // The herb gatherer's backpack at level 0, its herbs as codes
        // (item type x 100 + amount); any other Phantling's is empty.
        const DemoWorld& w = m_world;
        const std::uint32_t id = rec.Get<std::uint32_t>(8);
        const std::vector<std::uint32_t> none;
        // codes may refer to none, so none has to live as long as codes does.
        const std::vector<std::uint32_t>& codes = id == w.herbId ? w.herbCodes : none;
        // Sixteen bytes of head, then four for each code: two codes make 24 bytes, with the codes
        // at 16 and 20. The count is sent as one byte, so the list must not pass 255 entries.
        Bytes list(16 + 4 * codes.size(), 0);
        Put<std::uint8_t>(list, 0, kPhantlingBagList);
        Put<std::uint32_t>(list, 4, id);
        Put<std::uint8_t>(list, 14, static_cast<std::uint8_t>(codes.size()));
        for (std::size_t i = 0; i < codes.size(); ++i)
            Put<std::uint32_t>(list, 16 + 4 * i, codes[i]);
        m_game.SendRecord(_MSG_PHANTLINGBAG, list);
        Say(out, "game server: backpack of %s answered with %lld entries", std::to_string(id),
            static_cast<long long>(codes.size()));
        return true;
    }
    if (ServeLegion(rec, out) || ServeCharacter(rec, out) || ServeAppoint(rec, out))
        return true;
    if (rec.type == _MSG_ACTION && rec.Get<std::uint16_t>(32) == kActionLeftWordTaken) {
        Say(out, "game server: the hero took the left word");
        return true;
    }
    if (rec.type == _MSG_ACTION && rec.Get<std::uint16_t>(32) == kActionLookChange) {
        // The look the player chose at the tailor's look choice.
        const std::uint32_t look = rec.Get<std::uint32_t>(16);
        Say(out, "game server: look %s asked", std::to_string(look));
        AnswerLookChange(look, out);
        return true;
    }
    // Must stay ahead of the plain NPC branch, which takes any NPC record and would answer a task
    // request with the first page.
    if (rec.type == _MSG_NPC && rec.Get<std::uint16_t>(12) == kTaskAskEvent) {
        Say(out, "game server: task request %s", std::to_string(rec.Get<std::uint32_t>(4)));
        return true;
    }
    if (rec.type == _MSG_NPC) {
        SendNpcPage(1);
        Say(out, "game server: NPC %s clicked; its first page sent",
            std::to_string(rec.Get<std::uint32_t>(4)));
        return true;
    }
    if (rec.type == _MSG_TASKDIALOG && rec.Get<std::uint8_t>(8) == TASKDIALOG_ANSWER) {
        const unsigned option = rec.Get<std::uint8_t>(14);
        // Only this option has a follow-up page. Any other answer ends the talk with nothing sent
        // to the client.
        if (option == kDemoAnswerMore) {
            SendNpcPage(2);
            Say(out, "game server: answer %s; the second page sent", std::to_string(option));
        } else {
            Say(out, "game server: answer %s; the talk ends", std::to_string(option));
        }
        return true;
    }
    // The same answer as during start-up, for a list query that comes later.
    if (rec.type == _MSG_TASKTRACK && rec.Get<std::uint16_t>(4) == kTaskList) {
        SendTaskTrack(kTaskList);
        Say(out, "game server: the task list answered");
        return true;
    }
    return false;
}

// Checks the look, then the money, and only then changes anything. A refusal sends just a system
// line and leaves look and balance alone.
void DemoServer::AnswerLookChange(std::uint32_t look, std::FILE* out) {
    // The tailor's price, which the client checks before it asks.
    constexpr std::uint64_t kLookPrice = 500;
    // The body is the look's last three digits; 0 is no look.
    constexpr std::uint32_t kBodies = 1000;
    // A reference, so the subtraction below changes the stored balance itself.
    std::uint64_t& money = HeroMoney();
    if (look == 0 || look >= kBodies) {
        Say(out, "game server: look %s refused: no such look", std::to_string(look));
        SendSystemLine("The tailor has no such look.");
        return;
    }
    // The amount is unsigned: without this test, subtracting 500 from 300 would wrap to a huge
    // balance. Exactly 500 is enough and leaves 0.
    if (money < kLookPrice) {
        Say(out, "game server: look %s refused: too little money", std::to_string(look));
        SendSystemLine("A new look costs 500 money.");
        return;
    }
    money -= kLookPrice;
    // Zero means no look has been bought yet, so the world's starting look is the base. The
    // division then clears the last three digits: 381005 with body 7 becomes 381000 + 7 = 381007.
    if (m_dwHeroLook == 0)
        m_dwHeroLook = m_world.heroLook;
    // The face and the sex stay; the body is the one bought.
    m_dwHeroLook = m_dwHeroLook / kBodies * kBodies + look;
    // Both values are final by now, so the client is told the new look and the reduced balance.
    SendHeroAttribute(kAttribLook, m_dwHeroLook);
    SendHeroAttribute(kAttribMoney, money);
    SendSystemLine("The tailor fits you with look " + std::to_string(look) + " for " +
                   std::to_string(kLookPrice) + " money.");
    Say(out, "game server: the hero wears look %s",
        std::to_string(m_dwHeroLook) + " and has " + std::to_string(money) + " money");
}

// The two records differ only in their action. 16 must go first, since it puts the friend on the
// list that 13 then shows as online.
void DemoServer::SendFriend() {
    // A friend, listed away, then coming online.
    for (const std::uint8_t action : {std::uint8_t{16}, std::uint8_t{13}}) {
        Bytes pal(80, 0);
        Put<std::uint8_t>(pal, 0, action);
        Put<std::uint32_t>(pal, 4, kDemoFriendId);
        Put<std::uint32_t>(pal, 8, kDemoFriendLook);
        // sizeof takes in the whole array with its terminator, so the name constant must stay an
        // array; a pointer would give the pointer's size.
        PutText(pal, 14, kDemoFriendName, sizeof kDemoFriendName); // name at 18
        m_game.SendRecord(_MSG_FRIEND, pal);
    }
}

// Answers a state query about the demo friend alone; another action or another id returns false
// and sends nothing.
bool DemoServer::AnswerFriendState(const Record& rec, std::FILE* out) {
    constexpr std::uint8_t kQueryState = 18;
    if (rec.type != _MSG_FRIEND || rec.Get<std::uint8_t>(4) != kQueryState ||
        rec.Get<std::uint32_t>(8) != kDemoFriendId)
        return false;
    // Kind 0, the friend, her level, her legion rank (a member), her combat
    // power, her legion's name and her family's.
    Bytes info(84, 0);
    Put<std::uint32_t>(info, 4, kDemoFriendId);
    Put<std::uint8_t>(info, 8, kDemoFriendLevel);
    Put<std::uint32_t>(info, 12, kDemoFriendRank);
    Put<std::uint32_t>(info, 16, kDemoFriendPower);
    // Each name has a 32-byte field, from 20 and from 52. The limit of 31 leaves bytes 51 and 83
    // zero, so a name of full length still ends properly.
    PutText(info, 20, kDemoLegionName, 31);
    PutText(info, 52, kDemoFriendFamily, 31);
    m_game.SendRecord(_MSG_FRIENDINFO, info);
    Say(out, "game server: %s's detail sent", std::string(kDemoFriendName));
    return true;
}

} // namespace peer
