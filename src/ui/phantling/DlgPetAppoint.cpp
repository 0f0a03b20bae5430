/*
 * Offers the official posts one of the hero's Phantlings could take and sends the appointment the
 * player confirms. Two ways lead in: Open lists the posts for a given Phantling at once, while
 * QueuePhantling and Process wait a while, take a Phantling from the queue and show the posts it
 * would improve. Both leave the Phantling in m_idPhantling and its posts in m_vecPositions, and
 * FillAll turns these two into hint, header, rows and page buttons. The selection in m_pages is an
 * index into the list of posts, not a row of the window.
 */
#include "ui/phantling/DlgPetAppoint.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t APPOINT_TEXT_HINT = 160379;
constexpr std::uint32_t APPOINT_TEXT_VACANT = 160392;
constexpr int APPOINT_PICTYPE_FACE = 14;
// The five id tables run in parallel: entry r of each belongs to row r, so each needs ROWS
// entries.
constexpr unsigned kAppointEffectIds[] = {3841, 3842, 3843};
constexpr unsigned kAppointHolderTextIds[] = {3844, 3845, 3846};
constexpr unsigned kAppointHolderIds[] = {3847, 3848, 3849};
constexpr unsigned kAppointCandidateIds[] = {3850, 3851, 3852};
constexpr unsigned kAppointCheckIds[] = {3853, 3854, 3855};

bool AppointBattleRuns() {
    const CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

// The score counts hundredths, so 4567 is passed on as 45. The pictures are added to what the
// control already holds, so the caller has to clear it first, as FillRow does.
void AppointEffectPictures(CMyYvPicTextCtrl& ctrl, int nPosition, std::uint32_t idType,
                           std::uint32_t dwScore) {
    std::vector<std::string> pictures;
    g_objHero.GetPhantlingAppoint().GetEffectPictures(nPosition, idType, dwScore / 100, pictures);
    for (const std::string& p : pictures)
        ctrl.AddPicture(kControlAni, p.c_str(), false);
    ctrl.Relayout();
}

} // namespace

void CDlgPetAppoint::PreSetParam() {
    m_imgHead.InitPicture(nullptr, APPOINT_PICTYPE_FACE, 0, 0);
}

void CDlgPetAppoint::DoDataExchange() {
    DDX_Control(IDC_HEAD, m_imgHead);
    DDX_Control(IDC_STARS, m_picStars);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_HINT, m_staHint);
    DDX_Control(IDC_CONFIRM, m_btnConfirm);
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    m_pages.DoDataExchange(*this);
    for (int r = 0; r < ROWS; ++r) {
        SRow& row = m_rows[static_cast<std::size_t>(r)];
        DDX_Control(kAppointEffectIds[r], row.effect);
        DDX_Control(kAppointHolderTextIds[r], row.holderText);
        DDX_Control(kAppointHolderIds[r], row.holder);
        DDX_Control(kAppointCandidateIds[r], row.candidate);
        DDX_Control(kAppointCheckIds[r], row.check);
    }
}

void CDlgPetAppoint::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CONFIRM, [this] { OnConfirm(); });
    m_pages.MessageMap(*this, [this](int nStep) { OnPage(nStep); });
    for (int r = 0; r < ROWS; ++r)
        PushMsgMap(WM_COMMAND, kAppointCheckIds[r], [this, r] { OnChoose(r); });
}

int CDlgPetAppoint::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgHead, m_picStars, m_staName, m_staHint, m_btnConfirm, m_btnHelp, m_frame);
    m_pages.AddTo(*this);
    for (SRow& row : m_rows)
        AddShown(row.effect, row.holderText, row.holder, row.candidate, row.check);
    for (CMyYvPicTextCtrl* t :
         {&m_picStars, &m_rows[0].effect, &m_rows[0].holder, &m_rows[0].candidate,
          &m_rows[1].effect, &m_rows[1].holder, &m_rows[1].candidate, &m_rows[2].effect,
          &m_rows[2].holder, &m_rows[2].candidate}) {
        t->SetOrder(0, false);
        t->SetLayoutMode(0);
    }
    m_staHint.SetMutiLine(true);
    return 1;
}

