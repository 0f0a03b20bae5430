/*
 * Fills a legion member's card and the contribution window under it, both from the one member
 * block kept in the hero's legion data. SetMember blanks the texts and sends the query, and a
 * later Refresh copies the block into the controls, doing so only while the window is visible. The
 * contribution window hangs on the card: OnContribution toggles it, and hiding the card hides it
 * too. Show runs on top of the normal drawing to add an animated frame when the block's bless flag
 * is 1.
 */
#include "ui/social/DlgCorpsMemberCard.h"

#include "dataset/GameDataSet.h"
#include "feature/SynData.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/social/SocialShared.h"
#include "ui/social/SynRank.h"

#include <algorithm>

namespace {

constexpr std::uint32_t CARD_TEXT_PROFESSION = 200250;
constexpr std::uint32_t CARD_TEXT_LEVEL = 200052;
constexpr std::uint32_t CARD_TEXT_RANK = 200053;
constexpr std::uint32_t CARD_TEXT_TREATMENT = 200054;
constexpr std::uint32_t CARD_TEXT_AIDE_SUPERIOR = 200056;
constexpr std::uint32_t CARD_TEXT_SUB_SUPERIOR = 200057;
constexpr std::uint32_t CARD_TEXT_NONE = 200058;
constexpr std::uint32_t CARD_TEXT_SPOUSE = 200059;
constexpr std::uint32_t CARD_TEXT_PK = 200060;
constexpr std::uint32_t CARD_TEXT_FAMILY = 200061;
constexpr std::uint32_t CARD_TEXT_ARRIVAL = 200610;
constexpr std::uint32_t SLOT_TEXT_TOTAL = 200071;
constexpr std::uint32_t SLOT_TEXT_VALUE = 200072; // to 200075
constexpr int CARD_FACE_TYPE = 2;
// How long each frame of the bless animation stays, in milliseconds.
constexpr std::uint32_t CARD_BLESS_FRAME_MS = 300;
// A name of this first byte stands for none.
constexpr char CARD_NAME_ABSENT = 1;

// Tests the first byte alone, so the pointer must not be null. An empty string is not absent by
// this test, as its first byte is 0; a caller that also wants empty to mean none has to check that
// itself, as the spouse line does.
bool CardNameAbsent(const char* psz) {
    return psz[0] == CARD_NAME_ABSENT;
}

const char* CardNone() {
    return CHero::DataSetText(CARD_TEXT_NONE);
}

// Builds the superior line from the rank. The sub-leader test comes before the aide test, and each
// reads its own name field of the card. A rank that is neither still gets a line, with the none
// text in place of a name.
std::string CardSuperior(const SSynMemberCard& card) {
    const auto nRank = static_cast<std::uint32_t>(card.nRank);
    if (IsSynSubLeaderRank(nRank))
        return uibase::Formatted<256>(
            CARD_TEXT_SUB_SUPERIOR,
            CardNameAbsent(card.szSubLeaderSuperior) ? CardNone() : card.szSubLeaderSuperior);
    if (IsSynAideRank(nRank))
        return uibase::Formatted<256>(CARD_TEXT_AIDE_SUPERIOR, CardNameAbsent(card.szAideSuperior)
                                                                   ? CardNone()
                                                                   : card.szAideSuperior);
    // Both bounds are exclusive: of the ranks that get this far, 201 and 849 take the sub-leader
    // wording, 200 and 850 the aide wording.
    if (card.nRank > 200 && card.nRank < 850)
        return uibase::Formatted<256>(CARD_TEXT_SUB_SUPERIOR, CardNone());
    return uibase::Formatted<256>(CARD_TEXT_AIDE_SUPERIOR, CardNone());
}

} // namespace

// ---- the contribution window ----

void CDlgCorpsTotemSlot::DoDataExchange() {
    BindEach(m_staLine, {TOTEMSLOT_IDC_TOTAL, TOTEMSLOT_IDC_VALUE1, TOTEMSLOT_IDC_VALUE2,
                         TOTEMSLOT_IDC_VALUE3, TOTEMSLOT_IDC_VALUE4});
    BindFrame(m_frame, TOTEMSLOT_IDC_TITLE, TOTEMSLOT_IDC_HELP, TOTEMSLOT_IDC_CLOSE);
}

void CDlgCorpsTotemSlot::MessageMap() {}

int CDlgCorpsTotemSlot::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staLine, m_frame);
    return 1;
}

// Works only while visible, so whoever opens the window must show it first and refresh it
// afterwards.
void CDlgCorpsTotemSlot::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const SSynMemberCard& card = g_objHero.GetSynData().GetMemberCard();
    // The total is not sent as such but summed here in unsigned 32 bits, so a sum past 4294967295
    // wraps round.
    std::uint32_t dwTotal = 0;
    for (std::uint32_t v : card.dwContribution)
        dwTotal += v;
    m_staLine[0].SetWindowTextA(uibase::Formatted<256>(SLOT_TEXT_TOTAL, dwTotal).c_str());
    for (int i = 0; i < 4; ++i)
        m_staLine[i + 1].SetWindowTextA(
            uibase::Formatted<256>(SLOT_TEXT_VALUE + static_cast<std::uint32_t>(i),
                                   card.dwContribution[i])
                .c_str());
}

