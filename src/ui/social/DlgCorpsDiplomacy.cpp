/*
 * Lists the hero's allied and enemy legions, shows details of the selected one, and starts or ends
 * alliances and enmities. QueryLists asks for both lists, and RefreshList rebuilds the rows from
 * the hero's CSynData. A new selection asks for that legion by name, and RefreshSelected fills the
 * details from the same CSynData. Adding a relation leaves the dialog for a while, either to pick
 * a player in the world or to type a name, and ReopenWithDiplomacy brings the legion window back.
 * Ending one goes through a message box, with the legion's name held in g_strSynDeleteName until
 * the answer comes.
 */
#include "ui/social/DlgCorpsDiplomacy.h"

#include "feature/SynData.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgNameInput.h"
#include "ui/social/SocialShared.h"
#include "ui/social/SynRank.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr std::uint32_t TEXT_LEGION_IS_ALLY = 200433;
constexpr std::uint32_t TEXT_LEGION_IS_ENEMY = 200434;
constexpr std::uint32_t TEXT_LEGION_IS_OWN = 200490;
constexpr std::uint32_t TEXT_ALLY_NO_LEGION = 200446;
constexpr std::uint32_t TEXT_ALLY_ALREADY = 200422;
constexpr std::uint32_t TEXT_ALLY_IS_ENEMY = 200438;
constexpr std::uint32_t TEXT_ALLY_NOT_LEADER = 200423;
constexpr std::uint32_t TEXT_ALLY_REPEAT = 200425;
constexpr std::uint32_t TEXT_ALLY_FULL = 200421;
constexpr std::uint32_t TEXT_ENEMY_FULL = 200430;
constexpr std::uint32_t TEXT_ENEMY_NO_LEGION = 200432;
constexpr std::uint32_t TEXT_ENEMY_PROMPT = 200440;
constexpr std::uint32_t TEXT_ROW_SIZE = 200413;
constexpr std::uint32_t TEXT_ROW_ALLY = 200411;
constexpr std::uint32_t TEXT_ROW_ENEMY = 200412;
constexpr std::uint32_t TEXT_DETAIL_SIZE = 200439;
// The level is added to this id: level 1 gives text 201071 and level 10 gives 201080.
constexpr std::uint32_t TEXT_LEVEL_BASE = 201070;
constexpr std::uint32_t TEXT_END_ALLIANCE = 200436;
constexpr std::uint32_t TEXT_END_ENMITY = 200437;
constexpr DWORD DIPLO_GREEN = 0x00ff00;
constexpr DWORD DIPLO_RED = 0xff0000;
constexpr DWORD DIPLO_LIST_COLOUR = 0xffffff;
// These two kinds go out with the question in OnDelete and come back in OnMsgBoxAnswer, where they
// tell which relation to end.
constexpr int MSGBOX_END_ALLIANCE = 103;
constexpr int MSGBOX_END_ENMITY = 104;
constexpr char PIC_END_ALLIANCE[] = "faction_delbundBtn";
constexpr char PIC_END_ENMITY[] = "faction_delrivalryBtn";
// The first word of a row is the legion's name.
constexpr std::size_t DIPLO_WORD_MAX = 99;

// Gets the legion's name back out of a row built by LegionRow. For " Wolves   120" begin is 1 and
// end is 7, so the result is "Wolves". An empty or blank row gives an empty string, which callers
// take as no legion.
std::string FirstWord(const std::string& row) {
    const std::size_t begin = row.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const std::size_t end = row.find_first_of(" \t", begin);
    // With no blank after the word, end is npos and is passed on as the length, so substr takes
    // the rest of the row.
    std::string word = row.substr(begin, end == std::string::npos ? end : end - begin);
    if (word.size() > DIPLO_WORD_MAX)
        word.resize(DIPLO_WORD_MAX);
    return word;
}

// FirstWord must be able to read the name back, so the name has to stay the first word here. The
// leading space is skipped there. The widths 20 and 13 only pad: a longer name is kept whole and
// pushes the later columns right.
std::string LegionRow(const SSynRelation& r, std::uint32_t idRelation) {
    char szSize[64];
    SafeFormat(szSize, "%d%s", static_cast<int>(r.dwValue), CHero::DataSetText(TEXT_ROW_SIZE));
    char szRow[256];
    SafeFormat(szRow, " %-20s %-13s %s", r.szName, szSize, CHero::DataSetText(idRelation));
    return szRow;
}

} // namespace