void CDlgPetAppoint::QueuePhantling(std::uint32_t idPhantling) {
    // The wait counts from the first change: later ones find the time already set and don't push
    // the offer back. No wait starts while the window is visible.
    if (!IsWindowVisible() && m_dwQueueTime == 0)
        m_dwQueueTime = timeGetTime();
    // An id that already waits keeps its place, even if its score has changed since.
    if (std::find(m_vecQueue.begin(), m_vecQueue.end(), idPhantling) != m_vecQueue.end())
        return;
    const CPhantling* pNew = g_objHero.GetPhantling(idPhantling);
    if (pNew == nullptr)
        return;
    const std::uint32_t dwScore = pNew->GetScore();
    // Keeps the queue in falling order of score: with 900 and 500 waiting, 700 goes in before 500,
    // and an equal score goes before the older entry. Waiting ids the hero no longer has are
    // passed over, and without a match the new id goes to the end.
    const auto at = std::find_if(m_vecQueue.begin(), m_vecQueue.end(), [&](std::uint32_t id) {
        const CPhantling* p = g_objHero.GetPhantling(id);
        return p != nullptr && p->GetScore() <= dwScore;
    });
    m_vecQueue.insert(at, idPhantling);
}

void CDlgPetAppoint::Open(std::uint32_t idPhantling) {
    m_vecQueue.clear();
    m_vecPositions.clear();
    m_idPhantling = idPhantling;
    // FillRow does nothing in a hidden window, so the window is shown before the FillAll below.
    if (!IsWindowVisible())
        ShowDialog(5);
    g_objHero.GetPhantlingAppoint().GetEligiblePositions(idPhantling, m_vecPositions);
    FillAll();
}

void CDlgPetAppoint::Process() {
    if (m_dwQueueTime == 0 || IsWindowVisible())
        return;
    // The unsigned subtraction stays right when the timer wraps round to 0. A battle only delays
    // the offer: time and queue are kept, and the next call tests again.
    if (timeGetTime() - m_dwQueueTime < OFFER_DELAY_MS || AppointBattleRuns())
        return;
    const CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    std::vector<std::uint16_t> positions;
    std::uint32_t idOffer = 0;
    // Ids come off the front, and one that would improve no post is dropped for good. The loop
    // stops at the first that has a post; the ids behind it stay queued until OnHidden clears
    // them.
    while (!m_vecQueue.empty()) {
        const std::uint32_t id = m_vecQueue.front();
        m_vecQueue.erase(m_vecQueue.begin());
        appoint.GetImprovementPositions(id, positions);
        if (!positions.empty()) {
            idOffer = id;
            break;
        }
    }
    m_dwQueueTime = 0;
    if (idOffer == 0) {
        m_idPhantling = 0;
        return;
    }
    // Posts, page, selection and Phantling are all set before ShowDialog, because OnShown fills
    // the controls from them.
    m_vecPositions = std::move(positions);
    m_pages.SetPage(0);
    m_pages.SetSelection(0);
    m_idPhantling = idOffer;
    ShowDialog(5);
}

void CDlgPetAppoint::RefreshPositions() {
    if (!IsWindowVisible())
        return;
    g_objHero.GetPhantlingAppoint().GetImprovementPositions(m_idPhantling, m_vecPositions);
    FillAll();
}

void CDlgPetAppoint::FillAll() {
    FillHint();
    FillHeader();
    for (int r = 0; r < ROWS; ++r)
        FillRow(r);
    FillPageButtons();
    FillMarks();
}

void CDlgPetAppoint::FillHint() {
    const int nSelection = m_pages.GetSelection();
    // This return and the ones below leave the earlier hint standing; the text changes only when
    // post, type and name are all known and the formatting succeeds.
    if (nSelection < 0 || static_cast<std::size_t>(nSelection) >= m_vecPositions.size())
        return;
    const int nPosition = m_vecPositions[static_cast<std::size_t>(nSelection)];
    if (nPosition == 0)
        return;
    const std::string posName = CPhantlingAppoint::GetPositionName(nPosition);
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    if (posName.empty() || p == nullptr)
        return;
    const char* pszType = p->GetTypeName();
    const char* pszName = p->GetShownName();
    if (pszType == nullptr || *pszType == '\0' || *pszName == '\0')
        return;
    char sz[512] = "";
    if (SafeFormat(sz, CHero::DataSetText(APPOINT_TEXT_HINT), pszType, pszName, posName.c_str()) >=
        0)
        m_staHint.SetWindowTextA(sz);
}

