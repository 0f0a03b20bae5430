/*
 * Fills the legion's base page from what g_objHero holds and turns its buttons into requests and
 * commands. Refresh redraws values, labels and buttons while the page is visible; OnShown and
 * QueryInfo ask for newer data, which a later Refresh can show. Controls sit in arrays and are
 * reached by id through Value and Button. Joining and recruiting take two steps: a button posts a
 * pick command and hides the legion window, then OnClickApplyJoin or OnClickInvite gets the chosen
 * player's id and either sends the request, posts the pick command again or gives up, reopening
 * the window once picking is over.
 */
#include "ui/social/DlgCorpsBase.h"

#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/RoleSex.h"
#include "feature/SynData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgCoach.h"
#include "role/Hero.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsContributeList.h"
#include "ui/social/DlgCorpsContributeRank.h"
#include "ui/social/SynRank.h"
#include "world/GamePlayerSet.h"

#include <cinttypes>
#include <cstdio>

namespace {

constexpr std::uint32_t BASE_TEXT_SIZE = 250259;
constexpr std::uint32_t TEXT_LEVEL_FIRST = 201070;
constexpr std::uint32_t TEXT_POSITION_UNTIL = 200614;
constexpr std::uint32_t TEXT_ALREADY_IN_LEGION = 100065;
constexpr std::uint32_t TEXT_APPLY_NOT_FOUND = 100066;
constexpr std::uint32_t TEXT_APPLY_NO_LEGION = 100067;
constexpr std::uint32_t TEXT_APPLY_LOW_RANK = 100068;
constexpr std::uint32_t TEXT_INVITE_NO_LEGION = 100070;
constexpr std::uint32_t TEXT_INVITE_NOT_FOUND = 100072;
constexpr std::uint32_t TEXT_INVITE_OTHER_LEGION = 100073;
constexpr std::uint32_t TEXT_INVITE_OWN_LEGION = 250264;
constexpr int BASE_COACH_CHANCE = 2;
constexpr int BASE_LEVEL_MAX = 10;
constexpr int BASE_CONTRIBUTION_KINDS = 5;

struct SBaseLabel {
    unsigned nCtrlId;
    std::uint32_t idText;
    bool bColon; // "%s:" of the text
};
constexpr SBaseLabel kBaseLabels[] = {
    {1926, 100079, false}, {1927, 250248, false}, {1613, 250265, false}, {1929, 250249, false},
    {1931, 250250, false}, {1948, 250270, false}, {1933, 250251, false}, {1951, 250266, false},
    {1953, 250267, false}, {1955, 250268, false}, {1957, 250269, false}, {2992, 200500, true},
    {2993, 200501, true},  {2998, 200509, true},  {3288, 251127, true}};

// The rose values and their detail buttons as the hero's sex shows them.
constexpr unsigned kBaseRoseValues[] = {CORPSBASE_IDC_RED, CORPSBASE_IDC_WHITE, CORPSBASE_IDC_PINK};
// An index means the same colour in all three rose tables and is the kind OnRoseDetail receives: 0
// red, 1 white, 2 pink. Keep the tables in step.
constexpr unsigned kBaseRoseButtonsOther[] = {CORPSBASE_IDC_RED_F, CORPSBASE_IDC_WHITE_F,
                                              CORPSBASE_IDC_PINK_F};
constexpr unsigned kBaseRoseButtonsMale[] = {CORPSBASE_IDC_RED_M, CORPSBASE_IDC_WHITE_M,
                                             CORPSBASE_IDC_PINK_M};

void BaseRedLine(const char* pszText, int nChannel) {
    g_objChatMsgList.AddMsg(pszText, nChannel, CHAT_COLOUR_RED);
}

void BaseRedLineId(std::uint32_t idText) {
    BaseRedLine(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND);
}

// A refusal that names the player, on the chat's system channel.
void BaseRedLineWithName(std::uint32_t idText, const char* pszName) {
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(idText), pszName, CHAT_CHANNEL_HINT_SECOND);
    BaseRedLine(sz, CHAT_CHANNEL_SYSTEM);
}

bool BaseInLegion() {
    return g_objHero.GetSyndicateId() != 0;
}

} // namespace