void CDlgCorpsDiplomacy::DoDataExchange() {
    DDX_Control(DIPLO_IDC_LIST, m_lstLegions);
    BindEach(m_staHead, {DIPLO_IDC_HEAD1, DIPLO_IDC_HEAD2, DIPLO_IDC_HEAD3});
    DDX_Control(DIPLO_IDC_ALLY, m_btnAlly);
    DDX_Control(DIPLO_IDC_ENEMY, m_btnEnemy);
    DDX_Control(DIPLO_IDC_DELETE, m_btnDelete);
    DDX_Control(DIPLO_IDC_EMBLEM, m_imgEmblem);
    DDX_Control(DIPLO_IDC_NAME, m_staName);
    DDX_Control(DIPLO_IDC_LEVEL, m_staLevel);
    DDX_Control(DIPLO_IDC_LEADER, m_staLeader);
    DDX_Control(DIPLO_IDC_SIZE, m_staSize);
    DDX_Control(DIPLO_IDC_PRESTIGE, m_staPrestige);
    BindEach(m_staLabel, {DIPLO_IDC_LABEL1, DIPLO_IDC_LABEL2, DIPLO_IDC_LABEL3});
    DDX_Control(DIPLO_IDC_CLOSE, m_btnClose);
    BindFrame(m_frame, 0, DIPLO_IDC_HELP, 0);
}

// Only the buttons are mapped here. A change of selection in the list is noticed in WindowProc
// instead.
void CDlgCorpsDiplomacy::MessageMap() {
    PushMsgMap(WM_COMMAND, DIPLO_IDC_ALLY, [this] { OnAllyRequest(); });
    PushMsgMap(WM_COMMAND, DIPLO_IDC_ENEMY, [this] { OnEnemyAdd(); });
    PushMsgMap(WM_COMMAND, DIPLO_IDC_DELETE, [this] { OnDelete(); });
    PushMsgMap(WM_COMMAND, DIPLO_IDC_CLOSE, [this] { OnClose(); });
}

int CDlgCorpsDiplomacy::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstLegions.SetFontColor(DIPLO_LIST_COLOUR);
    AddShown(m_frame, m_btnClose, m_lstLegions, m_btnAlly, m_btnEnemy, m_imgEmblem, m_staLevel,
             m_staName, m_staLeader, m_staSize, m_staPrestige, m_btnDelete);
    return 1;
}

void CDlgCorpsDiplomacy::OnHidden() {
    m_lstLegions.ResetContent();
    for (CMyYvStatic* pSta : {&m_staLevel, &m_staName, &m_staLeader, &m_staSize, &m_staPrestige})
        pSta->SetWindowTextA("");
    if (m_pNameInput != nullptr)
        m_pNameInput->CloseIfKind(CDlgNameInput::KIND_LEGION);
    // Matches the emptied list, so the first row pressed after the next showing counts as a new
    // selection.
    m_nKeptSel = -1;
}

// Detects a selection change by comparing the list's row with m_nKeptSel after each left press.
// Pressing the row already selected therefore sends no second query.
LRESULT CDlgCorpsDiplomacy::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN && m_lstLegions.GetCurSel() != m_nKeptSel) {
        // The list took the press first: its selection is new.
        m_nKeptSel = m_lstLegions.GetCurSel();
        OnSelChange();
    }
    return r;
}

const CMyYvStatic& CDlgCorpsDiplomacy::GetDetail(unsigned nCtrlId) const {
    switch (nCtrlId) {
    case DIPLO_IDC_NAME:
        return m_staName;
    case DIPLO_IDC_LEVEL:
        return m_staLevel;
    case DIPLO_IDC_LEADER:
        return m_staLeader;
    case DIPLO_IDC_SIZE:
        return m_staSize;
    // Any id other than the four above gets the prestige line, so the reference returned is valid
    // for every id.
    default:
        return m_staPrestige;
    }
}

void CDlgCorpsDiplomacy::Refresh() {
    CMyYvDialog::Refresh();
    RefreshList();
}

// Used when no row is selected. The delete button goes too, as it acts on the legion named in the
// details.
void CDlgCorpsDiplomacy::ClearDetails() {
    for (CMyYvStatic* pSta : {&m_staName, &m_staLevel, &m_staLabel[0], &m_staLeader, &m_staLabel[1],
                              &m_staSize, &m_staLabel[2], &m_staPrestige})
        pSta->SetWindowTextA("");
    m_imgEmblem.ClearPicture();
    m_btnDelete.ShowWindow(0);
}

