/*
 * Collects herbs of one family, works out the value of merging them three by three, and plays a
 * timed animation before sending the request. A drop goes through OnDrop to the derived window's
 * PutHerb, and AddHerb updates the counts, value and model size. StartSynthesis sets m_nState to
 * 1; Show then drives StepAnimation frame by frame until state 3 sends the herb list and calls
 * Reset. OnSynthesized reads the result texts and prepares the flight to a bag. Highlight marks
 * the grids from m_vecHerb and m_vecResult, and Reset takes those marks off again.
 */
#include "ui/items/HerbFurnaceWindow.h"

#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "network/msg/MsgFurnace.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgGatherBag.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {
// The value of one synthesis step from grade n to n + 1.
constexpr std::uint32_t FURNACE_WEIGHT[CHerbFurnaceWindow::GRADES - 1] = {
    30, 60, 200, 600, 1800, 5500, 16800, 50000, 150000};
constexpr int FURNACE_CARD_FAMILY = 30020;
// The two drag sources OnDrop accepts; a drag of another kind is ignored and left running.
constexpr int FURNACE_DRAG_BAG = 4;
constexpr int FURNACE_DRAG_GATHER = 46;
constexpr int FURNACE_ACTION_PUT = 950;
constexpr int FURNACE_ACTION_START = 951;
constexpr int FURNACE_ACTION_END = 952;
constexpr int FURNACE_REQUEST_SYNTHESIS = 1;
constexpr std::uint32_t FURNACE_TEXT_TIP = 190018;
constexpr std::uint32_t FURNACE_TEXT_NO_THREE = 190019;
// State 1 lasts 1000 ms and the running effect 3000 ms, so a press normally takes at least 4000 ms
// to become a request, longer if the start effect is still playing.
constexpr std::uint32_t FURNACE_STATE1_MS = 1000;
constexpr std::uint32_t FURNACE_STATE2_MS = 3000;
constexpr std::uint32_t FURNACE_UPGRADE_MS = 3000;
constexpr std::uint32_t FURNACE_FLY_DELAY_MS = 3000;
constexpr std::uint32_t FURNACE_FLY_MS = 2000;
constexpr int FURNACE_FLY_INSET = 50;
constexpr const char* FURNACE_FX_PUT = "Put_HerbalMedicine";
constexpr const char* FURNACE_FX_START = "StartSynthesize";
constexpr const char* FURNACE_FX_RUNNING = "Synthesizeing";
constexpr const char* FURNACE_FX_END = "SynthesizeEnd";
constexpr const char* FURNACE_FX_CHOICE = "hermedi_choice";
constexpr const char* FURNACE_FX_ACCORD = "hermedi_accord";
constexpr const char* FURNACE_FX_FLY = "hermedi_fly";

// The grade is the last digit of the item type, just above the two amount digits: 413002305 is
// type 4130023 with amount 5, so grade 3.
int FurnaceGrade(std::uint32_t dwCode) {
    return static_cast<int>(dwCode / 100 % 10);
}

// Drops the two amount digits and the grade digit, so herbs that differ only in grade compare
// equal: 413002305 and 413002112 both give 413002.
std::uint32_t FurnaceFamily(std::uint32_t dwCode) {
    return dwCode / 1000;
}

// Turns a running index into column and row: index 7 in 5 columns is column 2, row 1. A grid
// reporting no columns counts as one column, which avoids dividing by zero.
POINT FurnaceCell(const CMyYvItemGrid& grid, int nIndex) {
    const int nColumns = grid.GetColumns() > 0 ? grid.GetColumns() : 1;
    return POINT{nIndex % nColumns, nIndex / nColumns};
}
} // namespace

CHerbFurnaceWindow::CHerbFurnaceWindow(unsigned nDialogId, const SHerbFurnaceIds& ids)
    : CMyYvDialog(nDialogId), m_ids(ids) {}

// Merges from the lowest grade up, carrying each grade's products into the next and dropping
// remainders. Ten herbs of grade 0 and none above give 3 steps (3 x 30 = 90), then those 3 give 1
// step (60), and the single one left over stops there: 150. The top grade has no next one, so its
// count is not read.
std::uint32_t CHerbFurnaceWindow::SynthesisValue(const int (&anCount)[GRADES]) {
    std::uint32_t dwValue = 0;
    int nCarry = 0;
    for (int n = 0; n < GRADES - 1; ++n) {
        const int nSteps = (anCount[n] + nCarry) / 3;
        dwValue += static_cast<std::uint32_t>(nSteps) * FURNACE_WEIGHT[n];
        nCarry = nSteps;
    }
    return dwValue;
}

