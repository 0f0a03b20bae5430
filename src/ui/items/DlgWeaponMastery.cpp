/*
 * Lists the weapon kinds the hero can use in pages of seven rows and lets each bar climb to the
 * hero's real proficiency instead of jumping there. Fill collects the kinds and starts the page's
 * rows at zero experience, DrawRows paints them, and Show then calls Animate on each pass to move
 * the shown values towards the hero's records. The rows hold only what is on display, while the
 * raise checks and the tips read the hero directly. A refresh changes target levels alone, so a
 * gained level is played through rather than set.
 */
#include "ui/items/DlgWeaponMastery.h"

#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/ItemTypeLayout.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/Role.h"
#include "role/WeaponSkill.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/PageText.h"
#include "ui/base/TipWnd.h"
#include "ui/base/WindowUtils.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// The time between two bar steps. A step is a hundredth of the level's span, so a full level takes
// about ten seconds.
constexpr std::uint32_t MASTERY_STEP_MS = 100;
constexpr std::uint32_t MASTERY_TEXT_ROW = 160210;
constexpr std::uint32_t MASTERY_TEXT_REGION = 160214;
constexpr std::uint32_t MASTERY_TEXT_CURRENCY = 160215;
constexpr std::uint32_t MASTERY_TEXT_UNUSABLE = 160212;
constexpr std::uint32_t MASTERY_TEXT_TOP = 160213;
constexpr std::uint32_t MASTERY_TEXT_TIP_NAME = 160218;
constexpr std::uint32_t MASTERY_TEXT_TIP_LEVEL = 160219;
constexpr std::uint32_t MASTERY_TEXT_TIP_EXP = 160220;
constexpr std::uint32_t MASTERY_TEXT_TIP_RAISE = 160221;
// A raise costs the second currency: at 28 or less there is not enough.
constexpr std::uint64_t MASTERY_CURRENCY_FLOOR = 28;
constexpr int MASTERY_CARD_LEVEL_DONE = 50002;
constexpr const char* MASTERY_EFFECT_RISE = "ScheduleRise";
constexpr const char* MASTERY_EFFECT_FULL = "ScheduleFull";
constexpr const char* MASTERY_EFFECT_FULL_ICON = "ScheduleFull_icon";
constexpr std::uint32_t MASTERY_TIP_COLOUR = 0xffffff;
constexpr int MASTERY_TIP_FONT = 14;
constexpr int MASTERY_TIP_OFFSET = 30;
// The raise tip is one line, sixteen characters of the tip font wide.
constexpr int MASTERY_TIP_RAISE_WIDTH = 16 * MASTERY_TIP_FONT / 2;

// Keeps the percentage divisions away from zero: a level whose stored span is 0 counts as a span
// of 1.
std::uint64_t SpanOrOne(int nLevel) {
    return std::max<std::uint64_t>(1, WeaponSpanStored(nLevel));
}

} // namespace

// Binds the controls by id. Each row block in the layout is seven consecutive ids, so row 2 has
// its picture at 3649 + 2 = 3651. More rows than that would run into the next block's ids.
void CDlgWeaponMastery::DoDataExchange() {
    for (int r = 0; r < ROWS; ++r) {
        const unsigned d = static_cast<unsigned>(r);
        DDX_Control(WEAPONMASTERY_IDC_PICTURE + d, m_imgPicture[r]);
        DDX_Control(WEAPONMASTERY_IDC_TEXT + d, m_staText[r]);
        DDX_Control(WEAPONMASTERY_IDC_BAR + d, m_imgBar[r]);
        DDX_Control(WEAPONMASTERY_IDC_RAISE + d, m_btnRaise[r]);
    }
    DDX_Control(WEAPONMASTERY_IDC_PREV, m_btnPrev);
    DDX_Control(WEAPONMASTERY_IDC_NEXT, m_btnNext);
    DDX_Control(WEAPONMASTERY_IDC_PAGE, m_staPage);
    DDX_Control(WEAPONMASTERY_IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, WEAPONMASTERY_IDC_CLOSE);
}

void CDlgWeaponMastery::MessageMap() {
    for (int r = 0; r < ROWS; ++r)
        PushMsgMap(WM_COMMAND, WEAPONMASTERY_IDC_RAISE + static_cast<unsigned>(r),
                   [this, r] { OnRaise(r); });
    // The page buttons turn the pages a player could not reach otherwise.
    PushMsgMap(WM_COMMAND, WEAPONMASTERY_IDC_PREV, [this] { ShowPage(m_nPage - 1); });
    PushMsgMap(WM_COMMAND, WEAPONMASTERY_IDC_NEXT, [this] { ShowPage(m_nPage + 1); });
}

