/*
 * Runs a strip of skill buttons whose first two change their job with the current mode. The mode
 * lives in m_nState (booth or not) and in the special flags; the mode methods set these, give the
 * first two buttons their effects and have PlaceAt resize and show the bar. A press goes through
 * OnXpButton, which lets the special handling act first and, unless that ends the press, posts the
 * skill value behind the button to the main dialog. The region flag is tested before the booth
 * state and the other flags.
 */
#include "ui/battle/DlgXpSkillBar.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"

#include <string>

namespace {

constexpr const char* kXpControlAniFile = "ani/Control.Ani";
constexpr const char* kPullStakes = "Booth_PullStakes_Btn";
constexpr const char* kRegionFirst = "XpSkillType0";
constexpr const char* kBoothAction118 = "XpSkillType2";
constexpr const char* kAction118 = "XpSkillType3";
constexpr const char* kRegionSecond = "XpSkillType5";
// The booth windows the bar's own pull-stakes press closes (all of them).
constexpr int BOOTH_WINDOWS_ALL = 0;
constexpr int REGION_SKILL_FIRST = 0;
constexpr int REGION_SKILL_SECOND = 1;

} // namespace

void CDlgXpSkillBar::DoDataExchange() {
    for (unsigned i = 0; i < kButtons; ++i)
        DDX_Control(IDC_XP1 + i, m_btnXp[i]);
    DDX_Control(IDC_UP, m_btnUp);
    DDX_Control(IDC_DOWN, m_btnDown);
}

void CDlgXpSkillBar::MessageMap() {
    for (int i = 0; i < kButtons; ++i)
        PushMsgMap(WM_COMMAND, IDC_XP1 + static_cast<unsigned>(i), [this, i] { OnXpButton(i); });
}

int CDlgXpSkillBar::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (int i = 0; i < kButtons; ++i) {
        AddCtrl(&m_btnXp[i], true);
        const std::string caption = "XP" + std::to_string(i + 1);
        m_btnXp[i].SetWindowTextA(caption.c_str());
    }
    AddCtrl(&m_btnUp, true);
    m_btnUp.SetWindowTextA("U");
    AddCtrl(&m_btnDown, true);
    m_btnDown.SetWindowTextA("D");
    HideScrollButtons();
    return 1;
}

void CDlgXpSkillBar::OnHidden() {
    // A tip over a hidden button would stay behind.
    PostMainDlgCmd(UICMD_HIDE_TIP, 0);
}

// In booth mode the pull-stakes picture is drawn at the first button's top left corner, after the
// base class has drawn, so that it lies on top. A hidden bar or a missing picture leaves just the
// base drawing.
int CDlgXpSkillBar::Show() {
    const int nShown = CMyYvDialog::Show();
    if (!IsWindowVisible() || !IsStallMode() || GetSafeHwnd() == nullptr)
        return nShown;
    CAni* pAni = GameDataSetQuery()->GetDataAni(kXpControlAniFile, kPullStakes, 1);
    CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
    if (pPic == nullptr)
        return nShown;
    RECT rc{};
    m_btnXp[0].GetWindowRect(rc);
    pPic->Show(rc.left, rc.top);
    return nShown;
}

void CDlgXpSkillBar::SetSkill(int nIndex, int nValue) {
    if (nIndex >= 0 && nIndex < kSkills)
        m_nSkill[static_cast<std::size_t>(nIndex)] = nValue;
}

// With 50 skills and 10 buttons the offset may be 0 to 40, so the last button reads index 49 at
// most. Other values leave the offset unchanged.
void CDlgXpSkillBar::SetFirstShown(int nIndex) {
    if (nIndex >= 0 && nIndex <= kSkills - kButtons)
        m_nFirstShown = nIndex;
}

int CDlgXpSkillBar::SkillAt(int nOffset) const {
    const int nIndex = m_nFirstShown + nOffset;
    return nIndex >= 0 && nIndex < kSkills ? m_nSkill[static_cast<std::size_t>(nIndex)] : 0;
}

const std::string& CDlgXpSkillBar::GetSkillType(int nButton) const {
    static const std::string kNone;
    return nButton == 0 || nButton == 1 ? m_strSkillType[nButton] : kNone;
}

// nButton must be 0 or 1, the two entries of m_strSkillType. Before the window exists the name is
// kept but no effect is added.
void CDlgXpSkillBar::SetSkillType(int nButton, const char* pszType) {
    std::string& type = m_strSkillType[nButton];
    // The old effect is removed by its name, so this must come before type is overwritten;
    // otherwise the old effect would stay under the new one.
    if (GetSafeHwnd() != nullptr && !type.empty())
        m_btnXp[static_cast<std::size_t>(nButton)].DeleteFgEffect(type.c_str());
    type = pszType;
    if (GetSafeHwnd() != nullptr && !type.empty())
        m_btnXp[static_cast<std::size_t>(nButton)].AddFgEffect(type.c_str());
}

void CDlgXpSkillBar::HideScrollButtons() {
    if (GetSafeHwnd() == nullptr)
        return;
    m_btnUp.ShowWindow(0);
    m_btnDown.ShowWindow(0);
}

// The bar is hidden while it moves and changes its buttons. On a 1024 by 768 screen a width of 118
// puts its corner at 906, 616.
void CDlgXpSkillBar::PlaceAt(int nWidth) {
    ShowDialog(0);
    MoveWindow(CMyBitmap::GetScreenWidth() - nWidth, CMyBitmap::GetScreenHeight() - kBottomGap,
               nWidth, kHeight);
    // The second button is the wide layout's: the narrow one has room for one.
    if (GetSafeHwnd() != nullptr)
        m_btnXp[1].ShowWindow(nWidth >= kWideWidth ? 5 : 0);
    ShowDialog(5);
    HideScrollButtons();
}

