/*
 * Lets the player spread free points over seven rows and sends the result to the hero's point
 * reset. SetPhantling() copies the Phantling and clears m_anAdded, the pending points per row;
 * AddPoint() and RemovePoint() change them and redraw, and OnConfirm() sends them. In automatic
 * mode the same array holds a computed preview instead. A press on a step button reaches
 * WindowProc(), which places one point and records the held row, and Show() calls Repeat() to go
 * on from there. The mode display follows the copy's m_bAltPlan, so a chosen mode appears only
 * once a new copy carries it.
 */
#include "ui/phantling/DlgPhantlingPoints.h"

#include "feature/Phantling.h"
#include "feature/PointReset.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/phantling/DlgResetConfirm.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t PTS_TEXT_KIND = 251155;
constexpr std::uint32_t PTS_TEXT_EXP_SCORE = 251156;
constexpr std::uint32_t PTS_TEXT_LUCK = 160513;
constexpr std::uint32_t PTS_TEXT_BLOODLINE = 251158;
constexpr std::uint32_t PTS_TEXT_CULTIVATION = 160656;
constexpr std::uint32_t PTS_TEXT_LIMIT_TIP = 160638;
constexpr std::uint32_t PTS_TEXT_MODE_LABEL = 160609;
// The base ids are added to attribute numbers 1 to 7, never 0, so these texts are 160601 to 160607
// and do not meet PTS_TEXT_VALUE_RISE, which is 160600 itself.
constexpr std::uint32_t PTS_TEXT_INIT_BASE = 160600;
constexpr std::uint32_t PTS_TEXT_BATTLE_TIP = 160637;
constexpr std::uint32_t PTS_TEXT_BATTLE_NAME_BASE = 160639;
constexpr std::uint32_t PTS_TEXT_NAME_BASE = 160579;
constexpr std::uint32_t PTS_TEXT_POOL = 160587;
constexpr std::uint32_t PTS_TEXT_POOL_RISE = 160588;
constexpr std::uint32_t PTS_TEXT_VALUE = 160599;
constexpr std::uint32_t PTS_TEXT_VALUE_RISE = 160600;
constexpr std::uint32_t PTS_TEXT_POINTS = 160562;
constexpr std::uint32_t PTS_TEXT_POINTS_ADDED = 160563;
constexpr std::uint32_t PTS_TEXT_REMAINING = 160518;
constexpr std::uint32_t PTS_TEXT_MODE_TIP = 160650;
// The point-reset confirmation's kind for a Phantling's manual allocation.
constexpr int PTS_RESET_CONFIRM_PHANTLING_MODE = 4;

// Puts an already formatted text into an outer form that is read at run time. A negative result
// from SafeFormat() gives an empty string rather than a partly filled buffer.
std::string PointsFormatWith(const std::string& format, const std::string& arg) {
    char sz[256] = "";
    if (SafeFormat(sz, format.c_str(), arg.c_str()) < 0)
        sz[0] = '\0';
    return sz;
}

} // namespace

LRESULT CPressButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class handles the press first; the extra notification follows only for an enabled,
    // visible button that has a parent dialog. Its code in the high word keeps it apart from
    // BN_CLICKED in WindowProc().
    const LRESULT r = CMyYvButton::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN && m_bEnabled && m_bVisible && m_pParentDlg != nullptr)
        m_pParentDlg->SendMessageA(
            WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(m_nId), BUTTON_PRESSED), 0);
    return r;
}

CDlgPhantlingPoints::CDlgPhantlingPoints() : CMyYvDialog(IDD) {}

// The header only forward-declares CPhantling, and unique_ptr needs the complete type to delete
// it, so the destructor has to be defined here.
CDlgPhantlingPoints::~CDlgPhantlingPoints() = default;

