// What lies under the cursor each frame (the hover flags the cursor choice
// reads), the animated software cursor of some mouse modes, and the one-line
// hints beside the cursor in the legion and family picks.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/WorldClick.h"
#include "ui/base/TipWnd.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <cstring>
#include <string>

namespace {

// Works out what the mouse pointer rests on and draws the small things that follow it.
// UpdateCursorTargets rebuilds m_hover from the battle and reward states, the focused role, or the
// map item and object on the ground, and PassHoverToCursor then copies the verdict into
// m_cursorOver. m_strNamedCursor carries a cursor name beside those flags. The tip builders fill a
// CTipWnd given by the caller and return whether there is something to show, so the Show methods
// only add the live cursor position. The software cursor stands apart and is drawn only while a
// section name is set.
constexpr const char* NORMAL_CURSOR_ANI = "Data2/Cursor/Normal.ani";
constexpr DWORD SOFT_CURSOR_FRAME_MS = 200;
constexpr DWORD SOFT_CURSOR_LIFE_MS = 30000;
constexpr int SOFT_CURSOR_PLACEHOLDER_SIDE = 32;
constexpr std::uint32_t HINT_BOX_FLAGS = 0x80000000u;
constexpr std::uint32_t HINT_TEXT_COLOUR = 0xFFFFFF;
constexpr int HINT_FONT_SIZE = 14;
constexpr int HINT_RIGHT_MARGIN = 10;
constexpr std::uint32_t TEXT_GATHER_LEVEL = 251310;
constexpr int GATHER_TIP_OFFSET = 20;
constexpr int GATHER_TIP_WIDTH = 280;
constexpr std::uint32_t GATHER_QUALIFIED_COLOUR = 0xFF00FF00u;
constexpr std::uint32_t GATHER_UNQUALIFIED_COLOUR = 0xFFFF0000u;

// Ties a mouse mode to its text id and to the pixel offset of the box from the cursor. A negative
// dy lifts the box: with 14, -14 a cursor at (100, 200) puts it at (114, 186).
struct SModeHint {
    int nMode;
    std::uint32_t idText;
    int dx, dy;
};
constexpr SModeHint kLegionHints[] = {
    {8, 200400, 35, 4}, {9, 200401, 35, 4}, {10, 200420, 35, 4}, {11, 200431, 35, 4}};
constexpr SModeHint kFamilyHints[] = {
    {30, 200334, 14, -14}, {31, 200338, 14, -14}, {32, 200305, 14, -14}};

// Only the table picked by bLegion is searched, so mode 8 asked for with bLegion false gives null.
// The result points into a constant table, so the caller may keep it and must not free it.
const SModeHint* FindHint(int nMode, bool bLegion) {
    if (bLegion) {
        for (const SModeHint& h : kLegionHints)
            if (h.nMode == nMode)
                return &h;
    } else {
        for (const SModeHint& h : kFamilyHints)
            if (h.nMode == nMode)
                return &h;
    }
    return nullptr;
}

// Both the measuring probe and the real tip are filled through here, so the measured width is that
// of the box shown.
void AddHintBox(CTipWnd& tip, int x, int y, const char* pszText) {
    tip.AddBox(x, y, HINT_BOX_FLAGS, 0, 0, 1);
    tip.AddText(pszText, HINT_TEXT_COLOUR, 0, HINT_FONT_SIZE);
}

// The cursor the role data names for a role of that look; empty for none.
std::string RoleCursorOf(int nLook) {
    IRoleData* pData = RoleDataExQuery();
    const CRoleRecord* pRecord =
        pData != nullptr
            ? pData->GetRecord(ROLETABLE_ROLE_CURSOR, static_cast<std::uint32_t>(nLook))
            : nullptr;
    // Missing role data and a missing record both end as an empty string, which the caller reads
    // as "no cursor of its own".
    return pRecord != nullptr ? pRecord->Text(0, ROLE_CURSOR_NAME_SIZE) : std::string();
}

// The map object on the cell under the cursor.
bool MapObjectUnderCursor(POINT pt, MapCellObject* pObject) {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return false;
    POINT cell{};
    // The map is asked by cell, so the screen point is converted first.
    pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
    return pMap->GetCellObject(cell.x, cell.y, pObject) != 0;
}

} // namespace

// Null, an empty name and the exact word "NULL" give the normal cursor; the comparison is
// case-sensitive. Any other name comes back as the same pointer, so it lives only as long as the
// caller's string.
const char* NamedCursorOf(const char* pszName) {
    if (pszName == nullptr || pszName[0] == '\0' || std::strcmp(pszName, "NULL") == 0)
        return NORMAL_CURSOR_ANI;
    return pszName;
}