void CHerbFurnaceWindow::PreSetParam() {
    m_imgPicture.InitPicture(nullptr, 0, -1, -1);
}

void CHerbFurnaceWindow::DoDataExchange() {
    DDX_Control(m_ids.nPicture, m_imgPicture);
    DDX_Control(m_ids.nFee, m_staFee);
    DDX_Control(m_ids.nSynthesize, m_btnSynthesize);
    DDX_Control(m_ids.nCancel, m_btnCancel);
    DDX_Control(m_ids.nSecret, m_btnSecret);
    BindFrame(m_frame, 0, m_ids.nHelp, m_ids.nClose);
}

void CHerbFurnaceWindow::MessageMap() {
    PushMsgMap(WM_COMMAND, m_ids.nPicture, [] {
        IUiMainDlg* pMain = UiMainDlg();
        if (pMain != nullptr && pMain->IsDragging())
            pMain->DropOnTarget(DROP_TARGET);
    });
    PushMsgMap(WM_COMMAND, m_ids.nSynthesize, [this] { OnSynthesize(); });
    PushMsgMap(WM_COMMAND, m_ids.nCancel, [this] { Reset(); });
    // Toggles the secret panel: 0 hides it when it is visible, 5 shows it otherwise.
    PushMsgMap(WM_COMMAND, m_ids.nSecret, [this] {
        if (m_pPlainPanel != nullptr)
            m_pPlainPanel->ShowDialog(m_pPlainPanel->IsWindowVisible() ? 0 : 5);
    });
}

int CHerbFurnaceWindow::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgPicture, m_staFee, m_btnSynthesize, m_btnCancel, m_btnSecret, m_frame);
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDragManager* pMgr = pMain->GetDragManager())
            pMgr->RegisterTarget(DROP_TARGET, this);
    return 1;
}

void CHerbFurnaceWindow::OnShown() {
    m_imgPicture.SetCursorTitle(CHero::DataSetText(FURNACE_TEXT_TIP));
    // StartSynthesis disables both buttons and Reset does not enable them, so a window hidden
    // during the animation gets them back here.
    m_btnCancel.EnableWindow(true);
    m_btnSynthesize.EnableWindow(true);
    // Both furnaces answer drop target 49: the one on screen takes the drops.
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDragManager* pMgr = pMain->GetDragManager())
            pMgr->RegisterTarget(DROP_TARGET, this);
    if (m_pHeroBag != nullptr && !m_pHeroBag->IsWindowVisible())
        m_pHeroBag->ShowDialog(5);
    m_nZoom = 100;
}

void CHerbFurnaceWindow::OnHidden() {
    Reset();
    // Walks a copy of the names, so that deleting an effect cannot disturb the list being walked.
    for (const std::string& name : std::vector<std::string>(m_imgPicture.GetFgEffects()))
        m_imgPicture.DeleteFgEffect(name.c_str());
}

void CHerbFurnaceWindow::Card(int nType) const {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nType);
}

// Brings both sources to one form, type x 100 + amount. A gathering owner's data already is such a
// code; the hero's data is an item id that must be looked up in the bag. An amount below 1 counts
// as 1.
std::uint32_t CHerbFurnaceWindow::CodeOf(std::uint32_t idOwner, std::uint32_t dwData) const {
    if (idOwner != g_objHero.GetID())
        return dwData;
    const CItem* pItem = g_objHero.FindBagItem(dwData);
    if (pItem == nullptr)
        return 0;
    const auto nAmount = static_cast<std::uint32_t>(pItem->m_nAmount > 0 ? pItem->m_nAmount : 1);
    return pItem->GetType() * 100 + nAmount % 100;
}

std::uint32_t CHerbFurnaceWindow::HerbOfFamily(std::uint32_t idOwner, std::uint32_t dwData) const {
    const std::uint32_t dwCode = CodeOf(idOwner, dwData);
    if (!IsHerb(dwCode))
        return 0;
    // An empty furnace takes any family; the first herb put in then fixes it through m_nFirstHerb.
    if (!m_bEmpty && FurnaceFamily(dwCode) != FurnaceFamily(m_nFirstHerb)) {
        Card(FURNACE_CARD_FAMILY);
        return 0;
    }
    return dwCode;
}

