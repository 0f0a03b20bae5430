// The hero's exam data: the single-question exam with its clock and the
// question-list exam. The four answers of every question are shown in a
// shuffled order; the letter the player picks is translated back into the
// server's answer number.
#include "role/Hero.h"

#include "crt/CrtRand.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgPhantlingScore.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kFirstLetter = 'A';
constexpr char kLastLetter = 'D';
// The level from which the experience no longer counts.
constexpr std::uint32_t kTopLevel = 255;

// Guards each use of a letter as an index: 'A' to 'D' become 0 to 3 in the order arrays.
// Lower-case letters fail.
bool IsAnswerLetter(char cLetter) {
    return cLetter >= kFirstLetter && cLetter <= kLastLetter;
}

// Answer numbers 1 to 4 into the four slots, each slot drawn with the
// runtime's generator until a free one comes up.
void ShuffleAnswers(int (&nOrder)[4]) {
    // Zero marks a free slot. An order left from the last question has no free slot, so without
    // this reset the draw below would never end.
    std::fill(std::begin(nOrder), std::end(nOrder), 0);
    for (int i = 1; i <= 4; ++i) {
        int r = 0;
        // Draws of 2, 2, 0, 3, 1 give {2, 4, 1, 3}: answer 1 lands in slot 2, the repeated 2 is
        // drawn again, and letter 'A' then shows answer 2.
        do {
            r = CrtRand() % 4;
        } while (nOrder[r] != 0);
        nOrder[r] = i;
    }
}

void SendExamRequest(int nCode, std::uint32_t dwValue, std::uint32_t a, std::uint32_t b) {
    CMsgPhantlingScore msg;
    if (msg.Create(nCode, dwValue, a, b))
        msg.Send();
}

// Turns a null text into an empty one before it is stored in a string member.
const char* Str(const char* psz) {
    return psz ? psz : "";
}

// An exam's start request; the exam kind is kept only when the request
// could be made.
void SendExamStart(int nCode, int nKind, int b, int c, int& nKeptKind) {
    CMsgPhantlingScore msg;
    if (!msg.Create(nCode, static_cast<std::uint32_t>(nKind), static_cast<std::uint32_t>(b),
                    static_cast<std::uint32_t>(c)))
        return;
    // The kept kind is the member that the exam's later requests send along. It is set before
    // Send, whose result is not looked at.
    nKeptKind = nKind;
    msg.Send();
}

} // namespace

// Resets both exams and the last result; the training and flower data of the same class stay as
// they are.
void CHeroExams::ClearExamState() {
    m_nExamKind = 0;
    m_bExamRunning = 0;
    m_dwExamStart = 0;
    m_nExamAnswered = 0;
    m_nExamCorrect = 0;
    m_idQuestion = 0;
    for (CVornString& str : m_strExamText)
        str = "";
    std::fill(std::begin(m_nAnswerOrder), std::end(m_nAnswerOrder), 0);
    m_nListKind = 0;
    m_dwListStart = 0;
    m_vecQuestion.clear();
    m_nResultValue = 0;
    m_i64GainedExp = 0;
}

// ---------------------------------------------------------------------------
// Single-question exam.

void CHeroExams::StartExam(int nKind, int b, int c) {
    SendExamStart(EXAMCODE_START, nKind, b, c, m_nExamKind);
}

// Any value, 0 included, restarts the clock and both counters, so they must be read before this
// call if the old figures are needed.
void CHeroExams::SetExamRunning(std::uint8_t b) {
    m_bExamRunning = b;
    m_dwExamStart = timeGetTime();
    m_nExamAnswered = 0;
    m_nExamCorrect = 0;
}

void CHeroExams::SendExamCode2() {
    SendExamRequest(EXAMCODE_NEXT, static_cast<std::uint32_t>(m_nExamKind), 0, 0);
}

void CHeroExams::SendExamCode4() {
    SendExamRequest(EXAMCODE_STOP, static_cast<std::uint32_t>(m_nExamKind), 0, 0);
}

