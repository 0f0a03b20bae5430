#pragma once
// The hero's exams, away training and flower gifts: what the quiz, the
// away-training settlement and the flower windows ask of the hero. CHero
// holds it as a part (role/Hero.h); a window that asks only these questions
// includes this header and reaches the one hero through HeroExams().
#include "foundation/VornString.h"
#include "role/HeroPart.h"

#include <cstdint>
#include <map>
#include <vector>

class CHeroExams : public CHeroPart<CHeroExams> {
public:
    // ---- Exams, away training and flower gifts
    // (HeroExam.cpp, HeroTraining.cpp, HeroFlower.cpp). ----
    // A question of the list exam: the texts, the order in which the four
    // answers are shown (slot k: the answer number under letter 'A' + k) and
    // the server's result once answered.
    struct SExamQuestion {
        OBJID id = 0;
        CVornString strText[5]; // the question, answers 1 to 4
        int nOrder[4] = {0, 0, 0, 0};
        std::uint8_t bAnswered = 0;
        std::uint8_t ucResult = 0;
    };
    // An away-training gain: the experience the owner gained and the level,
    // with fraction, it brings.
    struct STrainGain {
        OBJID idOwner = 0;
        double dLevel = 0;
        std::uint64_t u64Exp = 0;
    };
    struct STrainListEntry {
        std::uint32_t idKey = 0;
        double dValue = 0;
        std::uint32_t dwValue = 0;
    };
    // Single-question exam.
    void StartExam(int nKind, int b, int c);
    void SetExamRunning(std::uint8_t b);
    void SendExamCode2();
    void SendExamCode4();
    void SetQuestion(OBJID id, const char* pszQuestion, const char* pszAnswer1,
                     const char* pszAnswer2, const char* pszAnswer3, const char* pszAnswer4,
                     const char* pszText6, const char* pszText7);
    // Letters 'A' to 'D' only; sends the answer number shown under it.
    void AnswerQuestion(char cLetter);
    void CountAnswer(std::uint8_t bCorrect);
    std::uint8_t IsExamRunning() const { return m_bExamRunning; }
    DWORD GetExamValue() const { return m_dwExamStart; }
    int GetExamTicks5() const { return m_nExamAnswered; }
    int GetExamTicks15() const { return m_nExamCorrect; }
    int GetExamKind() const { return m_nExamKind; }
    OBJID GetQuestionId() const { return m_idQuestion; }
    const char* GetQuestionText() const { return m_strExamText[0]; }
    const char* GetQuestionText6() const { return m_strExamText[5]; }
    const char* GetQuestionText7() const { return m_strExamText[6]; }
    // The answer shown under the letter; null for another letter.
    const char* GetAnswerText(char cLetter) const;
    // The letter under which answer number n is shown; 0 for none.
    char GetLetterOfAnswer(int n) const;
    // Question-list exam.
    void StartQuestionList(int nKind, int b, int c);
    void SendExamCode7();
    void SendListCode9();
    void ClearQuestions();
    void AddQuestion(OBJID id, const char* pszQuestion, const char* pszAnswer1,
                     const char* pszAnswer2, const char* pszAnswer3, const char* pszAnswer4);
    void AnswerListQuestion(OBJID id, char cLetter);
    void SetListAnswer(OBJID id, std::uint8_t ucResult);
    DWORD GetExamValue2() const { return m_dwListStart; }
    int GetQuestionCount() const { return static_cast<int>(m_vecQuestion.size()); }
    OBJID GetQuestionIdByIndex(int nIndex) const;
    const char* GetListQuestionText(OBJID id) const;
    const char* GetListAnswerText(OBJID id, char cLetter) const;
    std::uint8_t IsListQuestionAnswered(OBJID id) const;
    int GetListScore() const;
    const SExamQuestion* GetListQuestion(OBJID id) const;
    // Exam result.
    void SetExamResult(int nValue, std::uint32_t dwExpLow, std::uint32_t dwExpHigh,
                       std::uint32_t nStartLevel);
    int GetExamResultValue() const { return m_nResultValue; }
    std::int64_t GetExamGainedExp() const { return m_i64GainedExp; }
    // Away training.
    void AddTrainingGain(OBJID idOwner, std::uint64_t u64Exp);
    const STrainGain* GetTrainingGain(OBJID idOwner) const;
    void AddTrainingListEntry(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    const STrainListEntry* GetTrainingListEntry(std::uint32_t a, std::uint32_t d) const;
    void ClearTrainingData();
    // The idle training the server settles: the time it asks about, the
    // settled seconds and their blessed part, and the system command's
    // argument when the settlement ends the game (0: quit).
    void SetAwayTrainingValue(std::uint32_t dw) { m_dwAwayTrainValue = dw; }
    std::uint32_t GetAwayTrainingValue() const { return m_dwAwayTrainValue; }
    void SetAwayTrainingTimes(std::uint32_t dwTotal, std::uint32_t dwBlessed) {
        m_dwAwayTrainTotal = dwTotal;
        m_dwAwayTrainBlessed = dwBlessed;
    }
    std::uint32_t GetAwayTrainingTotal() const { return m_dwAwayTrainTotal; }
    std::uint32_t GetAwayTrainingBlessed() const { return m_dwAwayTrainBlessed; }
    // The second time the settlement tells (seconds).
    void SetAwayTrainingSecond(std::uint32_t dw) { m_dwAwayTrainSecond = dw; }
    std::uint32_t GetAwayTrainingSecond() const { return m_dwAwayTrainSecond; }
    int GetAwayExitArgument() const { return m_nAwayExitArg; }
    void SetAwayExitArgument(int n) { m_nAwayExitArg = n; }
    // The hero's level, with fraction, after gaining the experience.
    float PredictLevel(std::uint64_t u64Gain);
    // The role data's level tables: the experience a level needs, and the
    // second requirement of the level; 0 without a record.
    static std::uint64_t LevelExpOf(std::uint32_t nLevel);
    static std::uint32_t LevelExp2Of(std::uint32_t nLevel);
    // Flower gifts.
    void SetFlowerCounts(const char* pszLine);
    // Both counters of every kind back to 0 (a gift the hero sent).
    void ClearFlowerCounts();
    void SetFlowerShow(int nShow);
    void SendFlower(unsigned int idReceiver);
    void SetLastFlower(int nAmount, int nKind);
    void SetFlowerSender(const char* pszSender);
    void OnFlowerGift(const char* pszLine);
    void PlayFlowerGiftEffect(int idEffect, const char* pszSender, const char* pszReceiver);
    int GetFlowerShow() const { return m_bFlowerShow; }
    DWORD GetFlowerShowTime() const { return m_dwFlowerShowTime; }
    // By kind 0 to 3; 0 for another kind.
    int GetFlowerCount(int nKind) const;
    int GetFlowerSum(int nKind) const;
    int GetLastFlowerAmount() const { return m_nLastFlowerAmount; }
    int GetLastFlowerKind() const { return m_nLastFlowerKind; }
    const char* GetFlowerSender() const { return m_szFlowerSender; }
    const char* GetFlowerReceiver() const { return m_szFlowerReceiver; }
    int GetFlowerEffectId() const { return m_idFlowerEffect; }

protected:
    void ClearExamState();
    int m_nExamKind = 0;
    std::uint8_t m_bExamRunning = 0;
    DWORD m_dwExamStart = 0;
    int m_nExamAnswered = 0;
    int m_nExamCorrect = 0;
    OBJID m_idQuestion = 0;
    CVornString m_strExamText[7]; // the question, answers 1 to 4, two texts
    int m_nAnswerOrder[4] = {0, 0, 0, 0};
    int m_nListKind = 0;
    DWORD m_dwListStart = 0;
    std::vector<SExamQuestion> m_vecQuestion;
    int m_nResultValue = 0;
    std::int64_t m_i64GainedExp = 0;
    std::map<OBJID, STrainGain> m_mapTrainGain;
    std::map<std::uint32_t, std::map<std::uint32_t, STrainListEntry>> m_mapTrainList;
    int m_bFlowerShow = 0;
    DWORD m_dwFlowerShowTime = 0;
    int m_nFlowerCount[4] = {0, 0, 0, 0};
    int m_nFlowerSum[4] = {0, 0, 0, 0};
    int m_nLastFlowerAmount = 0;
    int m_nLastFlowerKind = 0;
    char m_szFlowerSender[32] = {};
    char m_szFlowerReceiver[32] = {};
    int m_idFlowerEffect = 0;
    // The idle training's settlement.
    std::uint32_t m_dwAwayTrainValue = 0;
    std::uint32_t m_dwAwayTrainTotal = 0;
    std::uint32_t m_dwAwayTrainSecond = 0;
    std::uint32_t m_dwAwayTrainBlessed = 0;
    int m_nAwayExitArg = 0;
};

// The one hero's exams, away training and flower gifts (g_objHero).
CHeroExams& HeroExams();
