/*
 * Lets the player pair one Phantling with a second one, or with an item from a mirror of the bag,
 * and sends the pair as one request. m_nState carries the progress: a list pick leads from
 * STATE_NONE to STATE_FIRST, then another list pick leads to STATE_SECOND or an item pick to one
 * of the two item states. Only those last three states enable the send button and make OnRefine
 * send. Refresh returns everything to STATE_NONE on each opening, and Show reads the same state to
 * draw the previews and cover the area that is not in play.
 */
#include "ui/phantling/DlgPetRefine.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgPhantlingAction.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <string>

namespace {

// Five columns by four rows give the 20 cells of BAR_CELLS, which limits the fill loop in Refresh;
// change them together.
constexpr int REFINE_BAR_COLUMNS = 5;
constexpr int REFINE_BAR_ROWS = 4;
constexpr int REFINE_ITEM_PICTURE = 15;
constexpr int REFINE_ITEM_HOVER = 27;
// The level limits are inclusive: level 29 is refused and 30 accepted. The lower pill therefore
// serves levels 45 to 94, the higher one 95 and up, and the stones 55 and up.
constexpr std::uint32_t REFINE_MIN_LEVEL = 30;
constexpr std::uint32_t REFINE_PILL_LEVEL = 45;
constexpr std::uint32_t REFINE_PILL_HIGH_LEVEL = 95;
constexpr std::uint32_t REFINE_STONE_LEVEL = 55;
constexpr std::uint32_t REFINE_PILL = 8000000;
constexpr std::uint32_t REFINE_PILL_HIGH = 8000001;
constexpr std::uint32_t REFINE_STONE_FIRST = 8010000;
constexpr std::uint32_t REFINE_STONE_LAST = 8010200;
// The action tells what the second id of the request is: a Phantling's for 5, an item's for 6 and
// 7.
constexpr int REFINE_ACTION_PHANTLING = 5;
constexpr int REFINE_ACTION_STONE = 6;
constexpr int REFINE_ACTION_PILL = 7;
constexpr int REFINE_PREVIEW_ZOOM = 100;
constexpr int REFINE_PREVIEW_TILT = -20;
constexpr int REFINE_PREVIEW_ANGLE = -45;
constexpr DWORD REFINE_COVER = 0x80000000;

enum : std::uint32_t {
    REFINE_TEXT_LEVEL = 250089,
    REFINE_TEXT_SAME = 250090,
    REFINE_TEXT_PILL_TOO_HIGH = 250091,
    REFINE_TEXT_PILL_TOO_LOW = 250092,
    REFINE_TEXT_STONE_LEVEL = 250093,
    REFINE_TEXT_WRONG_ITEM = 250094,
    REFINE_TEXT_PILL_LEVEL = 250097,
    REFINE_TEXT_NO_FIRST = 250192,
};

// A refusal naming another item type.
void RefineHintNaming(std::uint32_t idText, std::uint32_t idType) {
    SItemTypeInfo info;
    // A failed lookup leaves the name empty, and the refusal is still shown.
    const std::string strName =
        GetItemTypeInfo(idType, info, "CDlgPetRefine") ? info.szName : std::string();
    ShowSystemTextFormatted(idText, strName.c_str());
}

// Stands the figure at the middle of the area's width and three quarters down its height: an area
// from (40, 100) to (140, 300) gives the point (90, 250).
void ShowRefinePreview(CDummy& role, const CYvCtrl& area) {
    RECT rc{};
    area.GetWindowRect(rc);
    const POINT at{(rc.left + rc.right) / 2, rc.top + (rc.bottom - rc.top) * 3 / 4};
    role.Show(at, REFINE_PREVIEW_ZOOM, REFINE_PREVIEW_TILT, REFINE_PREVIEW_ANGLE, 0);
}

void CoverRefineArea(const CYvCtrl& area) {
    RECT rc{};
    area.GetWindowRect(rc);
    CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom, REFINE_COVER);
}

} // namespace

CDlgPetRefine::CDlgPetRefine()
    : m_pFirst(std::make_unique<CDummy>()), m_pSecond(std::make_unique<CDummy>()) {}

// Defined here, where CDummy is a complete type: the header only forward-declares it, and the
// unique_ptr members need the full type to delete their figures.
CDlgPetRefine::~CDlgPetRefine() = default;

void CDlgPetRefine::PreSetParam() {
    ItemGrid().PreSetParam(REFINE_BAR_COLUMNS, REFINE_BAR_ROWS, GRIDKIND_REFINE_BAR);
    m_imgItem.InitPicture(nullptr, REFINE_ITEM_PICTURE, 0, REFINE_ITEM_HOVER);
    m_lstPhantlings.SetState(1);
}

