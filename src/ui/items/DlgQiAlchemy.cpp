/*
 * Runs a window where a main item and an auxiliary item from the bag are fused by the server. The
 * drop handlers check each item and store its id; an auxiliary item first waits as pending, then
 * PutInItem places it, directly or after a confirmation box. OnFuse checks both ids again and
 * sends the request, and OnFusionDone empties the auxiliary slot and asks for the main item's
 * status. Refresh draws the spirit gauge from that status, while Show repeatedly updates the
 * hovered item and the candidate marks in the bag.
 */
#include "ui/items/DlgQiAlchemy.h"

#include "feature/Item.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgFightPower.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/UiBaseShared.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int QI_FUSION_ACTION = 1;
constexpr int MSGBOX_QI_AUX = 147;
// An auxiliary item of this spirit value or more is asked about first.
constexpr std::int32_t QI_ASK_SPIRIT = 200;
constexpr DWORD QI_MARK_PERIOD = 500;
constexpr int QI_BAG_CELLS = 128;
constexpr int QI_SPIRIT_PICTURE = 23;

constexpr std::uint32_t QI_TEXT_NOT_POSITION = 160043;
constexpr std::uint32_t QI_TEXT_NOT_CAPABLE = 160044;
constexpr std::uint32_t QI_TEXT_NO_MAIN = 160045;
constexpr std::uint32_t QI_TEXT_AUX_OTHER_KIND = 160046;
constexpr std::uint32_t QI_TEXT_AUX_NOT_CAPABLE = 160047;
constexpr std::uint32_t QI_TEXT_FUSE_MISSING = 160048;
constexpr std::uint32_t QI_TEXT_STAGE0 = 160049;
constexpr std::uint32_t QI_TEXT_STAGE1 = 160050;
constexpr std::uint32_t QI_TEXT_STAGE_RISE = 160051;
constexpr std::uint32_t QI_TEXT_SAME_ITEM = 160052;
constexpr std::uint32_t QI_TEXT_AUX_ASK = 201316;
constexpr std::uint32_t QI_TEXT_AUX_BONUS = 201317;
constexpr std::uint32_t QI_TEXT_MAIN_IS_AUX = 201318;
constexpr std::uint32_t QI_TEXT_STAGE_HIGH = 201686;

constexpr char kQiFused[] = "qialchemy";
constexpr char kQiGauge[] = "qialchemy_gui";
constexpr char kQiCandidate[] = "qialchemy_select";

bool QiMainPosition(int nPosition) {
    return (nPosition >= 1 && nPosition <= 6) || nPosition == 8;
}

bool QiTreasure(std::uint32_t dwType) {
    return GetItemPosition(dwType) == ITEM_POSITION_TREASURE;
}

// A negative extra value counts as zero; cast directly to unsigned it would become a huge spirit
// value.
std::uint32_t QiSpirit(const CItem& item) {
    return item.m_nExtra > 0 ? static_cast<std::uint32_t>(item.m_nExtra) : 0;
}

} // namespace

// Both ends of the excluded range are out: 700000 and 800000 fail, while 800001 passes this part
// of the test. A type ending in 0 fails at any position.
bool IsQiAlchemyItem(std::uint32_t dwType) {
    return QiMainPosition(GetItemPosition(dwType)) && dwType / 100000 < 10 &&
           !(dwType >= 700000 && dwType <= 800000) && dwType % 10 != 0;
}

// The treasure test comes first, so a treasure gives 20 whatever its type number. For other types
// the last digit decides: one ending in 2 gives 5, one ending in 4 gives 200, and one ending in 0
// or in 5 to 9 gives nothing.
int QiSpiritBonus(std::uint32_t dwType) {
    if (QiTreasure(dwType))
        return 20;
    if (dwType / 100000 > 9 || (dwType >= 700000 && dwType <= 800000))
        return 0;
    switch (dwType % 10) {
    case 1:
        return 1;
    case 2:
        return 5;
    case 3:
        return 20;
    case 4:
        return 200;
    default:
        return 0;
    }
}

void CDlgQiAlchemy::DoDataExchange() {
    BindFrame(m_frame, QIALCHEMY_IDC_TITLE, QIALCHEMY_IDC_HELP, QIALCHEMY_IDC_CLOSE);
    DDX_Control(QIALCHEMY_IDC_MAIN, m_imgMain);
    DDX_Control(QIALCHEMY_IDC_AUX, m_imgAux);
    DDX_Control(QIALCHEMY_IDC_MAIN_HINT, m_staMainHint);
    DDX_Control(QIALCHEMY_IDC_AUX_HINT, m_staAuxHint);
    DDX_Control(QIALCHEMY_IDC_SPIRIT, m_imgSpirit);
    DDX_Control(QIALCHEMY_IDC_SPIRIT_ADDED, m_staSpiritAdded);
    DDX_Control(QIALCHEMY_IDC_FUSE, m_btnFuse);
}

