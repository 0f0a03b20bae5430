/*
 * Shows the hero's offered Phantlings page by page beside a grid of bag items, and starts the
 * drags that carry either kind away. Show rebuilds the visible page when it draws: ShowPage
 * filters the host's group, packs what is left into the front slots, records the ids in m_shown
 * and notes the one under the cursor. A click is resolved through m_shown, so it picks what was
 * last drawn. It stores the id in m_idPicked and posts a drag command; BeginDrag then tells
 * Phantlings from items by the drag manager's target id.
 */
#include "ui/phantling/DlgPhantlingBag.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemGridPart.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Eight columns by five rows make the 40 cells of ITEM_CELLS. OnGridHover turns a slot into a cell
// with the column count, so these numbers have to change together.
constexpr int PHANTLINGBAG_COLUMNS = 8;
constexpr int PHANTLINGBAG_ROWS = 5;
constexpr int PHANTLINGBAG_CELL = 34;
constexpr const char* kBattleTradeAni = "ani/Control.Ani";
constexpr std::uint32_t TEXT_IN_BATTLE_GRAVE = 180012;
// The name tip's lines: the level with the stars, the battle, the place
// among the hero's top three and its stars.
constexpr std::uint32_t TEXT_NAMETIP_LEVEL = 250352;
constexpr std::uint32_t TEXT_NAMETIP_BATTLE = 251250;
constexpr std::uint32_t TEXT_NAMETIP_PLACE = 201668;
constexpr std::uint32_t TEXT_NAMETIP_PLACE_STARS = 201669;
constexpr std::uint32_t NAMETIP_WHITE = 0xffffff;
constexpr std::uint32_t NAMETIP_RED = 0xffff0000;
constexpr std::uint32_t NAMETIP_YELLOW = 0xffffff00;
constexpr std::uint32_t NAMETIP_BOX = 0x80000000;
constexpr int NAMETIP_FONT = 14;
// A Phantling that fights in the battle is a fighter of this type.
constexpr int FIGHTER_TYPE_PHANTLING = 2;

// Gives frame 0 of a section, or null when the data set or the section is not there. The drawing
// code tests for null, so a missing picture is skipped.
CMyPicture* BattleTradePicture(const char* pszFile, const char* pszSection) {
    IGameDataSet* pData = GameDataSetQuery();
    CAni* pAni = pData != nullptr ? pData->GetDataAni(pszFile, pszSection, 1) : nullptr;
    return pAni != nullptr ? pAni->GetFrame(0) : nullptr;
}

void BattleTradeDrawStretched(CMyPicture* p, const RECT& rc) {
    if (p == nullptr)
        return;
    // Full colour and opacity are set first, so that a tint left on the picture does not carry
    // over into this drawing.
    p->SetColor(255, 255, 255, 255);
    p->ShowEx(rc.left, rc.top, nullptr, rc.right - rc.left, rc.bottom - rc.top);
}

std::string BattleTradeDigit(std::uint32_t n) {
    // The fixed part takes 15 characters and a 32-bit number at most 10, so 26 bytes with the
    // closing zero fit.
    char sz[32];
    std::snprintf(sz, sizeof sz, "BattleTrade_Num%u", n);
    return sz;
}

// A battle object that exists but is not active counts as no battle, which leaves callers a single
// null test.
CBattle* BattleTradeActiveBattle() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive() ? pBattle : nullptr;
}

} // namespace

// Draws the whole stars of a score and drops the last two digits: 1250 gives "1" at 10 and "2" at
// 20, 950 gives a single "9" at 20, and the star mark follows at 32. Scores below one star, or of
// 100 stars and more, draw nothing, as there is room for two digits.
std::vector<CDlgPhantlingBag::SPiece> CDlgPhantlingBag::StarPieces(std::uint32_t nScore) {
    std::vector<SPiece> pieces;
    if (nScore < 100 || nScore >= 10000)
        return pieces;
    if (nScore < 1000) {
        pieces.push_back({BattleTradeDigit(nScore / 100), 20, 1});
    } else {
        pieces.push_back({BattleTradeDigit(nScore / 1000), 10, 1});
        pieces.push_back({BattleTradeDigit(nScore % 1000 / 100), 20, 1});
    }
    pieces.push_back({"Phl_StarLev_StarS", 32, 0});
    return pieces;
}