// Searches the value ids, then the label ids, so callers need not know which array holds a
// control. An id in neither table gives null, and Refresh uses the result unchecked: an id added
// there must also be in one of the tables.
CMyYvStatic* CDlgCorpsBase::Value(unsigned nCtrlId) {
    for (std::size_t i = 0; i < std::size(kValueIds); ++i)
        if (kValueIds[i] == nCtrlId)
            return &m_staValues[i];
    for (std::size_t i = 0; i < std::size(kLabelIds); ++i)
        if (kLabelIds[i] == nCtrlId)
            return &m_staLabels[i];
    return nullptr;
}

// Null for an id outside kButtonIds, which the callers in this class do not test for.
CMyYvButton* CDlgCorpsBase::Button(unsigned nCtrlId) {
    for (std::size_t i = 0; i < std::size(kButtonIds); ++i)
        if (kButtonIds[i] == nCtrlId)
            return &m_btns[i];
    return nullptr;
}

bool CDlgCorpsBase::IsCtrlShown(unsigned nCtrlId) const {
    const CYvBaseWindow* pCtrl = GetCtrl(nCtrlId);
    return pCtrl != nullptr && pCtrl->IsWindowVisible();
}

void CDlgCorpsBase::DoDataExchange() {
    BindEach(m_staValues, kValueIds);
    BindEach(m_staLabels, kLabelIds);
    BindEach(m_btns, kButtonIds);
}

void CDlgCorpsBase::MessageMap() {
    PushMsgMap(WM_COMMAND, CORPSBASE_IDC_DONATE, [this] { OnDonate(); });
    PushMsgMap(WM_COMMAND, CORPSBASE_IDC_RECRUIT, [this] { OnRecruit(); });
    PushMsgMap(WM_COMMAND, CORPSBASE_IDC_LEAVE, [this] { OnLeaveOrApply(); });
    PushMsgMap(WM_COMMAND, CORPSBASE_IDC_AFFICHE, [this] { OnEditAnnouncement(); });
    // The two button sets for a colour lead to the same handler, as Refresh shows just one set at
    // a time.
    for (int nKind = 0; nKind < 3; ++nKind) {
        PushMsgMap(WM_COMMAND, kBaseRoseButtonsOther[nKind],
                   [this, nKind] { OnRoseDetail(nKind); });
        PushMsgMap(WM_COMMAND, kBaseRoseButtonsMale[nKind], [this, nKind] { OnRoseDetail(nKind); });
    }
    // Counts on the detail buttons having consecutive ids from CORPSBASE_IDC_DETAIL_TOTAL: kind 0
    // is that id itself, kind 4 the id plus 4.
    for (int nKind = 0; nKind < BASE_CONTRIBUTION_KINDS; ++nKind)
        PushMsgMap(WM_COMMAND, CORPSBASE_IDC_DETAIL_TOTAL + static_cast<unsigned>(nKind),
                   [this, nKind] { OnContributionDetail(nKind); });
}

int CDlgCorpsBase::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_staValues[4].SetWindowTextA("");
    AddShown(m_staValues, m_staLabels, m_btns);
    for (const SBaseLabel& label : kBaseLabels) {
        CMyYvStatic* pLabel = Value(label.nCtrlId);
        if (pLabel == nullptr)
            continue;
        // The text goes in as an argument of "%s", so a percent sign in it is shown as it stands.
        char sz[128];
        if (label.bColon)
            SafeFormat(sz, "%s:", CHero::DataSetText(label.idText));
        else
            SafeFormat(sz, "%s", CHero::DataSetText(label.idText));
        pLabel->SetWindowTextA(sz);
    }
    Value(CORPSBASE_IDC_POSITION)->SetWindowTextA("");
    Value(CORPSBASE_IDC_TREATMENT)->SetWindowTextA("");
    return 1;
}

void CDlgCorpsBase::OnShown() {
    // The chance count comes back with the coach's answer.
    CMsgCoach coach;
    if (coach.Create(BASE_COACH_CHANCE, g_objHero.GetID(), 0))
        coach.Send();
    // Draws at once with what is already known instead of waiting for the answer.
    Refresh();
}

// Only asks; nothing on the page changes until a later Refresh.
void CDlgCorpsBase::QueryInfo() {
    g_objHero.QuerySynBaseInfo();
}

