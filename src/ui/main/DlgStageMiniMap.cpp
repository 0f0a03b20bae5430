/*
 * Draws a small map of the award stage with one watched team member and a set of marks on it.
 * Positions are kept in map cells and turned into window pixels only in Show(), so moving the
 * member or changing marks needs no redraw call here. The member is remembered by id, and the
 * window closes once that id has left the team.
 */
#include "ui/main/DlgStageMiniMap.h"

#include "dataset/GameDataSet.h"
#include "feature/TeamData.h"
#include "gamemap/IGamemap.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "ui/main/AwardStage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Cell steps by direction 0 to 7; directions four apart are opposites, as 2 is (-1, 0) and 6 is
// (1, 0).
constexpr int kStageStepX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kStageStepY[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr const char* kStageMiniMapAni = "ani/MiniMap.ani";

} // namespace

void CDlgStageMiniMap::SetMember(int nTeamIndex) {
    const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(nTeamIndex);
    m_idMember = pMember != nullptr ? pMember->id : 0;
}

void CDlgStageMiniMap::RefreshMember() {
    if (!IsWindowVisible())
        return;
    if (g_objHero.GetTeamMember(m_idMember) == nullptr)
        ShowDialog(0);
}

// A cell holds one mark, and the first one stays: to change its kind, DelMark() must come first.
// DelMark() relies on this and erases a single match.
void CDlgStageMiniMap::AddMark(int x, int y, int nKind) {
    if (nKind > 1)
        return;
    if (std::any_of(m_vecMark.begin(), m_vecMark.end(),
                    [x, y](const SStageMark& m) { return m.x == x && m.y == y; }))
        return;
    m_vecMark.push_back(SStageMark{nKind, x, y});
}

void CDlgStageMiniMap::DelMark(int x, int y) {
    const auto it = std::find_if(m_vecMark.begin(), m_vecMark.end(),
                                 [x, y](const SStageMark& m) { return m.x == x && m.y == y; });
    if (it != m_vecMark.end())
        m_vecMark.erase(it);
}

void CDlgStageMiniMap::StepMember(int nDirection) {
    // Guards the step tables, which have eight entries.
    if (nDirection < 0 || nDirection > 7)
        return;
    m_nMemberX += kStageStepX[nDirection];
    m_nMemberY += kStageStepY[nDirection];
}

int CDlgStageMiniMap::Show() {
    if (IGamemap* pMap = CAwardStage::GetInstance().GetStageMap()) {
        const RECT rc = m_rect;
        const int width = rc.right - rc.left;
        const int height = rc.bottom - rc.top;
        IGameDataSet* pData = GameDataSetQuery();
        char section[16];
        std::snprintf(section, sizeof section, "%u", static_cast<unsigned>(pMap->GetMapDocId()));
        if (CAni* pBg = pData->GetDataAni(kStageMiniMapAni, section))
            if (const CMyPicture* pFrame = pBg->GetFrame(0))
                pFrame->ShowEx(rc.left, rc.top, nullptr, width, height);
        int cw = 0;
        int ch = 0;
        pMap->GetBgSize(&cw, &ch);
        auto drawAt = [&](const char* pszMark, int x, int y) {
            CAni* pAni = pData->GetDataAni(kStageMiniMapAni, pszMark);
            const CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
            // Besides a missing picture, this stops an unknown background size from causing a
            // division by zero below.
            if (pPic == nullptr || cw <= 0 || ch <= 0)
                return;
            int wx = 0;
            int wy = 0;
            pMap->CellToWorld(x, y, &wx, &wy);
            int bx = 0;
            int by = 0;
            pMap->WorldToEffectPos(wx, wy, &bx, &by);
            // Multiplies before dividing, as the integer ratio alone would be 0: width 200, bx
            // 1024 and cw 4096 give 50. Half the picture's size is taken off to centre it on the
            // spot.
            pPic->Show(rc.left + width * bx / cw - pPic->GetWidth() / 2,
                       rc.top + height * by / ch - pPic->GetHeight() / 2);
        };
        drawAt("PlayerFlag", m_nMemberX, m_nMemberY);
        for (const SStageMark& mark : m_vecMark)
            drawAt(mark.nKind == 0 ? "TeamMember" : "TeamLeader", mark.x, mark.y);
    }
    return CMyYvDialog::Show();
}