// ---- the card ----

void CDlgCorpsMemberCard::DoDataExchange() {
    DDX_Control(MEMBERCARD_IDC_FACE, m_imgFace);
    BindEach(m_imgIcon, {MEMBERCARD_IDC_ICON1, MEMBERCARD_IDC_ICON2, MEMBERCARD_IDC_ICON3,
                         MEMBERCARD_IDC_ICON4});
    DDX_Control(MEMBERCARD_IDC_PROFESSION, m_staProfession);
    DDX_Control(MEMBERCARD_IDC_NAME, m_staName);
    DDX_Control(MEMBERCARD_IDC_LEVEL, m_staLevel);
    DDX_Control(MEMBERCARD_IDC_RANK, m_staRank);
    DDX_Control(MEMBERCARD_IDC_TREATMENT, m_staTreatment);
    DDX_Control(MEMBERCARD_IDC_SUPERIOR, m_staSuperior);
    DDX_Control(MEMBERCARD_IDC_SPOUSE, m_staSpouse);
    DDX_Control(MEMBERCARD_IDC_PK, m_staPk);
    DDX_Control(MEMBERCARD_IDC_FAMILY, m_staFamily);
    DDX_Control(MEMBERCARD_IDC_ARRIVAL, m_staArrival);
    DDX_Control(MEMBERCARD_IDC_NOBILITY, m_imgNobility);
    BindFrame(m_frame, MEMBERCARD_IDC_TITLE, MEMBERCARD_IDC_HELP, MEMBERCARD_IDC_CLOSE);
    DDX_Control(MEMBERCARD_IDC_CONTRIBUTION, m_btnContribution);
    DDX_Control(MEMBERCARD_IDC_UNUSED, m_btnUnused);
}

void CDlgCorpsMemberCard::MessageMap() {
    PushMsgMap(WM_COMMAND, MEMBERCARD_IDC_CONTRIBUTION, [this] { OnContribution(); });
}

int CDlgCorpsMemberCard::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_imgFace.InitPicture(nullptr, CARD_FACE_TYPE, 0, 0);
    AddShown(m_imgFace, m_imgIcon, m_staProfession, m_staName, m_staLevel, m_staRank,
             m_staTreatment, m_staSuperior, m_staSpouse, m_staPk, m_staFamily, m_staArrival,
             m_imgNobility, m_frame, m_btnContribution, m_btnUnused);
    // The icons start hidden, yet the first one still matters: Show takes its rectangle as the
    // place for the bless frame.
    for (CMyYvImage& icon : m_imgIcon)
        icon.ShowWindow(0);
    // No handler is mapped to this button, so it is both hidden and disabled.
    m_btnUnused.ShowWindow(0);
    m_btnUnused.EnableWindow(false);
    return 1;
}

// The contribution window is a separate dialog and would stay on screen without its card. The
// pictures are dropped too, so the next member does not open with the last one's face.
void CDlgCorpsMemberCard::OnHidden() {
    if (m_pSlot != nullptr)
        m_pSlot->ShowDialog(0);
    m_imgFace.SetBackGroundAni("");
    m_imgFace.ClearPicture();
    for (CMyYvImage& icon : m_imgIcon)
        icon.SetBackGroundAni("");
}

// The base draws first and the bless frame goes over it. The base's result is returned on each
// path, whether or not a frame is drawn.
int CDlgCorpsMemberCard::Show() {
    const int r = CMyYvDialog::Show();
    if (!IsWindowVisible() || g_objHero.GetSynData().GetMemberCard().nBless != 1)
        return r;
    CAni* ani = GameDataSetQuery()->GetDataAni("ani/Status.ani", "Bless", 0, 30000);
    // The frame count is also the divisor below, so an empty animation has to stop here.
    if (ani == nullptr || ani->GetFrameAmount() <= 0)
        return r;
    // The clock picks the frame, so no counter is kept. With 4 frames, 1000 ms gives 3 % 4 = 3 and
    // 1200 ms gives 4 % 4 = 0, back at the start.
    const int frame =
        static_cast<int>((timeGetTime() / CARD_BLESS_FRAME_MS) % ani->GetFrameAmount());
    RECT rc{};
    m_imgIcon[0].GetWindowRect(rc);
    if (CMyPicture* pic = ani->GetFrame(frame))
        pic->Show(rc.left, rc.top);
    return r;
}

// Blanks the texts at once so that the previous member's data does not stand there until the
// answer comes. A null member only blanks them and sends no query.
void CDlgCorpsMemberCard::SetMember(const SSynMember* pMember) {
    for (CMyYvStatic* pSta :
         {&m_staProfession, &m_staName, &m_staLevel, &m_staRank, &m_staTreatment, &m_staSuperior,
          &m_staSpouse, &m_staPk, &m_staFamily})
        pSta->SetWindowTextA("");
    if (pMember != nullptr)
        g_objHero.QuerySynMemberDetail(pMember->szName);
}

