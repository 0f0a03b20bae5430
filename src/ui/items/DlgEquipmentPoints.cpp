// The equipment window's point panel: the free attribute points spread by
// hand over the seven attributes, or previewed as the server spreads them in
// automatic mode, and the switch between the two modes.
#include "feature/PointReset.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/items/DlgEquipment.h"
#include "ui/phantling/DlgResetConfirm.h"
#include "window/WinMsg.h"

#include <cstring>

namespace {

// Ties one row of the panel to its attribute kind and to the ids of its four controls.
struct SPointRowIds {
    int nKind;
    unsigned nValue;
    unsigned nPoints;
    unsigned nMinus;
    unsigned nPlus;
};
// The order of the rows carries meaning. RefreshPointRows takes row 0 as life when it weighs the
// other rows and gives the last row, agility, the remainder of the automatic spread; ConfirmPoints
// sends the points by row index, so this is also the order of the request.
constexpr SPointRowIds kPointRows[EQUIP_POINT_ROWS] = {
    {1, 3237, 4335, 4337, 4339}, {2, 3251, 4154, 2846, 2847}, {3, 3239, 4323, 4324, 4325},
    {4, 3240, 4326, 4327, 4328}, {5, 3241, 4329, 4330, 4331}, {6, 3242, 4332, 4333, 4334},
    {7, 3243, 4336, 4338, 4340},
};
constexpr int POINT_KIND_LIFE = 1;
constexpr int POINT_KIND_MANA = 2;
constexpr int POINT_KIND_AGILITY = 7;
// A point in life weighs six times a point in any other attribute.
constexpr int POINT_LIFE_WEIGHT = 6;
constexpr std::uint32_t POINT_FIRST_REPEAT_MS = 500;
constexpr std::uint32_t POINT_REPEAT_MS = 100;
constexpr std::uint32_t TEXT_POINTS_LEFT = 160518;
constexpr std::uint32_t TEXT_LIFE = 160519;
constexpr std::uint32_t TEXT_LIFE_GAIN = 160520;
constexpr std::uint32_t TEXT_VALUE = 160521;
constexpr std::uint32_t TEXT_VALUE_GAIN = 160522;
constexpr std::uint32_t TEXT_POINTS = 160562;
constexpr std::uint32_t TEXT_POINTS_PENDING = 160563;

// What one point adds to the attribute at the hero's level. A missing level value counts as 0, so
// the row then shows a gain of 0.
int Gain(int nKind) {
    std::uint16_t usGain = 0;
    return g_objHero.GetLevelValue(nKind, &usGain) != 0 ? usGain : 0;
}

// The level value arrives as a 32-bit word holding the bits of a float, so the bits are copied;
// converting the number would give a meaningless share. On false fShare is left untouched.
bool Share(int nKind, float& fShare) {
    std::uint32_t dwBits = 0;
    if (g_objHero.GetLevelValue32(nKind, &dwBits) == 0)
        return false;
    std::memcpy(&fShare, &dwBits, sizeof fShare);
    return true;
}

void SetFormatted(CMyYvStatic& text, std::uint32_t idText, int a, int b = 0, int c = 0) {
    uibase::SetFormatted<128>(text, idText, a, b, c);
}

} // namespace

void CDlgEquipment::BindPointControls() {
    for (int i = 0; i < EQUIP_POINT_ROWS; ++i) {
        DDX_Control(kPointRows[i].nValue, m_point[i].staValue);
        DDX_Control(kPointRows[i].nPoints, m_point[i].staPoints);
        DDX_Control(kPointRows[i].nMinus, m_point[i].btnMinus);
        DDX_Control(kPointRows[i].nPlus, m_point[i].btnPlus);
    }
    DDX_Control(EQUIP_IDC_POINTS_LEFT, m_staPointsLeft);
    DDX_Control(EQUIP_IDC_POINTS_LABEL, m_staPointsLabel);
    DDX_Control(EQUIP_IDC_POINTS_CONFIRM, m_btnConfirm);
    DDX_Control(EQUIP_IDC_MODE_GROUP, m_btnModeGroup);
    DDX_Control(EQUIP_IDC_MODE_IMAGE, m_imgModeGroup);
    DDX_Control(EQUIP_IDC_MODE_AUTO, m_btnModeAuto);
    DDX_Control(EQUIP_IDC_MODE_MANUAL, m_btnModeManual);
}

