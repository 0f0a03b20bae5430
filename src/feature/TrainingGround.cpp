#include "feature/TrainingGround.h"

#include "foundation/uicmd/UiCommand.h"
#include "network/msg/MsgTrainingRole.h"
#include "time/TimeSource.h"

namespace {

constexpr std::uint32_t ROLE_QUERY_INTERVAL = 2000;
constexpr int UICMD_TRAIN_OBSERVE = 5007;
constexpr int UICMD_TRAIN_ROLE_REFUSED = 5008;
constexpr int UICMD_TRAIN_ROLE_WAIT = 5009;
constexpr int ROLE_REFUSED_FIRST = 1;
constexpr int ROLE_REFUSED_LAST = 2;

} // namespace

CTrainingGround::CTrainingGround() = default;

CTrainingGround::~CTrainingGround() = default;

void CTrainingGround::Reset() {
    m_bInTraining = 0;
    DeleteRole();
}

void CTrainingGround::QueryRole(std::uint32_t idRole) {
    if (idRole == 0)
        return;
    const std::uint32_t dwNow = timeGetTime();
    if (m_bRoleQueried && dwNow - m_dwRoleQueryTime < ROLE_QUERY_INTERVAL) {
        PostCmdToMainWnd(UICMD_TRAIN_ROLE_WAIT, 0);
        return;
    }
    CMsgTrainingRole msg;
    if (msg.Create(idRole) && msg.Send()) {
        m_dwRoleQueryTime = dwNow;
        m_bRoleQueried = 1;
    }
}

void CTrainingGround::OnRoleReply(int nResult, RolePtr pRole, std::uint32_t idRole) {
    if (nResult >= ROLE_REFUSED_FIRST && nResult <= ROLE_REFUSED_LAST) {
        PostCmdToMainWnd(UICMD_TRAIN_ROLE_REFUSED, 0);
        return;
    }
    if (nResult != TRAININGROLE_OK || !pRole)
        return;
    m_pRole = std::move(pRole);
    m_idRole = idRole;
    PostCmdToMainWnd(UICMD_TRAIN_OBSERVE, static_cast<int>(idRole));
}

void CTrainingGround::DeleteRole() {
    m_pRole.reset();
    m_idRole = 0;
}
