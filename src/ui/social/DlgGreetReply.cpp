/*
 * Tells the hero which coach has sent a greeting and what it is worth, then carries the chosen
 * answer out. Refresh takes the coach and the greeting's share from the guide, has GreetExp turn
 * the share into experience and writes both lines. It also keeps the coach's name, which OnAnswer
 * needs for the private talk. OnAnswer sends the coach message, talks to the coach, calls the
 * banner handler, posts the hint command and hides the window.
 */
#include "ui/social/DlgGreetReply.h"

#include "feature/Guide.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgCoach.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

#include <cmath>

namespace {
// The formats differ in their arguments: the first takes the coach's name and a number, the second
// the coach's name, admire and thank the hero's name and then the coach's, and excited the hero's
// name alone.
constexpr std::uint32_t TEXT_GREET_FIRST = 180039;
constexpr std::uint32_t TEXT_GREET_SECOND = 180040;
constexpr std::uint32_t TEXT_GREET_ADMIRE = 180041;
constexpr std::uint32_t TEXT_GREET_EXCITED = 180042;
constexpr std::uint32_t TEXT_GREET_THANK = 180043;
constexpr int COACHACT_GREETING = 9;
constexpr DWORD TALK_CHANNEL_PRIVATE = 2001;
constexpr DWORD TALK_COLOUR_WHITE = 0xffffff;
constexpr int TOP_LEVEL_WITH_EXP = 254;
constexpr int LOOK_BODY = 1000;
constexpr unsigned kAnswerIds[] = {GREETREPLY_IDC_ADMIRE, GREETREPLY_IDC_EXCITED,
                                   GREETREPLY_IDC_THANK};
} // namespace

void CDlgGreetReply::DoDataExchange() {
    DDX_Control(GREETREPLY_IDC_FIRST, m_staFirst);
    DDX_Control(GREETREPLY_IDC_SECOND, m_staSecond);
    BindEach(m_btnAnswer, kAnswerIds);
}

void CDlgGreetReply::MessageMap() {
    PushMsgMap(WM_COMMAND, GREETREPLY_IDC_ADMIRE, [this] { OnAnswer(GREET_ANSWER_ADMIRE); });
    PushMsgMap(WM_COMMAND, GREETREPLY_IDC_EXCITED, [this] { OnAnswer(GREET_ANSWER_EXCITED); });
    PushMsgMap(WM_COMMAND, GREETREPLY_IDC_THANK, [this] { OnAnswer(GREET_ANSWER_THANK); });
}

int CDlgGreetReply::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_staFirst.SetMutiLine(1);
    AddShown(m_staFirst, m_staSecond, m_btnAnswer);
    m_strCoachName.clear();
    return 1;
}

// The share counts levels, so 1.5 means one and a half levels' worth. Suppose level 5 needs 1000,
// level 4 needs 800, level 3 needs 600, and the hero has 250: progress is 0.25, below the share.
// The current level gives 250 and leaves 1.25 levels, level 4 gives its full 800 and leaves 0.25,
// and a quarter of level 3 adds 150, for 1200 in all.
std::int32_t CDlgGreetReply::GreetExp(int nLevel, std::int64_t nExp, float fShare,
                                      const std::function<std::uint64_t(int)>& fnNeed) {
    // Written as a negation so that NaN, which fails every comparison, returns 0 too.
    if (!(fShare > 0))
        return 0;
    const double r = fShare;
    // Above level 254 progress counts as 0, so the share is taken wholly from the levels below.
    const std::int64_t c = nLevel > TOP_LEVEL_WITH_EXP ? 0 : nExp;
    const std::uint64_t uNeed = fnNeed(nLevel);
    const double dNeed = static_cast<double>(uNeed);
    // A level that needs nothing divides as one.
    const float g = static_cast<float>(static_cast<double>(c) / (uNeed < 1 ? 1.0 : dNeed));
    double e = 0;
    if (g > fShare) {
        // The progress made covers the share, so the current level's need alone sets the worth:
        // progress 0.5 and share 0.25 of 1000 give 250.
        e = dNeed * r;
    } else if (g < fShare) {
        e = std::trunc(dNeed * g);
        // What is left after the current level is taken downwards, whole levels first. A rest of
        // exactly 1 does not enter the loop; the closing step takes that level at its full need.
        double rest = r - g;
        int k = nLevel - 1;
        // A share is a few levels at most; the bound keeps a wild value
        // finite.
        for (int i = 0; rest - 1 > 0 && i < 1000; ++i) {
            // Below level 0 there is nothing to count, so the remaining share is dropped.
            if (k < 0)
                break;
            e += static_cast<double>(fnNeed(k));
            --k;
            rest -= 1;
        }
        if (k >= 0)
            e = std::trunc(rest * static_cast<double>(fnNeed(k)) + e);
    }
    // The low 32 bits, as the line shows them.
    const auto i64 = static_cast<std::int64_t>(e);
    // Going through the unsigned type discards the upper half: 5000000000 becomes 705032704.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(i64));
}