void CDlgEquipment::AddPointControls() {
    for (SPointRow& row : m_point)
        AddShown(row.staValue, row.staPoints, row.btnMinus, row.btnPlus);
    // The mode buttons lie on the group's image: added after it, they take
    // its clicks.
    AddShown(m_staPointsLeft, m_staPointsLabel, m_btnConfirm, m_btnModeGroup, m_imgModeGroup,
             m_btnModeAuto, m_btnModeManual);
}

bool CDlgEquipment::IsManualMode() {
    return g_objHero.GetAttr46() != 0;
}

// Only the low 16 bits of the attribute hold the count.
int CDlgEquipment::FreePoints() {
    return g_objHero.GetAttr43() & 0xFFFF;
}

int CDlgEquipment::GetPendingSum() const {
    int nSum = 0;
    for (const SPointRow& row : m_point)
        nSum += row.nPending;
    return nSum;
}

// Rewrites the seven rows from the hero's values and the pending points. It leaves the "points
// left" text alone, so a caller that changes pending points also calls RefreshPointsLeft.
void CDlgEquipment::RefreshPointRows() {
    const bool bManual = IsManualMode();
    const int nFree = FreePoints();
    // Automatic mode stores its preview in the same nPending fields that manual mode fills by
    // hand, so the drawing below serves both modes.
    if (!bManual) {
        int nSpread = 0;
        for (int i = 0; i < EQUIP_POINT_ROWS; ++i) {
            float fShare = 0;
            if (kPointRows[i].nKind == POINT_KIND_AGILITY || !Share(kPointRows[i].nKind, fShare))
                continue;
            // The cast drops the fraction, and the last row collects what is cut off. With 10 free
            // points and two shares of 0.25, each of those rows gets 2 (from 2.5), and if the
            // other shares are 0 agility gets 10 - 4 = 6.
            m_point[i].nPending = static_cast<int>(static_cast<float>(nFree) * fShare);
            nSpread += m_point[i].nPending;
        }
        m_point[EQUIP_POINT_ROWS - 1].nPending = nFree - nSpread;
    }
    for (int i = 0; i < EQUIP_POINT_ROWS; ++i) {
        SPointRow& row = m_point[i];
        const int nKind = kPointRows[i].nKind;
        // 5 shows a control and 0 hides it; the preview cannot be edited, so its rows have no
        // buttons.
        row.btnMinus.ShowWindow(bManual ? 5 : 0);
        row.btnPlus.ShowWindow(bManual ? 5 : 0);
        // Points in the other attributes raise life too, at a sixth of the weight, so this row can
        // show a gain without pending points of its own. With 2 points in life, 3 elsewhere and a
        // gain of 12, the weight is 6 x 2 + 3 = 15 and the gain 15 x 12 / 6 = 30. The division
        // comes last because 15 / 6 would be cut to 2 and give 24.
        if (nKind == POINT_KIND_LIFE) {
            int nWeight = POINT_LIFE_WEIGHT * row.nPending;
            for (int k = 1; k < EQUIP_POINT_ROWS; ++k)
                nWeight += m_point[k].nPending;
            const int nLife = g_objHero.GetLife();
            const int nMax = g_objHero.GetAttribByType(POINT_KIND_LIFE);
            if (nWeight == 0)
                SetFormatted(row.staValue, TEXT_LIFE, nLife, nMax);
            else
                SetFormatted(row.staValue, TEXT_LIFE_GAIN, nLife, nMax,
                             nWeight * Gain(nKind) / POINT_LIFE_WEIGHT);
        } else if (nKind == POINT_KIND_MANA) {
            const int nMana = g_objHero.GetMana();
            const int nMax = g_objHero.GetAttribByType(POINT_KIND_MANA);
            if (row.nPending == 0)
                SetFormatted(row.staValue, TEXT_LIFE, nMana, nMax);
            else
                SetFormatted(row.staValue, TEXT_LIFE_GAIN, nMana, nMax, row.nPending * Gain(nKind));
        } else {
            const int nValue = g_objHero.GetAttribByType(nKind);
            if (row.nPending == 0)
                SetFormatted(row.staValue, TEXT_VALUE, nValue);
            else
                SetFormatted(row.staValue, TEXT_VALUE_GAIN, nValue, row.nPending * Gain(nKind));
        }
        // The number shown already includes the pending points; the other text only marks that
        // some are pending.
        SetFormatted(row.staPoints, row.nPending == 0 ? TEXT_POINTS : TEXT_POINTS_PENDING,
                     (g_objHero.GetAttrib2ByType(nKind) & 0xFFFF) + row.nPending);
    }
    // Comes last because the buttons depend on the pending points, which automatic mode has just
    // recomputed.
    RefreshPointButtons();
}

