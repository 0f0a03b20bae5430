/*
 * Takes a donation amount from an edit, decides whether money or emoney can pay for it, and shows
 * what a nobility rank asks. The nobilityui functions hold the rules and work on controls passed
 * in by the caller. A rank button keeps its key and sends a query; the threshold is later read
 * back from the hero's CNobility when Refresh runs. A donation goes out at once or is kept in
 * CNobility while a message box asks about emoney. Showing and hiding the window also takes and
 * gives up the slot of the active deal window.
 */
#include "ui/social/DlgNobleDonate.h"

#include "feature/Nobility.h"
#include "feature/RoleSex.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/WindowUtils.h"
#include "ui/social/SocialShared.h"
#include "world/GamePlayerSet.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

namespace nobilityui {

namespace {

constexpr std::uint32_t TEXT_TOO_LITTLE = 200701;
// Ranks 1 to 5 take consecutive ids from here, 200710 to 200714. Rank 6 lies outside that run
// because its name depends on the hero's sex.
constexpr std::uint32_t TEXT_RANK_NAME_FIRST = 200710;
constexpr std::uint32_t TEXT_KING = 200719;
constexpr std::uint32_t TEXT_QUEEN = 200716;
constexpr std::uint32_t TEXT_NEEDS_SAME = 201696;
constexpr std::uint32_t TEXT_NOT_COVERED = 201697;
constexpr std::uint32_t TEXT_ASK_EMONEY = 201698;
constexpr std::uint32_t TEXT_NEEDS_MORE = 201699;
// By the first rank byte 1, 2, 3 when it is below the second.
constexpr std::uint32_t kRiseTexts[] = {201842, 201841, 201840};
constexpr int RANK_TOP = 6;
// Emoney to money: 70 emoney are worth 5,000,000.
constexpr std::uint64_t kMoneyPerRate = 5000000;
constexpr std::uint64_t kEmoneyPerRate = 70;

} // namespace

std::string AmountText(std::uint64_t u64) {
    std::string text = std::to_string(u64);
    FormatThousands(text);
    return text;
}

// Multiplies in 128 bits because 70 times a large 64-bit amount would overflow. Adding the divisor
// less one rounds up: 3,000,000 costs exactly 42 emoney, 3,000,001 costs 43.
std::uint64_t MoneyToEmoney(std::uint64_t u64Money) {
    const unsigned __int128 v = static_cast<unsigned __int128>(u64Money) * kEmoneyPerRate;
    return static_cast<std::uint64_t>((v + kMoneyPerRate - 1) / kMoneyPerRate);
}

// Rounds down, the opposite way to MoneyToEmoney: 43 emoney are worth 3,071,428. Together the two
// directions guarantee that an amount within this worth is never priced above the emoney held.
std::uint64_t EmoneyAsMoney(std::uint64_t u64Emoney) {
    const unsigned __int128 v =
        static_cast<unsigned __int128>(u64Emoney) * kMoneyPerRate / kEmoneyPerRate;
    return v > std::numeric_limits<std::uint64_t>::max() ? std::numeric_limits<std::uint64_t>::max()
                                                         : static_cast<std::uint64_t>(v);
}

// Compares the two rank bytes of the stored threshold: a first byte above the second picks the
// "more" text, equal bytes the "same" text, and a lower one a rise text. Returning true with an
// empty string is a valid result, and it makes RefreshRankHint blank the hint.
bool RequirementHint(std::string& out) {
    const CNobility& nobility = g_objHero.GetNobility();
    const SNobilityThreshold& need = nobility.GetThreshold();
    const int a = need.ucRank;
    const int b = need.ucRank2;
    if (b < 1 || b > RANK_TOP)
        return false;
    const std::uint64_t u64Merit = nobility.GetHeroInfo().u64Donation;
    // Held at zero once the merit reaches the amount, since the unsigned difference would wrap. An
    // amount of 5,000,000 against a merit of 3,200,000 leaves 1,800,000.
    const std::uint64_t u64Missing = need.u64Amount > u64Merit ? need.u64Amount - u64Merit : 0;
    const std::string missing = AmountText(u64Missing);
    const std::uint32_t idName = b < RANK_TOP
                                     ? TEXT_RANK_NAME_FIRST + static_cast<std::uint32_t>(b - 1)
                                 : g_objHero.GetSex() == SEX_MALE ? TEXT_KING
                                                                  : TEXT_QUEEN;
    const char* pszName = CHero::DataSetText(idName);
    char sz[512];
    if (a < b) {
        // kRiseTexts has entries for first bytes 1 to 3 alone, so this test also keeps the index a
        // - 1 inside the array.
        if (a < 1 || a > 3) {
            out.clear();
            return true;
        }
        const std::uint32_t idTitle = CNobility::GetRankTitleId(b, 0, 0, g_objHero.GetSex());
        SafeFormat(sz, CHero::DataSetText(kRiseTexts[a - 1]),
                   idTitle != 0 ? CHero::DataSetText(idTitle) : "");
    } else {
        SafeFormat(sz, CHero::DataSetText(a > b ? TEXT_NEEDS_MORE : TEXT_NEEDS_SAME), pszName,
                   missing.c_str());
    }
    out = sz;
    return true;
}

// A hero of rank 3 gets the buttons at index 3 to 5, ranks 4 to 6, enabled; the ranks already
// reached are disabled. Key 0 means no rank was asked and leaves each button unchecked.
void UpdateRankButtons(std::array<CMyYvButton, 6>& buttons, int nKey, bool bFace) {
    const int nHeroRank = g_objHero.GetNobility().GetHeroRank();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].EnableWindow(nHeroRank < static_cast<int>(i) + 1);
        buttons[i].SetChecked(nKey != 0 && kRankKeys[i] == nKey);
    }
    if (bFace)
        buttons[RANK_TOP - 1].SetBackGroundAni(
            g_objHero.GetSex() == SEX_MALE ? "TitleContri_InfanteBtn" : "TitleContri_InfantaBtn");
}