void CDlgGreetReply::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CGuide* pGuide = g_objHero.GetGuide();
    if (pGuide == nullptr)
        return;
    CPlayer* pCoach = g_objPlayerSet.GetPlayer(pGuide->GetCoachId(), false);
    if (pCoach == nullptr)
        return;
    m_strCoachName = pCoach->GetName();
    float fShare = pGuide->GetGreetValue();
    // Keeps NaN and negative shares out of the sum; the line then shows 0 experience.
    if (std::isnan(fShare) || fShare < 0)
        fShare = 0;
    const std::int32_t nExp =
        GreetExp(static_cast<int>(g_objHero.GetLevel()), g_objHero.GetExp(), fShare,
                 [](int k) { return CHero::LevelExpOf(static_cast<std::uint32_t>(k)); });
    char szText[256];
    SafeFormat(szText, CHero::DataSetText(TEXT_GREET_FIRST), m_strCoachName.c_str(), nExp);
    m_staFirst.SetWindowTextA(szText);
    SafeFormat(szText, CHero::DataSetText(TEXT_GREET_SECOND), m_strCoachName.c_str());
    m_staSecond.SetWindowTextA(szText);
}

void CDlgGreetReply::OnAnswer(int nAnswer) {
    const CGuide* pGuide = g_objHero.GetGuide();
    const std::uint32_t idCoach = pGuide != nullptr ? pGuide->GetCoachId() : 0;
    CMsgCoach msg;
    if (msg.Create(COACHACT_GREETING, idCoach, static_cast<std::uint32_t>(nAnswer)))
        msg.Send();
    // The name is empty until a Refresh has found the coach. Without it only the private talk is
    // left out; the other steps still run.
    if (!m_strCoachName.empty()) {
        // Both names are arguments, never the format.
        char szText[256];
        const char* pszHero = g_objHero.GetName();
        const char* pszCoach = m_strCoachName.c_str();
        switch (nAnswer) {
        case GREET_ANSWER_ADMIRE:
            SafeFormat(szText, CHero::DataSetText(TEXT_GREET_ADMIRE), pszHero, pszCoach);
            break;
        case GREET_ANSWER_EXCITED:
            SafeFormat(szText, CHero::DataSetText(TEXT_GREET_EXCITED), pszHero);
            break;
        // Takes thanks and also any value outside the three answers.
        default:
            SafeFormat(szText, CHero::DataSetText(TEXT_GREET_THANK), pszHero, pszCoach);
            break;
        }
        g_objHero.Talk(pszCoach, szText, "", TALK_COLOUR_WHITE, TALK_CHANNEL_PRIVATE, 0);
    }
    // The remainder keeps the last three decimal digits of the look, so 12003 is passed as 3.
    if (m_fnImpart)
        m_fnImpart(g_objHero.GetLookValue() % LOOK_BODY, nAnswer);
    // The hint opens and closes itself a few seconds later.
    PostMainDlgCmd(UICMD_COACH_HINT_SHOW, 1);
    // Looked up again by id, since the coach may have gone from the player set while the window
    // was open.
    if (CPlayer* pCoach = g_objPlayerSet.GetPlayer(idCoach, false))
        pCoach->SetCalvaria(false);
    ShowDialog(0);
}