int CDlgWeaponMastery::OnInitDialog() {
    SetUpOnce();
    for (int r = 0; r < ROWS; ++r) {
        AddShown(m_imgPicture[r], m_staText[r], m_imgBar[r], m_btnRaise[r]);
        m_imgPicture[r].InitPicture(nullptr, 21, 0, -1);
        m_imgBar[r].InitPicture(nullptr, 23, 0, -1);
    }
    AddShown(m_btnPrev, m_btnNext, m_staPage, m_btnHelp, m_frame);
    return 1;
}

void CDlgWeaponMastery::OnShown() {
    m_nPage = 0;
    Fill();
    DrawRows();
}

// Rebuilds the list of usable kinds and resets the rows of the current page. It paints nothing, so
// the callers follow it with DrawRows.
void CDlgWeaponMastery::Fill() {
    m_vecKinds.clear();
    const int nAmount = WeaponKindAmount();
    for (int i = 0; i < nAmount; ++i) {
        const int nKind = WeaponKindAt(i);
        if (g_objHero.CanUseWeaponType(nKind))
            m_vecKinds.push_back(nKind);
    }
    const int nKinds = static_cast<int>(m_vecKinds.size());
    // Rounds up: 14 kinds give (14 + 6) / 7 = 2 pages and 15 give 3. With no usable kind there is
    // still one page, which keeps the upper bound of the clamp below at 0 or more.
    m_nPageCount = std::max(1, (nKinds + ROWS - 1) / ROWS);
    m_nPage = std::clamp(m_nPage, 0, m_nPageCount - 1);
    // Every showing animates the bars from zero.
    for (int r = 0; r < ROWS; ++r) {
        const int nEntry = m_nPage * ROWS + r;
        // Entries past the end of the list keep the default row with kind 0, which DrawRow hides
        // and the other loops skip.
        SRow row;
        if (nEntry < nKinds) {
            const int nKind = m_vecKinds[static_cast<std::size_t>(nEntry)];
            const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(nKind);
            row.usKind = static_cast<std::uint16_t>(nKind);
            // A kind the hero has no record of shows as level 1. Animate passes over such a row,
            // so its bar stays at zero.
            row.usLevel = pSkill != nullptr ? pSkill->usLevel : 1;
            row.usTargetLevel = row.usLevel;
        }
        m_rows[r] = row;
        // The effects belong to the controls, not to the row, so those left from the page shown
        // before must go, or they would play on another kind's row.
        m_imgBar[r].DeleteEffect(nullptr);
        m_imgPicture[r].DeleteEffect(nullptr);
    }
    // Due at once, so the first Animate after a fill already takes a step.
    m_dwNextStep = timeGetTime();
}

// Ignores a page out of range and the page already shown, so a click at either end does not start
// the bars over.
void CDlgWeaponMastery::ShowPage(int nPage) {
    if (nPage < 0 || nPage >= m_nPageCount || nPage == m_nPage)
        return;
    m_nPage = nPage;
    Fill();
    DrawRows();
}

// Walks the item types of the kind in steps of 10 and takes the first whose required weapon level
// equals the level asked for. For kind 410 that is 410000, 410010 and so on up to 410990. At the
// first gap in the table the search ends with the last type that exists, or with the first number
// if even that one has no record.
std::uint32_t CDlgWeaponMastery::PictureType(int nKind, int nLevel) {
    const std::uint32_t dwFirst = static_cast<std::uint32_t>(nKind) * 1000;
    IRoleData* pData = RoleDataExQuery();
    for (std::uint32_t t = dwFirst; t < dwFirst + 1000; t += 10) {
        const CRoleRecord* r = pData->GetRecord(ROLETABLE_ITEM_TYPE_INFO, t);
        if (r == nullptr)
            return t > dwFirst ? t - 10 : t;
        if (static_cast<int>(r->U32(ItemTypeLayout::REQ_WEAPON_LEVEL)) == nLevel)
            return t;
    }
    return dwFirst + 990;
}

// The integer division cuts off before the scaling: 1 of a span of 3 gives 10000 / 3 = 3333 units,
// shown as 33.33.
double CDlgWeaponMastery::Percent(int nLevel, std::uint64_t u64Exp) {
    // Whole hundredths of a percent.
    const std::uint64_t u64Units = u64Exp * 10000 / SpanOrOne(nLevel);
    return static_cast<double>(u64Units) * 0.01;
}