// The digits are right-aligned in three places, so the units stand at 20 whatever the length.
// Level 105 gives "1" at 0, "0" at 10 (105 % 100 / 10) and "5" at 20; level 7 gives just the "7".
// Four digits do not fit and draw nothing, not even the mark.
std::vector<CDlgPhantlingBag::SPiece> CDlgPhantlingBag::LevelPieces(std::uint32_t nLevel) {
    std::vector<SPiece> pieces;
    if (nLevel >= 1000)
        return pieces;
    if (nLevel >= 100)
        pieces.push_back({BattleTradeDigit(nLevel / 100), 0, 0});
    if (nLevel >= 10)
        pieces.push_back({BattleTradeDigit(nLevel % 100 / 10), 10, 0});
    pieces.push_back({BattleTradeDigit(nLevel % 10), 20, 0});
    pieces.push_back({"Trade_Grade", 32, 0});
    return pieces;
}

CDlgPhantlingBag::CDlgPhantlingBag() : CGridDropTarget(ItemGrid()) {}

// The slot is the place on the screen, not the place in the host's group. The answer is 0 for an
// empty slot, for indexes out of range and for groups other than the one last drawn.
std::uint32_t CDlgPhantlingBag::GetShownId(int nGroup, int nSlot) const {
    if (nGroup < 0 || nGroup >= GROUPS || nSlot < 0 || nSlot >= SLOTS)
        return 0;
    return m_shown[nGroup][nSlot];
}

void CDlgPhantlingBag::PreSetParam() {
    ItemGrid().PreSetParam(PHANTLINGBAG_COLUMNS, PHANTLINGBAG_ROWS, GRIDKIND_PHANTLING_BAG);
}

void CDlgPhantlingBag::DoDataExchange() {
    // The controls of one kind have consecutive ids, so the first id plus the slot number finds a
    // control; OnSlotClick reverses this.
    for (unsigned i = 0; i < SLOTS; ++i) {
        DDX_Control(PHANTLINGBAG_IDC_FRAME1 + i, m_imgFrames[i]);
        DDX_Control(PHANTLINGBAG_IDC_FACE1 + i, m_imgFaces[i]);
        DDX_Control(PHANTLINGBAG_IDC_LEVEL1 + i, m_imgLevels[i]);
        DDX_Control(PHANTLINGBAG_IDC_STARS1 + i, m_imgStars[i]);
        DDX_Control(PHANTLINGBAG_IDC_NAME1 + i, m_stcNames[i]);
    }
    DDX_Control(PHANTLINGBAG_IDC_GRID, ItemGrid());
    DDX_Control(PHANTLINGBAG_IDC_MONEY, m_stcMoney);
    DDX_Control(PHANTLINGBAG_IDC_EMONEY, m_stcEmoney);
    for (unsigned i = 0; i < 4; ++i)
        DDX_Control(PHANTLINGBAG_IDC_TAB0 + i, m_chkTabs[i]);
    DDX_Control(PHANTLINGBAG_IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, PHANTLINGBAG_IDC_CLOSE);
}

void CDlgPhantlingBag::MessageMap() {
    // The first tab stands for no group: it is never selected.
    PushMsgMap(WM_COMMAND, PHANTLINGBAG_IDC_TAB0, [] {});
    PushMsgMap(WM_COMMAND, PHANTLINGBAG_IDC_TAB1, [this] { OnPage(1); });
    PushMsgMap(WM_COMMAND, PHANTLINGBAG_IDC_TAB2, [this] { OnPage(2); });
    PushMsgMap(WM_COMMAND, PHANTLINGBAG_IDC_TAB3, [this] { OnPage(3); });
}