// A mode without a row, or a row whose text is empty, returns false before the tip is touched.
bool BuildModeHint(CTipWnd& tip, int nMode, bool bLegion, POINT cursor, int nScreenWidth) {
    const SModeHint* pHint = FindHint(nMode, bLegion);
    if (pHint == nullptr)
        return false;
    const char* pszText = GameDataSetQuery()->GetStr(pHint->idText);
    if (pszText[0] == '\0')
        return false;
    int x = cursor.x + pHint->dx;
    const int y = cursor.y + pHint->dy;
    // Measured first: a box that would pass the right edge ends 10 pixels
    // before it instead.
    CTipWnd probe;
    AddHintBox(probe, x, y, pszText);
    int w = 0;
    int h = 0;
    // On a screen 1024 wide, x 950 and w 120 would end at 1070, past the limit of 1014, so x
    // becomes 894. If the size cannot be read, the box keeps its first place.
    if (probe.GetBoxSize(0, w, h) && x + w > nScreenWidth - HINT_RIGHT_MARGIN)
        x = nScreenWidth - HINT_RIGHT_MARGIN - w;
    AddHintBox(tip, x, y, pszText);
    return true;
}

// Refuses a role that is not a gather object or has no gather record, leaving the tip empty.
// Otherwise it adds one box with the name and the required level, the level coloured by whether
// the hero has a Phantling that can gather it.
bool BuildGatherTip(CTipWnd& tip, CPlayer& object, POINT cursor) {
    if (object.GetRoleKind() != ROLEKIND_GATHER_OBJECT)
        return false;
    const CRoleRecord* pRecord = GatherRecordOf(object);
    if (pRecord == nullptr)
        return false;
    bool bQualified = false;
    // One able Phantling is enough, so the loop stops at the first. Empty slots are skipped, and a
    // hero with no Phantlings stays unqualified.
    for (int i = 0; i < g_objHero.GetPhantlingAmount() && !bQualified; ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i))
            bQualified = CanGather(*p, object, *pRecord);
    char szLevel[256];
    SafeFormat(szLevel, GameDataSetQuery()->GetStr(TEXT_GATHER_LEVEL),
               pRecord->U32(GatherLayout::REQ_LEVEL));
    tip.AddBox(cursor.x + GATHER_TIP_OFFSET, cursor.y + GATHER_TIP_OFFSET, HINT_BOX_FLAGS,
               GATHER_TIP_WIDTH, 0, 1);
    tip.AddText(pRecord->Text(GatherLayout::NAME, GatherLayout::NAME_SIZE).c_str(),
                HINT_TEXT_COLOUR, 0, HINT_FONT_SIZE);
    tip.AddText(szLevel, bQualified ? GATHER_QUALIFIED_COLOUR : GATHER_UNQUALIFIED_COLOUR, 0,
                HINT_FONT_SIZE);
    return true;
}

void COrlentDlg::ShowGatherTip() {
    CPlayer* pRole = g_objPlayerSet.GetFocusRole(0);
    if (pRole == nullptr)
        return;
    CTipWnd tip;
    // The focused role may be of any kind; the builder turns away those that cannot be gathered.
    if (BuildGatherTip(tip, *pRole, GetGuiMgr()->GetCursorPos()))
        tip.Show();
}

void COrlentDlg::ClearHoverFlags(bool bKeepMapItem) {
    // Read before the reset below wipes it. Keeping only carries an earlier true over; it cannot
    // set the flag.
    const bool bMapItem = bKeepMapItem && m_hover.bMapItem;
    m_hover = SHoverFlags{};
    m_hover.bMapItem = bMapItem;
}

