// The skill-status panel: the statuses of the fighter under the pointer, drawn
// over the battle field, with the rounds each has left and a tip for the one
// under the pointer.
#include "ui/battle/BattleUI.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_BAD_HEADING = 201690;
constexpr std::uint32_t TEXT_GOOD_HEADING = 201691;
// A format, not a plain text: it is given the rounds left as an int, while the title format after
// it gets the status name as a string and then an int.
constexpr std::uint32_t TEXT_ROUNDS_LEFT = 201692;
constexpr std::uint32_t TEXT_STATUS_TITLE = 201693;

// The windows whose controls sit where the panel would be drawn: the pointer
// over them keeps the panel from following it.
constexpr unsigned kWatchedWindows[] = {IDD_CDlgSkillList, IDD_CDlgCageSmall};

constexpr const char* kStatusAni = "ani/SkillStatus.Ani";
constexpr const char* kPanelControlAni = "ani/control.ani";
// Counted in milliseconds from the tracker's last time, which is set again for as long as the
// pointer rests in the panel.
constexpr std::uint32_t kShowMs = 2000;
constexpr int kMinScreen = 2;
constexpr int kColumnWidth = 110;
// Offsets from the panel's top: the heading has the first 34 pixels, then each row takes 29, a 25
// pixel icon and a gap of 4.
constexpr int kFirstIconTop = 34;
constexpr int kIconStep = 29;
constexpr int kIconSize = 25;
// Statuses past this count are left out of their column; the panel does not scroll or wrap them.
constexpr int kIconsPerColumn = 10;
constexpr int kTextGap = 4;
constexpr int kTipFontSize = 14;
constexpr int kTipPadding = 5;
constexpr int kTipGap = 10;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kTipBox = 0xFF000000;
// The panel's own ground: it lies over the fighters' name lines, and texts
// on texts read as neither.
constexpr DWORD kPanelGround = 0xF0182030;
constexpr int kPanelMargin = 4;

CBattle* ShownBattle() {
    return PeekDefaultBattle();
}

std::uint32_t StatusNow() {
    return timeGetTime();
}

// Null means that the status has no usable record. Callers go on without one: the name is then
// empty, and the row counts as untimed and not good.
const CRoleRecord* StatusRecord(std::uint32_t id) {
    IRoleData* pData = RoleDataQuery();
    return pData != nullptr
               ? pData->NeedRecord(ROLETABLE_BATTLE_STATUS, id, "status", "battle skill status")
               : nullptr;
}

int Chars(const std::string& str) {
    return static_cast<int>(str.size());
}

// The right and bottom edges are outside, so a point on the border of two touching boxes belongs
// to one of them only.
bool Inside(POINT pt, int x, int y, int w, int h) {
    return pt.x >= x && pt.x < x + w && pt.y >= y && pt.y < y + h;
}

// False when the data set lacks the picture (nothing is drawn then).
bool DrawPicture(const char* pszFile, const char* pszSection, int x, int y, int w, int h) {
    CAni* pAni = GameDataSetQuery()->GetDataAni(pszFile, pszSection, 1, 30000);
    CMyPicture* pFrame = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
    if (pFrame != nullptr)
        pFrame->ShowEx(x, y, nullptr, w, h);
    return pFrame != nullptr;
}

std::string StatusName(std::uint32_t id) {
    const CRoleRecord* pRec = StatusRecord(id);
    return pRec != nullptr ? pRec->Text(BattleRoleLayout::STATUS_NAME, BattleRoleLayout::NAME_SIZE)
                           : std::string();
}

} // namespace

