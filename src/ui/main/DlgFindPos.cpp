/*
 * Builds a list of the current map's places folded under group headings, and acts on the place
 * picked in it. Refresh reads both role-data tables into cached record vectors and lists the
 * headings closed; a press then runs OnSelChange, which toggles a heading and rebuilds the list
 * from those vectors. Which groups are open is kept nowhere but in the list text itself.
 * SelectedPlace turns the current line into a table index, which the mark and walk handlers look
 * up again in the role data before they use it.
 */
#include "ui/main/DlgFindPos.h"

#include "battle/Battle.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "roledata/RoleData.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <cstring>
#include <strings.h>

namespace {

using namespace PlaceLayout;

// GroupLine writes the same marks through its format, and OnSelChange tests the first character
// and cuts off two, so all three must change together.
constexpr const char* kOpenPrefix = "- ";
constexpr const char* kClosedPrefix = "+ ";
constexpr DWORD kFindPosTipColour = 0xffffffff;
constexpr DWORD kTipBack = 0xc0000000;

// rfind from position 0 can match only at the start, which makes this a prefix test. Place lines
// start with two spaces and fail it.
bool IsGroupLine(const std::string& line) {
    return line.rfind(kOpenPrefix, 0) == 0 || line.rfind(kClosedPrefix, 0) == 0;
}

// A null group gives an empty name, so OnSelChange can call this for each slot of m_vecGroup
// without a check.
std::string GroupName(const CRoleRecord* pGroup) {
    return pGroup != nullptr ? pGroup->Text(GROUP_NAME, GROUP_NAME_SIZE) : std::string();
}

std::string GroupLine(bool bOpen, const std::string& name) {
    char line[64];
    SafeFormat(line, "%s %s", bOpen ? "-" : "+", name.c_str());
    return line;
}

void Refuse(unsigned idText) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, "%s", uibase::Str(idText));
}

} // namespace

// ---- the list ----

int CFindPosList::AddLine(const char* pszText, int nData, const char* pszTip) {
    // The index that AddString returns is also the slot in m_vecLine; on a negative result nothing
    // is stored and the caller gets that result back.
    const int n = AddString(pszText);
    if (n < 0)
        return n;
    if (static_cast<std::size_t>(n) >= m_vecLine.size())
        m_vecLine.resize(static_cast<std::size_t>(n) + 1);
    m_vecLine[static_cast<std::size_t>(n)] = SLine{nData, pszTip != nullptr ? pszTip : ""};
    return n;
}

// Text and side data go together, or a rebuilt list would start with the data and tips of the old
// lines.
void CFindPosList::ClearLines() {
    ResetContent();
    m_vecLine.clear();
}

// Out of range gives 0, which is also the data of a group line and of the first place, so a caller
// has to check the line itself first.
int CFindPosList::GetLineData(int nLine) const {
    if (nLine < 0 || static_cast<std::size_t>(nLine) >= m_vecLine.size())
        return 0;
    return m_vecLine[static_cast<std::size_t>(nLine)].nData;
}

const std::string& CFindPosList::GetLineTip(int nLine) const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::string kNone;
    if (nLine < 0 || static_cast<std::size_t>(nLine) >= m_vecLine.size())
        return kNone;
    return m_vecLine[static_cast<std::size_t>(nLine)].strTip;
}

// The tip of the place under the cursor, beside it.
void CFindPosList::ShowToolTip() {
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    const std::string& tip = GetLineTip(ItemFromPoint(cursor));
    if (tip.empty())
        return;
    const int x = cursor.x + 16;
    const int y = cursor.y + 8;
    // The width is estimated at 6 pixels a byte plus 4 of margin on each side: a 10-byte tip gets
    // a block 68 wide.
    const int w = static_cast<int>(tip.size()) * 6 + 8;
    CMyBitmap::ShowBlock(x, y, x + w, y + 18, kTipBack);
    CMyBitmap::ShowString(x + 4, y + 3, kFindPosTipColour, tip.c_str());
}

// ---- the window ----

void CDlgFindPos::DoDataExchange() {
    DDX_Control(FINDPOS_IDC_LIST, m_lstPlace);
    DDX_Control(FINDPOS_IDC_UP, m_btnUp);
    DDX_Control(FINDPOS_IDC_DOWN, m_btnDown);
    DDX_Control(FINDPOS_IDC_SLIDER, m_sldScroll);
    DDX_Control(FINDPOS_IDC_SET_SEARCH, m_btnSetSearch);
    DDX_Control(FINDPOS_IDC_AUTO_MOVE, m_btnAutoMove);
    BindFrame(m_frame, 0, 0, FINDPOS_IDC_CLOSE);
}