void CDlgEquipment::RefreshPointButtons() {
    const int nSum = GetPendingSum();
    // All the plus buttons share one limit, the free points, while each minus button depends on
    // its own row alone.
    const bool bRoom = nSum < FreePoints();
    for (SPointRow& row : m_point) {
        row.btnPlus.EnableWindow(bRoom);
        row.btnMinus.EnableWindow(row.nPending > 0);
    }
    if (IsManualMode()) {
        m_btnConfirm.ShowWindow(5);
        m_btnConfirm.EnableWindow(nSum != 0);
    } else {
        m_btnConfirm.ShowWindow(0);
    }
}

void CDlgEquipment::RefreshPointsLeft() {
    SetFormatted(m_staPointsLeft, TEXT_POINTS_LEFT, FreePoints() - GetPendingSum());
}

// The limits are checked here as well as on the buttons, because a held button calls this again
// and again; at the limit the call changes nothing.
void CDlgEquipment::IncreasePoint(int nRow) {
    if (!IsManualMode() || nRow < 0 || nRow >= EQUIP_POINT_ROWS || GetPendingSum() >= FreePoints())
        return;
    ++m_point[nRow].nPending;
    RefreshPointRows();
    RefreshPointsLeft();
}

void CDlgEquipment::DecreasePoint(int nRow) {
    if (!IsManualMode() || nRow < 0 || nRow >= EQUIP_POINT_ROWS || m_point[nRow].nPending <= 0)
        return;
    --m_point[nRow].nPending;
    RefreshPointRows();
    RefreshPointsLeft();
}

void CDlgEquipment::ConfirmPoints() {
    if (GetPendingSum() == 0)
        return;
    // The points are copied out before the rows are cleared. The array starts at zero, so entries
    // past the seven rows, if there are any, are sent as 0.
    std::uint16_t usPoints[POINTRESET_POINTS] = {};
    for (int i = 0; i < EQUIP_POINT_ROWS; ++i)
        usPoints[i] = static_cast<std::uint16_t>(m_point[i].nPending);
    g_objHero.GetPointReset().AllocHeroPoints(usPoints);
    for (SPointRow& row : m_point)
        row.nPending = 0;
    RefreshPointRows();
    RefreshPointsLeft();
}

// In automatic mode the rows hold the computed preview and not the player's points, so they are
// not cleared. The counter rises on each call, even when nothing was pending.
void CDlgEquipment::ClearPendingPoints() {
    ++m_nPendingClears;
    if (IsManualMode())
        for (SPointRow& row : m_point)
            row.nPending = 0;
    Refresh();
}