int CDlgPhantlingBag::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < SLOTS; ++i)
        AddShown(m_imgFrames[i], m_imgFaces[i], m_imgLevels[i], m_imgStars[i], m_stcNames[i]);
    CMyYvItemGrid& grid = ItemGrid();
    grid.SetGridSize(PHANTLINGBAG_CELL, PHANTLINGBAG_CELL);
    grid.InitData();
    AddCtrl(&grid);
    AddShown(m_stcMoney, m_stcEmoney, m_chkTabs, m_btnHelp, m_frame);
    m_chkTabs[0].EnableWindow(false);
    UpdateTabs();
    // Both drag ids lead to this one window, which is why BeginDrag has to look at the target id
    // to know what is being dragged.
    if (CDragManager* pMgr = MainDragManager()) {
        pMgr->RegisterTarget(GRIDKIND_PHANTLING_BAG, this);
        pMgr->RegisterTarget(DRAG_SOURCE_BATTLE_TRADE_PHANTLING, this);
    }
    return 1;
}

void CDlgPhantlingBag::OnShown() {
    ItemGrid().SetOwnerID(GRIDKIND_PHANTLING_BAG);
    RefreshMoney();
    m_nPage = 1;
    UpdateTabs();
}

// Forgets the pick and the hover, so that a drag command arriving after the window closed finds no
// Phantling to carry.
void CDlgPhantlingBag::OnHidden() {
    m_nPage = 1;
    m_idPicked = 0;
    m_pHoveredFace = nullptr;
    m_idHovered = 0;
    ItemGrid().SetDragging(false);
}

LRESULT CDlgPhantlingBag::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        // Slot controls have no entries in the message map, so their clicks are caught here. The
        // base class still gets the message afterwards, which the mapped tabs depend on.
        OnSlotClick(LOWORD(wParam));
    }
    return CItemWindow<IDD_CDlgPhantlingBag, 130>::WindowProc(msg, wParam, lParam);
}

// Pages count from 1 and groups from 0. Only the number and the tabs change here; the faces follow
// when Show next calls ShowPage.
void CDlgPhantlingBag::OnPage(int nPage) {
    if (nPage < 1 || nPage > GROUPS)
        return;
    m_nPage = nPage;
    UpdateTabs();
}

void CDlgPhantlingBag::UpdateTabs() {
    for (CMyYvCheck& tab : m_chkTabs)
        tab.SetChecked(false);
    m_chkTabs[0].EnableWindow(false);
    // m_nPage stays within 1 to 3, since OnPage rejects other values and showing or hiding sets 1,
    // so the index fits the four tabs.
    m_chkTabs[m_nPage].SetChecked(true);
}

void CDlgPhantlingBag::Refresh() {
    CItemWindow<IDD_CDlgPhantlingBag, 130>::Refresh();
    RefreshMoney();
}

int CDlgPhantlingBag::RefreshItems() {
    if (!IsWindowVisible())
        return 0;
    return uibase::FillBagGrid(ItemGrid(), ITEM_CELLS);
}

// Refreshes the item grid as well as the two amounts, so Refresh needs no call of its own for the
// items. Changes while the window is hidden are passed over; OnShown calls this again.
void CDlgPhantlingBag::RefreshMoney() {
    if (!IsWindowVisible())
        return;
    RefreshItems();
    uibase::AmountText(m_stcMoney, g_objHero.GetMoney());
    uibase::AmountText(m_stcEmoney, g_objHero.GetEmoney());
}

// The order matters. The hover is cleared before ShowPage looks for it anew, the base class then
// draws the controls with the names just set, and the tip comes last so that it lies on top.
int CDlgPhantlingBag::Show() {
    if (!IsWindowVisible())
        return 0;
    m_idHovered = 0;
    ShowPage(m_nPage - 1);
    const int r = CItemWindow<IDD_CDlgPhantlingBag, 130>::Show();
    ShowFlyTip();
    return r;
}