void CheckRankButtons(std::array<CMyYvButton, 6>& buttons, int nKey) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i].SetChecked(nKey != 0 && kRankKeys[i] == nKey);
}

// Leaves rank 6's face alone, as OnShown has already set it.
void RefreshRankHint(std::array<CMyYvButton, 6>& buttons, int nKey, CYvCtrl& hint) {
    UpdateRankButtons(buttons, nKey, false);
    std::string text;
    if (RequirementHint(text))
        hint.SetWindowTextA(text.c_str());
}

void SetUpDonation(CMyYvEdit& amount, CMyYvStatic& hint) {
    amount.SetMoneyType(true);
    // The range admits negative numbers so that Donate can read one and answer it with the minimum
    // text.
    amount.SetNumberRange(-std::numeric_limits<std::int64_t>::max(),
                          std::numeric_limits<std::int64_t>::max());
    hint.SetMutiLine(1);
}

// The old hint is emptied before the query goes out, so the text of the previous rank does not
// stand beside the newly checked button while the answer is awaited. An index out of range changes
// neither the key nor the hint.
void AskRank(int nIndex, int& nKey, CYvCtrl& hint) {
    if (nIndex < 0 || nIndex >= static_cast<int>(kRankKeys.size()))
        return;
    hint.SetWindowTextA("");
    nKey = kRankKeys[static_cast<std::size_t>(nIndex)];
    g_objHero.GetNobility().QueryRankThreshold(nKey);
}

// Tries money first, then emoney. Either must cover the whole amount: with 4,000,000 money and 70
// emoney, a donation of 5,000,000 is offered for 70 emoney, not for the missing part.
DonateStep Donate(CMyYvEdit& edit, bool bZeroIsEmpty) {
    if (edit.GetWindowText().empty())
        return DonateStep::Nothing;
    // Read whole: the amount goes out in 64 bits, and a negative one is
    // below the minimum.
    const std::int64_t i64 = edit.GetNumber();
    if (bZeroIsEmpty && i64 == 0)
        return DonateStep::Nothing;
    // The sign is tested before the cast, because a negative number turned unsigned would be huge
    // and pass the minimum.
    if (i64 < 0 || static_cast<std::uint64_t>(i64) < MIN_DONATION) {
        edit.SetWindowTextA("");
        edit.SetFocus();
        ShowSystemTextById(TEXT_TOO_LITTLE);
        return DonateStep::TooLittle;
    }
    const std::uint64_t u64 = static_cast<std::uint64_t>(i64);
    CNobility& nobility = g_objHero.GetNobility();
    if (u64 <= g_objHero.GetMoney()) {
        nobility.Donate(u64, g_objHero.GetID());
        return DonateStep::Direct;
    }
    if (u64 > EmoneyAsMoney(g_objHero.GetEmoney())) {
        ShowSystemTextById(TEXT_NOT_COVERED);
        return DonateStep::NotCovered;
    }
    // The message box is given only its kind and a text, so the amount itself is kept in CNobility
    // before the box opens.
    nobility.SetPendingDonation(u64);
    const std::string amount = AmountText(u64);
    const std::string emoney = AmountText(MoneyToEmoney(u64));
    char sz[512];
    SafeFormat(sz, CHero::DataSetText(TEXT_ASK_EMONEY), amount.c_str(), emoney.c_str());
    ShowMainMsgBox(MSGBOX_DONATE, sz);
    return DonateStep::AskEmoney;
}

} // namespace nobilityui

// Gives up the deal window slot here too, so that it does not keep pointing at a destroyed dialog.
CDlgNobleDonate::~CDlgNobleDonate() {
    LeaveActiveTradeDlg(this);
}

void CDlgNobleDonate::DoDataExchange() {
    // The frame gets no close button id; both close buttons are bound separately and lead to
    // OnClose, which empties the edit.
    BindFrame(m_frame, NOBLEDONATE_IDC_TITLE, NOBLEDONATE_IDC_HELP, 0);
    DDX_Control(NOBLEDONATE_IDC_AMOUNT, m_edtAmount);
    DDX_Control(NOBLEDONATE_IDC_HINT, m_staHint);
    DDX_Control(NOBLEDONATE_IDC_CLOSE, m_btnClose);
    DDX_Control(NOBLEDONATE_IDC_CLOSE2, m_btnClose2);
    DDX_Control(NOBLEDONATE_IDC_DONATE, m_btnDonate);
    DDX_Control(NOBLEDONATE_IDC_CLAIM, m_btnClaim);
    BindEach(m_btnRanks, kRankButtonIds);
}