// Shows all values and labels, then sets the four action buttons by legion and rank. Refresh calls
// it first because it also shows the rose values, which Refresh hides again for a male hero.
void CDlgCorpsBase::UpdateButtons() {
    for (CMyYvStatic& sta : m_staValues)
        sta.ShowWindow(5);
    for (CMyYvStatic& sta : m_staLabels)
        sta.ShowWindow(5);
    const bool bLegion = BaseInLegion();
    const std::uint32_t nRank = g_objHero.GetSyndicateRank();
    Button(CORPSBASE_IDC_RECRUIT)->ShowWindow(bLegion && nRank >= RANK_RECRUIT ? 5 : 0);
    // One button serves two purposes: outside a legion it applies to join, inside it leaves. The
    // leader does not see it, and OnLeaveOrApply refuses the leader as well.
    CMyYvButton* pLeave = Button(CORPSBASE_IDC_LEAVE);
    if (!bLegion) {
        pLeave->SetBackGroundAni("corps_applyBtn");
        pLeave->ShowWindow(5);
    } else {
        pLeave->SetBackGroundAni("Faction_Exit_Btn");
        pLeave->ShowWindow(nRank == RANK_LEADER ? 0 : 5);
    }
    Button(CORPSBASE_IDC_DONATE)->ShowWindow(bLegion ? 5 : 0);
    Button(CORPSBASE_IDC_AFFICHE)->ShowWindow(bLegion && nRank == RANK_LEADER ? 5 : 0);
}