void CDlgPhantlingPoints::DoDataExchange() {
    std::size_t nStatic = 0;
    for (unsigned id : {IDC_KIND, IDC_EXP_SCORE, IDC_LUCK, IDC_BLOODLINE, IDC_CULTIVATION,
                        IDC_REMAINING, IDC_MODE_LABEL})
        DDX_Control(id, m_statics[nStatic++]);
    // The seven single texts fill slots 0 to 6 and the three tables the next 21, which uses up the
    // 7 + 3 * ROW_AMOUNT elements of m_statics. A new text needs a larger array.
    for (const auto* pTable : {&kValueIds, &kPointIds, &kInitIds})
        for (unsigned id : *pTable)
            DDX_Control(id, m_statics[nStatic++]);
    for (std::size_t i = 0; i < ROW_AMOUNT; ++i) {
        // Minus and plus of a row sit side by side: row 3 takes slots 6 and 7.
        DDX_Control(kMinusIds[i], m_steps[2 * i]);
        DDX_Control(kPlusIds[i], m_steps[2 * i + 1]);
    }
    std::size_t nButton = 0;
    for (unsigned id : {IDC_CONFIRM, IDC_INFO, IDC_MODE, IDC_MODE_PANEL, IDC_AUTO, IDC_MANUAL})
        DDX_Control(id, m_buttons[nButton++]);
}

void CDlgPhantlingPoints::MessageMap() {
    // Only these two buttons are mapped here; the step buttons and the mode controls are handled
    // in WindowProc().
    PushMsgMap(WM_COMMAND, IDC_CONFIRM, [this] { OnConfirm(); });
    PushMsgMap(WM_COMMAND, IDC_INFO, [this] {
        if (m_pInfo != nullptr)
            m_pInfo->ShowDialog(m_pInfo->IsWindowVisible() ? 0 : 5);
    });
}

int CDlgPhantlingPoints::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (!FirstInit())
        return 1;
    AddShown(m_statics, m_steps, m_buttons);
    GetCtrl(IDC_INFO)->ShowWindow(0);
    GetCtrl(IDC_MODE_LABEL)->SetWindowTextA(uibase::Str(PTS_TEXT_MODE_LABEL));
    RefreshAll();
    return 1;
}

void CDlgPhantlingPoints::SetPhantling(const CPhantling* pPhantling) {
    if (pPhantling != nullptr) {
        // An existing copy object is reused. The caller's pointer is not kept, so the tab does not
        // depend on how long that Phantling lives.
        if (!m_pCopy)
            m_pCopy = std::make_unique<CPhantling>();
        m_pCopy->CopyFrom(*pPhantling);
    } else {
        m_pCopy.reset();
    }
    // Pending points belong to the former copy and must not be carried over to another Phantling
    // or another number of free points.
    m_anAdded.fill(0);
    RefreshAll();
}

std::uint32_t CDlgPhantlingPoints::AddedSum() const {
    std::uint32_t n = 0;
    for (int v : m_anAdded)
        n += static_cast<std::uint32_t>(v);
    return n;
}

void CDlgPhantlingPoints::RefreshAll() {
    // SetPhantling() may come before the controls are ready; the copy is then kept and nothing is
    // drawn.
    if (!IsInitDone())
        return;
    UpdateHeader();
    UpdateMode();
    // The rows come before the buttons and the remaining count, because UpdateRow() rewrites
    // m_anAdded in automatic mode or without a copy, and both later steps read its sum.
    for (int i = 0; i < ROW_AMOUNT; ++i)
        UpdateRow(i);
    UpdateButtons();
    UpdateRemaining();
}

void CDlgPhantlingPoints::UpdateHeader() {
    const CPhantling* p = m_pCopy.get();
    // A type outside the four kinds has no kind text: the line stays without
    // one rather than saying "(null)".
    const char* pszKind = p != nullptr ? p->GetKindText() : nullptr;
    GetCtrl(IDC_KIND)->SetWindowTextA(
        phantlingtabs::Format(PTS_TEXT_KIND, pszKind != nullptr ? pszKind : "").c_str());
    // The scores as stored, in hundredths.
    const struct {
        unsigned nCtrl;
        std::uint32_t idText;
        std::uint32_t nValue;
    } numbers[] = {
        {IDC_EXP_SCORE, PTS_TEXT_EXP_SCORE, p != nullptr ? p->GetExperienceScore() : 0},
        {IDC_LUCK, PTS_TEXT_LUCK, p != nullptr ? p->GetLuck() : 0},
        {IDC_BLOODLINE, PTS_TEXT_BLOODLINE, p != nullptr ? p->GetBloodlineScore() : 0},
        {IDC_CULTIVATION, PTS_TEXT_CULTIVATION, p != nullptr ? p->GetCultivation() : 0},
    };
    for (const auto& n : numbers)
        GetCtrl(n.nCtrl)->SetWindowTextA(
            phantlingtabs::Format(n.idText, static_cast<unsigned>(n.nValue)).c_str());
    // The empty text matters: it removes a tip left by a Phantling shown earlier.
    if (auto* pCtrl = dynamic_cast<CYvCtrl*>(GetCtrl(IDC_EXP_SCORE)))
        pCtrl->SetTipShow(p != nullptr && p->IsBelowLevelLimit() ? uibase::Str(PTS_TEXT_LIMIT_TIP)
                                                                 : "");
}