// Matches the group's picture, the check marks and the visibility to the hero's mode and
// m_bModeExpanded. It changes neither, so it can be called at any time.
void CDlgEquipment::UpdateModeGroup() {
    const bool bManual = IsManualMode();
    m_btnModeGroup.SetBackGroundAni(bManual ? "Equip_ManualUpBtn" : "Equip_AutoUpBtn");
    m_btnModeAuto.SetChecked(!bManual);
    m_btnModeManual.SetChecked(bManual);
    const int nShow = m_bModeExpanded ? 5 : 0;
    m_imgModeGroup.ShowWindow(nShow);
    m_btnModeAuto.ShowWindow(nShow);
    m_btnModeManual.ShowWindow(nShow);
}

void CDlgEquipment::ToggleModeGroup() {
    m_bModeExpanded = !m_bModeExpanded;
    UpdateModeGroup();
}

void CDlgEquipment::CollapseModeGroup() {
    if (!m_bModeExpanded)
        return;
    m_bModeExpanded = false;
    UpdateModeGroup();
}

// The group folds up first, even when the player picks the mode already in force; only a real
// change goes on to the hero's point reset.
void CDlgEquipment::SelectMode(bool bManual) {
    m_bModeExpanded = false;
    UpdateModeGroup();
    if (bManual == IsManualMode())
        return;
    if (!bManual) {
        g_objHero.GetPointReset().SetHeroMode(false);
        return;
    }
    // The first switch to spreading by hand is asked once more.
    if (g_objHero.GetPointReset().GetHeroCount() == 0) {
        // The mode is not changed here: the switch is left to the confirmation window.
        if (m_pResetConfirm != nullptr)
            m_pResetConfirm->Open(RESETCONFIRM_HERO_MANUAL, 0);
        return;
    }
    g_objHero.GetPointReset().SetHeroMode(true);
}

// Finds the pressed button by its active state, rows from the top and plus before minus. It does
// one step at once and then arms the repeat for that button.
void CDlgEquipment::OnPointPress() {
    for (int i = 0; i < EQUIP_POINT_ROWS; ++i) {
        const int nKind = m_point[i].btnPlus.IsActive()    ? 1
                          : m_point[i].btnMinus.IsActive() ? 2
                                                           : 0;
        if (nKind == 0)
            continue;
        if (nKind == 1)
            IncreasePoint(i);
        else
            DecreasePoint(i);
        m_nRepeatRow = i;
        m_nRepeatKind = nKind;
        m_dwNextRepeat = timeGetTime() + POINT_FIRST_REPEAT_MS;
        return;
    }
}

void CDlgEquipment::RepeatPointStep() {
    if (m_nRepeatRow < 0)
        return;
    SPointRow& row = m_point[m_nRepeatRow];
    CMyYvButton& btn = m_nRepeatKind == 1 ? row.btnPlus : row.btnMinus;
    const POINT pt = uibase::CursorPos();
    // Releasing the button or moving off it ends the hold for good; coming back with the cursor
    // needs a new press.
    if (!btn.IsActive() || !btn.PtInWindow(pt)) {
        StopPointRepeat();
        return;
    }
    const std::uint32_t now = timeGetTime();
    // The signed difference keeps working when the 32-bit millisecond clock wraps. With the next
    // step due at 0x10 and now at 0xFFFFFFF0, the difference is -32 and the step waits; a plain
    // comparison would take it as overdue.
    if (static_cast<std::int32_t>(now - m_dwNextRepeat) < 0)
        return;
    // Counted from now and not from the missed due time, so a slow frame gives one step and not a
    // burst of them.
    m_dwNextRepeat = now + POINT_REPEAT_MS;
    if (m_nRepeatKind == 1)
        IncreasePoint(m_nRepeatRow);
    else
        DecreasePoint(m_nRepeatRow);
}