void CDlgQiAlchemy::MessageMap() {
    PushMsgMap(WM_COMMAND, QIALCHEMY_IDC_MAIN, [this] { OnMainDrop(); });
    PushMsgMap(WM_COMMAND, QIALCHEMY_IDC_AUX, [this] { OnAuxDrop(); });
    PushMsgMap(WM_COMMAND, QIALCHEMY_IDC_FUSE, [this] { OnFuse(); });
}

int CDlgQiAlchemy::OnInitDialog() {
    CItemWindow<IDD_CDlgQiAlchemy, 130>::OnInitDialog();
    AddShown(m_frame, m_imgMain, m_imgAux, m_staMainHint, m_staAuxHint, m_imgSpirit,
             m_staSpiritAdded, m_btnFuse);
    m_imgMain.InitPicture(nullptr, 1, 0, -1);
    m_imgAux.InitPicture(nullptr, 1, 0, -1);
    m_imgSpirit.InitPicture(nullptr, QI_SPIRIT_PICTURE, 0, -1);
    m_staMainHint.SetMutiLine(1);
    m_staAuxHint.SetMutiLine(1);
    m_staSpiritAdded.ShowWindow(0);
    return 1;
}

void CDlgQiAlchemy::OnShown() {
    // Ids and pictures are reset together, since the ids decide what is fused and the pictures
    // only show it.
    m_idMain = m_idAux = m_idPendingAux = 0;
    m_nPendingIndex = -1;
    m_imgMain.ClearPicture();
    m_imgAux.ClearPicture();
}

void CDlgQiAlchemy::OnHidden() {
    m_staSpiritAdded.SetWindowTextA("");
    m_imgMain.ClearPicture();
    m_imgAux.ClearPicture();
    // The question refers to the pending item of this window, so it must not outlast it.
    CloseMainMsgBox(MSGBOX_QI_AUX);
    if (CMyYvItemGrid* pGrid = HeroBagGrid())
        for (int i = 0; i < QI_BAG_CELLS && pGrid->GetColumns() > 0; ++i) {
            // Cells are numbered row by row: with 8 columns, cell 10 is at column 2, row 1. The
            // loop condition tests the column count first, which keeps this division from dividing
            // by zero.
            const POINT pos{i % pGrid->GetColumns(), i / pGrid->GetColumns()};
            for (const char* psz : {kQiCandidate, kQiGauge, kQiFused})
                pGrid->DeleteGridEffect(pos, psz);
        }
    ClearBagMarks();
    m_imgSpirit.DeleteEffect(kQiGauge);
}

int CDlgQiAlchemy::PreTranslateMessage(MSG* pMsg) {
    // The window closes on a right click itself: on the main slot the whole
    // work is dropped, on the auxiliary slot that item, anywhere else the
    // window.
    if (pMsg->message == WM_RBUTTONUP && IsWindowVisible()) {
        // Each half of lParam is a signed 16-bit coordinate. The cast keeps the sign, so 0xFFFF
        // becomes -1 and not 65535, as can happen on a screen left of or above the primary one.
        const POINT pt{
            static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(pMsg->lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(pMsg->lParam)))};
        RECT rc{};
        GetWindowRect(rc);
        // A release outside the window goes to the base class. The right and bottom edges already
        // count as outside.
        if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom)
            return CItemWindow<IDD_CDlgQiAlchemy, 130>::PreTranslateMessage(pMsg);
        if (m_imgMain.PtInWindow(pt))
            ClearMain();
        else if (m_imgAux.PtInWindow(pt))
            ClearAux();
        else
            ShowDialog(0);
        return 1;
    }
    // While the window is visible the press is consumed wherever it lands; the action happens on
    // the release above.
    if (pMsg->message == WM_RBUTTONDOWN && IsWindowVisible())
        return 1;
    return CItemWindow<IDD_CDlgQiAlchemy, 130>::PreTranslateMessage(pMsg);
}

void CDlgQiAlchemy::ClearBagMarks() {
    if (CMyYvItemGrid* pGrid = HeroBagGrid())
        pGrid->ClearPutInItems();
}