// Tests the pointer against the visible watched windows only, since a hidden one still has a
// rectangle but covers nothing. Without a game interface no window can be in the way.
bool CBattleUI::PointerOverWatchedWindow() const {
    if (m_pUi == nullptr)
        return false;
    for (unsigned nId : kWatchedWindows) {
        const CMyYvDialog* pDlg = m_pUi->GetWindow(nId);
        if (pDlg == nullptr || !pDlg->IsWindowVisible())
            continue;
        RECT rc{};
        pDlg->GetWindowRect(rc);
        if (m_ptPointer.x >= rc.left && m_ptPointer.x < rc.right && m_ptPointer.y >= rc.top &&
            m_ptPointer.y < rc.bottom)
            return true;
    }
    return false;
}

// The tracker is fed before the panel is drawn, because DrawStatusPanel takes the fighter's id and
// type from it. With no fighter under the pointer, or a watched window over it, the tracker keeps
// its last fighter, and the panel stays until its time runs out.
void CBattleUI::ShowSkillStatus() {
    CBattle* pBattle = ShownBattle();
    if (pBattle == nullptr || !pBattle->IsActive())
        return;
    m_countdown.Show();
    if (m_idMouse != 0 && !PointerOverWatchedWindow())
        m_tracker.Track(pBattle->GetFighterInfo(m_nMouseType, m_idMouse));
    DrawStatusPanel(*pBattle);
}

// Tells whether the stored panel can be drawn again as it is. The key is the fighter, the round
// and both status lists; the round belongs to it because the rounds-left texts are worked out from
// it. DrawStatusPanel must refill the two list members before it asks.
bool CBattleUI::IsStatusPanelCurrent(IFighterInfo& fighter, int nRound) const {
    const SStatusPanel& panel = m_statusPanel;
    if (panel.id != m_tracker.id || panel.nType != m_tracker.nType || panel.nRound != nRound ||
        panel.vecGood != m_vecStatusGood || panel.vecBad != m_vecStatusBad)
        return false;
    // A status given again starts its rounds anew.
    for (const SStatusColumn& col : panel.columns)
        for (const SStatusRow& row : col.rows)
            if (fighter.FindStatus(row.id) != row.nStart)
                return false;
    return true;
}

// Stores the key that IsStatusPanelCurrent compares, then makes every text and column anew.
// Whatever a row shows has to be covered by that key, or a change would go unseen until the next
// rebuild.
void CBattleUI::BuildStatusPanel(IFighterInfo& fighter, int nRound) {
    SStatusPanel& panel = m_statusPanel;
    panel.id = m_tracker.id;
    panel.nType = m_tracker.nType;
    panel.nRound = nRound;
    panel.vecGood = m_vecStatusGood;
    panel.vecBad = m_vecStatusBad;
    panel.columns.clear();
    const auto addColumn = [&](std::uint32_t idHeading, const std::vector<std::uint32_t>& ids) {
        // An empty list adds no column at all, so the good statuses move to the left edge when
        // there are no bad ones.
        if (ids.empty())
            return;
        SStatusColumn col;
        col.strHeading = uibase::Str(idHeading);
        // Relative to the panel's left edge: 0 for the first column, 110 for the second. The panel
        // can then move with its fighter without a rebuild.
        col.x = static_cast<int>(panel.columns.size()) * kColumnWidth;
        for (std::uint32_t id : ids) {
            if (col.rows.size() == static_cast<std::size_t>(kIconsPerColumn))
                break;
            SStatusRow row;
            row.id = id;
            row.nStart = fighter.FindStatus(id);
            char szPicture[16] = "";
            // A status id is a picture number times 100 plus a two-digit number for the title: id
            // 12305 takes picture section "123" and puts 5 in the title.
            SafeFormat(szPicture, "%u", id / 100);
            row.strPicture = szPicture;
            const CRoleRecord* pRec = StatusRecord(id);
            const int nDuration =
                pRec != nullptr ? pRec->I32(BattleRoleLayout::STATUS_DURATION) : 0;
            // A duration of zero or less, or a missing record, makes the status untimed, and no
            // rounds are shown beside its icon. For a timed one, a duration of 3 got in round 5
            // leaves 3 + 5 - 7 = 1 in round 7; in round 9 the sum is -1 and is held at 0.
            row.bTimed = nDuration > 0;
            if (row.bTimed) {
                // The rounds count from the round the fighter got the status in.
                // Both rounds are the server's: counted wide.
                const auto nLeft = static_cast<int>(std::clamp<std::int64_t>(
                    std::int64_t{nDuration} + row.nStart - nRound, 0, INT_MAX));
                char szLeft[64] = "";
                SafeFormat(szLeft, uibase::Str(TEXT_ROUNDS_LEFT), nLeft);
                row.strLeft = szLeft;
            }
            row.bGood = pRec != nullptr && pRec->I32(BattleRoleLayout::STATUS_GOOD) != 0;
            const std::string strName = pRec != nullptr ? pRec->Text(BattleRoleLayout::STATUS_NAME,
                                                                     BattleRoleLayout::NAME_SIZE)
                                                        : std::string();
            if (pRec != nullptr)
                row.strDescription = pRec->Text(BattleRoleLayout::STATUS_DESCRIPTION,
                                                BattleRoleLayout::STATUS_DESCRIPTION_SIZE);
            char szTitle[128] = "";
            SafeFormat(szTitle, uibase::Str(TEXT_STATUS_TITLE), strName.c_str(),
                       static_cast<int>(id % 100));
            row.strTitle = szTitle;
            col.rows.push_back(std::move(row));
        }
        panel.columns.push_back(std::move(col));
    };
    // The bad statuses go in first and so stand on the left. The placing of the tip in
    // DrawStatusPanel relies on this order.
    addColumn(TEXT_BAD_HEADING, m_vecStatusBad);
    addColumn(TEXT_GOOD_HEADING, m_vecStatusGood);
}

