/*
 * Shows the Phantlings that can be appointed to one position, a page of rows at a time, and starts
 * the appointment when a row's button is pressed. SetPosition selects the position and Refresh
 * asks the hero's appointment data for the candidates. Fill then writes the current page, with a
 * copy of the record kept in its row for the button and the tips. A press goes to OnAppoint, which
 * either sends the request or passes a question to the ask window. IsWarrior chooses the candidate
 * source, the side of the board and the selection cleared on hiding; position 0 means none is
 * chosen.
 */
#include "ui/phantling/PetCandidateList.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/phantling/DlgPetAppointAsk.h"
#include "ui/phantling/DlgPetOfficialBoard.h"
#include "ui/phantling/DlgPositionCondition.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Several of these texts are format strings: the order and types of the SafeFormat arguments below
// have to match the text behind the id.
constexpr std::uint32_t CAND_TEXT_NONE = 160371;
constexpr std::uint32_t CAND_TEXT_TITLE = 160381;
constexpr std::uint32_t CAND_TEXT_STATE_OWN = 160359;
constexpr std::uint32_t CAND_TEXT_STATE_LISTED = 160360;
constexpr std::uint32_t CAND_TEXT_HOLDS = 160361;
constexpr std::uint32_t CAND_TEXT_HOLDS_NONE = 160362;
constexpr std::uint32_t CAND_TEXT_PREVIEW = 160364;
constexpr std::uint32_t CAND_TEXT_MOVE = 160376;
constexpr std::uint32_t CAND_TEXT_REPLACE = 160377;
constexpr std::uint32_t CAND_TEXT_ALREADY = 160378;
constexpr std::uint32_t CAND_TEXT_REPLACE_CIVIL = 160480;
constexpr int CAND_PICTYPE_FACE = 14;
// The lists overlap the board's edge by this much.
constexpr int CAND_LIST_OVERLAP = 18;

const char* CandText(std::uint32_t id) {
    return CHero::DataSetText(id);
}

// Gives an empty string when the role data is not there, the position is not positive or the table
// has no record for it; Fill tests for that before setting the line.
std::string CandNeedText(int nPosition) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* p =
        pEx != nullptr && nPosition > 0
            ? pEx->NeedRecord(ROLETABLE_POSITION_NEED, static_cast<std::uint64_t>(nPosition),
                              "postneed", "CPetCandidateList")
            : nullptr;
    return p != nullptr ? p->Text(0, POSITION_TEXT_SIZE) : std::string();
}

// Scores count in hundredths of a star and the division drops the rest, so a score of 1250 is
// ranked as 12 stars.
int CandStarValue(int nPosition, std::uint32_t idType, std::uint32_t dwScore) {
    return CPhantlingAppoint::QueryPositionRank(nPosition, idType, dwScore / 100);
}

} // namespace

CPetCandidateList::CPetCandidateList(unsigned nDialogId, int nType, const SIds& ids)
    : CMyYvDialog(nDialogId), m_nType(nType), m_ids(ids),
      m_pages(ROWS, CPagedRows::SIds{ids.prev, ids.next, ids.page}) {}

CPetCandidateList::~CPetCandidateList() = default;

// The three windows are only pointed to, not owned, and must stay alive while set. Any of them may
// be null; the uses below check for that.
void CPetCandidateList::SetWindows(CDlgPetOfficialBoard* pBoard, CDlgPositionCondition* pConditions,
                                   CDlgPetAppointAsk* pAsk) {
    m_pBoard = pBoard;
    m_pConditions = pConditions;
    m_pAsk = pAsk;
}

void CPetCandidateList::PreSetParam() {
    for (SRow& row : m_rows)
        row.head.InitPicture(nullptr, CAND_PICTYPE_FACE, 0, 0);
}

// Index r ties the controls of a row together: the id arrays must hold ROWS entries in the same
// row order, or a button would appoint the candidate of another row.
void CPetCandidateList::DoDataExchange() {
    BindFrame(m_frame, m_ids.title, 0, m_ids.close);
    DDX_Control(m_ids.need, m_staNeed);
    DDX_Control(m_ids.none, m_staNone);
    DDX_Control(m_ids.conditions, m_btnConditions);
    m_pages.DoDataExchange(*this);
    for (int r = 0; r < ROWS; ++r) {
        SRow& row = m_rows[static_cast<std::size_t>(r)];
        DDX_Control(m_ids.panel[r], row.panel);
        DDX_Control(m_ids.head[r], row.head);
        DDX_Control(m_ids.stars[r], row.stars);
        DDX_Control(m_ids.effect[r], row.effect);
        DDX_Control(m_ids.preview[r], row.preview);
        DDX_Control(m_ids.name[r], row.name);
        DDX_Control(m_ids.current[r], row.current);
        DDX_Control(m_ids.state[r], row.state);
        DDX_Control(m_ids.appoint[r], row.appoint);
    }
}