// Returns the window to its empty state. The auxiliary item goes too, because it was accepted only
// for its match with this main item, and the open question is closed because its pending item is
// dropped.
void CDlgQiAlchemy::ClearMain() {
    m_idMain = m_idAux = m_idPendingAux = 0;
    m_nPendingIndex = -1;
    m_imgMain.ClearPicture();
    m_imgAux.ClearPicture();
    m_staSpiritAdded.SetWindowTextA("");
    m_staSpiritAdded.ShowWindow(0);
    m_imgSpirit.SetTipShow("");
    m_imgSpirit.SetBarValue(0, 0, 0.0f);
    m_imgSpirit.DeleteEffect(kQiGauge);
    CloseMainMsgBox(MSGBOX_QI_AUX);
    m_staMainHint.ShowWindow(5);
    m_staAuxHint.ShowWindow(5);
    ClearBagMarks();
}

void CDlgQiAlchemy::ClearAux() {
    m_idAux = m_idPendingAux = 0;
    m_nPendingIndex = -1;
    m_imgAux.ClearPicture();
    m_staAuxHint.ShowWindow(5);
    m_staSpiritAdded.ShowWindow(0);
    ClearBagMarks();
    // ClearBagMarks removes the marks of both items, so the main item, which stays in its slot, is
    // marked again.
    MarkInBag(m_idMain);
}

// All checks run before AcceptBagDrop, so a refused item leaves the slots as they were. An
// accepted one replaces the main item and empties the auxiliary slot, whose item was matched
// against the former main item.
void CDlgQiAlchemy::OnMainDrop() {
    const SBagDrag drag = CurrentBagDrag();
    if (!drag.bFromBag)
        return;
    const CItem* pItem = g_objHero.GetItem(drag.idItem, false);
    if (pItem == nullptr)
        return;
    if (!QiMainPosition(pItem->GetPosition())) {
        ItemRedText(QI_TEXT_NOT_POSITION);
        return;
    }
    if (!IsQiAlchemyItem(pItem->GetType())) {
        ItemRedText(QI_TEXT_NOT_CAPABLE);
        return;
    }
    if (pItem->GetID() == m_idAux) {
        ItemRedText(QI_TEXT_MAIN_IS_AUX);
        return;
    }
    AcceptBagDrop(true);
    m_imgMain.SetItemPicture(pItem->GetType());
    m_imgMain.SetPlusLevel(pItem->GetPlusLevel());
    m_staMainHint.ShowWindow(0);
    m_idMain = pItem->GetID();
    m_idAux = 0;
    m_imgAux.ClearPicture();
    m_staAuxHint.ShowWindow(5);
    m_imgSpirit.DeleteEffect(kQiGauge);
    ClearBagMarks();
    MarkInBag(m_idMain);
    // The gauge is not drawn here: Refresh does it once the server's status for this item is in.
    CMsgFightPower msg;
    if (msg.Create(FIGHTPOWER_QI_STATUS, m_idMain, 0))
        msg.Send();
}

void CDlgQiAlchemy::OnAuxDrop() {
    const SBagDrag drag = CurrentBagDrag();
    if (!drag.bFromBag)
        return;
    if (m_idMain == 0) {
        ItemRedText(QI_TEXT_NO_MAIN);
        return;
    }
    const CItem* pItem = g_objHero.GetItem(drag.idItem, false);
    const CItem* pMain = g_objHero.GetItem(m_idMain, false);
    if (pItem == nullptr || pMain == nullptr)
        return;
    if (pItem->GetID() == m_idMain) {
        ItemRedText(QI_TEXT_SAME_ITEM);
        return;
    }
    const bool bTreasure = QiTreasure(pItem->GetType());
    // Two types are of one kind when they agree in all but the last three digits: 410123 and
    // 410994 both give 410, while 420123 gives 420 and is refused. Treasures skip this test and
    // the next.
    if (!bTreasure && pItem->GetType() / 1000 != pMain->GetType() / 1000) {
        ItemRedText(QI_TEXT_AUX_OTHER_KIND);
        return;
    }
    if (!bTreasure && !IsQiAlchemyItem(pItem->GetType())) {
        ItemRedText(QI_TEXT_AUX_NOT_CAPABLE);
        return;
    }
    // The id and the drag index are kept in members because the item may be placed only when the
    // question is answered, long after this call.
    m_idPendingAux = pItem->GetID();
    const CDragManager* pMgr = MainDragManager();
    m_nPendingIndex = pMgr != nullptr ? pMgr->GetDragIndex() : -1;
    AcceptBagDrop(true);
    const std::uint32_t dwSpirit = QiSpirit(*pItem);
    // A spirit value of 199 is placed at once; 200 waits for the answer in OnMsgBoxAnswer.
    if (dwSpirit < static_cast<std::uint32_t>(QI_ASK_SPIRIT)) {
        PutInItem();
        return;
    }
    ShowMainMsgBox(MSGBOX_QI_AUX, ItemText(QI_TEXT_AUX_ASK, dwSpirit).c_str());
}

