// The exam record (type 1163): the practice exam's and the graded exam's
// questions, answers and results; and the experience-return record (type
// 2081).
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

#include <string>

namespace {

// A right answer shows the clock as full.
constexpr int EXAM_CLOCK_RIGHT = 10;

constexpr std::uint32_t TEXT_RETURN_GAINED = 160445;
// The card that tells how much experience came back; its text takes the
// amount.
constexpr int CARD_RETURN_GAINED = 50005;
constexpr std::size_t RETURN_CARD_TEXT_SIZE = 256;

// A question's texts: the question, four answers and two further texts.
constexpr int QUESTION_TEXTS = 7;
// Sizes in bytes as handed to GetText: the four answers get the small one, the question and the
// two further texts the large one.
constexpr std::size_t QUESTION_SIZE = 1024;
constexpr std::size_t ANSWER_SIZE = 128;

// The B codes belong to the exam that keeps one current question, the A codes to the one that
// keeps a list of questions by number.
enum : int {
    EXAM_B_START = 1,
    EXAM_B_QUESTION = 2,
    EXAM_B_ANSWER = 3,
    EXAM_B_END = 4,
    EXAM_B_SHOW = 5,
    EXAM_A_START = 6,
    EXAM_A_QUESTION = 7,
    EXAM_A_ANSWER = 8,
    EXAM_A_RESULT = 9,
    EXAM_A_SHOW = 10,
};
enum : int {
    RETURNACT_TOTAL = 1,
    RETURNACT_CARDS = 2,
    RETURNACT_CARD = 3,
    RETURNACT_GAINED = 4,
};

struct SQuestion {
    std::string text[QUESTION_TEXTS];
};

SQuestion ReadQuestion(const CMsgPhantlingScore& msg) {
    SQuestion q;
    // One buffer serves all seven texts in turn. Each is copied out up to its first zero byte
    // before the next read overwrites the buffer.
    std::string buffer(QUESTION_SIZE, '\0');
    for (int i = 0; i < QUESTION_TEXTS; ++i) {
        // Texts 1 to 4 are the answers; 0 is the question, 5 and 6 are the further texts.
        const bool bAnswer = i >= 1 && i <= 4;
        msg.GetText(i, buffer.data(), bAnswer ? ANSWER_SIZE : QUESTION_SIZE);
        q.text[i] = buffer.c_str();
    }
    return q;
}

} // namespace

void HandleExam(const CMsgPhantlingScore& msg) {
    const SMsgPhantlingScore rec = msg.GetReply();
    switch (rec.ucCode) {
    case EXAM_B_START:
        PostCmdToMainWnd(UICMD_EXAM_B_START, rec.ucFlag);
        break;
    case EXAM_B_QUESTION:
        // A zero flag leaves the question shown so far in place and posts nothing.
        if (rec.ucFlag != 0) {
            const SQuestion q = ReadQuestion(msg);
            // Passes all seven texts and replaces the current question, while the list exam below
            // takes only the first five.
            g_objHero.SetQuestion(rec.dwNumber, q.text[0].c_str(), q.text[1].c_str(),
                                  q.text[2].c_str(), q.text[3].c_str(), q.text[4].c_str(),
                                  q.text[5].c_str(), q.text[6].c_str());
            PostCmdToMainWnd(UICMD_EXAM_B_REFRESH, 0);
        }
        break;
    case EXAM_B_ANSWER:
        g_objHero.CountAnswer(rec.ucFlag);
        // A right answer posts the fixed full clock, a wrong one the answer byte of the record:
        // flag 0 with ucAnswer 3 posts 3, flag 1 posts 10 whatever ucAnswer holds.
        PostCmdToMainWnd(UICMD_EXAM_B_CLOCK, rec.ucFlag != 0 ? EXAM_CLOCK_RIGHT : rec.ucAnswer);
        break;
    case EXAM_B_END:
        PostCmdToMainWnd(UICMD_EXAM_B_END, 0);
        break;
    case EXAM_B_SHOW:
        PostCmdToMainWnd(UICMD_EXAM_B_SHOW, 0);
        break;
    case EXAM_A_START:
        if (rec.ucFlag != 0)
            PostCmdToMainWnd(UICMD_EXAM_A_START, 0);
        break;
    case EXAM_A_QUESTION:
        if (rec.ucFlag != 0) {
            const SQuestion q = ReadQuestion(msg);
            g_objHero.AddQuestion(rec.dwNumber, q.text[0].c_str(), q.text[1].c_str(),
                                  q.text[2].c_str(), q.text[3].c_str(), q.text[4].c_str());
            // The number goes along as the parameter, as the list holds more than one question.
            PostCmdToMainWnd(UICMD_EXAM_A_REFRESH, static_cast<int>(rec.dwNumber));
        }
        break;
    case EXAM_A_ANSWER:
        // The answer is filed under the question's number, so it need not belong to the question
        // added last.
        g_objHero.SetListAnswer(rec.dwNumber, rec.ucFlag);
        PostCmdToMainWnd(UICMD_EXAM_A_STATE, rec.ucFlag);
        break;
    case EXAM_A_RESULT:
        // The experience comes as two 32-bit halves and is handed on that way, low half first.
        g_objHero.SetExamResult(rec.ucResult, rec.dwExpLow, rec.dwExpHigh, rec.ucLevel);
        PostCmdToMainWnd(UICMD_EXAM_A_END, 0);
        break;
    case EXAM_A_SHOW:
        PostCmdToMainWnd(UICMD_EXAM_A_SHOW, 0);
        break;
    default:
        break;
    }
}

void HandleExpReturn(const CMsgExpReturn& msg) {
    switch (msg.GetAction()) {
    case RETURNACT_TOTAL:
        g_objHero.SetExpReturnTotal(msg.GetValue());
        PostCmdToMainWnd(UICMD_EXPRETURN_BALLS, 0);
        break;
    case RETURNACT_CARD: {
        CCardManager* pCards = g_objHero.GetCardManager();
        // Without a card manager the format stays null as well, so the one null check below covers
        // both and pCards can be used after it.
        const char* pszFormat = pCards ? GetCardText(CARD_RETURN_GAINED) : nullptr;
        if (msg.GetValue() == 0 || pszFormat == nullptr)
            break;
        char szText[RETURN_CARD_TEXT_SIZE];
        // Amounts come in hundredths: 1234 is told as 12.34. The argument is a double, so the
        // card's text needs a floating-point placeholder.
        SafeFormat(szText, pszFormat, msg.GetValue() * 0.01);
        pCards->AddTextCard(CARD_RETURN_GAINED, szText);
        break;
    }
    case RETURNACT_CARDS:
        // The record serves only as a signal here: its value is not read, and the list is
        // requested anew.
        g_objHero.RequestCardList();
        PostCmdToMainWnd(UICMD_EXPRETURN_REFRESH, 0);
        break;
    case RETURNACT_GAINED:
        // The same hundredths as for the card, told in the chat; a gain of zero gets no line.
        if (msg.GetValue() != 0)
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(TEXT_RETURN_GAINED),
                                     msg.GetValue() * 0.01);
        break;
    default:
        break;
    }
}