void CPetCandidateList::MessageMap() {
    m_pages.MessageMap(*this, [this](int nStep) { OnPage(nStep); });
    PushMsgMap(WM_COMMAND, m_ids.conditions, [this] { OnConditions(); });
    // r is captured by value, while the candidate and the position are read at the time of the
    // press. The handlers thus stay valid when paging or a new position refills the rows.
    for (int r = 0; r < ROWS; ++r)
        PushMsgMap(WM_COMMAND, m_ids.appoint[r], [this, r] {
            OnAppoint(m_rows[static_cast<std::size_t>(r)].candidate.idPhantling, m_nPosition);
        });
}

int CPetCandidateList::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staNeed, m_staNone, m_btnConditions);
    m_pages.AddTo(*this);
    // The panel is added apart from the row's other controls because FillRow does not switch it:
    // it keeps its place behind a row that has no candidate.
    for (SRow& row : m_rows) {
        AddCtrl(&row.panel, true);
        for (CYvCtrl* c : {static_cast<CYvCtrl*>(&row.head), static_cast<CYvCtrl*>(&row.stars),
                           static_cast<CYvCtrl*>(&row.effect), static_cast<CYvCtrl*>(&row.preview),
                           static_cast<CYvCtrl*>(&row.name), static_cast<CYvCtrl*>(&row.current),
                           static_cast<CYvCtrl*>(&row.state), static_cast<CYvCtrl*>(&row.appoint)})
            AddCtrl(c, false);
        for (CMyYvPicTextCtrl* t : {&row.stars, &row.effect}) {
            t->SetOrder(0, false);
            t->SetLayoutMode(0);
        }
        row.preview.SetWindowTextA(CandText(CAND_TEXT_PREVIEW));
        row.current.SetMutiLine(true);
    }
    m_staNeed.SetMutiLine(true);
    return 1;
}

// The page goes back to the first because the old page number may lie beyond the new list. The
// position must be set before Refresh, which loads the candidates by it; the board is refreshed
// last.
void CPetCandidateList::SetPosition(int nPosition) {
    m_pages.SetPage(0);
    m_nPosition = nPosition;
    Refresh();
    if (m_pBoard != nullptr)
        m_pBoard->Refresh();
}

// Reloads the candidates even while the window is hidden, but draws them only when it is visible.
// A hidden window gets its rows from OnShown, which calls Fill.
void CPetCandidateList::Refresh() {
    CMyYvDialog::Refresh();
    CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    if (m_nPosition == 0)
        m_vecCandidates.clear();
    else if (IsWarrior())
        appoint.GetWarriorCandidates(m_nPosition, m_vecCandidates);
    else
        appoint.GetCivilCandidates(m_nPosition, m_vecCandidates);
    if (IsWindowVisible())
        Fill();
}

// Draws from m_vecCandidates as it stands and does not reload it. An unknown position name leaves
// the title empty. IndexOf turns a row of the current page into a candidate index, and rows past
// the end of the list are hidden by FillRow.
void CPetCandidateList::Fill() {
    const std::string name = CPhantlingAppoint::GetPositionName(m_nPosition);
    char sz[512] = "";
    if (!name.empty())
        SafeFormat(sz, CandText(CAND_TEXT_TITLE), name.c_str());
    m_frame.Title().SetWindowTextA(sz);
    if (const std::string need = CandNeedText(m_nPosition); !need.empty())
        m_staNeed.SetWindowTextA(need.c_str());
    m_staNone.SetWindowTextA(m_vecCandidates.empty() ? CandText(CAND_TEXT_NONE) : "");
    m_pages.ShowPages(m_pages.PagesOf(static_cast<int>(m_vecCandidates.size())));
    for (int r = 0; r < ROWS; ++r)
        FillRow(m_rows[static_cast<std::size_t>(r)], m_pages.IndexOf(r));
}