void CDlgQiAlchemy::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CItemWindow<IDD_CDlgQiAlchemy, 130>::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind == MSGBOX_QI_AUX && bOk)
        PutInItem();
}

void CDlgQiAlchemy::PutInItem() {
    // Time may have passed since the drop, so the state is tested again: the window may be hidden,
    // or ClearMain or ClearAux may have dropped the pending item. An index of -1, as when there
    // was no drag manager, also stops the placing.
    if (!IsWindowVisible() || m_idPendingAux == 0 || m_nPendingIndex < 0)
        return;
    // The item is looked up afresh by id, since a pointer kept from the drop could be stale by
    // now.
    const CItem* pItem = g_objHero.GetItem(m_idPendingAux, false);
    if (pItem == nullptr)
        return;
    m_imgAux.SetItemPicture(pItem->GetType());
    m_imgAux.SetPlusLevel(pItem->GetPlusLevel());
    m_idAux = m_idPendingAux;
    m_staAuxHint.ShowWindow(0);
    m_staSpiritAdded.SetWindowTextA(
        ItemText(QI_TEXT_AUX_BONUS, QiSpiritBonus(pItem->GetType())).c_str());
    m_staSpiritAdded.ShowWindow(5);
    // Marks are rebuilt from the two ids, so an auxiliary item that was just replaced does not
    // stay marked.
    ClearBagMarks();
    MarkInBag(m_idMain);
    MarkInBag(m_idAux);
}

void CDlgQiAlchemy::OnFuse() {
    if (m_idMain == 0 || m_idAux == 0) {
        ItemRedText(QI_TEXT_FUSE_MISSING);
        return;
    }
    if (m_idMain == m_idAux) {
        ItemRedText(QI_TEXT_SAME_ITEM);
        return;
    }
    // The slots hold only ids, and the hero's items may have changed since the drops, so both
    // items are fetched and checked again before the request. The slots are left filled;
    // OnFusionDone empties the auxiliary one.
    const CItem* pMain = g_objHero.GetItem(m_idMain, false);
    if (pMain == nullptr)
        return;
    if (!IsQiAlchemyItem(pMain->GetType())) {
        ItemRedText(QI_TEXT_NOT_CAPABLE);
        return;
    }
    const CItem* pAux = g_objHero.FindBagItem(m_idAux);
    if (pAux == nullptr)
        return;
    if (!QiTreasure(pAux->GetType()) && !IsQiAlchemyItem(pAux->GetType())) {
        ItemRedText(QI_TEXT_AUX_NOT_CAPABLE);
        return;
    }
    CMsgFightPower msg;
    if (msg.Create(QI_FUSION_ACTION, m_idMain, m_idAux))
        msg.Send();
}

// Only the auxiliary slot is emptied. The main item stays, so that another auxiliary item can
// follow, and its status is requested again because the old one dates from before the fusion.
void CDlgQiAlchemy::OnFusionDone() {
    if (!IsWindowVisible())
        return;
    m_strEffect = kQiFused;
    AddFgEffect(kQiFused);
    m_imgAux.ClearPicture();
    m_staAuxHint.ShowWindow(5);
    m_staSpiritAdded.ShowWindow(0);
    m_idAux = m_idPendingAux = 0;
    m_nPendingIndex = -1;
    if (g_objHero.GetItem(m_idMain, false) == nullptr)
        return;
    CMsgFightPower msg;
    if (msg.Create(FIGHTPOWER_QI_STATUS, m_idMain, 0))
        msg.Send();
}