// Rebuilds the rows, allies first and then enemies, while keeping the selection. It does nothing
// while the window is hidden.
void CDlgCorpsDiplomacy::RefreshList() {
    if (!IsWindowVisible())
        return;
    // The selection is kept by name, not by index, because the rebuild can move rows. If the first
    // of two allies is gone, the second moves from row 1 to row 0 and is still found.
    std::string strKept;
    const int nSel = m_lstLegions.GetCurSel();
    if (nSel >= 0) {
        std::string row;
        m_lstLegions.GetText(nSel, row);
        strKept = FirstWord(row);
    }
    m_lstLegions.ResetContent();
    const CSynData& syn = g_objHero.GetSynData();
    for (const SSynRelation& r : syn.GetAllies())
        m_lstLegions.SetItemColor(m_lstLegions.AddString(LegionRow(r, TEXT_ROW_ALLY).c_str()),
                                  DIPLO_GREEN);
    for (const SSynRelation& r : syn.GetEnemies())
        m_lstLegions.SetItemColor(m_lstLegions.AddString(LegionRow(r, TEXT_ROW_ENEMY).c_str()),
                                  DIPLO_RED);
    bool bSelected = false;
    m_lstLegions.SetCurSel(-1);
    // An empty kept name skips the search, so a list with nothing selected stays that way.
    for (int i = 0; !strKept.empty() && i < m_lstLegions.GetCount(); ++i) {
        std::string row;
        m_lstLegions.GetText(i, row);
        if (FirstWord(row) == strKept) {
            m_lstLegions.SetCurSel(i);
            bSelected = true;
            break;
        }
    }
    // Recorded here so that WindowProc doesn't take a row moved by the rebuild for a choice of the
    // player's.
    m_nKeptSel = m_lstLegions.GetCurSel();
    if (!bSelected)
        ClearDetails();
    const bool bLeader = IsHeroLegionLeader();
    m_btnAlly.ShowWindow(bLeader ? 5 : 0);
    m_btnEnemy.ShowWindow(bLeader ? 5 : 0);
    // Without a selection the button stays hidden by ClearDetails. With one, only the legion's
    // leader sees it.
    if (bSelected)
        m_btnDelete.ShowWindow(bLeader ? 5 : 0);
}

// Shows the legion last stored in the hero's CSynData. Any relation other than ally is drawn as an
// enemy, in the name's colour and in the picture on the delete button.
void CDlgCorpsDiplomacy::RefreshSelected() {
    if (!IsWindowVisible())
        return;
    const SSynInfo& info = g_objHero.GetSynData().GetSynInfo();
    const bool bAlly = info.dwRelation == SSynInfo::RELATION_ALLY;
    m_staName.SetWindowTextA(info.szName);
    m_staName.SetFontColor(bAlly ? DIPLO_GREEN : DIPLO_RED);
    // Only levels 1 to 10 are turned into a text id, so no other level can reach a text outside
    // that run.
    if (info.dwLevel >= 1 && info.dwLevel <= 10)
        m_staLevel.SetWindowTextA(CHero::DataSetText(TEXT_LEVEL_BASE + info.dwLevel));
    m_staLeader.SetWindowTextA(info.szLeader);
    char sz[128];
    SafeFormat(sz, "%d%s", static_cast<int>(info.dwMembers), CHero::DataSetText(TEXT_DETAIL_SIZE));
    m_staSize.SetWindowTextA(sz);
    SafeFormat(sz, "%d", static_cast<int>(info.dwPrestige));
    m_staPrestige.SetWindowTextA(sz);
    m_btnDelete.SetBackGroundAni(bAlly ? PIC_END_ALLIANCE : PIC_END_ENMITY);
    m_btnDelete.ShowWindow(IsHeroLegionLeader() ? 5 : 0);
}

void CDlgCorpsDiplomacy::QueryLists() {
    g_objHero.QueryAllySyns();
    g_objHero.QueryEnemySyns();
}

// Only sends the query. The details are written by RefreshSelected, from what the hero's data then
// holds.
void CDlgCorpsDiplomacy::OnSelChange() {
    const int nSel = m_lstLegions.GetCurSel();
    if (nSel < 0)
        return;
    std::string row;
    m_lstLegions.GetText(nSel, row);
    const std::string name = FirstWord(row);
    if (!name.empty())
        g_objHero.QuerySynInfo(name.c_str());
}

