/*
 * Keeps a row of skill cells and a button that starts or ends the hero's flight. The grid itself
 * stores the skills; loading and saving only translate between it and a plain array of ids, where
 * 0 is an empty cell. A click on the button looks at whether the hero is flying, tests the cell or
 * the map, and then sends a request. Each Show() also decides anew whether the button's tip is
 * drawn.
 */
#include "ui/main/DlgSkillShortcut.h"

#include "feature/ChatMsgList.h"
#include "feature/Newbie.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "ui/base/TipWnd.h"

namespace {

constexpr std::uint32_t TEXT_NO_LANDING_HERE = 251431;
constexpr std::uint32_t TEXT_NO_TAKE_OFF_HERE = 251430;
// Maps with this type flag forbid taking off.
constexpr int MAPTYPE_NO_FLYING = 0x40000;
constexpr std::uint32_t TIP_BOX_FLAGS = 0x80000000;
constexpr std::uint32_t TIP_COLOUR = 0xffffff;

} // namespace

void CDlgSkillShortcut::PreSetParam() {
    m_grid.PreSetParam(SKILLBAR_CELLS, 1, GRIDKIND_SKILL_BAR);
}

void CDlgSkillShortcut::DoDataExchange() {
    DDX_Control(SKILLBAR_FLY, m_btnFly);
    DDX_Control(SKILLBAR_GRID, m_grid);
}

void CDlgSkillShortcut::MessageMap() {
    PushMsgMap(WM_COMMAND, SKILLBAR_FLY, [this] { OnFly(); });
}

int CDlgSkillShortcut::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddCtrl(&m_grid, true);
    // Only the flying profession sees the button (UI 1850 shows it).
    AddCtrl(&m_btnFly, false);
    // The highlight is put on only for a character with a landing hint, and the first click on the
    // button takes it off, even if that click is then refused.
    if (const CNewbie* pNewbie = g_objHero.GetNewbie(); pNewbie && pNewbie->GetLandingHint() != 0)
        m_btnFly.AddFgEffect(SKILLBAR_FLY_HIGHLIGHT);
    return 1;
}

bool CDlgSkillShortcut::GetGridAble(int nIndex) const {
    if (nIndex < 0 || nIndex >= SKILLBAR_CELLS)
        return false;
    return m_grid.GetGridAble(POINT{nIndex, 0});
}

int CDlgSkillShortcut::GetIdAt(int nIndex) const {
    return GetGridAble(nIndex) ? m_grid.GetIdAt(nIndex) : 0;
}

int CDlgSkillShortcut::AddGridItem(int /*nKind*/, int /*nIndex*/, int idSkill, int nQuality) {
    if (idSkill == 0)
        return -1;
    return m_grid.AddGridItem(0, 0, idSkill, 0, GRIDCONTENT_MAGIC, nQuality, true);
}

// Cells are emptied even when pIds is null. Gaps are not kept: ids {101, 0, 103} end up in cells 0
// and 1, because AddGridItem() ignores the index.
void CDlgSkillShortcut::LoadCells(const int* pIds, int nAmount) {
    for (int i = 0; i < SKILLBAR_CELLS; ++i)
        SetGridAble(POINT{i, 0}, false);
    for (int i = 0; pIds != nullptr && i < nAmount && i < SKILLBAR_CELLS; ++i)
        if (pIds[i] > 0)
            AddGridItem(0, i, pIds[i], 0);
}

// nAmount may exceed the number of cells: GetIdAt() gives 0 past the end, so the rest of the array
// is zeroed.
void CDlgSkillShortcut::SaveCells(int* pIds, int nAmount) const {
    for (int i = 0; pIds != nullptr && i < nAmount; ++i)
        pIds[i] = GetIdAt(i);
}

void CDlgSkillShortcut::SetFlyPicture(const char* pszName) {
    m_strFlyPicture = pszName ? pszName : "";
    m_btnFly.SetBackGroundAni(m_strFlyPicture.c_str());
}

void CDlgSkillShortcut::OnFly() {
    m_btnFly.DeleteFgEffect(SKILLBAR_FLY_HIGHLIGHT);
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return;
    CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    if (pFly == nullptr)
        return;
    // Without a map both place tests are skipped and the request still goes out.
    IGamemap* pMap = QueryDefaultGamemap();
    if (pFly->IsFlying()) {
        const POINT cell{g_objHero.m_Info.GetCellX(), g_objHero.m_Info.GetCellY()};
        if (pMap != nullptr && pMap->IsCellBlocked(cell.x, cell.y)) {
            g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_NO_LANDING_HERE),
                                    CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
            return;
        }
        pFly->RequestLanding();
        return;
    }
    // This refusal is silent; only the map and cell refusals put a line in the chat.
    if (!pFly->CanFly())
        return;
    if (pMap != nullptr && (pMap->GetMapType() & MAPTYPE_NO_FLYING) != 0) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_NO_TAKE_OFF_HERE), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED, 0, 0);
        return;
    }
    pFly->RequestTakeOff();
}

int CDlgSkillShortcut::Show() {
    // Reset before drawing, so the flag speaks of this call alone, even when the bar is not drawn.
    m_bTipShown = false;
    const int nShown = CMyYvDialog::Show();
    if (nShown != 0)
        ShowFlyTip();
    return nShown;
}

void CDlgSkillShortcut::ShowFlyTip() {
    if (!m_btnFly.IsWindowVisible() || m_strFlyTip.empty())
        return;
    if (!m_btnFly.PtInWindow(YvGuiMgrQuery()->GetCursorPos()))
        return;
    RECT rc{};
    m_btnFly.GetWindowRect(rc);
    CTipWnd tip;
    tip.AddBoxAt(rc.left, rc.top, TIP_BOX_FLAGS);
    tip.AddTextWrap(m_strFlyTip.c_str(), TIP_COLOUR, 0, 14);
    tip.Show();
    m_bTipShown = true;
}