// Outside an active battle nothing is held back. During one, a Phantling in the battle grave, in a
// state other than 0 or already present as a fighter is left out.
bool CDlgPhantlingBag::IsOffered(const CPhantling& phantling) const {
    CBattle* pBattle = BattleTradeActiveBattle();
    if (pBattle == nullptr)
        return true;
    return !phantling.IsInBattleGrave() && phantling.GetState() == 0 &&
           pBattle->GetFighterInfo(FIGHTER_TYPE_PHANTLING, phantling.GetID()) == nullptr;
}

void CDlgPhantlingBag::ShowPage(int nGroup) {
    if (nGroup < 0 || nGroup >= GROUPS)
        return;
    // The whole table is cleared, not just this group's row, so ids of a page shown earlier cannot
    // be picked.
    for (auto& row : m_shown)
        for (std::uint32_t& id : row)
            id = 0;
    const POINT cursor = uibase::CursorPos();
    int n = 0;
    for (int k = 0; k < SLOTS; ++k)
        m_stcNames[k].SetWindowTextA("");
    if (m_pHost == nullptr)
        return;
    const auto& group = m_pHost->GetShownLineup().groups[static_cast<std::size_t>(nGroup)];
    for (int k = 0; k < SLOTS; ++k) {
        const std::uint32_t id = group[static_cast<std::size_t>(k)];
        const CPhantling* p = id != 0 ? g_objHero.GetPhantling(id) : nullptr;
        if (p == nullptr || !IsOffered(*p))
            continue;
        // n counts the filled slots and k the places in the group. If places 0 and 2 hold offered
        // Phantlings and place 1 does not, they appear in slots 0 and 1, and m_shown is filled by
        // n so that clicks match the picture.
        ShowFace(n, *p, cursor);
        DrawPieces(m_imgStars[n], StarPieces(p->GetScore()));
        DrawPieces(m_imgLevels[n], LevelPieces(p->GetLevel()));
        m_stcNames[n].SetWindowTextA(p->GetShownName());
        m_shown[nGroup][n] = id;
        ++n;
    }
}

void CDlgPhantlingBag::ShowFace(int nSlot, const CPhantling& phantling, const POINT& cursor) {
    RECT rc{};
    m_imgFaces[nSlot].GetWindowRect(rc);
    BattleTradeDrawStretched(BattleTradePicture(kBattleTradeAni, "Phl_Name_AssistantFaceBG"), rc);
    uibase::ShowPhantlingFace(phantling.GetFace(), phantling.GetName(), rc);
    // The frame decides whether the cursor is on the slot, while the face is kept as the anchor
    // for the name tip. Both hover fields are set together, so a non-zero m_idHovered comes with a
    // face.
    if (m_imgFrames[nSlot].PtInWindow(cursor)) {
        m_pHoveredFace = &m_imgFaces[nSlot];
        m_idHovered = phantling.GetID();
    }
}

void CDlgPhantlingBag::DrawPieces(const CMyYvImage& ctrl, const std::vector<SPiece>& pieces) const {
    RECT rc{};
    ctrl.GetWindowRect(rc);
    for (const SPiece& piece : pieces)
        if (CMyPicture* p = BattleTradePicture(kBattleTradeAni, piece.section.c_str()))
            p->Show(rc.left + piece.dx, rc.top + piece.dy);
}

void CDlgPhantlingBag::ShowFlyTip() {
    const CPhantling* p = m_idHovered != 0 ? g_objHero.GetPhantling(m_idHovered) : nullptr;
    if (p == nullptr)
        return;
    RECT rc{};
    GetWindowRect(rc);
    CPhantlingTip::ShowBeside(p, rc);
    ShowNameTip(*p);
}