// Starts the picking of a player; OnClickAlly handles the player picked. The limit is tested
// first, so a full list leaves the legion window open and starts no picking.
void CDlgCorpsDiplomacy::OnAllyRequest() {
    if (static_cast<int>(g_objHero.GetSynData().GetAllies().size()) >= RELATION_MAX) {
        ShowSystemTextById(TEXT_ALLY_FULL);
        return;
    }
    PostMainDlgCmd(UICMD_PICK_MODE_10, 0);
    if (m_pCorps != nullptr)
        m_pCorps->ShowDialog(0);
}

// Unlike an alliance, an enmity can start from a typed name, which OnNameEntered checks.
// Leadership and the limit are tested before the prompt opens.
void CDlgCorpsDiplomacy::OnEnemyAdd() {
    if (!IsHeroLegionLeader())
        return;
    if (static_cast<int>(g_objHero.GetSynData().GetEnemies().size()) >= RELATION_MAX) {
        ShowSystemTextById(TEXT_ENEMY_FULL);
        return;
    }
    if (m_pNameInput != nullptr)
        m_pNameInput->Open(CDlgNameInput::KIND_LEGION, CHero::DataSetText(TEXT_ENEMY_PROMPT));
}

// Needs both a selected row and a name in the details, so nothing is asked while the details are
// still empty.
void CDlgCorpsDiplomacy::OnDelete() {
    if (m_lstLegions.GetCurSel() < 0)
        return;
    const std::string name = m_staName.GetWindowText();
    if (name.empty())
        return;
    // Kept outside the function because the answer arrives later, in OnMsgBoxAnswer, which is
    // given only the kind and the button.
    g_strSynDeleteName = name.c_str();
    const CSynData& syn = g_objHero.GetSynData();
    int nKind = 0;
    std::uint32_t idText = 0;
    if (syn.IsAllySynName(name.c_str())) {
        nKind = MSGBOX_END_ALLIANCE;
        idText = TEXT_END_ALLIANCE;
    } else if (syn.IsEnemySynName(name.c_str())) {
        nKind = MSGBOX_END_ENMITY;
        idText = TEXT_END_ENMITY;
    } else {
        // A name in neither list has no relation to end, so no question is shown.
        return;
    }
    ShowMainMsgBox(nKind, uibase::Formatted<256>(idText, name.c_str()).c_str());
}

// Acts only on OK and only for the two kinds OnDelete uses; other kinds pass through without
// effect.
void CDlgCorpsDiplomacy::OnMsgBoxAnswer(int nKind, bool bOk, int /*nParam*/) {
    if (!bOk)
        return;
    if (nKind == MSGBOX_END_ALLIANCE)
        g_objHero.RequestEndAlliance(g_strSynDeleteName);
    else if (nKind == MSGBOX_END_ENMITY)
        g_objHero.RequestEndEnmity(g_strSynDeleteName);
}

void CDlgCorpsDiplomacy::OnClose() {
    ShowDialog(0);
    if (m_pCorps != nullptr)
        m_pCorps->ShowDialog(0);
}

// Returns false only for a null or empty name. A refused name also returns true, since its reason
// has been shown as a system text.
bool CDlgCorpsDiplomacy::OnNameEntered(const char* pszName) {
    if (pszName == nullptr || pszName[0] == '\0')
        return false;
    ReopenWithDiplomacy();
    const CSynData& syn = g_objHero.GetSynData();
    if (syn.IsAllySynName(pszName)) {
        ShowSystemTextById(TEXT_LEGION_IS_ALLY);
        return true;
    }
    if (syn.IsEnemySynName(pszName)) {
        ShowSystemTextById(TEXT_LEGION_IS_ENEMY);
        return true;
    }
    const std::uint32_t idOwn = g_objHero.GetSyndicateId();
    // The hero's own name is looked up only when he has a legion, and is tested for null because
    // strcasecmp can't take a null pointer. The comparison ignores case, so "wolves" is refused
    // for a hero of "Wolves".
    const char* pszOwn = idOwn != 0 ? g_objPlayerSet.GetSyndicateName(idOwn) : nullptr;
    if (pszOwn != nullptr && strcasecmp(pszOwn, pszName) == 0) {
        ShowSystemTextById(TEXT_LEGION_IS_OWN);
        return true;
    }
    g_objHero.AddEnemySynByName(pszName);
    return true;
}