void CDlgCorpsBase::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    UpdateButtons();
    const CGuide* pGuide = g_objHero.GetGuide();
    char sz[256];
    // Without a legion the page is blanked and the method ends here. The chance count is left out
    // of the blanking and keeps its last text.
    if (!BaseInLegion()) {
        for (unsigned nId : kValueIds)
            if (nId != CORPSBASE_IDC_CHANCE)
                Value(nId)->SetWindowTextA("");
        for (unsigned nId : {2992u, 2993u, 2998u})
            Value(nId)->SetWindowTextA("");
        for (unsigned nId : kBaseRoseButtonsOther)
            Button(nId)->ShowWindow(0);
        for (unsigned nId : kBaseRoseButtonsMale)
            Button(nId)->ShowWindow(0);
        for (int i = 0; i < BASE_CONTRIBUTION_KINDS; ++i)
            Button(CORPSBASE_IDC_DETAIL_TOTAL + static_cast<unsigned>(i))->ShowWindow(0);
        return;
    }
    const std::uint32_t nRank = g_objHero.GetSyndicateRank();
    const CSynData& syn = g_objHero.GetSynData();
    if (const char* pszRank = g_objHero.GetSyndicateRankName())
        Value(CORPSBASE_IDC_POSITION)->SetWindowTextA(pszRank);
    // An officer's rank name, written just above, is replaced by one with the end date of the
    // position. When slot 0 yields no date text, the plain name stays.
    if (IsSynOfficerRank(nRank)) {
        const std::string until = FormatSynMonthDayText(syn.GetSlotValue(0));
        if (!until.empty()) {
            SafeFormat(sz, CHero::DataSetText(TEXT_POSITION_UNTIL),
                       g_objHero.GetSyndicateRankName(), until.c_str());
            Value(CORPSBASE_IDC_POSITION)->SetWindowTextA(sz);
        }
    }
    Value(CORPSBASE_IDC_TREATMENT)->SetWindowTextA(GetSynTreatmentText(nRank).c_str());
    // The summary carries them as financial, exploit, education, Phantling.
    const int nFinancial = static_cast<int>(syn.GetSummaryValue(0));
    const int nExploit = static_cast<int>(syn.GetSummaryValue(1));
    const int nEducation = static_cast<int>(syn.GetSummaryValue(2));
    const int nPhantling = static_cast<int>(syn.GetSummaryValue(3));
    // The first operand is widened, so the whole sum runs in 64 bits. Four values of 1,000,000,000
    // give 4,000,000,000, which would not fit an int.
    Value(CORPSBASE_IDC_TOTAL)
        ->SetWindowTextA(socialui::DecimalText(static_cast<long long>(nFinancial) + nExploit +
                                               nPhantling + nEducation)
                             .c_str());
    Value(CORPSBASE_IDC_FINANCIAL)->SetWindowTextA(socialui::DecimalText(nFinancial).c_str());
    Value(CORPSBASE_IDC_EXPLOIT)->SetWindowTextA(socialui::DecimalText(nExploit).c_str());
    Value(CORPSBASE_IDC_PHANTLING)->SetWindowTextA(socialui::DecimalText(nPhantling).c_str());
    Value(CORPSBASE_IDC_EDUCATION)->SetWindowTextA(socialui::DecimalText(nEducation).c_str());

    Value(CORPSBASE_IDC_LEADER)->SetWindowTextA(g_objHero.GetSyndicateLeaderName());
    SafeFormat(sz, CHero::DataSetText(BASE_TEXT_SIZE), g_objHero.GetSyndicateMemberCount());
    Value(CORPSBASE_IDC_SIZE)->SetWindowTextA(sz);
    const std::uint32_t nLevel = g_objHero.GetSyndicateLevel();
    // Level 1 reads text 201071 and level 10 reads 201080. A level outside that range leaves the
    // line as it was instead of reading an unrelated text.
    if (nLevel >= 1 && nLevel <= BASE_LEVEL_MAX)
        Value(CORPSBASE_IDC_LEVEL)->SetWindowTextA(CHero::DataSetText(TEXT_LEVEL_FIRST + nLevel));
    // The commas are inserted in place, so the buffer needs room beyond the digits. The longest
    // 64-bit number takes a sign, 19 digits, 6 commas and the terminator, 27 bytes of the 64;
    // 1234567 becomes 1,234,567.
    char szFunds[64];
    std::snprintf(szFunds, sizeof szFunds, "%" PRId64, g_objHero.GetSyndicateFunds());
    InsertThousandsCommas(szFunds, static_cast<int>(sizeof szFunds));
    Value(CORPSBASE_IDC_FUNDS)->SetWindowTextA(szFunds);

    Button(CORPSBASE_IDC_DONATE)->ShowWindow(5);
    // Writes back the labels that the branch without a legion blanks, for a hero who has joined
    // since. Label 3288 is not in that branch's list, so it still has its text from OnInitDialog.
    for (const SBaseLabel& label : kBaseLabels)
        if (label.bColon && label.nCtrlId != 3288) {
            SafeFormat(sz, "%s:", CHero::DataSetText(label.idText));
            Value(label.nCtrlId)->SetWindowTextA(sz);
        }
    Value(CORPSBASE_IDC_RED)
        ->SetWindowTextA(socialui::DecimalText(static_cast<int>(syn.GetSlotValue(1))).c_str());
    Value(CORPSBASE_IDC_WHITE)
        ->SetWindowTextA(socialui::DecimalText(static_cast<int>(syn.GetSlotValue(2))).c_str());
    Value(CORPSBASE_IDC_PINK)->SetWindowTextA("0");
    // The count is read from the hero's guide; without a guide the line shows 0.
    Value(CORPSBASE_IDC_CHANCE)
        ->SetWindowTextA(
            socialui::DecimalText(pGuide != nullptr ? static_cast<int>(pGuide->m_dwRewardValue) : 0)
                .c_str());
    // A male hero sees the male detail buttons and no rose values; otherwise the values and the
    // other button set show. Both sets are written each time, so no button of the wrong set is
    // left over.
    const bool bMale = g_objHero.GetSex() == SEX_MALE;
    for (int i = 0; i < 3; ++i) {
        Button(kBaseRoseButtonsMale[i])->ShowWindow(bMale ? 5 : 0);
        Button(kBaseRoseButtonsOther[i])->ShowWindow(bMale ? 0 : 5);
        Value(kBaseRoseValues[i])->ShowWindow(bMale ? 0 : 5);
    }
    for (int i = 0; i < BASE_CONTRIBUTION_KINDS; ++i)
        Button(CORPSBASE_IDC_DETAIL_TOTAL + static_cast<unsigned>(i))->ShowWindow(5);
}

// Does nothing when the window is already open, so the page the player is on is kept. Otherwise it
// shows first and opens the base page second, the order CDlgCorps needs.
void CDlgCorpsBase::ReopenLegionWindow() {
    if (m_pCorps == nullptr || m_pCorps->IsWindowVisible())
        return;
    m_pCorps->ShowDialog(5);
    m_pCorps->OpenBasePage();
}

// Unlike recruiting and leaving, this keeps the legion window open.
void CDlgCorpsBase::OnDonate() {
    PostMainDlgCmd(UICMD_ASK_SYN_9, 0);
}

void CDlgCorpsBase::OnRecruit() {
    // Repeats the test behind the button's visibility, since legion or rank can change between the
    // last redraw and the press.
    if (!BaseInLegion() || g_objHero.GetSyndicateRank() < RANK_RECRUIT)
        return;
    PostMainDlgCmd(UICMD_PICK_SYN_9, 0);
    if (m_pCorps != nullptr)
        m_pCorps->ShowDialog(0);
}