void CDlgPetAppoint::FillHeader() {
    // Emptied first, so that an unknown Phantling or one without a face gives a blank header and
    // not the previous one's.
    m_imgHead.ClearPicture();
    m_picStars.Clear();
    m_staName.SetWindowTextA("");
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    if (p == nullptr || p->GetFace() == 0)
        return;
    m_imgHead.SetFrame(0);
    m_imgHead.SetPicture(std::to_string(p->GetFace()).c_str(), 0, false);
    char szStars[16];
    // A score of 4567 gives "45" and so the pictures Phl_StarLev_Num4S and Phl_StarLev_Num5S, one
    // for each digit, with the star picture after them.
    std::snprintf(szStars, sizeof szStars, "%u", p->GetScore() / 100);
    for (const char* c = szStars; *c != '\0'; ++c)
        m_picStars.AddPicture(kControlAni, (std::string("Phl_StarLev_Num") + *c + "S").c_str(),
                              false);
    m_picStars.AddPicture(kControlAni, "PetAppoint_CiStarPic", false);
    m_picStars.Relayout();
    m_staName.SetWindowTextA(p->GetShownName());
}

void CDlgPetAppoint::FillRow(int r) {
    if (!IsWindowVisible())
        return;
    SRow& row = m_rows[static_cast<std::size_t>(r)];
    // The row starts unmarked and blank with position 0, so that a row without a post keeps
    // nothing from the page before.
    row.check.SetChecked(false);
    row.usPosition = 0;
    row.effect.Clear();
    row.holder.Clear();
    row.candidate.Clear();
    row.holderText.SetWindowTextA("");
    const int i = m_pages.IndexOf(r);
    const bool bShown = i >= 0 && static_cast<std::size_t>(i) < m_vecPositions.size() &&
                        m_vecPositions[static_cast<std::size_t>(i)] != 0;
    for (CYvCtrl* c : {static_cast<CYvCtrl*>(&row.effect), static_cast<CYvCtrl*>(&row.holderText),
                       static_cast<CYvCtrl*>(&row.holder), static_cast<CYvCtrl*>(&row.candidate),
                       static_cast<CYvCtrl*>(&row.check)})
        c->ShowWindow(bShown ? 5 : 0);
    if (!bShown)
        return;
    row.usPosition = m_vecPositions[static_cast<std::size_t>(i)];
    row.check.SetChecked(m_pages.IsSelectedRow(r));
    SAppointRecord holder;
    // The holder's bonus is worked out from the type and score in the record, so the holder need
    // not be among the hero's own Phantlings.
    if (g_objHero.GetPhantlingAppoint().GetPositionHolder(row.usPosition, holder))
        AppointEffectPictures(row.holder, row.usPosition, holder.idType, holder.dwScore);
    else
        row.holderText.SetWindowTextA(CHero::DataSetText(APPOINT_TEXT_VACANT));
    if (const CPhantling* p = g_objHero.GetPhantling(m_idPhantling))
        AppointEffectPictures(row.candidate, row.usPosition, p->m_idType, p->GetScore());
}

void CDlgPetAppoint::FillPageButtons() {
    const int nPages = m_pages.PagesOf(static_cast<int>(m_vecPositions.size()));
    // A page the list no longer reaches starts the list again (the
    // candidate lists keep their last page instead).
    if (!m_pages.IsPageWithin(nPages))
        m_pages.SetPage(0);
    m_pages.ShowPages(nPages);
}

// The checks act as one group: each is set from the shared selection, so choosing one row clears
// the others and the hint follows.
void CDlgPetAppoint::FillMarks() {
    for (int r = 0; r < ROWS; ++r)
        m_rows[static_cast<std::size_t>(r)].check.SetChecked(m_pages.IsSelectedRow(r));
    FillHint();
}

void CDlgPetAppoint::OnChoose(int nRow) {
    // A row without a post can't stay chosen: the selection goes back to the first post.
    const int nSelection = m_pages.Select(nRow);
    if (nSelection < 0 || static_cast<std::size_t>(nSelection) >= m_vecPositions.size())
        m_pages.SetSelection(0);
    FillMarks();
}

void CDlgPetAppoint::OnPage(int nStep) {
    // Even a step past either end asks the posts again.
    m_pages.SetPage(m_pages.GetPage() + (nStep < 0 ? -1 : 1));
    RefreshPositions();
}

void CDlgPetAppoint::OnConfirm() {
    // With an empty list, or a selection beyond its end, nothing is sent.
    const int nSelection = m_pages.GetSelection();
    if (nSelection < 0 || static_cast<std::size_t>(nSelection) >= m_vecPositions.size())
        return;
    // The answer (UI 4030 or 4031) hides the window.
    CPhantlingAppoint::Appoint(m_vecPositions[static_cast<std::size_t>(nSelection)], m_idPhantling);
}

void CDlgPetAppoint::OnShown() {
    FillAll();
}

// The queue goes too, so Phantlings that waited behind the offered one are not offered later
// unless they change again.
void CDlgPetAppoint::OnHidden() {
    m_idPhantling = 0;
    m_vecQueue.clear();
    m_vecPositions.clear();
}