int CDlgFindPos::OnInitDialog() {
    SetUpOnce();
    AddShown(m_lstPlace, m_btnUp, m_btnDown, m_sldScroll, m_btnSetSearch, m_btnAutoMove, m_frame);
    m_sldScroll.SetOwner(&m_lstPlace);
    m_lstPlace.SetOnPress([this] { OnSelChange(); });
    m_lstPlace.SetOnDoubleClick([this] { OnDblClk(); });
    PushMsgMap(WM_COMMAND, FINDPOS_IDC_SET_SEARCH, [this] { OnSetSearch(); });
    PushMsgMap(WM_COMMAND, FINDPOS_IDC_AUTO_MOVE, [this] { OnAutoMove(); });
    PushMsgMap(WM_COMMAND, FINDPOS_IDC_UP, [this] { Scroll(-1); });
    PushMsgMap(WM_COMMAND, FINDPOS_IDC_DOWN, [this] { Scroll(1); });
    return 1;
}

void CDlgFindPos::OnShown() {
    IGamemap* pMap = g_objHero.GetGameMap();
    Refresh(pMap != nullptr ? static_cast<unsigned>(pMap->GetMapId()) : 0U);
}

void CDlgFindPos::Scroll(int nDelta) {
    const int nTop = m_lstPlace.GetTopIndex() + nDelta;
    // The last useful top line. With 20 lines and 8 visible it is 12, so scrolling down from 12
    // stays there; with 5 lines it is -3, and the outer max brings the result back to 0.
    const int nLast = m_lstPlace.GetCount() - m_lstPlace.GetShowCount();
    m_lstPlace.SetTopIndex(std::max(0, std::min(nTop, nLast)));
}

// Null records are pushed too, so that a position in m_vecPlace stays equal to the index in the
// role-data table.
void CDlgFindPos::LoadTables() {
    m_vecPlace.clear();
    m_vecGroup.clear();
    IRoleData* pData = RoleDataQuery();
    const int nPlaces = pData->GetRecordAmount(ROLETABLE_PLACE);
    for (int i = 0; i < nPlaces; ++i)
        m_vecPlace.push_back(pData->GetRecordByIndex(ROLETABLE_PLACE, i));
    const int nGroups = pData->GetRecordAmount(ROLETABLE_PLACE_GROUP);
    for (int i = 0; i < nGroups; ++i)
        m_vecGroup.push_back(pData->GetRecordByIndex(ROLETABLE_PLACE_GROUP, i));
}

bool CDlgFindPos::HasPlaceIn(int nGroupNumber) const {
    for (const CRoleRecord* pPlace : m_vecPlace)
        if (pPlace != nullptr && pPlace->U32(PLACE_MAP) == m_idMap &&
            pPlace->I32(PLACE_GROUP) == nGroupNumber)
            return true;
    return false;
}

void CDlgFindPos::Refresh(unsigned idMap) {
    // A hidden window returns before m_idMap changes, so GetMapId keeps the map of the last
    // refresh that ran.
    if (!IsWindowVisible())
        return;
    m_idMap = idMap;
    LoadTables();
    m_lstPlace.ClearLines();
    // A place names its group by the group's id, here and after a click.
    for (const CRoleRecord* pGroup : m_vecGroup)
        if (pGroup != nullptr && HasPlaceIn(pGroup->I32(GROUP_ID)))
            m_lstPlace.AddLine(GroupLine(false, GroupName(pGroup)).c_str(), 0);
    m_lstPlace.SetCurSel(-1);
}