void CDlgCorpsMemberCard::PlaceBeside(const CYvBaseWindow& page) {
    RECT rcPage{};
    RECT rcCard{};
    page.GetWindowRect(rcPage);
    GetWindowRect(rcCard);
    const int width = rcCard.right - rcCard.left;
    const int height = rcCard.bottom - rcCard.top;
    // The left edge stops at 0. A card 200 wide beside a page at 300 lands at 100; beside a page
    // at 150 it would land at -50, so it goes to 0 and overlaps the page by 50.
    const int left = std::max(0, static_cast<int>(rcPage.left) - width);
    // Centres the card on the page's height: a page from 100 to 500 and a card 300 high give 300 -
    // 150 = 150.
    const int top = (rcPage.top + rcPage.bottom) / 2 - height / 2;
    MoveWindow(left, top, width, height);
}

// Toggles the contribution window: a second click hides it. Does nothing until SetTotemSlot has
// supplied the window.
void CDlgCorpsMemberCard::OnContribution() {
    if (m_pSlot == nullptr)
        return;
    if (m_pSlot->IsWindowVisible()) {
        m_pSlot->ShowDialog(0);
        return;
    }
    m_pSlot->ShowDialog(5);
    RECT rcCard{};
    RECT rcSlot{};
    GetWindowRect(rcCard);
    m_pSlot->GetWindowRect(rcSlot);
    // Only the position changes: the top left corner goes to the card's bottom left, and the width
    // and height are passed back as read.
    m_pSlot->MoveWindow(rcCard.left, rcCard.bottom, rcSlot.right - rcSlot.left,
                        rcSlot.bottom - rcSlot.top);
    // Must follow ShowDialog, because the window's Refresh returns early while it is hidden.
    m_pSlot->Refresh();
}

void CDlgCorpsMemberCard::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const SSynMemberCard& card = g_objHero.GetSynData().GetMemberCard();
    // A look of 0 leaves the face control untouched.
    if (card.nLook != 0) {
        m_imgFace.InitPicture(nullptr, CARD_FACE_TYPE, 0, 0);
        m_imgFace.ClearPicture();
        m_imgFace.SetPicture(uibase::FaceSection(static_cast<std::uint32_t>(card.nLook)).c_str(), 0,
                             false);
    }
    // The tens and above give the profession, the last digit is dropped: 45 becomes 4 and shows
    // text 200254. Outside 1 to 5 the line is empty, as for 132, which becomes 13.
    const int nProfession = (card.nProfession / 10) & 0xFF;
    m_staProfession.SetWindowTextA(
        nProfession >= 1 && nProfession <= 5
            ? CHero::DataSetText(CARD_TEXT_PROFESSION + static_cast<std::uint32_t>(nProfession))
            : "");
    m_staName.SetWindowTextA(card.szName);
    m_staLevel.SetWindowTextA(uibase::Formatted<256>(CARD_TEXT_LEVEL, card.nLevel).c_str());
    const auto nRank = static_cast<std::uint32_t>(card.nRank);
    m_staRank.SetWindowTextA(
        uibase::Formatted<256>(CARD_TEXT_RANK, GetSynRankTitle(nRank).c_str()).c_str());
    m_staTreatment.SetWindowTextA(uibase::Formatted<256>(CARD_TEXT_TREATMENT,
                                                         GetSynTreatmentText(nRank).c_str(),
                                                         card.nTreatment)
                                      .c_str());
    // Both an empty name and the absent marker count as no spouse. CardNameAbsent catches only the
    // marker, hence the extra test.
    m_staSpouse.SetWindowTextA(
        uibase::Formatted<256>(
            CARD_TEXT_SPOUSE,
            card.szSpouse[0] == '\0' || CardNameAbsent(card.szSpouse) ? CardNone() : card.szSpouse)
            .c_str());
    m_staPk.SetWindowTextA(uibase::Formatted<256>(CARD_TEXT_PK, card.i64Pk).c_str());
    m_staFamily.SetWindowTextA(uibase::Formatted<256>(CARD_TEXT_FAMILY, card.szFamily[0] == '\0'
                                                                            ? CardNone()
                                                                            : card.szFamily)
                                   .c_str());
    m_staSuperior.SetWindowTextA(CardSuperior(card).c_str());
    // Only officers have an arrival line. It is switched both ways because the same control serves
    // one member after another.
    if (IsSynOfficerRank(nRank)) {
        m_staArrival.SetWindowTextA(
            uibase::Formatted<256>(CARD_TEXT_ARRIVAL, FormatSynDateText(card.dwArrival).c_str())
                .c_str());
        m_staArrival.ShowWindow(5);
    } else {
        m_staArrival.ShowWindow(0);
    }
    CDlgNobleDonate::ShowNobilityRank(card.idPlayer, static_cast<std::uint32_t>(card.nLook),
                                      m_imgNobility);
}

const std::string& CDlgCorpsMemberCard::GetText(unsigned nCtrlId) const {
    return socialui::CtrlText(*this, nCtrlId);
}