void CBattleUI::DrawStatusPanel(CBattle& battle) {
    // Cleared before the early returns, so that a panel that is not drawn never counts as holding
    // the pointer.
    m_tracker.bInPanel = false;
    if (m_tracker.dwTime == 0 || battle.GetState() != BATTLESTATE_COMMAND_INPUT)
        return;
    if (StatusNow() - m_tracker.dwTime > kShowMs)
        return;
    IFighterInfo* pFighter = battle.GetFighterInfo(m_tracker.nType, m_tracker.id);
    ITessary* pMap = battle.GetBattleMap();
    if (pFighter == nullptr || pMap == nullptr)
        return;

    // The lists are read anew on each draw, and the costlier texts are rebuilt only when something
    // in the key has changed.
    pFighter->GetStatusLists(&m_vecStatusGood, &m_vecStatusBad);
    const int nRound = battle.GetRound();
    if (!IsStatusPanelCurrent(*pFighter, nRound))
        BuildStatusPanel(*pFighter, nRound);
    const std::vector<SStatusColumn>& columns = m_statusPanel.columns;
    if (columns.empty())
        return;

    // The panel hangs from the fighter's screen point, kept on the screen.
    const BattlePoint* pPos = pFighter->GetPos();
    int sx = 0;
    int sy = 0;
    pMap->WorldToScreen3D(pPos->x, pPos->y, pFighter->GetShowHeight(), &sx, &sy);
    const POINT origin = battle.GetViewOrigin();
    int x = std::max(sx + origin.x, kMinScreen);
    int y = std::max(sy + origin.y, kMinScreen);
    std::size_t nRows = 0;
    for (const SStatusColumn& col : columns)
        nRows = std::max(nRows, col.rows.size());
    const int nWidth = static_cast<int>(columns.size()) * kColumnWidth;
    const int nHeight = kFirstIconTop + static_cast<int>(nRows) * kIconStep;
    int nScreenW = 0;
    int nScreenH = 0;
    CMyBitmap::GetScreenSize(nScreenW, nScreenH);
    // The right and bottom limits are applied first and zero last, so a panel larger than the
    // screen keeps its top left corner in view. With two columns on a screen 800 wide, x is at
    // most 800 - 220 = 580.
    x = std::max(0, std::min(x, nScreenW - nWidth));
    y = std::max(0, std::min(y, nScreenH - nHeight));
    // Pointing into the panel starts its time again, so it does not vanish while the player reads
    // it, even after the pointer has left the fighter.
    if (Inside(m_ptPointer, x, y, nWidth, nHeight)) {
        m_tracker.dwTime = StatusNow();
        m_tracker.bInPanel = true;
    }

    CMyBitmap::ShowBlock(x - kPanelMargin, y - kPanelMargin, x + nWidth, y + nHeight, kPanelGround);
    const int nFont = CMyBitmap::GetFontSize();
    // Points into the stored panel's rows, so nothing may rebuild the panel between here and the
    // end of the tip.
    const SStatusRow* pHovered = nullptr;
    POINT ptHovered{};
    for (const SStatusColumn& col : columns) {
        const int cx = x + col.x;
        CMyBitmap::ShowString(cx, y, kWhite, col.strHeading.c_str());
        int nRow = 0;
        for (const SStatusRow& row : col.rows) {
            const int iy = y + kFirstIconTop + nRow * kIconStep;
            ++nRow;
            // A status the player can point at is never drawn as nothing.
            yvgui::ShowPictureOrTile(kStatusAni, row.strPicture.c_str(), 0,
                                     RECT{cx, iy, cx + kIconSize, iy + kIconSize},
                                     StatusName(row.id));
            if (Inside(m_ptPointer, cx, iy, kIconSize, kIconSize)) {
                DrawPicture(kPanelControlAni, "SkillStatus_PitchOnRim_Red", cx + 1, iy + 1,
                            kIconSize, kIconSize);
                // Only remembered here: the tip is drawn after all columns, or later icons and
                // texts would be painted over it.
                pHovered = &row;
                ptHovered = {cx, iy};
            }
            if (row.bTimed)
                CMyBitmap::ShowString(cx + kIconSize + kTextGap, iy + (kIconSize - nFont) / 2,
                                      kWhite, row.strLeft.c_str());
        }
    }
    if (pHovered == nullptr)
        return;

    // The tip of the status under the pointer.
    m_tracker.dwTime = StatusNow();
    const SStatusRow& hovered = *pHovered;
    // The width is an estimate of half the font size for each byte of the longer text: 40 bytes
    // give 40 * 14 / 2 + 10 = 290 pixels. The height holds two lines and three paddings, 2 * 14 +
    // 15 = 43.
    const int nTipW =
        std::max(Chars(hovered.strTitle), Chars(hovered.strDescription)) * kTipFontSize / 2 +
        2 * kTipPadding;
    const int nTipH = 2 * kTipFontSize + 3 * kTipPadding;
    int nTipX = ptHovered.x - nTipW - kTipGap;
    // The tip normally stands left of the icon. For a good status that would cover the bad column,
    // so the tip goes to the right of the panel when there is such a column and the screen has
    // room.
    if (hovered.bGood && !m_vecStatusBad.empty() && x + nWidth + nTipW <= nScreenW)
        nTipX = x + nWidth;
    const int nTipY = ptHovered.y;
    // Without its picture the tip keeps an opaque box under its texts.
    if (!DrawPicture(kPanelControlAni, hovered.bGood ? "SkillStatus_Benign" : "SkillStatus_Badness",
                     nTipX, nTipY, nTipW, nTipH))
        CMyBitmap::ShowBlock(nTipX, nTipY, nTipX + nTipW, nTipY + nTipH, kTipBox);
    CMyBitmap::ShowString(nTipX + kTipPadding, nTipY + kTipPadding, kWhite,
                          hovered.strTitle.c_str(), nullptr, kTipFontSize);
    CMyBitmap::ShowString(nTipX + kTipPadding, nTipY + 2 * kTipPadding + kTipFontSize, kWhite,
                          hovered.strDescription.c_str(), nullptr, kTipFontSize);
}