void CDlgPetRefine::DoDataExchange() {
    DDX_Control(PETREFINE_IDC_LIST, m_lstPhantlings);
    DDX_Control(PETREFINE_IDC_BAR, ItemGrid());
    DDX_Control(PETREFINE_IDC_ITEM, m_imgItem);
    DDX_Control(PETREFINE_IDC_FIRST, m_staFirst);
    DDX_Control(PETREFINE_IDC_SECOND, m_staSecond);
    DDX_Control(PETREFINE_IDC_SEND, m_btnSend);
    BindFrame(m_frame, 0, 0, PETREFINE_IDC_CLOSE);
    DDX_Control(PETREFINE_IDC_HELP, m_btnHelp);
}

void CDlgPetRefine::MessageMap() {
    PushMsgMap(WM_COMMAND, PETREFINE_IDC_SEND, [this] { OnRefine(); });
    PushMsgMap(WM_COMMAND, PETREFINE_IDC_ITEM, [] {});
}

int CDlgPetRefine::OnInitDialog() {
    SetUpOnce();
    CMyYvItemGrid& grid = ItemGrid();
    grid.SetDragEnable(false);
    grid.InitData();
    AddShown(m_lstPhantlings, grid, m_imgItem, m_staFirst, m_staSecond, m_btnSend, m_frame,
             m_btnHelp);
    return 1;
}

void CDlgPetRefine::OnShown() {
    Refresh();
}

LRESULT CDlgPetRefine::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == PETREFINE_IDC_LIST &&
        HIWORD(wParam) == LBN_SELCHANGE) {
        OnListSelect();
        return 0;
    }
    if (msg == GRID_MSG_ITEM_CHOSEN) {
        OnItemChosen(static_cast<int>(wParam));
        return 0;
    }
    const LRESULT r = CItemWindow<IDD_CDlgPetRefine, 130>::WindowProc(msg, wParam, lParam);
    return r;
}

void CDlgPetRefine::Refresh() {
    CItemWindow<IDD_CDlgPetRefine, 130>::Refresh();
    // Rows follow the hero's order because OnListSelect passes the selected row to
    // GetPhantlingByIndex.
    m_lstPhantlings.ResetContent();
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            m_lstPhantlings.AddString(p->GetShownName());
    CMyYvItemGrid& grid = ItemGrid();
    grid.RemoveAllItems();
    for (int i = 0; i < g_objHero.GetItemAmount() && i < BAR_CELLS; ++i) {
        const CItem* pItem = g_objHero.GetItemByIndex(i);
        // A missing item is skipped while i still advances, so the items after it keep their own
        // bag index, which OnItemChosen relies on.
        if (pItem == nullptr)
            continue;
        grid.AddGridItemAuto(static_cast<int>(pItem->GetType()), i, GRIDCONTENT_ITEM,
                             GetItemGrade(*pItem));
        grid.SetSlotData(i, static_cast<int>(pItem->GetID()));
    }
    // Zero ids also switch off the two previews in Show, so the figures may keep their old look
    // until the next pick replaces it.
    m_idFirst = m_idSecond = m_idItem = 0;
    m_nState = STATE_NONE;
    m_imgItem.ClearPicture();
    m_btnSend.EnableWindow(false);
}

// The same list serves both picks, and m_nState decides which one a selection is. Once a second
// Phantling or an item has been accepted, further selections change nothing until Refresh.
void CDlgPetRefine::OnListSelect() {
    const CPhantling* p = g_objHero.GetPhantlingByIndex(m_lstPhantlings.GetCurSel());
    if (p == nullptr)
        return;
    if (m_nState == STATE_NONE) {
        if (p->GetLevel() < REFINE_MIN_LEVEL) {
            ShowSystemTextById(REFINE_TEXT_LEVEL);
            return;
        }
        m_pFirst->SetLook(static_cast<int>(p->GetLook()));
        m_idFirst = p->GetID();
        m_nState = STATE_FIRST;
    } else if (m_nState == STATE_FIRST) {
        if (p->GetID() == m_idFirst) {
            ShowSystemTextById(REFINE_TEXT_SAME);
            return;
        }
        if (p->GetLevel() < REFINE_MIN_LEVEL) {
            ShowSystemTextById(REFINE_TEXT_LEVEL);
            return;
        }
        m_pSecond->SetLook(static_cast<int>(p->GetLook()));
        m_idSecond = p->GetID();
        m_nState = STATE_SECOND;
        m_btnSend.EnableWindow(true);
    }
}