// Does nothing when the legion window is already visible, so the page the player is on isn't
// changed. Otherwise the window is shown first, then its base page, then the diplomacy page.
void CDlgCorpsDiplomacy::ReopenWithDiplomacy() {
    if (m_pCorps == nullptr || m_pCorps->IsWindowVisible())
        return;
    m_pCorps->ShowDialog(5);
    m_pCorps->OpenBasePage();
    m_pCorps->SelectDiplomacyPage();
}

// Handles the player picked for an alliance. Player id 0, or a hero without a legion, ends the
// picking and reopens the window. A refusal shows its text and goes back to picking.
void CDlgCorpsDiplomacy::OnClickAlly(std::uint32_t idPlayer) {
    if (idPlayer == 0 || g_objHero.GetSyndicateId() == 0) {
        ReopenWithDiplomacy();
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    const CSynData& syn = g_objHero.GetSynData();
    std::uint32_t idRefusal = 0;
    // A player no longer found, or the hero himself, gets no text, but picking still goes on.
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID())
        idRefusal = 0;
    else if (pPlayer->GetSyndicateId() == 0)
        idRefusal = TEXT_ALLY_NO_LEGION;
    else if (syn.IsAllySyndicate(pPlayer->GetSyndicateId()))
        idRefusal = TEXT_ALLY_ALREADY;
    else if (syn.IsEnemySyndicate(pPlayer->GetSyndicateId()))
        idRefusal = TEXT_ALLY_IS_ENEMY;
    else if (!pPlayer->IsSyndicateLeader())
        idRefusal = TEXT_ALLY_NOT_LEADER;
    else if (pPlayer->GetSyndicateId() == g_objHero.GetSyndicateId())
        idRefusal = TEXT_LEGION_IS_OWN;
    else {
        // The guard is for the player asked, not for the legion.
        const std::uint32_t dwNow = timeGetTime();
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100
        // is 512 ms. Only the last player asked is remembered, so asking A, then B, then A again
        // passes at once.
        if (idPlayer == m_idLastAlly && dwNow - m_dwLastAllyTime < ALLY_REPEAT_MS) {
            ShowSystemTextById(TEXT_ALLY_REPEAT);
            ReopenWithDiplomacy();
            return;
        }
        g_objHero.RequestAlliance(idPlayer);
        // Stored only when a request is really sent, so refused repeats don't lengthen the wait.
        m_idLastAlly = idPlayer;
        m_dwLastAllyTime = dwNow;
        ReopenWithDiplomacy();
        return;
    }
    if (idRefusal != 0)
        ShowSystemTextById(idRefusal);
    // Reached only when no request was sent and no repeat was refused; it keeps mode 10 on so
    // another player can be picked.
    PostMainDlgCmd(UICMD_PICK_MODE_10, 0);
}

// The counterpart of OnClickAlly in mode 11. Any member of the other legion will do, as the enmity
// is declared on the legion's id and not on the player.
void CDlgCorpsDiplomacy::OnClickEnemy(std::uint32_t idPlayer) {
    if (idPlayer == 0 || g_objHero.GetSyndicateId() == 0) {
        ReopenWithDiplomacy();
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_11, 0);
        return;
    }
    const CSynData& syn = g_objHero.GetSynData();
    const std::uint32_t idSyn = pPlayer->GetSyndicateId();
    std::uint32_t idRefusal = 0;
    // Tested first, so a player without a legion never has id 0 looked up among the allies and
    // enemies.
    if (idSyn == 0)
        idRefusal = TEXT_ENEMY_NO_LEGION;
    else if (syn.IsAllySyndicate(idSyn))
        idRefusal = TEXT_LEGION_IS_ALLY;
    else if (syn.IsEnemySyndicate(idSyn))
        idRefusal = TEXT_LEGION_IS_ENEMY;
    else if (idSyn == g_objHero.GetSyndicateId())
        idRefusal = TEXT_LEGION_IS_OWN;
    if (idRefusal != 0) {
        ShowSystemTextById(idRefusal);
        PostMainDlgCmd(UICMD_PICK_MODE_11, 0);
        return;
    }
    ReopenWithDiplomacy();
    g_objHero.DeclareEnemy(idSyn);
}
