/*
 * Draws the combat power on the bar's button, opens or closes the combat-power window on a click,
 * and plays the effects of a change on the hero. Show draws the base window first and then puts
 * the digits and the text line over it, both placed from the button's current rectangle. The
 * digits and the change effects turn the number into text and build one picture or effect name
 * from each character. The bar keeps no power value of its own and asks the hero at each draw.
 */
#include "ui/main/DlgBattlePowerBar.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"
#include "ui/main/DlgBattlePower.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

// The game font (its face name is this text) at this size.
constexpr std::uint32_t BAR_TEXT_GAME_FONT = 50000;
constexpr int BAR_TEXT_SIZE = 12;
constexpr DWORD BAR_TEXT_COLOUR = 0xFFFFFF;
constexpr DWORD BAR_TEXT_SHADOW = 0xFF000000;

// One set for each direction, so PlayChangeEffect has a single path for both. The x values are
// offsets handed to the hero's AddEffectAt.
struct SBarChangeEffects {
    const char* pszStart; // started on the hero as it is
    const char* pszBody;  // at -100
    const char* pszMark;  // at nMarkX
    int nMarkX;
    const char* pszDigit; // formatted with each digit character
    int nDigitX;          // the first digit's place
    int nDigitStep;
};
constexpr SBarChangeEffects kBarRise{"BE_AddSkill", "BE_AddBE", "BE_AddPlus", 80, "BE_AddNum%c",
                                     130,           50};
constexpr SBarChangeEffects kBarFall{
    "BE_ReduceEstate", "BE_ReduceBE", "BE_ReduceRail", 50, "BE_ReduceNum%c", 85, 35};
constexpr int BAR_BODY_EFFECT_X = -100;

} // namespace

void CDlgBattlePowerBar::DoDataExchange() {
    DDX_Control(IDC_POWER, m_btnPower);
}

void CDlgBattlePowerBar::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_POWER, [this] { OnClick(); });
}

int CDlgBattlePowerBar::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_btnPower);
    return 1;
}

void CDlgBattlePowerBar::OnClick() {
    if (m_pPower == nullptr)
        return;
    if (m_pPower->IsWindowVisible()) {
        m_pPower->ShowDialog(0);
        return;
    }
    // Asked only when the window is about to open, not on the click that closes it.
    g_objHero.RequestItemRanks();
    m_pPower->ShowDialog(5);
}

void CDlgBattlePowerBar::PlayChangeEffect(int nChange) {
    if (nChange == 0)
        return;
    // The change is previous minus new, so a rise is negative: from 300 to 325 it is -25. That
    // plays kBarRise with BE_AddNum2 at 130 and BE_AddNum5 at 180. The way back gives 25 and plays
    // kBarFall, with its digits at 85 and 120.
    const SBarChangeEffects& e = nChange < 0 ? kBarRise : kBarFall;
    // The size is taken unsigned: the most negative change has no positive
    // int of its own.
    const std::uint32_t dwSize = nChange < 0 ? 0U - static_cast<std::uint32_t>(nChange)
                                             : static_cast<std::uint32_t>(nChange);
    g_objHero.AddEffect(e.pszStart);
    g_objHero.AddEffectAt(e.pszBody, BAR_BODY_EFFECT_X, 0, true);
    g_objHero.AddEffectAt(e.pszMark, e.nMarkX, 0, true);
    char szDigits[16] = "";
    std::snprintf(szDigits, sizeof szDigits, "%u", dwSize);
    for (int i = 0; szDigits[i] != '\0'; ++i) {
        char szName[32] = "";
        std::snprintf(szName, sizeof szName, e.pszDigit, szDigits[i]);
        g_objHero.AddEffectAt(szName, e.nDigitX + e.nDigitStep * i, 0, false);
    }
}

void CDlgBattlePowerBar::ShowPowerDigits(const char* pszText, int dx, int dy) {
    if (pszText == nullptr || pszText[0] == '\0')
        return;
    RECT rc{};
    m_btnPower.GetWindowRect(rc);
    IGameDataSet* pData = GameDataSetQuery();
    // Stops at the first character that is neither a digit nor a comma. A comma takes a full step
    // like a digit, and a character without a picture leaves its step empty.
    for (int i = 0; (pszText[i] >= '0' && pszText[i] <= '9') || pszText[i] == ','; ++i) {
        char szName[32] = "";
        std::snprintf(szName, sizeof szName, "Num_FightNum_%c", pszText[i]);
        CAni* pAni = pData != nullptr ? pData->GetDataAni(kControlAni, szName, 1) : nullptr;
        if (CMyPicture* p = pAni != nullptr ? pAni->GetFrame(0) : nullptr)
            p->Show(rc.left + dx + DIGIT_STEP * i, rc.top + dy);
    }
}

void CDlgBattlePowerBar::ShowPowerText(const char* pszText, int dx, int dy) {
    RECT rc{};
    m_btnPower.GetWindowRect(rc);
    CMyBitmap::ShowString(rc.left + dx, rc.top + dy, BAR_TEXT_COLOUR, pszText,
                          CHero::DataSetText(BAR_TEXT_GAME_FONT), BAR_TEXT_SIZE, 0,
                          RENDER_TEXT_SIMPLE, BAR_TEXT_SHADOW);
}

int CDlgBattlePowerBar::Show() {
    if (!IsWindowVisible())
        return 0;
    const int r = CMainWindow<IDD_CDlgBattlePowerBar, 130>::Show();
    IUiMainDlg* pMain = UiMainDlg();
    const std::uint32_t dwEntered = pMain != nullptr ? pMain->GetEnterGameTime() : 0;
    char szPower[16] = "";
    // The unsigned difference stays right when the millisecond clock wraps: entered at 0xFFFFFF00
    // and now at 0x800 gives 2304, which is past the 2000. Without a main dialog the start counts
    // as 0. Only the digits wait; the text line below is drawn from the first pass.
    if (timeGetTime() - dwEntered > DIGIT_DELAY_MS) {
        std::snprintf(szPower, sizeof szPower, "%u",
                      static_cast<unsigned>(g_objHero.CalcBattlePower()));
        ShowPowerDigits(szPower, DIGITS_DX, DIGITS_DY);
    }
    char szLine[256] = "";
    // The second line tells twice the combat power.
    SafeFormat(szLine, CHero::DataSetText(TEXT_POWER_LINE),
               2U * static_cast<std::uint32_t>(g_objHero.CalcBattlePower()));
    ShowPowerText(szLine, TEXT_DX, TEXT_DY);
    return r;
}