// An item is accepted only straight after the first Phantling; in the other four states the pick
// ends in a red chat line.
void CDlgPetRefine::OnItemChosen(int nBagIndex) {
    if (m_nState != STATE_FIRST) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(REFINE_TEXT_NO_FIRST), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        return;
    }
    const CItem* pItem = g_objHero.GetItemByIndex(nBagIndex);
    const CPhantling* p = g_objHero.GetPhantling(m_idFirst);
    if (pItem == nullptr || p == nullptr)
        return;
    const std::uint32_t dwType = pItem->GetType();
    const std::uint32_t nLevel = p->GetLevel();
    // The new state stays local until the checks have passed, so a refusal leaves STATE_FIRST in
    // place and the player can pick again.
    int nState = STATE_NONE;
    if (dwType == REFINE_PILL || dwType == REFINE_PILL_HIGH) {
        if (nLevel < REFINE_PILL_LEVEL) {
            ShowSystemTextById(REFINE_TEXT_PILL_LEVEL);
            return;
        }
        // Below level 95 the lower pill, from 95 on the higher.
        const bool bHigh = nLevel >= REFINE_PILL_HIGH_LEVEL;
        // Each refusal names the pill that would fit: at level 95 the lower pill is turned down in
        // favour of 8000001, at level 94 the higher one in favour of 8000000.
        if (dwType == REFINE_PILL && bHigh) {
            RefineHintNaming(REFINE_TEXT_PILL_TOO_HIGH, REFINE_PILL_HIGH);
            return;
        }
        if (dwType == REFINE_PILL_HIGH && !bHigh) {
            RefineHintNaming(REFINE_TEXT_PILL_TOO_LOW, REFINE_PILL);
            return;
        }
        nState = STATE_ITEM_PILL;
    } else if (dwType >= REFINE_STONE_FIRST && dwType <= REFINE_STONE_LAST) {
        if (nLevel < REFINE_STONE_LEVEL) {
            ShowSystemTextById(REFINE_TEXT_STONE_LEVEL);
            return;
        }
        nState = STATE_ITEM_STONE;
    } else {
        ShowSystemTextById(REFINE_TEXT_WRONG_ITEM);
        return;
    }
    m_nState = nState;
    m_btnSend.EnableWindow(true);
    // The item's own id is kept, not its bag index, because the request and the hover tip both
    // work with ids.
    m_idItem = pItem->GetID();
    const std::string strPicture = "Item" + std::to_string(dwType);
    m_imgItem.SetPicture(strPicture.c_str(), 0, false);
}

// Turns the state into the action and the id to be used up. With no complete pair it returns early
// and leaves the window open.
void CDlgPetRefine::OnRefine() {
    int nAction = 0;
    std::uint32_t idUsed = 0;
    switch (m_nState) {
    case STATE_SECOND:
        nAction = REFINE_ACTION_PHANTLING;
        idUsed = m_idSecond;
        break;
    case STATE_ITEM_STONE:
        nAction = REFINE_ACTION_STONE;
        idUsed = m_idItem;
        break;
    case STATE_ITEM_PILL:
        nAction = REFINE_ACTION_PILL;
        idUsed = m_idItem;
        break;
    default:
        return;
    }
    CMsgPhantlingAction msg;
    if (msg.Create(m_idFirst, idUsed, nAction))
        msg.Send();
    ShowDialog(0);
}

std::uint32_t CDlgPetRefine::GetHoverItemId() const {
    return IsWindowVisible() && IsCursorInWindow(&m_imgItem) ? m_idItem : 0;
}

int CDlgPetRefine::GetHoverBagIndex() const {
    return ItemGrid().GetHoverIndex();
}

// The previews and covers are drawn after the base class has drawn the controls, so they lie on
// top of them.
int CDlgPetRefine::Show() {
    m_pFirst->Process();
    m_pSecond->Process();
    const int r = CItemWindow<IDD_CDlgPetRefine, 130>::Show();
    if (!IsWindowVisible())
        return r;
    // The item tip follows the chosen item's slot, else the bar's cell.
    std::uint32_t idHover = GetHoverItemId();
    if (idHover == 0 && IsCursorInWindow(&ItemGrid()))
        if (const CItem* pItem = g_objHero.GetItemByIndex(GetHoverBagIndex()))
            idHover = pItem->GetID();
    SetHoverItem(idHover);
    if (m_idFirst != 0)
        ShowRefinePreview(*m_pFirst, m_staFirst);
    if (m_idSecond != 0)
        ShowRefinePreview(*m_pSecond, m_staSecond);
    // STATE_NONE covers both areas and STATE_FIRST neither, since either way is still open; after
    // that the area of the way not taken is covered.
    if (m_nState == STATE_NONE || m_nState == STATE_SECOND)
        CoverRefineArea(m_imgItem);
    if (m_nState == STATE_NONE || m_nState == STATE_ITEM_STONE || m_nState == STATE_ITEM_PILL)
        CoverRefineArea(m_staSecond);
    return r;
}