void CDlgNobleDonate::MessageMap() {
    PushMsgMap(WM_COMMAND, NOBLEDONATE_IDC_DONATE, [this] { OnDonate(); });
    PushMsgMap(WM_COMMAND, NOBLEDONATE_IDC_CLAIM, [this] { OnClaim(); });
    PushMsgMap(WM_COMMAND, NOBLEDONATE_IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, NOBLEDONATE_IDC_CLOSE2, [this] { OnClose(); });
    // The index is captured by value and stands for the rank less one, so kRankButtonIds and
    // m_btnRanks must keep the same order.
    for (std::size_t i = 0; i < m_btnRanks.size(); ++i)
        PushMsgMap(WM_COMMAND, kRankButtonIds[i], [this, i] { OnRank(static_cast<int>(i)); });
}

int CDlgNobleDonate::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_edtAmount, m_staHint, m_btnClose, m_btnClose2, m_btnDonate, m_btnClaim,
             m_btnRanks);
    nobilityui::SetUpDonation(m_edtAmount, m_staHint);
    return 1;
}

void CDlgNobleDonate::OnShown() {
    // One deal window at a time: the one shown before goes.
    TakeActiveTradeDlg(this);
    nobilityui::UpdateRankButtons(m_btnRanks, m_nKey, true);
    m_staHint.SetWindowTextA("");
    // Below the donation level the amount and the donate and claim buttons are hidden, while the
    // rank buttons stay available for asking requirements.
    const int nShow = g_objHero.GetLevel() >= nobilityui::DONATE_LEVEL ? 5 : 0;
    m_btnDonate.ShowWindow(nShow);
    m_edtAmount.ShowWindow(nShow);
    m_btnClaim.ShowWindow(nShow);
    if (m_pMini != nullptr)
        m_pMini->ShowDialog(5);
    m_edtAmount.SetFocus();
}

void CDlgNobleDonate::OnHidden() {
    // With the key back at 0, the next showing starts with no rank button checked.
    m_nKey = 0;
    m_edtAmount.SetWindowTextA("");
    if (m_pMini != nullptr && m_pMini->IsWindowVisible())
        m_pMini->ShowDialog(0);
    LeaveActiveTradeDlg(this);
}

int CDlgNobleDonate::Show() {
    nobilityui::CheckRankButtons(m_btnRanks, m_nKey);
    return CMyYvDialog::Show();
}

void CDlgNobleDonate::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    nobilityui::RefreshRankHint(m_btnRanks, m_nKey, m_staHint);
}

void CDlgNobleDonate::OnDonate() {
    // Closes only after a direct donation. In the other cases the window stays, so the player can
    // correct the amount or answer the emoney question.
    if (nobilityui::Donate(m_edtAmount, false) == nobilityui::DonateStep::Direct)
        ShowDialog(0);
}

void CDlgNobleDonate::OnClaim() {
    g_objHero.GetNobility().ClaimReward();
}

void CDlgNobleDonate::OnRank(int nIndex) {
    nobilityui::AskRank(nIndex, m_nKey, m_staHint);
}

void CDlgNobleDonate::OnClose() {
    m_edtAmount.SetWindowTextA("");
    ShowDialog(0);
}

void CDlgNobleDonate::ShowNobilityRank(std::uint32_t idRole, std::uint32_t dwLook,
                                       CMyYvImage& ctrl) {
    if (idRole == 0)
        return;
    // The look passed in gives the sex only as a fallback. When the player set knows the role, its
    // current look and sex replace it, and this has to happen before the badge and title are
    // chosen.
    int nSex = CNobility::SexOfLook(dwLook);
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 1)) {
        dwLook = static_cast<std::uint32_t>(pRole->GetLookValue());
        nSex = pRole->GetSex();
    }
    int nRank = 0;
    const char* pszImage = "";
    if (g_objHero.GetNobility().GetRoleRank(idRole, nRank, g_objHero.GetID()))
        pszImage = CNobility::GetRankImage(nRank, nSex, true);
    if (pszImage == nullptr || pszImage[0] == '\0') {
        // No rank known yet, or a commoner's, which has no small badge: an
        // empty place, not a tile without a name.
        ctrl.ClearPicture();
        ctrl.SetTipShow("");
        ctrl.SetTileLabel("");
        return;
    }
    ctrl.SetPicture(pszImage, 0, false);
    const std::uint32_t idTitle =
        CNobility::GetRankTitleId(nRank, idRole, dwLook, g_objHero.GetSex());
    const char* pszTitle = idTitle != 0 ? CHero::DataSetText(idTitle) : "";
    ctrl.SetTipShow(pszTitle);
    // Without the rank's picture its tile reads as the title, not as a
    // blank square.
    ctrl.SetTileLabel(pszTitle != nullptr ? pszTitle : "");
}