void CHeroExams::SetQuestion(OBJID id, const char* pszQuestion, const char* pszAnswer1,
                             const char* pszAnswer2, const char* pszAnswer3, const char* pszAnswer4,
                             const char* pszText6, const char* pszText7) {
    m_idQuestion = id;
    const char* texts[7] = {pszQuestion, pszAnswer1, pszAnswer2, pszAnswer3,
                            pszAnswer4,  pszText6,   pszText7};
    // Text 0 is the question and texts 1 to 4 sit at their answer numbers, so a value from the
    // shuffled order can index this array directly.
    for (int i = 0; i < 7; ++i)
        m_strExamText[i] = Str(texts[i]);
    ShuffleAnswers(m_nAnswerOrder);
}

void CHeroExams::AnswerQuestion(char cLetter) {
    if (!IsAnswerLetter(cLetter))
        return;
    // What is sent is the answer number, not the letter: with the order {2, 4, 1, 3}, 'B' sends 4.
    SendExamRequest(EXAMCODE_ANSWER, static_cast<std::uint32_t>(m_nExamKind),
                    static_cast<std::uint32_t>(m_nAnswerOrder[cLetter - kFirstLetter]),
                    m_idQuestion);
}

void CHeroExams::CountAnswer(std::uint8_t bCorrect) {
    ++m_nExamAnswered;
    if (bCorrect)
        ++m_nExamCorrect;
}

const char* CHeroExams::GetAnswerText(char cLetter) const {
    if (!IsAnswerLetter(cLetter))
        return nullptr;
    const int n = m_nAnswerOrder[cLetter - kFirstLetter];
    // The order is all zeros until a question is set; without this check, index 0 would return the
    // question's text as an answer.
    if (n < 1 || n > 4)
        return nullptr;
    return m_strExamText[n];
}

// The reverse of the letter lookup: with the order {2, 4, 1, 3}, answer 1 is in slot 2 and gives
// 'C'.
char CHeroExams::GetLetterOfAnswer(int n) const {
    for (int k = 0; k < 4; ++k)
        if (m_nAnswerOrder[k] == n)
            return static_cast<char>(kFirstLetter + k);
    return 0;
}

// ---------------------------------------------------------------------------
// Question-list exam.

void CHeroExams::StartQuestionList(int nKind, int b, int c) {
    // The list exam keeps its kind apart from the single-question exam, so starting one leaves the
    // other's kind alone.
    SendExamStart(EXAMCODE_LIST_START, nKind, b, c, m_nListKind);
}

void CHeroExams::SendExamCode7() {
    SendExamRequest(EXAMCODE_LIST_NEXT, static_cast<std::uint32_t>(m_nListKind), 0, 0);
}

void CHeroExams::SendListCode9() {
    SendExamRequest(EXAMCODE_LIST_HANDIN, static_cast<std::uint32_t>(m_nListKind), 0, 0);
}

// Also restarts the list's clock. AddQuestion only appends, so a new list needs this call first or
// it grows behind the old one.
void CHeroExams::ClearQuestions() {
    m_dwListStart = timeGetTime();
    m_vecQuestion.clear();
}

void CHeroExams::AddQuestion(OBJID id, const char* pszQuestion, const char* pszAnswer1,
                             const char* pszAnswer2, const char* pszAnswer3,
                             const char* pszAnswer4) {
    SExamQuestion question;
    question.id = id;
    const char* texts[5] = {pszQuestion, pszAnswer1, pszAnswer2, pszAnswer3, pszAnswer4};
    for (int i = 0; i < 5; ++i)
        question.strText[i] = Str(texts[i]);
    ShuffleAnswers(question.nOrder);
    // A question that finds no room is dropped whole; the list never holds one without its texts
    // and order.
    if (!ListHasRoom(m_vecQuestion.size(), "exam questions"))
        return;
    m_vecQuestion.push_back(question);
}

// The pointer leads into the vector, so it must not be kept across AddQuestion or ClearQuestions.
// If an id occurs twice, the first entry is found.
const CHeroExams::SExamQuestion* CHeroExams::GetListQuestion(OBJID id) const {
    for (const SExamQuestion& question : m_vecQuestion)
        if (question.id == id)
            return &question;
    return nullptr;
}