// Stars and effects are built by appending pictures, so without this clearing a refilled row would
// keep those of its former candidate. Resetting the record also keeps the button and the tips from
// using a candidate no longer shown.
void CPetCandidateList::ResetRow(SRow& row) {
    row.candidate = SAppointRecord{};
    row.head.SetFrame(0);
    row.head.ClearPicture();
    row.stars.Clear();
    row.effect.Clear();
    row.name.SetWindowTextA("");
    row.current.SetWindowTextA("");
    row.state.SetWindowTextA("");
}

// Accepts an index outside the list, negative included: the row is then hidden and left reset. The
// reset comes before that return so that a hidden row keeps no old record.
void CPetCandidateList::FillRow(SRow& row, int nIndex) {
    const bool bShown = nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecCandidates.size();
    for (CYvCtrl* c : {static_cast<CYvCtrl*>(&row.head), static_cast<CYvCtrl*>(&row.stars),
                       static_cast<CYvCtrl*>(&row.effect), static_cast<CYvCtrl*>(&row.preview),
                       static_cast<CYvCtrl*>(&row.name), static_cast<CYvCtrl*>(&row.current),
                       static_cast<CYvCtrl*>(&row.state), static_cast<CYvCtrl*>(&row.appoint)})
        c->ShowWindow(bShown ? 5 : 0);
    ResetRow(row);
    if (!bShown)
        return;
    const SAppointRecord& c = m_vecCandidates[static_cast<std::size_t>(nIndex)];
    // A copy, not a reference: Refresh can refill the vector without redrawing the rows while the
    // window is hidden.
    row.candidate = c;
    if (const std::uint32_t nFace = GetPhantlingFace(c.idType); nFace != 0)
        row.head.SetPicture(std::to_string(nFace).c_str(), 0, false);
    row.name.SetWindowTextA(c.strName.c_str());
    row.state.SetWindowTextA(
        CandText(c.usState == APPOINT_STATE_LISTED ? CAND_TEXT_STATE_LISTED : CAND_TEXT_STATE_OWN));
    char sz[512] = "";
    if (c.usPosition != 0) {
        // The holder of the position itself cannot be appointed to it again. Its button has to be
        // hidden here, after the loop above showed it with the rest of the row.
        if (c.usPosition == m_nPosition)
            row.appoint.ShowWindow(0);
        // The rank is worked out for the position the candidate holds now, not for the one the
        // list is open for. Without a name for that position the line stays empty.
        const std::string held = CPhantlingAppoint::GetPositionName(c.usPosition);
        if (!held.empty())
            SafeFormat(sz, CandText(CAND_TEXT_HOLDS), held.c_str(),
                       CandStarValue(c.usPosition, c.idType, c.dwScore));
    } else {
        SafeFormat(sz, CandText(CAND_TEXT_HOLDS_NONE));
    }
    row.current.SetWindowTextA(sz);
    std::vector<std::string> pictures;
    // These are the effects the candidate would have in the listed position, whatever it holds at
    // present.
    g_objHero.GetPhantlingAppoint().GetEffectPictures(m_nPosition, c.idType, c.dwScore / 100,
                                                      pictures);
    for (const std::string& p : pictures)
        row.effect.AddPicture(kControlAni, p.c_str(), false);
    row.effect.Relayout();
    // The star count is drawn digit by digit: a score of 1250 gives "12", hence the pictures
    // Phl_StarLev_Num1S and Phl_StarLev_Num2S, followed by the star sign. Sixteen characters are
    // ample for a 32-bit number.
    char szStars[16];
    std::snprintf(szStars, sizeof szStars, "%u", c.dwScore / 100);
    for (const char* p = szStars; *p != '\0'; ++p)
        row.stars.AddPicture(kControlAni, (std::string("Phl_StarLev_Num") + *p + "S").c_str(),
                             false);
    row.stars.AddPicture(kControlAni, "PetAppoint_CiStarPic", false);
    row.stars.Relayout();
}

// Candidates are reloaded only when Step reports a change, so a press it declines leaves the rows
// alone.
void CPetCandidateList::OnPage(int nStep) {
    if (m_pages.Step(nStep, m_pages.PagesOf(static_cast<int>(m_vecCandidates.size()))))
        Refresh();
}