// Measures the lines first and places the box afterwards, because centring and keeping it on the
// screen need its size. The battle line and the two place lines count towards the size just when
// they are added below.
void CDlgPhantlingBag::ShowNameTip(const CPhantling& phantling) const {
    if (m_pHoveredFace == nullptr)
        return;
    const bool bBattle = BattleTradeActiveBattle() != nullptr;
    std::uint32_t nTopStars = 0;
    const int nPlace = phantling.GetTopPetPos(&nTopStars);
    const bool bPlaced = nPlace >= 1 && nPlace <= 3;
    const std::uint32_t nStars = phantling.GetStars();
    char szLevel[256];
    char szPlace[256] = "";
    char szPlaceStars[256] = "";
    SafeFormat(szLevel, CHero::DataSetText(TEXT_NAMETIP_LEVEL), nStars, phantling.GetLevel());
    if (bPlaced) {
        SafeFormat(szPlace, CHero::DataSetText(TEXT_NAMETIP_PLACE), nPlace);
        SafeFormat(szPlaceStars, CHero::DataSetText(TEXT_NAMETIP_PLACE_STARS), nTopStars);
    }
    const char* pszBattle = CHero::DataSetText(TEXT_NAMETIP_BATTLE);
    const char* pszName = phantling.GetShownName();
    // The longest line sets the width, as its character count times the font width. Lines that are
    // not shown are passed as empty strings and do not widen it.
    std::size_t nChars = std::strlen(pszName);
    for (const char* psz :
         {static_cast<const char*>(szLevel), bBattle ? pszBattle : "",
          static_cast<const char*>(szPlace), static_cast<const char*>(szPlaceStars)})
        nChars = std::max(nChars, std::strlen(psz));
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int nWidth = static_cast<int>(nChars) * font.cx;
    // With a font 14 high this is 46; the battle line adds 16 and the two place lines add 32, so a
    // tip with all of them is 94 high.
    int nHeight = 3 * font.cy + 4;
    if (bBattle)
        nHeight += font.cy + 2;
    if (bPlaced)
        nHeight += 2 * font.cy + 4;
    // Under the face, centred on it, kept whole on the screen.
    RECT rc{};
    m_pHoveredFace->GetWindowRect(rc);
    int nScreenW = 0;
    int nScreenH = 0;
    CMyBitmap::GetScreenSize(nScreenW, nScreenH);
    // On a screen 1024 wide, a face from 960 to 1010 and a text 200 wide give x = 885. As 885 +
    // 200 + 4 passes the edge, x is moved back to 820.
    int x = rc.left + (rc.right - rc.left - nWidth) / 2;
    int y = rc.bottom + 2;
    if (x < 0)
        x = 0;
    else if (x + nWidth + 4 >= nScreenW)
        x = nScreenW - 4 - nWidth;
    if (y < 0)
        y = 0;
    else if (y + nHeight + 4 >= nScreenH)
        y = nScreenH - 4 - nHeight;
    CTipWnd tip;
    tip.AddBox(x - 2, y - 2, NAMETIP_BOX, 0, 0, 1);
    tip.AddText(pszName, NAMETIP_WHITE, 0, NAMETIP_FONT);
    if (phantling.IsInBattleGrave()) {
        tip.AddText("", NAMETIP_RED, 0, NAMETIP_FONT);
        tip.AddText("", NAMETIP_WHITE, 0, NAMETIP_FONT);
    } else {
        tip.AddText(szLevel, NAMETIP_WHITE, 0, NAMETIP_FONT);
    }
    if (bBattle)
        tip.AddText(pszBattle, NAMETIP_RED, 0, NAMETIP_FONT);
    if (bPlaced) {
        tip.AddText(szPlace, NAMETIP_YELLOW, 0, NAMETIP_FONT);
        tip.AddText(szPlaceStars, NAMETIP_YELLOW, 0, NAMETIP_FONT);
    }
    tip.Show();
}

