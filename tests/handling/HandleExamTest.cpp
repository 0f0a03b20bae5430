// Exam and experience-return records from the server (types 1163, 2081) on
// the test peer.
#include "RecordDeliverySupport.h"

#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "network/msg/MsgExpReturn.h"
#include "network/msg/MsgPhantlingScore.h"

#include <initializer_list>
#include <string>

namespace {

using namespace roletest;

// Feeds exam and experience-return records to the hero and compares the posted UI commands, the
// stored question data, the chat line, the cards and the requests sent back. Exam() builds the
// variable-length exam answers, while the experience-return tests fill a fixed record and change
// one field between deliveries. Chat lines, questions, card texts and the return total live in
// globals, so the fixture clears the chat and the tests clear the rest themselves.
class HandleExam : public RecordDeliveryTest {
protected:
    HandleExam() {
        g_objChatMsgList.Clear();
        // The format's own precision decides what the chat line shows, so the expected "returned
        // 2.5" depends on this string.
        GameDataSetQuery()->SetStr(160445, "returned %.1f");
    }
    ~HandleExam() override { g_objChatMsgList.Clear(); }

    static peer::Bytes Exam(int nCode, std::uint8_t ucFlag, std::uint32_t dwNumber = 0,
                            std::uint8_t ucByte9 = 0,
                            std::initializer_list<std::string> texts = {}) {
        return peer::ExamReply(0, nCode, ucFlag, dwNumber, ucByte9, texts);
    }
};

TEST_F(HandleExam, CodesPostTheirWindowsWithTheirValues) {
    struct Case {
        int code;
        std::uint8_t flag;
        std::uint8_t byte9;
        std::vector<std::pair<int, int>> want;
    };
    // An empty list means the record must post nothing. In code 3 the flag adds 3 to byte 9: 7
    // gives 10 with flag 1 and stays 7 with flag 0. Codes 2, 6 and 7 post nothing while their flag
    // is 0.
    const Case cases[] = {
        {1, 3, 0, {{1281, 3}}},  {3, 1, 7, {{1283, 10}}}, {3, 0, 7, {{1283, 7}}},
        {4, 0, 0, {{1284, 0}}},  {5, 0, 0, {{1720, 0}}},  {6, 0, 0, {}},
        {6, 1, 0, {{1285, 0}}},  {2, 0, 0, {}},           {7, 0, 0, {}},
        {10, 0, 0, {{1721, 0}}}, {11, 1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Deliver(_MSG_PHANTLINGSCORE, Exam(c.code, c.flag, 0, c.byte9)), c.want)
            << c.code << " " << int(c.flag);
    // Both counters are read after the whole table has run, so they are totals over its rows, and
    // a new row may change them.
    EXPECT_EQ(g_objHero.GetExamTicks5(), 2);
    EXPECT_EQ(g_objHero.GetExamTicks15(), 1);

    // A practice question; missing texts read empty.
    auto cmds = Deliver(_MSG_PHANTLINGSCORE, Exam(2, 1, 42, 0, {"Why?", "A", "B", "C", "D"}));
    EXPECT_EQ(CountCommand(cmds, 1282), 1);
    EXPECT_EQ(g_objHero.GetQuestionId(), 42u);
    EXPECT_STREQ(g_objHero.GetQuestionText(), "Why?");
    EXPECT_STREQ(g_objHero.GetQuestionText7(), "");

    // A graded question, then its answer's state.
    cmds = Deliver(_MSG_PHANTLINGSCORE, Exam(7, 1, 43, 0, {"How?", "1", "2", "3", "4"}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1286, 43}}));
    // The answer below is matched to this entry by its number, 43, and the result is read through
    // the looked-up pointer, so the entry has to exist first.
    ASSERT_EQ(g_objHero.GetQuestionCount(), 1);
    // Here the flag is the answer's state: it becomes both the argument of 1287 and the result
    // kept with question 43.
    cmds = Deliver(_MSG_PHANTLINGSCORE, Exam(8, 1, 43));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1287, 1}}));
    EXPECT_EQ(g_objHero.GetListQuestion(43)->ucResult, 1);
    g_objHero.ClearQuestions();
}

TEST_F(HandleExam, TheReturnedExperienceIsShownInUnitsOfAHundred) {
    SMsgExpReturn rec{};
    // The value is still 0 here, so the record gives neither a command nor a chat line.
    rec.ucAction = 4;
    EXPECT_TRUE(Deliver(_MSG_EXPRETURN, rec).empty());
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    // 250 is divided by 100 before formatting, which gives 2.5.
    rec.dwValue = 250;
    Deliver(_MSG_EXPRETURN, rec);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "returned 2.5");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);

    // Action 2 asks for the card list again.
    Sent();
    rec.ucAction = 2;
    EXPECT_EQ(CountCommand(Deliver(_MSG_EXPRETURN, rec), 4038), 1);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_EXPRETURN);
    // Offset 4 is the first byte after the record's header; the 1 there is the action of the
    // request.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
}

TEST_F(HandleExam, TheReturnTotalIsKeptAndTheReturnCardTakesItsAmount) {
    SMsgExpReturn rec{};
    rec.ucAction = 1;
    // Differs from dwValue so that the check on the total shows which of the two fields is kept.
    rec.usValue = 9;
    rec.dwValue = 123456;
    EXPECT_EQ(Deliver(_MSG_EXPRETURN, rec), (std::vector<std::pair<int, int>>{{4035, 0}}));
    EXPECT_EQ(g_objHero.GetExpReturnTotal(), 123456u);

    // Action 3: a text card once the card's text is known and the value is
    // not 0.
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    rec.ucAction = 3;
    rec.dwValue = 250;
    // The value is not 0, but the card type has no text yet, so no card is made.
    EXPECT_TRUE(Deliver(_MSG_EXPRETURN, rec).empty());
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, 50005,
                                 CRoleRecord().PutText(CardTypeLayout::TEXT, "back %.2f", 64));
    rec.dwValue = 0;
    Deliver(_MSG_EXPRETURN, rec);
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    rec.dwValue = 250;
    EXPECT_TRUE(Deliver(_MSG_EXPRETURN, rec).empty());
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), 50005);
    EXPECT_EQ(pCards->GetCardOwnText(0), "back 2.50");
    // A card text that asks for another argument shows no number.
    RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, 50005,
                                 CRoleRecord().PutText(CardTypeLayout::TEXT, "back %s", 64));
    Deliver(_MSG_EXPRETURN, rec);
    // The card is still added when its text cannot take the number, and the earlier card stays at
    // index 0.
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCardOwnText(1).find("2.5"), std::string::npos);
    pCards->Clear();
    RoleDataExQuery()->Clear();
    g_objHero.SetExpReturnTotal(0);
}

} // namespace