// Decides between four outcomes: a system line if the Phantling already holds the position, a move
// question if it holds another, a direct request if the position is free, and a replace question
// if another own Phantling holds it. Position and score are read from the hero's Phantling, not
// from the row, whose record may be older. A missing name ends the paths that would need it in a
// text.
void CPetCandidateList::OnAppoint(std::uint32_t idPhantling, int nPosition) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    const std::string name = p->GetShownName();
    const std::string posName = CPhantlingAppoint::GetPositionName(nPosition);
    const std::uint32_t nStars = p->GetScore() / 100;
    const int nCur = p->GetAppointedPosition();
    char sz[1024] = "";
    if (nCur == nPosition) {
        if (!posName.empty() && !name.empty()) {
            SafeFormat(sz, CandText(CAND_TEXT_ALREADY), posName.c_str(), name.c_str());
            ShowSystemLine(sz);
        }
        return;
    }
    // sz is captured by reference, so the text must be formatted before the call. Without an ask
    // window no question appears and nothing is requested.
    const auto ask = [&](int nKind) {
        if (m_pAsk == nullptr)
            return;
        m_pAsk->SetRequest(nKind, idPhantling, nPosition);
        m_pAsk->SetText(sz);
        m_pAsk->ShowDialog(5);
    };
    const std::uint32_t dwValue = CPhantlingAppoint::GetPositionValue(nPosition);
    // Comes before the look at the target's holder, so a Phantling already in office gets the move
    // question even when the target is taken. Both positions need a name and a value other than 0,
    // as the text sets old against new.
    if (nCur != 0) {
        const std::string oldName = CPhantlingAppoint::GetPositionName(nCur);
        const std::uint32_t dwOldValue = CPhantlingAppoint::GetPositionValue(nCur);
        if (oldName.empty() || posName.empty() || name.empty() || dwOldValue == 0 || dwValue == 0)
            return;
        SafeFormat(sz, CandText(CAND_TEXT_MOVE), name.c_str(), oldName.c_str(), dwOldValue,
                   CPhantlingAppoint::QueryPositionRank(nCur, p->m_idType, nStars), posName.c_str(),
                   dwValue, CPhantlingAppoint::QueryPositionRank(nPosition, p->m_idType, nStars));
        ask(CDlgPetAppointAsk::KIND_MOVE);
        return;
    }
    SAppointRecord holder;
    // No holder means nobody is displaced, so the request goes out without a question.
    if (!g_objHero.GetPhantlingAppoint().GetPositionHolder(nPosition, holder)) {
        CPhantlingAppoint::AppointRaw(nPosition, idPhantling);
        return;
    }
    // Another player's holder cannot be replaced from here, and a Phantling
    // does not replace itself.
    if (holder.idPhantling == idPhantling || g_objHero.GetPhantling(holder.idPhantling) == nullptr)
        return;
    if (holder.strName.empty() || name.empty() || posName.empty())
        return;
    // In the civil list a civil position is compared by the effect texts of holder and candidate.
    // Its value is not used, so the check for a value of 0 belongs to the other branch only.
    if (!IsWarrior() && CPhantlingAppoint::GetPositionType(nPosition) == POSITION_TYPE_CIVIL) {
        char szHolder[256] = "";
        char szMine[256] = "";
        const CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
        appoint.GetEffectText(nPosition, holder.idType, holder.dwScore / 100, szHolder,
                              sizeof szHolder);
        appoint.GetEffectText(nPosition, p->m_idType, nStars, szMine, sizeof szMine);
        SafeFormat(sz, CandText(CAND_TEXT_REPLACE_CIVIL), holder.strName.c_str(), posName.c_str(),
                   szHolder, name.c_str(), szMine);
    } else {
        if (dwValue == 0)
            return;
        // dwValue appears twice on purpose: holder and candidate are compared for the same
        // position, and only their ranks differ.
        SafeFormat(sz, CandText(CAND_TEXT_REPLACE), holder.strName.c_str(), posName.c_str(),
                   dwValue, CandStarValue(nPosition, holder.idType, holder.dwScore), name.c_str(),
                   dwValue, CPhantlingAppoint::QueryPositionRank(nPosition, p->m_idType, nStars));
    }
    ask(CDlgPetAppointAsk::KIND_REPLACE);
}

// The conditions window's position is read back after SetPosition, so it is shown and the button
// checked only by what that window actually took. A press while it is already visible just
// switches it to this position.
void CPetCandidateList::OnConditions() {
    if (m_nPosition == 0 || m_pConditions == nullptr)
        return;
    m_pConditions->SetPosition(m_nPosition);
    if (!m_pConditions->IsWindowVisible() && m_pConditions->GetPosition() != 0)
        m_pConditions->ShowDialog(5);
    m_btnConditions.SetChecked(m_pConditions->GetPosition() != 0 &&
                               m_pConditions->GetPosition() == m_nPosition);
}