void CDlgFindPos::OnSelChange() {
    std::string selected;
    // Pressing a place line, or no line, leaves the list and its selection alone for the buttons
    // to use.
    if (m_lstPlace.GetText(m_lstPlace.GetCurSel(), selected) < 0 || !IsGroupLine(selected))
        return;
    if (m_vecPlace.empty() || m_vecGroup.empty())
        return;
    // The open groups are read back from the list before it is rebuilt.
    std::vector<bool> open(m_vecGroup.size(), false);
    // The texts are copied once, then each group's open form is looked for among them. Groups with
    // the same name therefore open and close together.
    std::vector<std::string> lines;
    for (int i = 0; i < m_lstPlace.GetCount(); ++i) {
        std::string line;
        m_lstPlace.GetText(i, line);
        lines.push_back(line);
    }
    for (std::size_t i = 0; i < m_vecGroup.size(); ++i) {
        const std::string openLine = GroupLine(true, GroupName(m_vecGroup[i]));
        for (const std::string& line : lines)
            if (line == openLine)
                open[i] = true;
    }
    // For "+ Shops" this gives opening and the name "Shops"; for "- Shops" it gives closing and
    // the same name.
    const bool bOpening = selected[0] == '+';
    const std::string name = selected.substr(2);
    for (std::size_t i = 0; i < m_vecGroup.size(); ++i)
        if (m_vecGroup[i] != nullptr &&
            strcasecmp(GroupName(m_vecGroup[i]).c_str(), name.c_str()) == 0)
            open[i] = bOpening;

    m_lstPlace.ClearLines();
    for (std::size_t i = 0; i < m_vecGroup.size(); ++i) {
        if (m_vecGroup[i] == nullptr)
            continue;
        const int nGroupNumber = m_vecGroup[i]->I32(GROUP_ID);
        // The same test as in Refresh, so headings neither appear nor vanish when a group is
        // toggled.
        if (!HasPlaceIn(nGroupNumber))
            continue;
        m_lstPlace.AddLine(GroupLine(open[i], GroupName(m_vecGroup[i])).c_str(), 0);
        if (!open[i])
            continue;
        for (std::size_t k = 0; k < m_vecPlace.size(); ++k) {
            const CRoleRecord* pPlace = m_vecPlace[k];
            if (pPlace == nullptr || pPlace->U32(PLACE_MAP) != m_idMap ||
                pPlace->I32(PLACE_GROUP) != nGroupNumber)
                continue;
            char line[64];
            SafeFormat(line, "  . %s", pPlace->Text(PLACE_NAME, PLACE_NAME_SIZE).c_str());
            // The line carries k, the place's table index, which SelectedPlace later hands back.
            m_lstPlace.AddLine(line, static_cast<int>(k),
                               pPlace->Text(PLACE_TIP, PLACE_TIP_SIZE).c_str());
        }
    }
    // Line numbers have shifted, so the old selection would point at another line; until the next
    // press SelectedPlace answers -1.
    m_lstPlace.SetCurSel(-1);
}

int CDlgFindPos::SelectedPlace() const {
    const int nLine = m_lstPlace.GetCurSel();
    std::string line;
    // The prefix has to be tested before the data is read, because a group line's 0 would
    // otherwise pass for the place at index 0.
    if (m_lstPlace.GetText(nLine, line) < 0 || IsGroupLine(line))
        return -1;
    return m_lstPlace.GetLineData(nLine);
}

void CDlgFindPos::OnSetSearch() {
    const int idPlace = SelectedPlace();
    if (idPlace >= 0)
        if (const CRoleRecord* pPlace =
                RoleDataQuery()->GetRecordByIndex(ROLETABLE_PLACE, idPlace)) {
            CMiniMap& miniMap = g_objHero.GetMiniMap();
            // The previous blinking mark goes first, so a new search takes the place of the last
            // one.
            miniMap.DelMark(MINIMAP_MARK_BLINK);
            const std::string name = pPlace->Text(PLACE_NAME, PLACE_NAME_SIZE);
            miniMap.AddMark(MINIMAP_MARK_BLINK, pPlace->U32(PLACE_MAP),
                            POINT{pPlace->I32(PLACE_X), pPlace->I32(PLACE_Y)}, FINDPOS_MARK_PICTURE,
                            name.c_str());
        }
    // Posted even when no place is selected; the map then opens with its marks untouched.
    PostMainDlgCmd(UICMD_MINIMAP_OPEN, 0);
}

void CDlgFindPos::OnAutoMove() {
    // The refusals come before the selection is read, so a hero who may not walk gets the hint
    // even with no place picked. A hero without a team passes this first test.
    if (g_objHero.IsTeamMember(g_objHero.GetID()) && !g_objHero.IsTeamLeader()) {
        Refuse(FINDPOS_TEXT_NOT_LEADER);
        return;
    }
    if (g_objHero.GetBooth().IsOpen()) {
        Refuse(FINDPOS_TEXT_OWN_BOOTH);
        return;
    }
    if (QueryDefaultBattle()->IsActive()) {
        Refuse(FINDPOS_TEXT_IN_BATTLE);
        return;
    }
    const int idPlace = SelectedPlace();
    if (idPlace < 0 || RoleDataQuery()->GetRecordByIndex(ROLETABLE_PLACE, idPlace) == nullptr)
        return;
    // The destination must be set before the command is posted, since the command itself carries
    // no place.
    g_objHero.SetSeekDestination(idPlace, 0, 0);
    PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
}

void CDlgFindPos::OnDblClk() {
    // A double click on a heading must not reach OnAutoMove, which could print a refusal for a
    // walk nobody asked for.
    if (SelectedPlace() >= 0)
        OnAutoMove();
}