void CDlgPhantlingPoints::UpdateRow(int nRow) {
    const auto k = static_cast<std::size_t>(nRow);
    // Rows count from 0, attributes from 1: row 0 is attribute 1.
    const int a = nRow + 1;
    const CPhantling* p = m_pCopy.get();
    // A reference, because two of the three cases below write the row's pending points; manual
    // mode only reads what the player placed.
    int& added = m_anAdded[k];
    if (p == nullptr) {
        added = 0;
        GetCtrl(kMinusIds[k])->ShowWindow(0);
        GetCtrl(kPlusIds[k])->ShowWindow(0);
    } else if (p->m_bAltPlan != 0) {
        GetCtrl(kMinusIds[k])->ShowWindow(5);
        GetCtrl(kPlusIds[k])->ShowWindow(5);
    } else {
        // Where the server's automatic allocation will put the points: each
        // share truncated, agility takes what the shares leave.
        const double fFree = static_cast<double>(p->m_nFreePoints);
        // The cast cuts off the fraction: 10 free points with a share of 0.25 give 2. An attribute
        // without a share gives 0.
        auto shareOf = [p, fFree](int n) {
            float f = 0.0f;
            return p->GetTypeValue(n, &f) ? static_cast<int>(fFree * static_cast<double>(f)) : 0;
        };
        if (a < ROW_AMOUNT) {
            added = shareOf(a);
        } else {
            // With 10 free points and six shares of 0.15, each of the first six rows gets 1 and
            // the last gets 10 - 6 = 4. The rows thus add up to the free points, and the remaining
            // count shows 0.
            int nRest = static_cast<int>(p->m_nFreePoints);
            for (int n = 1; n < ROW_AMOUNT; ++n)
                nRest -= shareOf(n);
            added = nRest;
        }
        GetCtrl(kMinusIds[k])->ShowWindow(0);
        GetCtrl(kPlusIds[k])->ShowWindow(0);
    }
    // Only the low 16 bits of the initial value are shown.
    GetCtrl(kInitIds[k])
        ->SetWindowTextA(phantlingtabs::Format(
                             PTS_TEXT_INIT_BASE + static_cast<std::uint32_t>(a),
                             p != nullptr ? static_cast<unsigned>(p->GetInitAttr(a) & 0xffffu) : 0u)
                             .c_str());
    // Stays empty at or above the level limit, so that setting it below clears an earlier tip.
    std::string tip;
    if (p != nullptr && p->IsBelowLevelLimit()) {
        const std::string base = phantlingtabs::Format(
            PTS_TEXT_BATTLE_NAME_BASE + static_cast<std::uint32_t>(a), p->GetBattleBase(a));
        const std::string value = phantlingtabs::Format(
            PTS_TEXT_BATTLE_NAME_BASE + static_cast<std::uint32_t>(a), p->GetBattleValue(a));
        tip = phantlingtabs::Format(PTS_TEXT_BATTLE_TIP, base.c_str(), value.c_str());
    }
    // The name text of the attribute with its values, inside the row's form.
    const std::uint32_t idName = PTS_TEXT_NAME_BASE + static_cast<std::uint32_t>(a);
    short nGrowth = 0;
    if (p != nullptr)
        p->GetTypeGrowth(a, &nGrowth);
    std::string value;
    if (a == 1) {
        // Life rises with points in every row: one in the life row weighs 6, one elsewhere 1, and
        // the sum is divided by 6 at the end. With 2 points here, 3 elsewhere and a growth of 5, w
        // is 15 and the rise is 5 * 15 / 6 = 12. Multiplying before dividing keeps the loss below
        // one.
        int w = 6 * m_anAdded[0];
        for (std::size_t i = 1; i < ROW_AMOUNT; ++i)
            w += m_anAdded[i];
        const unsigned nLife = p != nullptr ? p->GetLife() : 0;
        const unsigned nMax = p != nullptr ? p->GetMaxLife() : 0;
        if (w == 0 || p == nullptr)
            value = PointsFormatWith(uibase::Str(PTS_TEXT_POOL),
                                     phantlingtabs::Format(idName, nLife, nMax));
        else
            value = PointsFormatWith(uibase::Str(PTS_TEXT_POOL_RISE),
                                     phantlingtabs::Format(idName, nLife, nMax, nGrowth * w / 6));
    } else if (a == 2) {
        const unsigned nMana = p != nullptr ? p->GetMana() : 0;
        const unsigned nMax = p != nullptr ? p->GetMaxMana() : 0;
        // Unlike life, the other attributes rise by their own row only: a growth of 3 with 4
        // points gives 12.
        if (added == 0 || p == nullptr)
            value = PointsFormatWith(uibase::Str(PTS_TEXT_POOL),
                                     phantlingtabs::Format(idName, nMana, nMax));
        else
            value = PointsFormatWith(uibase::Str(PTS_TEXT_POOL_RISE),
                                     phantlingtabs::Format(idName, nMana, nMax, nGrowth * added));
    } else {
        const unsigned nValue = p != nullptr ? p->GetAttr(a) : 0;
        if (added == 0 || p == nullptr)
            value = PointsFormatWith(uibase::Str(PTS_TEXT_VALUE),
                                     phantlingtabs::Format(idName, nValue));
        else
            value = PointsFormatWith(uibase::Str(PTS_TEXT_VALUE_RISE),
                                     phantlingtabs::Format(idName, nValue, nGrowth * added));
    }
    GetCtrl(kValueIds[k])->SetWindowTextA(value.c_str());
    std::string points;
    // The pending points are shown as part of the total: 20 points with 3 pending read 23, in a
    // text of its own.
    if (p == nullptr)
        points = phantlingtabs::Format(PTS_TEXT_POINTS, 0u);
    else if (added == 0)
        points = phantlingtabs::Format(PTS_TEXT_POINTS, static_cast<unsigned>(p->GetPoints(a)));
    else
        points =
            phantlingtabs::Format(PTS_TEXT_POINTS_ADDED, static_cast<int>(p->GetPoints(a)) + added);
    GetCtrl(kPointIds[k])->SetWindowTextA(points.c_str());
    for (unsigned id : {kValueIds[k], kPointIds[k]})
        if (auto* pCtrl = dynamic_cast<CYvCtrl*>(GetCtrl(id)))
            pCtrl->SetTipShow(tip.c_str(), 0xffffffff, 0);
}