bool CDlgXpSkillBar::WantsBoothMode() const {
    return !IsWindowVisible() || (IsSpecialFlag(XPBAR_FLAG_ACTION118) && !IsStallMode());
}

void CDlgXpSkillBar::ShowInBooth() {
    m_nState = XPBAR_STATE_BOOTH;
    if (IsSpecialFlag(XPBAR_FLAG_ACTION118)) {
        SetSkillType(1, kAction118);
        PlaceAt(kWideWidth);
    } else {
        PlaceAt(kNarrowWidth);
    }
}

// Ending the mode clears the flag and hides the bar, but leaves both effects on the buttons until
// another mode sets new ones.
void CDlgXpSkillBar::ShowWide(bool bShow) {
    if (!bShow) {
        SetSpecialFlag(XPBAR_FLAG_REGION, false);
        ShowDialog(0);
        return;
    }
    ShowDialog(0);
    MoveWindow(CMyBitmap::GetScreenWidth() - kNarrowWidth,
               CMyBitmap::GetScreenHeight() - kBottomGap, kNarrowWidth, kHeight);
    SetSkillType(0, kRegionFirst);
    SetSkillType(1, kRegionSecond);
    PlaceAt(kWideWidth);
    SetSpecialFlag(XPBAR_FLAG_REGION, true);
}

// With an open booth the first button stays the booth's and the second takes the action, so the
// bar is wide; without one the action sits on the first button of a narrow bar. Switching off
// keeps the bar on screen only for the booth.
void CDlgXpSkillBar::SetAction118Mode(bool bOn) {
    if (bOn) {
        ShowDialog(0);
        if (IsStallMode()) {
            SetSkillType(0, kBoothAction118);
            SetSkillType(1, kAction118);
        } else {
            SetSkillType(0, kAction118);
        }
        SetSpecialFlag(XPBAR_FLAG_ACTION118, true);
        PlaceAt(IsStallMode() ? kWideWidth : kNarrowWidth);
        return;
    }
    SetSpecialFlag(XPBAR_FLAG_ACTION118, false);
    ShowDialog(0);
    if (IsStallMode()) {
        SetSkillType(0, kBoothAction118);
        PlaceAt(kNarrowWidth);
    }
}

bool CDlgXpSkillBar::Xp1Special() {
    // The press ends here even if the skill was not used; the bar then stays up for another try.
    if (IsSpecialFlag(XPBAR_FLAG_REGION)) {
        if (g_objHero.UseXpSkill(REGION_SKILL_FIRST))
            ShowWide(false);
        return true;
    }
    RunXp1Special();
    // False whatever RunXp1Special did, so OnXpButton still posts the first button's skill value
    // afterwards.
    return false;
}

void CDlgXpSkillBar::RunXp1Special() {
    // Xp1Special has already dealt with the region, so this guard matters to callers from outside.
    if (IsSpecialFlag(XPBAR_FLAG_REGION))
        return;
    // One branch runs per call, the booth first. With a booth open and action 118 set, the first
    // call closes the booth and leaves a narrow bar for the action; the next call sends it.
    if (IsStallMode()) {
        PostMainDlgCmd(UICMD_CLOSE_BOOTH_WINDOWS, BOOTH_WINDOWS_ALL);
        g_objHero.GetBooth().Close();
        ShowDialog(0);
        m_nState = 0;
        if (IsSpecialFlag(XPBAR_FLAG_ACTION118)) {
            SetSkillType(0, kAction118);
            PlaceAt(kNarrowWidth);
        }
    } else if (IsSpecialFlag(XPBAR_FLAG_ACTION118)) {
        g_objHero.SendAction118();
        SetSpecialFlag(XPBAR_FLAG_ACTION118, false);
        ShowDialog(0);
    } else if (IsSpecialFlag(XPBAR_FLAG_LANDING)) {
        g_objHero.SendFlyAction120();
        SetSpecialFlag(XPBAR_FLAG_LANDING, false);
        ShowDialog(0);
    }
}

// Unlike the first button, action 118 ends the press here, so no skill value is posted. An open
// booth gets its narrow bar back; otherwise the bar is hidden.
bool CDlgXpSkillBar::Xp2Special() {
    if (IsSpecialFlag(XPBAR_FLAG_REGION)) {
        if (g_objHero.UseXpSkill(REGION_SKILL_SECOND))
            ShowWide(false);
        return true;
    }
    if (!IsSpecialFlag(XPBAR_FLAG_ACTION118))
        return false;
    g_objHero.SendAction118();
    SetSpecialFlag(XPBAR_FLAG_ACTION118, false);
    if (IsStallMode()) {
        SetSkillType(0, kBoothAction118);
        PlaceAt(kNarrowWidth);
    } else {
        ShowDialog(0);
    }
    return true;
}

void CDlgXpSkillBar::OnXpButton(int n) {
    if (n < 0 || n >= kButtons)
        return;
    if (n == 0 && Xp1Special())
        return;
    if (n == 1 && Xp2Special())
        return;
    // With m_nFirstShown at 3, button index 2 posts m_nSkill[5].
    PostMainDlgCmd(UICMD_XP_SKILL_USE, SkillAt(n));
}