// Works out the owner from the drag's source and hands the herb to PutHerb. The early returns
// leave the drag running.
void CHerbFurnaceWindow::OnDrop() {
    IUiMainDlg* pMain = UiMainDlg();
    CDragManager* pMgr = pMain != nullptr ? pMain->GetDragManager() : nullptr;
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    std::uint32_t idOwner = 0;
    const auto dwData = static_cast<std::uint32_t>(pMgr->GetDragData());
    if (pMgr->GetDragSrcKind() == FURNACE_DRAG_BAG) {
        // The bag slot must still hold the dragged item; if its content changed during the drag,
        // the drop is ignored.
        const CItem* pItem = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
        if (pItem == nullptr || pItem->GetID() != dwData)
            return;
        idOwner = g_objHero.GetID();
    } else if (pMgr->GetDragSrcKind() == FURNACE_DRAG_GATHER) {
        if (m_pGatherBag == nullptr)
            return;
        idOwner = m_pGatherBag->GetCurrent();
    } else {
        return;
    }
    PutHerb(idOwner, dwData);
    // PutHerb reports no result, so the drag ends whether or not the herb was taken.
    pMain->DropOnTarget(DROP_END_DRAG);
}

// Expects a code already checked as a herb of the right family, since the count is indexed by its
// grade digit, which is always 0 to 9.
void CHerbFurnaceWindow::AddHerb(std::uint32_t idOwner, std::uint32_t dwData, std::uint32_t dwCode,
                                 int nCapacity) {
    if (m_bEmpty) {
        // Clears what the last synthesis left, such as its results and their grid marks. It must
        // come before the two assignments below, which it would otherwise undo.
        Reset();
        m_nFirstHerb = dwCode;
        m_bEmpty = false;
    }
    const int nAmount = static_cast<int>(dwCode % 100);
    m_anCount[FurnaceGrade(dwCode)] += nAmount;
    m_nTotal += nAmount;
    // The model grows in steps with the fill: 90 herbs of a capacity of 200 are 45 percent, so
    // zoom 110, and 100 herbs are 50 percent, so 130. A capacity of 0 or less counts as full.
    const int nFill = nCapacity > 0 ? m_nTotal * 100 / nCapacity : 100;
    m_nZoom = nFill < 20 ? 100 : nFill < 50 ? 110 : nFill < 70 ? 130 : nFill < 90 ? 150 : 180;
    // Recomputed from all the counts, because one more herb can complete a step whose product
    // carries into higher grades.
    m_nValue = SynthesisValue(m_anCount);
    m_model.SetAction(FURNACE_ACTION_PUT, 1);
    m_imgPicture.AddFgEffect(FURNACE_FX_PUT);
    m_vecHerb.emplace_back(idOwner, dwData);
}

// Carries need no check here: the first carry can only come from a grade that holds three herbs
// itself.
bool CHerbFurnaceWindow::HasThree() const {
    for (int n : m_anCount)
        if (n >= 3)
            return true;
    return false;
}

bool CHerbFurnaceWindow::StartSynthesis() {
    if (!HasThree()) {
        ItemRedLine(FURNACE_TEXT_NO_THREE);
        return false;
    }
    m_model.SetAction(FURNACE_ACTION_START, 1);
    m_imgPicture.AddFgEffect(FURNACE_FX_START);
    m_nState = 1;
    m_dwStateTime = timeGetTime();
    m_btnCancel.EnableWindow(false);
    m_btnSynthesize.EnableWindow(false);
    return true;
}