void CDlgPhantlingPoints::UpdateButtons() {
    const CPhantling* p = m_pCopy.get();
    // The step buttons were already hidden by UpdateRow(), so only the confirm button is left to
    // hide.
    if (p == nullptr) {
        GetCtrl(IDC_CONFIRM)->ShowWindow(0);
        return;
    }
    const std::uint32_t nSum = AddedSum();
    for (std::size_t k = 0; k < ROW_AMOUNT; ++k) {
        // Plus stops when the pending sum reaches the free points, minus when its own row has
        // nothing pending.
        GetCtrl(kPlusIds[k])->EnableWindow(nSum < p->m_nFreePoints);
        GetCtrl(kMinusIds[k])->EnableWindow(m_anAdded[k] > 0);
    }
    // The sum alone is not enough: in automatic mode it holds the preview, which is not the
    // player's to confirm.
    const bool bManual = p->m_bAltPlan != 0;
    GetCtrl(IDC_CONFIRM)->ShowWindow(bManual ? 5 : 0);
    GetCtrl(IDC_CONFIRM)->EnableWindow(bManual && nSum != 0);
}

void CDlgPhantlingPoints::UpdateRemaining() {
    const std::uint32_t nFree = m_pCopy ? m_pCopy->m_nFreePoints : 0;
    // Both numbers become signed before the subtraction, so a sum above the free points would show
    // as negative instead of wrapping round.
    GetCtrl(IDC_REMAINING)
        ->SetWindowTextA(phantlingtabs::Format(PTS_TEXT_REMAINING, static_cast<int>(nFree) -
                                                                       static_cast<int>(AddedSum()))
                             .c_str());
}