void CDlgQiAlchemy::Refresh() {
    CItemWindow<IDD_CDlgQiAlchemy, 130>::Refresh();
    if (!IsWindowVisible() || m_idMain == 0)
        return;
    const CHero::SQiStatus& status = g_objHero.GetQiStatus();
    // A status for another item, such as a main item replaced before its answer came, must not be
    // drawn for this one.
    if (status.idItem != m_idMain)
        return;
    const CItem* pItem = g_objHero.GetItem(m_idMain, false);
    if (pItem == nullptr)
        return;
    const std::uint32_t v = QiSpirit(*pItem);
    std::uint32_t target = status.dwTarget;
    std::string text;
    bool bGauge = true;
    // In stages 0 and 1 the server's target is replaced by the next full thousand above v: 2350
    // aims at 3000, and exactly 3000 aims at 4000.
    if (status.nStage == 0 || status.nStage == 1)
        target = (v / 1000 + 1) * 1000;
    if (status.nStage == 0) {
        text = ItemText(QI_TEXT_STAGE0, v);
        bGauge = false;
    } else if (status.nStage == 1) {
        text = ItemText(QI_TEXT_STAGE1, v, pItem->m_szName);
    } else if (status.nStage >= 2 && status.nStage <= 100) {
        // The amount still needed is shown as at least 1. With v = 500 a target of 520 shows 20,
        // while a target of 500 or less shows 1 instead of an unsigned difference that wraps
        // around.
        text = ItemText(QI_TEXT_STAGE_RISE, v, target > v + 1 ? target - v : 1u);
    } else if (status.nStage >= 101 && status.nStage <= 120) {
        // The difference is taken in signed 64 bits, so a target below v gives a negative number:
        // 900 against 1000 shows -100.
        text = ItemText(QI_TEXT_STAGE_HIGH, v, pItem->m_strTypeText.c_str(),
                        static_cast<int>(static_cast<std::int64_t>(target) - v));
    } else {
        // Any other stage shows an empty tip and adds no gauge effect, but the bar below is still
        // set.
        bGauge = false;
    }
    if (bGauge)
        m_imgSpirit.AddEffect(kQiGauge);
    m_imgSpirit.SetTipShow(text.c_str(), 0xFFFFFFFF);
    // The bar is filled to v / target and capped at full: 2350 of 3000 gives about 0.78. A zero
    // target counts as full, which also avoids dividing by zero.
    const float fRatio = target != 0 ? std::min(1.0f, static_cast<float>(v) / target) : 1.0f;
    m_imgSpirit.SetBarValue(v, 0, fRatio);
    m_imgSpirit.SetBar(true, fRatio);
}

// An empty slot holds id 0, so hovering over it gives the same result as hovering over neither.
std::uint32_t CDlgQiAlchemy::GetHoverItem() const {
    if (m_imgMain.IsHovered())
        return m_idMain;
    if (m_imgAux.IsHovered())
        return m_idAux;
    return 0;
}

int CDlgQiAlchemy::Show() {
    const int nShown = CItemWindow<IDD_CDlgQiAlchemy, 130>::Show();
    // The main dialog's message bar shows the tip of the item under the
    // mouse from the window's hovered item.
    SetHoverItem(IsWindowVisible() ? GetHoverItem() : 0);
    // This runs on each drawing; MarkCandidates itself limits how often the bag is scanned.
    if (IsWindowVisible())
        MarkCandidates();
    return nShown;
}

void CDlgQiAlchemy::MarkCandidates() {
    const DWORD now = timeGetTime();
    // The unsigned difference stays right when the millisecond counter wraps to zero, so the marks
    // do not stall then.
    if (now - m_dwLastMarks < QI_MARK_PERIOD)
        return;
    // The time is noted before the grid is tested, so with the bag hidden the next try also waits
    // half a second.
    m_dwLastMarks = now;
    CMyYvItemGrid* pGrid = HeroBagGrid();
    if (pGrid == nullptr || pGrid->GetColumns() <= 0 || !pGrid->IsWindowVisible())
        return;
    const CItem* pMain = m_idMain != 0 ? g_objHero.GetItem(m_idMain, false) : nullptr;
    for (int i = 0; i < QI_BAG_CELLS; ++i) {
        const POINT pos{i % pGrid->GetColumns(), i / pGrid->GetColumns()};
        const auto idCell = static_cast<std::uint32_t>(pGrid->GetSlotDataAt(pos));
        const CItem* pCell = idCell != 0 ? g_objHero.FindBagItem(idCell) : nullptr;
        bool bMark = false;
        // Candidates are marked only while there is a main item and the auxiliary slot is empty.
        // Otherwise bMark stays false for each cell and the pass removes the marks, also from
        // cells whose item has moved away.
        if (pMain != nullptr && m_idAux == 0 && pCell != nullptr && idCell != m_idMain)
            bMark =
                QiTreasure(pCell->GetType()) ||
                (pCell->GetType() / 1000 == pMain->GetType() / 1000 && pCell->GetType() % 10 != 0);
        if (bMark)
            pGrid->AddGridEffect(pos, kQiCandidate);
        else
            pGrid->DeleteGridEffect(pos, kQiCandidate);
    }
}