// Moves the state on by at most one step a frame. Times are compared as unsigned differences,
// which stay right when the millisecond clock wraps to 0.
void CHerbFurnaceWindow::StepAnimation() {
    const std::uint32_t dwNow = timeGetTime();
    switch (m_nState) {
    case 1:
        if (dwNow - m_dwStateTime >= FURNACE_STATE1_MS) {
            m_nState = 2;
            m_dwStateTime = 0;
        }
        break;
    case 2:
        // The fire burns once the start effect has played.
        if (m_imgPicture.TestFgEffect(FURNACE_FX_START))
            break;
        // The time is taken when the running effect is added, so the 3000 ms do not include the
        // wait for the start effect.
        if (!m_imgPicture.TestFgEffect(FURNACE_FX_RUNNING)) {
            m_imgPicture.AddFgEffect(FURNACE_FX_RUNNING);
            m_dwStateTime = dwNow;
        }
        if (dwNow - m_dwStateTime >= FURNACE_STATE2_MS)
            m_nState = 3;
        break;
    case 3: {
        // On a refusal the state stays 3 unless the override changes it, so the check is repeated
        // on the next frame.
        if (!BeforeSend())
            break;
        std::vector<std::string> strings;
        for (const SHerb& herb : m_vecHerb) {
            char sz[32];
            std::snprintf(sz, sizeof sz, "%u %u", herb.first, herb.second);
            strings.emplace_back(sz);
        }
        CMsgFurnace msg;
        if (msg.Create(FURNACE_REQUEST_SYNTHESIS, RequestValue(), strings))
            msg.Send();
        // Must follow the building of the message, as it clears the herb list and the value. It
        // also returns the state to 0, so the request goes out once; the buttons stay disabled
        // until OnSynthesized.
        Reset();
        break;
    }
    case 4:
        // Whoever sets state 4 must also set m_dwStateTime, from which this wait is counted.
        if (dwNow - m_dwStateTime >= FURNACE_UPGRADE_MS) {
            OnUpgradeShown();
            m_nState = 0;
        }
        break;
    default:
        break;
    }
}

void CHerbFurnaceWindow::OnSynthesized() {
    m_vecResult.clear();
    const std::vector<std::string>& lines = g_objHero.GetFurnaceTexts();
    // Reads the texts from last to first and skips those that do not start with two numbers. The
    // pairs stay in m_vecResult until the next Reset, which keeps Highlight running for them.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        unsigned a = 0;
        unsigned b = 0;
        if (std::sscanf(it->c_str(), "%u %u", &a, &b) == 2)
            m_vecResult.emplace_back(a, b);
    }
    m_imgPicture.DeleteFgEffect(FURNACE_FX_RUNNING);
    m_model.SetAction(FURNACE_ACTION_END, 1);
    m_imgPicture.AddFgEffect(FURNACE_FX_END);
    RECT rcFrom{};
    m_imgPicture.GetWindowRect(rcFrom);
    const int from[2] = {rcFrom.left + FURNACE_FLY_INSET, rcFrom.top + FURNACE_FLY_INSET};
    CYvCtrl* pTarget = nullptr;
    if (m_pGatherBag != nullptr && m_pGatherBag->IsWindowVisible())
        pTarget = &m_pGatherBag->ItemGrid();
    else if (m_pHeroBag != nullptr && m_pHeroBag->IsWindowVisible() && m_pBagGrid != nullptr)
        pTarget = m_pBagGrid;
    // The gathering bag is preferred over the hero bag; with neither on screen no flight is set
    // up.
    if (pTarget != nullptr) {
        RECT rcTo{};
        pTarget->GetWindowRect(rcTo);
        const int to[2] = {rcTo.left, rcTo.top};
        m_fly.SetEffect(FURNACE_FX_FLY);
        m_fly.SetPath(from, to, timeGetTime() + FURNACE_FLY_DELAY_MS, FURNACE_FLY_MS);
    }
    m_btnCancel.EnableWindow(true);
    m_btnSynthesize.EnableWindow(true);
}

// Removes the three effects Highlight can add, from every cell, since the items may have moved
// since they were marked.
void CHerbFurnaceWindow::ClearGridEffects() {
    auto clear = [](CMyYvItemGrid* pGrid) {
        if (pGrid == nullptr)
            return;
        for (int i = 0; i < pGrid->GetGridCount(); ++i) {
            const POINT cell = FurnaceCell(*pGrid, i);
            for (const char* name : {FURNACE_FX_CHOICE, FURNACE_FX_ACCORD, FURNACE_FX_FLY})
                pGrid->DeleteGridEffect(cell, name);
        }
    };
    clear(m_pBagGrid);
    clear(m_pGatherBag != nullptr ? &m_pGatherBag->ItemGrid() : nullptr);
}