void CDlgPhantlingPoints::UpdateMode() {
    const CPhantling* p = m_pCopy.get();
    auto* pAuto = dynamic_cast<CYvButton*>(GetCtrl(IDC_AUTO));
    auto* pManual = dynamic_cast<CYvButton*>(GetCtrl(IDC_MANUAL));
    const bool bManual = p != nullptr && p->m_bAltPlan != 0;
    // Without a Phantling there is no mode to choose, so an open list closes too.
    if (p == nullptr)
        m_bListOpen = false;
    GetCtrl(IDC_MODE)->EnableWindow(p != nullptr && !p->IsBelowLevelLimit());
    // Mode, picture and both check marks are all derived from the copy's flag here, so they cannot
    // disagree with each other.
    m_nMode = bManual ? 1 : 0;
    GetCtrl(IDC_MODE)->SetBackGroundAni(bManual ? "Equip_ManualUpBtn" : "Equip_AutoUpBtn");
    pAuto->SetChecked(!bManual);
    pManual->SetChecked(bManual);
    for (unsigned id : {IDC_MODE_PANEL, IDC_AUTO, IDC_MANUAL})
        GetCtrl(id)->ShowWindow(m_bListOpen ? 5 : 0);
}

void CDlgPhantlingPoints::AddPoint(int nRow) {
    // This limit also holds for repeated steps, which do not look at whether the button is
    // enabled. In automatic mode the preview already uses up the free points, so nothing can be
    // added.
    if (!m_pCopy || nRow < 0 || nRow >= ROW_AMOUNT || AddedSum() >= m_pCopy->m_nFreePoints)
        return;
    ++m_anAdded[static_cast<std::size_t>(nRow)];
    // All rows are redrawn, not just this one, because a point in any row changes the life shown
    // in the first.
    for (int i = 0; i < ROW_AMOUNT; ++i)
        UpdateRow(i);
    UpdateButtons();
    UpdateRemaining();
}

void CDlgPhantlingPoints::RemovePoint(int nRow) {
    // Only pending points can be taken back; the copy's own points are not touched.
    if (!m_pCopy || nRow < 0 || nRow >= ROW_AMOUNT ||
        m_anAdded[static_cast<std::size_t>(nRow)] <= 0)
        return;
    --m_anAdded[static_cast<std::size_t>(nRow)];
    for (int i = 0; i < ROW_AMOUNT; ++i)
        UpdateRow(i);
    UpdateButtons();
    UpdateRemaining();
}

void CDlgPhantlingPoints::OnConfirm() {
    if (!m_pCopy || AddedSum() == 0)
        return;
    std::uint16_t usPoints[POINTRESET_POINTS] = {};
    // Slots beyond the seven rows stay 0, and the second bound protects an array shorter than
    // that.
    for (std::size_t k = 0; k < ROW_AMOUNT && k < POINTRESET_POINTS; ++k)
        usPoints[k] = static_cast<std::uint16_t>(m_anAdded[k]);
    const std::uint32_t id = m_pCopy->GetID();
    // The points are already in usPoints. Clearing the array before sending makes a second confirm
    // in manual mode find a sum of 0 and send nothing.
    m_anAdded.fill(0);
    RefreshAll();
    g_objHero.GetPointReset().AllocPhantlingPoints(id, usPoints);
}

void CDlgPhantlingPoints::ToggleModeList() {
    if (!m_pCopy)
        return;
    m_bListOpen = !m_bListOpen;
    UpdateMode();
}

void CDlgPhantlingPoints::SelectMode(int nIndex) {
    m_bListOpen = false;
    // Closes the list whatever was chosen and sets the check marks back to the copy's mode, since
    // a choice alone does not change it.
    UpdateMode();
    if (!m_pCopy)
        return;
    const bool bManual = m_pCopy->m_bAltPlan != 0;
    const std::uint32_t id = m_pCopy->GetID();
    // Choosing the mode already in force does nothing. Manual mode is requested at once when
    // m_nResetCount is not 0, otherwise through the confirmation window; going back to automatic
    // never asks.
    if (nIndex == 1 && !bManual) {
        if (m_pCopy->m_nResetCount != 0)
            g_objHero.GetPointReset().SetPhantlingMode(id, true);
        else if (m_pResetConfirm != nullptr)
            m_pResetConfirm->Open(PTS_RESET_CONFIRM_PHANTLING_MODE, id);
    } else if (nIndex == 0 && bManual) {
        g_objHero.GetPointReset().SetPhantlingMode(id, false);
    }
}

void CDlgPhantlingPoints::OnShown() {
    m_bListOpen = false;
    UpdateMode();
    if (m_pAttribute != nullptr)
        m_pAttribute->FillDetails();
}

void CDlgPhantlingPoints::OnHidden() {
    // A hold left standing would resume if the tab came back with the mouse button still down.
    Drop();
}