// The first matching case wins and returns, from the battle down to the bare ground. Every exit
// must call PassHoverToCursor, or m_cursorOver would keep the verdict of an earlier call.
void COrlentDlg::UpdateCursorTargets() {
    // The system tells a window of the cursor only when the mouse does
    // something; a window that opened or closed under a resting cursor
    // would leave the view's flags standing for what it now covers.
    if (m_hCursorWnd != nullptr) {
        const POINT pt = GetGuiMgr()->GetCursorPos();
        if (WindowUnderCursor(pt) != m_hCursorWnd)
            SendSetCursor(WM_MOUSEMOVE, pt);
    }
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive()) {
        // No item is picked on this path, so bMapItem stays as it was left, while the reward stage
        // and a pointer off the view drop it.
        ClearHoverFlags(true);
        PassHoverToCursor();
        return;
    }
    // The reward stage's field stands where the world was: the focus the
    // world's last frame found is no longer under the pointer.
    if (IsRewardStageActive()) {
        ClearHoverFlags(false);
        PassHoverToCursor();
        return;
    }
    if (!m_bCursorOverView) {
        ClearHoverFlags(false);
        PassHoverToCursor();
        return;
    }
    if (CPlayer* pRole = g_objPlayerSet.GetFocusRole(0)) {
        const int nKind = pRole->GetRoleKind();
        const std::uint32_t id = pRole->GetID();
        ClearHoverFlags(true);
        // These kinds are tested before the id, so such a role never reaches the talk case further
        // down.
        if (nKind == 111 || nKind == 14) {
            m_hover.bStall = true;
        } else if (nKind == 13) {
            m_hover.bKind13 = true;
        } else if (nKind == ROLEKIND_GATHER_OBJECT) {
            if (const CRoleRecord* pRecord = GatherRecordOf(*pRole)) {
                // A record kind other than 1 or 2 leaves both gather flags clear.
                const std::uint32_t dwKind = pRecord->U32(GatherLayout::KIND);
                m_hover.bGatherA = dwKind == 1;
                m_hover.bGatherB = dwKind == 2;
            }
        } else if (!IsPlayerId(id) && id != ID_COMPANION && nKind != 115) {
            // Kind 9 counts as a player only in this one mouse mode; in the others it falls
            // through to bNpc.
            const bool bLikePlayer =
                nKind == 11 || (nKind == 9 && m_nMouseMode == MOUSE_MODE_NPC_EVENT3);
            // Only a carrier is looked up by its look. Other kinds get an empty name and so end as
            // bNpc unless they count as players.
            const std::string named =
                nKind == ROLEKIND_CARRIER ? RoleCursorOf(pRole->GetLookValue()) : std::string();
            if (bLikePlayer) {
                // Players' flags stay clear.
            } else if (!named.empty()) {
                m_hover.bNamedRole = true;
                // The other role paths leave the old name in place, so bOwnCursor is what tells
                // whether the name is current.
                m_strNamedCursor = named;
            } else {
                m_hover.bNpc = true;
            }
        }
        PassHoverToCursor();
        return;
    }
    POINT cell{};
    int nItemKind = 0;
    // The drag test comes first, so no pick is made during a drag and the item flag is then false.
    const bool bMapItem =
        !m_dragMgr.IsDragging() && g_objWorldScene.PickMapItem(&cell, &nItemKind) != 0;
    m_hover = SHoverFlags{};
    m_hover.bMapItem = bMapItem;
    MapCellObject object;
    // An item and an object can both be flagged at once. An object without a cursor name still
    // sets bMapObject, with the normal cursor as its name.
    if (MapObjectUnderCursor(GetGuiMgr()->GetCursorPos(), &object)) {
        m_hover.bMapObject = true;
        m_strNamedCursor = NamedCursorOf(object.szCursor);
    } else {
        m_strNamedCursor.clear();
    }
    PassHoverToCursor();
}

void COrlentDlg::PassHoverToCursor() {
    // The old flags are kept for comparison, so the cursor is applied again only when one of them
    // changed.
    const SCursorOver before = m_cursorOver;
    m_cursorOver.bTalk = m_hover.bNpc;
    m_cursorOver.bKind13 = m_hover.bKind13;
    m_cursorOver.bKind14Or111 = m_hover.bStall;
    m_cursorOver.bMapItem = m_hover.bMapItem;
    m_cursorOver.bToolKind1 = m_hover.bGatherA;
    m_cursorOver.bToolKind2 = m_hover.bGatherB;
    m_cursorOver.bOwnCursor = m_hover.bNamedRole || m_hover.bMapObject;
    // A battle that began under a resting cursor, or a window that came
    // over it, takes the role's cursor away at once.
    if (m_hCursorWnd != nullptr && !(before == m_cursorOver))
        ApplyCursor(nullptr);
}

// Null or an empty section switches the software cursor off, as DrawSoftCursor returns on an empty
// one.
void COrlentDlg::SetSoftCursor(const char* pszSection) {
    m_strSoftCursorSection = pszSection != nullptr ? pszSection : "";
}

void COrlentDlg::DrawSoftCursor() {
    if (m_strSoftCursorSection.empty())
        return;
    const POINT pt = GetGuiMgr()->GetCursorPos();
    CAni* pAni = GameDataSetQuery()->GetDataAni(
        m_strSoftCursorFile.c_str(), m_strSoftCursorSection.c_str(), 1, SOFT_CURSOR_LIFE_MS);
    if (pAni == nullptr || pAni->GetFrameAmount() <= 0) {
        // Without its pictures the cursor still shows, as the placeholder
        // of its name.
        yvgui::ShowPlaceholder(m_strSoftCursorFile.c_str(), m_strSoftCursorSection, 0,
                               RECT{pt.x, pt.y, pt.x + SOFT_CURSOR_PLACEHOLDER_SIDE,
                                    pt.y + SOFT_CURSOR_PLACEHOLDER_SIDE});
        return;
    }
    // Each picture stands for 200 ms: with 4 frames, tick 1450 gives step 7 and frame 3. The check
    // above keeps the divisor from being zero.
    const int nFrame = static_cast<int>((timeGetTime() / SOFT_CURSOR_FRAME_MS) %
                                        static_cast<DWORD>(pAni->GetFrameAmount()));
    if (CMyPicture* pFrame = pAni->GetFrame(nFrame))
        pFrame->Show(pt.x, pt.y);
}

void COrlentDlg::ShowModeHint(bool bLegion) {
    CTipWnd tip;
    if (BuildModeHint(tip, m_nMouseMode, bLegion, GetGuiMgr()->GetCursorPos(), g_nScreenWidth))
        tip.Show();
}

void COrlentDlg::ShowLegionModeHint() {
    ShowModeHint(true);
}

void COrlentDlg::ShowFamilyModeHint() {
    ShowModeHint(false);
}