// Outside a legion it starts the pick for someone to apply to; a member is asked about leaving
// instead. Both hide the legion window, while for the leader nothing happens and it stays open.
void CDlgCorpsBase::OnLeaveOrApply() {
    if (!BaseInLegion()) {
        PostMainDlgCmd(UICMD_PICK_SYN_8, 0);
    } else if (g_objHero.GetSyndicateRank() == RANK_LEADER) {
        return;
    } else {
        PostMainDlgCmd(UICMD_ASK_SYN_8, 0);
    }
    if (m_pCorps != nullptr)
        m_pCorps->ShowDialog(0);
}

void CDlgCorpsBase::OnRoseDetail(int nKind) {
    // Kept even when no legion window is set.
    m_nRoseKind = nKind;
    if (m_pCorps == nullptr)
        return;
    // The page opens on the colour pressed, so only that colour is asked.
    if (CDlgCorpsContributeList* pRoses = m_pCorps->GetPages().pContributeList)
        pRoses->SetKind(nKind);
    m_pCorps->SelectContributeListPage();
}

void CDlgCorpsBase::OnContributionDetail(int nKind) {
    m_nContributionKind = nKind;
    if (m_pContributeRank != nullptr)
        m_pContributeRank->OpenKind(nKind);
}

void CDlgCorpsBase::OnEditAnnouncement() {
    // Checks the rank again at the press. A second press closes the announcement window, as the
    // call below toggles it.
    if (g_objHero.GetSyndicateRank() != RANK_LEADER || m_pAffiche == nullptr)
        return;
    m_pAffiche->ShowDialog(m_pAffiche->IsWindowVisible() ? 0 : 5);
}

// Checks the player picked for an application. A wrong pick (the hero, someone not found, someone
// without a legion or below RANK_RECRUIT) posts the pick command again so that another can be
// chosen. A hero who already has a legion cannot succeed with any pick, so that case ends the
// picking and reopens the window, as a sent request does.
void CDlgCorpsBase::OnClickApplyJoin(std::uint32_t idPlayer) {
    if (idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_SYN_8, 0);
        return;
    }
    if (BaseInLegion()) {
        BaseRedLineId(TEXT_ALREADY_IN_LEGION);
        ReopenLegionWindow();
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr) {
        BaseRedLineId(TEXT_APPLY_NOT_FOUND);
        PostMainDlgCmd(UICMD_PICK_SYN_8, 0);
        return;
    }
    if (pPlayer->GetSyndicateId() == 0) {
        BaseRedLineWithName(TEXT_APPLY_NO_LEGION, pPlayer->GetName());
        PostMainDlgCmd(UICMD_PICK_SYN_8, 0);
        return;
    }
    // Needs the same rank as the recruit button, so the application goes to someone who could
    // recruit. A rank equal to RANK_RECRUIT passes.
    if (pPlayer->GetSyndicateRank() < RANK_RECRUIT) {
        BaseRedLineWithName(TEXT_APPLY_LOW_RANK, pPlayer->GetName());
        PostMainDlgCmd(UICMD_PICK_SYN_8, 0);
        return;
    }
    g_objHero.ApplyJoinSyn(idPlayer);
    ReopenLegionWindow();
}

// The mirror of OnClickApplyJoin: here the hero must have a legion and the picked player must have
// none. A hero without a legion ends the picking; a wrong pick starts it again.
void CDlgCorpsBase::OnClickInvite(std::uint32_t idPlayer) {
    if (idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_SYN_9, 0);
        return;
    }
    if (!BaseInLegion()) {
        BaseRedLineId(TEXT_INVITE_NO_LEGION);
        ReopenLegionWindow();
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr) {
        BaseRedLineId(TEXT_INVITE_NOT_FOUND);
        PostMainDlgCmd(UICMD_PICK_SYN_9, 0);
        return;
    }
    if (pPlayer->GetSyndicateId() != 0) {
        // Any legion rules the player out, and the ids only choose the wording: equal ids give the
        // text for the hero's own legion, different ids the one for another legion.
        BaseRedLineId(pPlayer->GetSyndicateId() == g_objHero.GetSyndicateId()
                          ? TEXT_INVITE_OWN_LEGION
                          : TEXT_INVITE_OTHER_LEGION);
        PostMainDlgCmd(UICMD_PICK_SYN_9, 0);
        return;
    }
    g_objHero.InviteToSyn(idPlayer);
    ReopenLegionWindow();
}