// Uses the candidates loaded earlier, so SetPosition has to come before the window is shown. The
// placing comes last and needs the window visible.
void CPetCandidateList::OnShown() {
    m_pages.SetPage(0);
    Fill();
    PlaceBesideBoard();
}

// Clearing the position makes the next Refresh empty the candidates instead of loading those of
// the closed list. The board then drops the selection of this list's kind only.
void CPetCandidateList::OnHidden() {
    m_nPosition = 0;
    if (m_pBoard != nullptr) {
        if (IsWarrior())
            m_pBoard->ClearWarriorSelection();
        else
            m_pBoard->ClearCivilSelection();
    }
}

// The button's check is worked out anew on each call, because the conditions window can be hidden
// or turned to another position without this list being told.
int CPetCandidateList::Show() {
    const int n = CMyYvDialog::Show();
    m_btnConditions.SetChecked(m_pConditions != nullptr && m_pConditions->IsWindowVisible() &&
                               m_pConditions->GetPosition() != 0 &&
                               m_pConditions->GetPosition() == m_nPosition);
    ShowFlyTip();
    return n;
}

// Shows at most one tip, for the first filled row whose portrait or effect pictures lie under the
// cursor; the portrait is tested first. The tip is anchored at the lower right corner of that
// control.
void CPetCandidateList::ShowFlyTip() {
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    IUiMainDlg* pMain = UiMainDlg();
    if (pGui == nullptr || pMain == nullptr || !IsWindowVisible())
        return;
    const POINT pt = pGui->GetCursorPos();
    const auto lowerRight = [](const CYvCtrl& c) {
        RECT rc{};
        c.GetWindowRect(rc);
        return POINT{rc.right, rc.bottom};
    };
    for (const SRow& row : m_rows) {
        const SAppointRecord& r = row.candidate;
        if (r.idPhantling == 0)
            continue;
        const bool bHead = row.head.IsWindowVisible() && row.head.PtInWindow(pt);
        const bool bEffect = !bHead && row.effect.IsWindowVisible() && row.effect.PtInWindow(pt);
        if (!bHead && !bEffect)
            continue;
        // The portrait asks for the whole position tip, and so do the effects of the Phantling
        // already in the position. The effects of another candidate get the shorter effect tip.
        if (bHead || r.usPosition == m_nPosition) {
            // The row as the holder it would be: its own, open to the hero.
            SPositionInfo info;
            info.holder = r;
            info.holder.usState = APPOINT_STATE_OWN;
            info.bExists = info.bOpen = info.bReachable = true;
            pMain->ShowPositionTip(bHead ? lowerRight(row.head) : lowerRight(row.effect),
                                   m_nPosition, info);
        } else {
            const POINT at = lowerRight(row.effect);
            pMain->ShowEffectTip(at.x, at.y, m_nPosition, r.idType, r.dwScore);
        }
        return;
    }
}

// The warrior list stands at the board's right edge and the other at its left, and the board
// itself moves when its list would leave the screen. With a screen 1024 wide, a board from 300 to
// 800 and a list 260 wide, 800 - 18 + 260 = 1042 is too far, so the board goes to 1024 - 260 - 500
// + 18 = 282 and the list ends at 1024.
void CPetCandidateList::PlaceBesideBoard() {
    if (!IsWindowVisible() || m_pBoard == nullptr)
        return;
    RECT rcBoard{};
    m_pBoard->GetWindowRect(rcBoard);
    RECT rc{};
    GetWindowRect(rc);
    const int w = rc.right - rc.left;
    const int bw = rcBoard.right - rcBoard.left;
    const int bh = rcBoard.bottom - rcBoard.top;
    if (IsWarrior() && rcBoard.right - CAND_LIST_OVERLAP + w > CMyBitmap::GetScreenWidth())
        m_pBoard->MoveWindow(CMyBitmap::GetScreenWidth() - w - bw + CAND_LIST_OVERLAP, rcBoard.top,
                             bw, bh);
    else if (!IsWarrior() && rcBoard.left - w + CAND_LIST_OVERLAP < 0)
        m_pBoard->MoveWindow(w - CAND_LIST_OVERLAP, rcBoard.top, bw, bh);
    else
        m_pBoard->PlaceLists();
}