void CHeroExams::AnswerListQuestion(OBJID id, char cLetter) {
    if (!IsAnswerLetter(cLetter))
        return;
    const SExamQuestion* pQuestion = GetListQuestion(id);
    // The answered mark is set by SetListAnswer, not by sending, so a question stays open to
    // further answers until its result is stored.
    if (!pQuestion || pQuestion->bAnswered)
        return;
    SendExamRequest(EXAMCODE_LIST_ANSWER, static_cast<std::uint32_t>(m_nListKind),
                    static_cast<std::uint32_t>(pQuestion->nOrder[cLetter - kFirstLetter]), id);
}

// Stores the result in the first question with this id; an unknown id changes nothing.
void CHeroExams::SetListAnswer(OBJID id, std::uint8_t ucResult) {
    for (SExamQuestion& question : m_vecQuestion)
        if (question.id == id) {
            question.ucResult = ucResult;
            question.bAnswered = 1;
            return;
        }
}

OBJID CHeroExams::GetQuestionIdByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetQuestionCount())
        return 0;
    return m_vecQuestion[static_cast<std::size_t>(nIndex)].id;
}

const char* CHeroExams::GetListQuestionText(OBJID id) const {
    const SExamQuestion* pQuestion = GetListQuestion(id);
    return pQuestion ? static_cast<const char*>(pQuestion->strText[0]) : nullptr;
}

const char* CHeroExams::GetListAnswerText(OBJID id, char cLetter) const {
    const SExamQuestion* pQuestion = GetListQuestion(id);
    if (!pQuestion || !IsAnswerLetter(cLetter))
        return nullptr;
    const int n = pQuestion->nOrder[cLetter - kFirstLetter];
    if (n < 1 || n > 4)
        return nullptr;
    return pQuestion->strText[n];
}

// Gives 0 both for an open question and for an id not in the list.
std::uint8_t CHeroExams::IsListQuestionAnswered(OBJID id) const {
    const SExamQuestion* pQuestion = GetListQuestion(id);
    return pQuestion ? pQuestion->bAnswered : 0;
}

// Each question with a non-zero result counts 2, so three of them give 6; open questions still
// hold 0 and add nothing.
int CHeroExams::GetListScore() const {
    int nScore = 0;
    for (const SExamQuestion& question : m_vecQuestion)
        if (question.ucResult)
            nScore += 2;
    return nScore;
}

// ---------------------------------------------------------------------------
// Exam result.

void CHeroExams::SetExamResult(int nValue, std::uint32_t dwExpLow, std::uint32_t dwExpHigh,
                               std::uint32_t nStartLevel) {
    // Gain = experience now + requirements of the levels passed - experience before. From level 10
    // with 500 to level 12 with 200, if levels 10 and 11 need 1000 and 1200, it is 200 + 2200 -
    // 500 = 1900.
    const std::uint32_t nLevel = Self().GetLevel();
    // The experience of the levels passed during the exam. Only levels below
    // the top have a requirement; the level word is the server's and may be
    // wild, so the walk stops there.
    std::uint64_t u64Passed = 0;
    for (std::uint32_t n = nStartLevel; n < nLevel && n < kTopLevel; ++n)
        u64Passed += LevelExpOf(n);
    // From the top level on, the current experience is taken as 0, and only the passed levels
    // count.
    const std::int64_t i64Now = nLevel < kTopLevel ? Self().GetExp() : 0;
    const std::uint64_t u64Before = (static_cast<std::uint64_t>(dwExpHigh) << 32) | dwExpLow;
    m_nResultValue = nValue;
    // Worked out in 128 bits because the unsigned 64-bit terms may not fit a signed 64-bit value
    // and the difference may be negative. The result is then held between 0 and the largest value
    // the member can store.
    const __int128 gained = static_cast<__int128>(i64Now) + static_cast<__int128>(u64Passed) -
                            static_cast<__int128>(u64Before);
    if (gained < 0)
        m_i64GainedExp = 0;
    else if (gained > std::numeric_limits<std::int64_t>::max())
        m_i64GainedExp = std::numeric_limits<std::int64_t>::max();
    else
        m_i64GainedExp = static_cast<std::int64_t>(gained);
}
