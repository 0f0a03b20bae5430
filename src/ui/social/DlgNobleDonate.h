#pragma once
// The nobility donation window (dialog 411): the amount to donate, the
// reward to claim and what each rank asks; the short list of titled players
// (507) stands beside it. It is one of the deal windows: showing it hides
// the one shown before. It also lends the other windows the rank badge of a
// player.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>

class CMyYvImage;

enum : unsigned {
    NOBLEDONATE_IDC_TITLE = 3084,
    NOBLEDONATE_IDC_AMOUNT = 3085,
    NOBLEDONATE_IDC_HINT = 3086,
    NOBLEDONATE_IDC_HELP = 3087,
    NOBLEDONATE_IDC_CLOSE = 2893,
    NOBLEDONATE_IDC_DONATE = 2894,
    NOBLEDONATE_IDC_CLOSE2 = 2895,
    NOBLEDONATE_IDC_CLAIM = 2896,
};

// What the nobility windows share: the rank buttons' keys and the
// requirement text of the rank last asked, the donation checks.
namespace nobilityui {

// The hero donates from this level on.
constexpr unsigned DONATE_LEVEL = 70;
constexpr std::uint64_t MIN_DONATION = 3000000;
constexpr int MSGBOX_DONATE = 153;
// The rank buttons' keys, rank 1 to 6.
constexpr std::array<int, 6> kRankKeys = {'X', 'Z', 'B', 'H', 'G', 'W'};

// The requirement text of the rank the server last answered for; false
// leaves the hint as it was (a second rank byte outside 1 to 6).
bool RequirementHint(std::string& out);
// The rank buttons (index 0 rank 1): enabled above the hero's rank; the
// kept key's button checked; rank 6's face by the hero's sex.
void UpdateRankButtons(std::array<CMyYvButton, 6>& buttons, int nKey, bool bFace);
// Each frame: the kept key's rank button checked, the others not.
void CheckRankButtons(std::array<CMyYvButton, 6>& buttons, int nKey);
// The rank buttons brought up to date and the hint set to the requirement
// the server answered (left as it was when there is none).
void RefreshRankHint(std::array<CMyYvButton, 6>& buttons, int nKey, CYvCtrl& hint);
// The donation edit takes money amounts of any size; the hint wraps.
void SetUpDonation(CMyYvEdit& amount, CMyYvStatic& hint);
// A rank button (index 0 rank 1): its key kept, the hint emptied and the
// rank's requirement asked; nothing for another index.
void AskRank(int nIndex, int& nKey, CYvCtrl& hint);
// Money to emoney: rounded up.
std::uint64_t MoneyToEmoney(std::uint64_t u64Money);
// What the hero's emoney is worth in money (saturating).
std::uint64_t EmoneyAsMoney(std::uint64_t u64Emoney);
// An amount with commas every three digits.
std::string AmountText(std::uint64_t u64);

// The donate button's checks on an amount the edit holds: what happens.
enum class DonateStep {
    Nothing,    // an empty edit (or 0 in the merit ranking)
    TooLittle,  // below the minimum: the edit emptied, red line 200701
    Direct,     // the money covers it: donated at once
    NotCovered, // neither money nor emoney: red line 201697
    AskEmoney,  // kind 153 asks to pay the rest in emoney
};
// bZeroIsEmpty: the merit ranking's edit, where 0 does nothing.
DonateStep Donate(CMyYvEdit& edit, bool bZeroIsEmpty);

} // namespace nobilityui

class CDlgNobleDonate : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgNobleDonate;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    // Index 0 rank 1 (the baron, 2902) to index 5 rank 6 (2897).
    static constexpr std::array<unsigned, 6> kRankButtonIds = {2902, 2901, 2900, 2899, 2898, 2897};

    CDlgNobleDonate() : CMyYvDialog(IDD) {}
    ~CDlgNobleDonate() override;

    YV_DIALOG_HOOKS();
    int Show() override;
    // The requirement hint (UI 1368); nothing while hidden.
    void Refresh() override;

    // The short list shown beside it.
    void SetMiniWindow(CMyYvDialog* pMini) { m_pMini = pMini; }

    void OnDonate();
    void OnClaim();
    // A rank button (index 0 rank 1): the requirement of that rank asked.
    void OnRank(int nIndex);
    void OnClose();

    int GetKey() const { return m_nKey; }
    CMyYvEdit& GetAmountEdit() { return m_edtAmount; }
    const std::string& GetHint() const { return m_staHint.GetWindowText(); }

    // Puts the role's nobility rank on the control: the small badge with
    // the title as its tip; empty while the rank is unknown (asked once)
    // or for role 0. Reads nothing of the window, shown or not.
    static void ShowNobilityRank(std::uint32_t idRole, std::uint32_t dwLook, CMyYvImage& ctrl);

private:
    void OnShown() override;
    void OnHidden() override;

    uibase::CWindowFrame m_frame;
    CMyYvEdit m_edtAmount;
    CMyYvStatic m_staHint;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnDonate;
    CMyYvButton m_btnClaim;
    // Index 0 rank 1.
    std::array<CMyYvButton, 6> m_btnRanks;
    int m_nKey = 0;
    CMyYvDialog* m_pMini = nullptr;
};