void CDlgWeaponMastery::DrawRow(int nRow) {
    const SRow& row = m_rows[nRow];
    CYvCtrl* ctrls[] = {&m_imgPicture[nRow], &m_staText[nRow], &m_imgBar[nRow], &m_btnRaise[nRow]};
    // 5 and 0 are the Win32 show and hide commands. Hiding all four controls is the whole work for
    // an empty row.
    for (CYvCtrl* p : ctrls)
        p->ShowWindow(row.usKind != 0 ? 5 : 0);
    if (row.usKind == 0)
        return;
    m_imgPicture[nRow].SetItemPicture(PictureType(row.usKind, row.usLevel));
    const double dPercent = Percent(row.usLevel, row.u64Exp);
    char szLine[256];
    // The text comes from the data set and is filled with a string, an int and a double in this
    // order, so its placeholders have to match.
    SafeFormat(szLine, CHero::DataSetText(MASTERY_TEXT_ROW), WeaponKindName(row.usKind).c_str(),
               static_cast<int>(row.usLevel), dPercent);
    m_staText[nRow].SetWindowTextA(szLine);
    // The bar takes a fraction from 0 to 1, so only the bar is capped at 100 percent; the line of
    // text shows the value as it is.
    m_imgBar[nRow].SetBar(true, static_cast<float>(std::min(dPercent, 100.0) / 100.0));
}

void CDlgWeaponMastery::DrawRows() {
    for (int r = 0; r < ROWS; ++r)
        DrawRow(r);
    const bool bPaged = m_nPageCount >= 2;
    for (CYvCtrl* p : std::initializer_list<CYvCtrl*>{&m_btnPrev, &m_btnNext, &m_staPage})
        p->ShowWindow(bPaged ? 5 : 0);
    if (!bPaged)
        return;
    uibase::WritePageText(m_staPage, m_nPage, m_nPageCount);
    // Frame 1 marks a button with no page left in its direction. It still sends its command, which
    // ShowPage then ignores.
    m_btnPrev.SetFrame(m_nPage == 0 ? 1 : 0);
    m_btnNext.SetFrame(m_nPage == m_nPageCount - 1 ? 1 : 0);
}

// Takes over new target levels while the window is open. A hidden window needs none, as the next
// showing fills the rows again.
void CDlgWeaponMastery::Refresh() {
    CItemWindow<IDD_CDlgWeaponMastery, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    for (SRow& row : m_rows)
        if (row.usKind != 0)
            if (const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(row.usKind))
                row.usTargetLevel = pSkill->usLevel;
    // Animate keeps its own clock, so frequent refreshes do not make the bars run faster.
    Animate();
}

// Moves each row one step towards the hero's record. A row at level 3 with target 5 fills level 3,
// waits for the full effect, goes to level 4 at zero, fills that too, and at level 5 climbs only
// to the hero's actual experience.
void CDlgWeaponMastery::Animate() {
    const std::uint32_t dwNow = timeGetTime();
    // The signed difference keeps the comparison right when the millisecond counter wraps around
    // to zero.
    if (static_cast<std::int32_t>(dwNow - m_dwNextStep) < 0)
        return;
    m_dwNextStep = dwNow + MASTERY_STEP_MS;
    for (int r = 0; r < ROWS; ++r) {
        SRow& row = m_rows[r];
        if (row.usKind == 0)
            continue;
        const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(row.usKind);
        if (pSkill == nullptr)
            continue;
        CMyYvImage& bar = m_imgBar[r];
        CMyYvImage& picture = m_imgPicture[r];
        const std::uint64_t u64Span = WeaponSpanStored(row.usLevel);
        // At least 1, or a span below 100 would give a step of 0 and the bar would never move. A
        // span of 250 gives 2, so 125 steps.
        const std::uint64_t u64Step = std::max<std::uint64_t>(1, u64Span / 100);
        if (row.dwFull != 0) {
            // The level goes up only after the full effect has ended, so the completed bar stays
            // visible until then.
            if (bar.TestEffect(MASTERY_EFFECT_FULL))
                continue;
            ++row.usLevel;
            row.u64Exp = 0;
            picture.DeleteEffect(MASTERY_EFFECT_FULL_ICON);
            row.dwFull = 0;
        } else if (row.usLevel < row.usTargetLevel) {
            row.u64Exp += u64Step;
            if (!bar.TestEffect(MASTERY_EFFECT_RISE))
                bar.AddEffect(MASTERY_EFFECT_RISE);
            if (row.u64Exp >= u64Span) {
                // Cut to the span so the row shows exactly 100 percent, however far the last step
                // overshot.
                row.u64Exp = u64Span;
                bar.DeleteEffect(MASTERY_EFFECT_RISE);
                bar.AddEffect(MASTERY_EFFECT_FULL);
                picture.AddEffect(MASTERY_EFFECT_FULL_ICON);
                if (CCardManager* pCards = g_objHero.GetCardManager())
                    pCards->AddCard(MASTERY_CARD_LEVEL_DONE);
                row.dwFull = 1;
            }
        } else if (row.u64Exp < pSkill->u64Exp) {
            if (!bar.TestEffect(MASTERY_EFFECT_RISE))
                bar.AddEffect(MASTERY_EFFECT_RISE);
            // The last step stops at the hero's own experience instead of passing it.
            row.u64Exp = std::min(row.u64Exp + u64Step, pSkill->u64Exp);
        }
        DrawRow(r);
    }
}