LRESULT CDlgPhantlingPoints::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        const unsigned nId = LOWORD(wParam);
        if (HIWORD(wParam) == CPressButton::BUTTON_PRESSED) {
            const int nPlus = IndexIn(kPlusIds, nId);
            const int nMinus = IndexIn(kMinusIds, nId);
            if (nPlus >= 0 || nMinus >= 0) {
                // The first step happens at the press itself; the values stored after it only
                // prepare the repeats.
                if (nPlus >= 0)
                    AddPoint(nPlus);
                else
                    RemovePoint(nMinus);
                m_nHeldRow = nPlus >= 0 ? nPlus : nMinus;
                m_nHeldKind = nPlus >= 0 ? HELD_PLUS : HELD_MINUS;
                m_dwNextRepeat = timeGetTime() + FIRST_REPEAT_MS;
            }
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED) {
            // Letting go of a step button arrives here as a click. It ends the hold and places no
            // further point, as the press has already placed one.
            Drop();
            if (nId == IDC_AUTO || nId == IDC_MANUAL)
                SelectMode(nId == IDC_AUTO ? 0 : 1);
            else if (nId == IDC_MODE)
                ToggleModeList();
            else if (m_bListOpen) {
                // A click on any other control closes the open list, and the message still goes on
                // to the base class.
                m_bListOpen = false;
                UpdateMode();
            }
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPhantlingPoints::OnLButtonDown(unsigned nFlags, POINT pt) {
    // Only a press beside the controls; an option's own click chooses it.
    if (m_bListOpen && CtrlFromPoint(pt) == nullptr) {
        m_bListOpen = false;
        UpdateMode();
    }
    CMyYvDialog::OnLButtonDown(nFlags, pt);
}

void CDlgPhantlingPoints::Repeat() {
    if (m_nHeldRow < 0)
        return;
    // A button let go over a disabled button sends no click; the hold ends
    // with the mouse button all the same, or a later refresh would go on
    // placing points under a resting cursor.
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    if (pGui == nullptr || !pGui->IsLeftButtonDown()) {
        Drop();
        return;
    }
    const DWORD dwNow = timeGetTime();
    // The signed difference stays right when timeGetTime() wraps: with the next step due at 0x10
    // and the clock at 0xFFFFFFF0 it is -32, so the hold waits.
    if (static_cast<std::int32_t>(dwNow - m_dwNextRepeat) < 0)
        return;
    // Counted from now, not from the time the step was due, so a slow frame delays the steps
    // instead of placing several at once.
    m_dwNextRepeat = dwNow + REPEAT_MS;
    const auto k = static_cast<std::size_t>(m_nHeldRow);
    const CYvCtrl* pButton = GetCtrl(m_nHeldKind == HELD_PLUS ? kPlusIds[k] : kMinusIds[k]);
    // The cursor is checked only when a step is due; if it is off the button then, the hold ends
    // for good and needs a new press.
    if (pButton == nullptr || !pButton->PtInWindow(pGui->GetCursorPos())) {
        Drop();
        return;
    }
    if (m_nHeldKind == HELD_PLUS)
        AddPoint(m_nHeldRow);
    else
        RemovePoint(m_nHeldRow);
}

int CDlgPhantlingPoints::Show() {
    if (!IsWindowVisible())
        return 0;
    // Runs before the drawing, so a repeated step is visible in the same frame. A hidden tab has
    // returned above and places no points.
    Repeat();
    const int nShown = CMyYvDialog::Show();
    // The attribute window's tab buttons and score stay on top of the tab.
    if (m_pAttribute != nullptr)
        m_pAttribute->ShowTabButtons();
    // The mode button is disabled in this state, so its tip is drawn by hand while the cursor is
    // on it, after the dialog and from the button's lower left corner.
    if (m_pCopy && m_pCopy->IsBelowLevelLimit()) {
        const CYvCtrl* pMode = GetCtrl(IDC_MODE);
        if (pMode != nullptr && uibase::IsCursorOn(*pMode)) {
            RECT rc{};
            pMode->GetWindowRect(rc);
            CTipWnd tip;
            tip.AddBox(rc.left, rc.bottom, 0x80000000, 0, 0, 1);
            tip.AddText(uibase::Str(PTS_TEXT_MODE_TIP), 0xffffff, 0, 14);
            tip.Show();
        }
    }
    return nShown;
}
