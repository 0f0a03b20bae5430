#include "ui/main/DlgStageMiniMap.h"

#include "foundation/BaseFunc.h"

#include <algorithm>

namespace {

constexpr int kStageStepX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kStageStepY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

} // namespace

bool CDlgStageMiniMap::RemovePickup(int x, int y) {
    const auto n =
        std::erase_if(m_vecPickup, [x, y](const SStagePickup& p) { return p.x == x && p.y == y; });
    return n != 0;
}

bool CDlgStageMiniMap::MoveMark(int nDirection) {
    if (nDirection < 0 || nDirection > 7) {
        LogMsg("stage mark direction %d refused", nDirection);
        return false;
    }
    m_nMarkX += kStageStepX[nDirection];
    m_nMarkY += kStageStepY[nDirection];
    return true;
}