// Drives the window while it is visible: effects first, then the bar step that asks whether they
// still play, then the tip.
int CDlgWeaponMastery::Show() {
    const int nShown = CItemWindow<IDD_CDlgWeaponMastery, 130>::Show();
    if (IsWindowVisible()) {
        for (int r = 0; r < ROWS; ++r) {
            m_imgBar[r].ProcessEffect();
            m_imgPicture[r].ProcessEffect();
        }
        Animate();
        ShowFlyTip();
    }
    return nShown;
}

// Refuses with a red line at the first condition that fails; otherwise the main window gets the
// kind, not the row number, since rows change with the page.
void CDlgWeaponMastery::OnRaise(int nRow) {
    if (nRow < 0 || nRow >= ROWS)
        return;
    const int nKind = m_rows[nRow].usKind;
    if (nKind == 0)
        return;
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return ItemRedLine(MASTERY_TEXT_REGION);
    if (g_objHero.GetEmoney() <= MASTERY_CURRENCY_FLOOR)
        return ItemRedLine(MASTERY_TEXT_CURRENCY);
    if (!g_objHero.CanUseWeaponType(nKind))
        return ItemRedLine(MASTERY_TEXT_UNUSABLE);
    const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(nKind);
    if (pSkill != nullptr && pSkill->usLevel >= WEAPONSKILL_LEVEL_CAP)
        return ItemRedLine(MASTERY_TEXT_TOP);
    PostCmdToMainWnd(UICMD_SKILL_EXPIRE_ASK, nKind);
}

// Shows a tip for the row under the cursor and ends at the first hit, so there is at most one tip
// at a time.
void CDlgWeaponMastery::ShowFlyTip() {
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    for (int r = 0; r < ROWS; ++r) {
        const SRow& row = m_rows[r];
        if (row.usKind == 0)
            continue;
        RECT rcPicture{}, rcRaise{}, rcBar{};
        m_imgPicture[r].GetWindowRect(rcPicture);
        m_btnRaise[r].GetWindowRect(rcRaise);
        m_imgBar[r].GetWindowRect(rcBar);
        // The row's area runs from the picture's top left corner to the raise button's right edge
        // and the bar's bottom, covering the gaps between the controls.
        if (!IsCursorInRect(RECT{rcPicture.left, rcPicture.top, rcRaise.right, rcBar.bottom}))
            continue;
        const std::string name = WeaponKindName(row.usKind);
        char szLine[256];
        CTipWnd tip;
        // Tested before the general tip because the button lies inside the row's area.
        if (IsCursorInWindow(&m_btnRaise[r])) {
            SafeFormat(szLine, CHero::DataSetText(MASTERY_TEXT_TIP_RAISE), name.c_str());
            tip.AddBox(cursor.x, cursor.y, 0x80000000, MASTERY_TIP_RAISE_WIDTH, 0, 1);
            tip.AddText(szLine, MASTERY_TIP_COLOUR, 0, MASTERY_TIP_FONT);
            tip.Show();
            return;
        }
        const SWeaponSkill* pSkill = g_objHero.GetWeaponSkill(row.usKind);
        if (name.empty() || pSkill == nullptr)
            return;
        tip.AddBox(cursor.x + MASTERY_TIP_OFFSET, cursor.y, 0x80000000, 0, 0, 1);
        SafeFormat(szLine, CHero::DataSetText(MASTERY_TEXT_TIP_NAME), name.c_str());
        tip.AddText(szLine, MASTERY_TIP_COLOUR, 0, MASTERY_TIP_FONT);
        SafeFormat(szLine, CHero::DataSetText(MASTERY_TEXT_TIP_LEVEL),
                   static_cast<int>(pSkill->usLevel));
        tip.AddText(szLine, MASTERY_TIP_COLOUR, 0, MASTERY_TIP_FONT);
        // Uses the hero's record and an undivided fraction, so while the bar still climbs the tip
        // already gives the final value.
        SafeFormat(szLine, CHero::DataSetText(MASTERY_TEXT_TIP_EXP),
                   static_cast<double>(pSkill->u64Exp) * 100 /
                       static_cast<double>(SpanOrOne(pSkill->usLevel)));
        tip.AddText(szLine, MASTERY_TIP_COLOUR, 0, MASTERY_TIP_FONT);
        tip.Show();
        return;
    }
}