void CHerbFurnaceWindow::Reset() {
    m_bEmpty = true;
    m_nFirstHerb = 0;
    m_nTotal = 0;
    for (int& n : m_anCount)
        n = 0;
    m_nValue = 0;
    m_nState = 0;
    m_nZoom = 100;
    const std::uint32_t idHero = g_objHero.GetID();
    // Uses the herb list to find the put-in marks, so the list may be cleared only afterwards.
    for (const SHerb& herb : m_vecHerb) {
        if (herb.first == idHero && m_pBagGrid != nullptr)
            m_pBagGrid->RemovePutInItem(static_cast<int>(herb.second));
        else if (m_pGatherBag != nullptr)
            m_pGatherBag->ItemGrid().RemovePutInItem(static_cast<int>(herb.second));
    }
    m_vecHerb.clear();
    m_vecResult.clear();
    ClearGridEffects();
    // Called last, so an override sees the furnace already empty.
    OnReset();
}

// Compares each filled cell with the herbs put in and with the results. The owner is part of the
// comparison, because the same number can mean an item id in one grid and a herb code in the
// other.
void CHerbFurnaceWindow::Highlight() {
    const std::uint32_t idHero = g_objHero.GetID();
    auto mark = [this](CMyYvItemGrid& grid, std::uint32_t idOwner, bool bGather) {
        for (int i = 0; i < grid.GetGridCount(); ++i) {
            const POINT cell = FurnaceCell(grid, i);
            const int nSlot = grid.GetSlotDataAt(cell);
            if (nSlot == 0)
                continue;
            const auto dwData = static_cast<std::uint32_t>(nSlot);
            const SHerb herb{idOwner, dwData};
            bool bHeld = false;
            for (const SHerb& h : m_vecHerb)
                bHeld = bHeld || h == herb;
            if (bHeld) {
                grid.AddGridEffect(cell, FURNACE_FX_CHOICE);
                grid.AddPutInItem(nSlot);
            } else {
                const std::uint32_t dwCode = bGather ? dwData : CodeOf(idOwner, dwData);
                // An empty furnace has no family to match, so nothing is marked as fitting while
                // only results are listed.
                const bool bFits = !m_bEmpty && IsHerb(dwCode) &&
                                   FurnaceFamily(dwCode) == FurnaceFamily(m_nFirstHerb) &&
                                   GradeFits(FurnaceGrade(dwCode), bGather);
                if (bFits)
                    grid.AddGridEffect(cell, FURNACE_FX_ACCORD);
                else
                    grid.DeleteGridEffect(cell, FURNACE_FX_ACCORD);
            }
            // A result names an item type for a gathering grid and an item id for the hero bag, so
            // the gathering code loses its amount first: 413002305 / 100 = 4130023.
            for (const SHerb& r : m_vecResult)
                if (r.first == idOwner && (bGather ? dwData / 100 == r.second : dwData == r.second))
                    grid.AddGridEffect(cell, FURNACE_FX_FLY);
        }
    };
    if (m_pGatherBag != nullptr && m_pGatherBag->GetCurrent() != 0)
        mark(m_pGatherBag->ItemGrid(), m_pGatherBag->GetCurrent(), true);
    if (m_pBagGrid != nullptr)
        mark(*m_pBagGrid, idHero, false);
}

int CHerbFurnaceWindow::Show() {
    const std::uint32_t dwNow = timeGetTime();
    // Walking both grids on each frame would be wasteful, so the marks are refreshed every 500 ms
    // at most.
    if ((!m_vecHerb.empty() || !m_vecResult.empty()) && dwNow - m_dwHighlightTime >= HIGHLIGHT_MS) {
        m_dwHighlightTime = dwNow;
        Highlight();
    }
    // Runs before the dialog's own Show, so the states advance even in a frame where that returns
    // 0.
    StepAnimation();
    const int r = CMyYvDialog::Show();
    if (r == 0)
        return r;
    RECT rc{};
    m_imgPicture.GetWindowRect(rc);
    m_model.Process();
    // Drawn after the dialog so the model lies over the picture, centred across it with its feet
    // ModelLift pixels above the bottom edge.
    m_model.Show(POINT{(rc.left + rc.right) / 2, rc.bottom - ModelLift()}, m_nZoom, 0, 0, 0);
    m_fly.Update();
    return r;
}