void CDlgPhantlingBag::OnSlotClick(unsigned idCtrl) {
    int nSlot = -1;
    // The five id ranges of nine do not overlap, so at most one matches: 3419 lies in the level
    // range from 3417 and means slot 2.
    for (unsigned first : {static_cast<unsigned>(PHANTLINGBAG_IDC_FRAME1),
                           static_cast<unsigned>(PHANTLINGBAG_IDC_FACE1),
                           static_cast<unsigned>(PHANTLINGBAG_IDC_LEVEL1),
                           static_cast<unsigned>(PHANTLINGBAG_IDC_STARS1),
                           static_cast<unsigned>(PHANTLINGBAG_IDC_NAME1)})
        if (idCtrl >= first && idCtrl < first + SLOTS)
            nSlot = static_cast<int>(idCtrl - first);
    if (nSlot < 0)
        return;
    const std::uint32_t id = GetShownId(m_nPage - 1, nSlot);
    const CPhantling* p = id != 0 ? g_objHero.GetPhantling(id) : nullptr;
    // Outside a battle IsOffered lets grave Phantlings through, and one may have got there since
    // the last drawing, so the state is tested again here.
    if (p != nullptr && p->IsInBattleGrave()) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_IN_BATTLE_GRAVE), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        return;
    }
    // An empty slot stores 0, which replaces an earlier pick; BeginPhantlingDrag then refuses to
    // start.
    m_idPicked = id;
    PostMainDlgCmd(static_cast<int>(UICMD_DRAG_BEGIN), DRAG_SOURCE_BATTLE_TRADE_PHANTLING);
}

// Slot 13, for example, is column 5 of row 1 (13 % 8 and 13 / 8). An empty cell passes a null item
// on.
void CDlgPhantlingBag::OnGridHover(int nSlot) {
    if (nSlot < 0 || nSlot >= ITEM_CELLS)
        return;
    CMyYvItemGrid& grid = ItemGrid();
    const auto idItem = static_cast<OBJID>(grid.GetSlotData(nSlot));
    // The bag fills the cells in order, so a slot's cell has its index.
    const POINT pos{nSlot % PHANTLINGBAG_COLUMNS, nSlot / PHANTLINGBAG_COLUMNS};
    PlayQiMark(grid, pos, idItem != 0 ? g_objHero.GetItem(idItem, true) : nullptr);
}

// ---------------------------------------------------------------------------
// Dragging items and Phantlings into the trade.

int CDlgPhantlingBag::BeginDrag() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr)
        return 0;
    if (pMgr->GetTargetId() == DRAG_SOURCE_BATTLE_TRADE_PHANTLING)
        return BeginPhantlingDrag();
    if (pMgr->GetTargetId() != GRIDKIND_PHANTLING_BAG)
        return 0;
    return StartGridDrag(*pMgr);
}

int CDlgPhantlingBag::BeginPhantlingDrag() {
    CDragManager* pMgr = MainDragManager();
    const CPhantling* p = m_idPicked != 0 ? g_objHero.GetPhantling(m_idPicked) : nullptr;
    // The drag view places the Phantling by its type record: none, no drag.
    if (pMgr == nullptr || p == nullptr || p->GetTypeRecord() == nullptr)
        return 0;
    // nData carries the Phantling's id, while nId holds its face, so code that needs the Phantling
    // itself has to read nData.
    SDragInfo info{};
    info.nSrcKind = DRAG_SOURCE_BATTLE_TRADE_PHANTLING;
    info.nData = static_cast<int>(m_idPicked);
    info.nKind = GRIDCONTENT_PHANTLING;
    info.nSlot = 0;
    info.nId = static_cast<int>(p->GetFace());
    info.nQuality = 0;
    return pMgr->StartDrag(1, &info);
}

void CDlgPhantlingBag::OnDrop() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging() || pMgr->GetTargetId() != GRIDKIND_PHANTLING_BAG)
        return;
    if (pMgr->GetDragSrcKind() == GRIDKIND_PHANTLING_BAG)
        pMgr->EndDrag();
    else
        OnDropDialog();
}

// Takes just drags that began in this grid and are dropped on it, and swaps the items' places.
void CDlgPhantlingBag::OnDropDialog() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging() || pMgr->GetTargetId() != GRIDKIND_PHANTLING_BAG ||
        pMgr->GetDragSrcKind() != GRIDKIND_PHANTLING_BAG)
        return;
    SwapGridDrag(*pMgr);
}
