/*
 * Holds the state of the hero's training, sends the requests about it and turns the server's
 * answers into stored values and UI commands. The NPC and the wanted training are set first,
 * Process asks to enter, OnEnter records what runs, and OnSettle packs the outcome and ends it.
 * Answers are stored before their UI command is posted, so its receiver can read them through the
 * getters. The shown role and the member list are kept beside this and do not affect the training.
 */
#include "feature/TrainingGround.h"

#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTrainingGround.h"
#include "network/msg/MsgTrainingRole.h"
#include "time/TimeSource.h"

namespace {

constexpr std::uint32_t ROLE_QUERY_INTERVAL = 2000;
constexpr int ROLE_REFUSED_FIRST = 1;
constexpr int ROLE_REFUSED_LAST = 2;
constexpr int ENTER_DONE = 1;
constexpr int ENTER_NPC_LOST = -1;
constexpr std::uint32_t KIND_SPECIES = 1;
constexpr std::uint32_t KIND_SKILL = 2;

} // namespace

CTrainingGround::CTrainingGround() = default;

CTrainingGround::~CTrainingGround() = default;

void CTrainingGround::Reset() {
    m_bInTraining = 0;
    m_bWasInSpot = 0;
    DeleteRole();
    m_idTraining = 0;
    m_dwKind = 0;
    m_dwValue = 0;
    m_idNpc = 0;
    m_idWanted = 0;
    m_dwWantedValue = 0;
    m_settle = {};
    m_vecMember.clear();
    m_dwMemberTotal = 0;
}

void CTrainingGround::QueryRole(std::uint32_t idRole) {
    if (idRole == 0)
        return;
    const std::uint32_t dwNow = timeGetTime();
    // The flag lets the first request go whatever the clock shows. The unsigned difference stays
    // right when the millisecond clock wraps: a last request 1000 ms before the wrap and a new one
    // 500 ms after it are 1500 apart, so the new one is held back.
    if (m_bRoleQueried && dwNow - m_dwRoleQueryTime < ROLE_QUERY_INTERVAL) {
        PostCmdToMainWnd(UICMD_TRAIN_END, 0);
        return;
    }
    CMsgTrainingRole msg;
    // The interval starts only when the message was sent; after a failure the next try may go at
    // once.
    if (msg.Create(idRole) && msg.Send()) {
        m_dwRoleQueryTime = dwNow;
        m_bRoleQueried = 1;
    }
}

void CTrainingGround::OnRoleReply(int nResult, RolePtr pRole, std::uint32_t idRole) {
    if (nResult >= ROLE_REFUSED_FIRST && nResult <= ROLE_REFUSED_LAST) {
        PostCmdToMainWnd(UICMD_TRAIN_MEMBERS_QUERY, 0);
        return;
    }
    if (nResult != TRAININGROLE_OK || !pRole)
        return;
    // The move deletes the previous role with its own deleter and takes over the new role's
    // deleter along with it.
    m_pRole = std::move(pRole);
    m_idRole = idRole;
    PostCmdToMainWnd(UICMD_TRAIN_OBSERVE, static_cast<int>(idRole));
}

void CTrainingGround::DeleteRole() {
    m_pRole.reset();
    m_idRole = 0;
}

void CTrainingGround::OnEnter(std::uint32_t idTraining, std::uint32_t dwValue, int nResult) {
    // The result is not looked at when the id is the current one, and the wanted training stays
    // set.
    if (idTraining == m_idTraining)
        return;
    m_idWanted = 0;
    m_dwWantedValue = 0;
    if (nResult != ENTER_DONE) {
        m_bInTraining = 0;
        if (nResult == ENTER_NPC_LOST) {
            m_idNpc = 0;
            PostCmdToMainWnd(UICMD_TRAIN_HINT, 0);
        }
        return;
    }
    m_idTraining = idTraining;
    // The kind is not sent but derived: a value other than 0 means species training, 0 means skill
    // training.
    m_dwKind = dwValue != 0 ? KIND_SPECIES : KIND_SKILL;
    m_dwValue = dwValue;
    m_bInTraining = 1;
    PostCmdToMainWnd(UICMD_TRAIN_START, static_cast<int>(dwValue));
}

void CTrainingGround::OnSettle(const std::uint32_t (&dwNumbers)[5], std::uint32_t dwValue) {
    // Must be filled before the kind and id are zeroed below, since the block takes both from the
    // members.
    m_settle = {m_dwKind,     m_idTraining, dwValue,      dwNumbers[0],
                dwNumbers[1], dwNumbers[2], dwNumbers[3], dwNumbers[4]};
    m_idTraining = 0;
    m_dwKind = 0;
    m_bInTraining = 0;
    PostCmdToMainWnd(UICMD_TRAIN_SETTLE, 0);
}

void CTrainingGround::AddMember(std::uint32_t id, const char* pszName, std::uint32_t dwLook,
                                std::uint32_t dwPower) {
    // A member that finds no room is dropped without notice to the caller.
    if (!ListHasRoom(m_vecMember.size(), "training ground members"))
        return;
    // The struct holds power before look, the reverse of the parameters. A null name becomes an
    // empty one, as a std::string must not be built from null.
    m_vecMember.push_back({id, pszName ? pszName : "", dwPower, dwLook});
}

const STrainingMember* CTrainingGround::GetMember(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetMemberAmount())
        return nullptr;
    return &m_vecMember[static_cast<std::size_t>(nIndex)];
}

void CTrainingGround::QueryMembers(int nPage) {
    CMsgTrainingGround msg;
    if (msg.Create(TRAININGGROUND_MEMBERS, nPage, 0))
        msg.Send();
}

namespace {

constexpr int TRAININGGROUND_QUIT = 2;
constexpr int TRAININGGROUND_LEAVE = 6;

void SendTrainingGround(int nAction, std::uint32_t dwValue) {
    CMsgTrainingGround msg;
    if (msg.Create(nAction, 0, dwValue))
        msg.Send();
}

} // namespace

void CTrainingGround::Teleport(std::uint32_t idMember, int nArea) {
    if (IsInTraining())
        Leave();
    // The server reads the area and the player where the record's layout
    // puts them (16 and 12), not in the value field.
    CMsgTrainingGround msg;
    if (msg.CreateTeleport(idMember, static_cast<std::uint32_t>(nArea)))
        msg.Send();
}

void CTrainingGround::Process() {
    // The kind test matters after Reset, when wanted and current values are all 0 and would match
    // although nothing runs.
    if (m_idWanted == m_idTraining && m_dwWantedValue == m_dwValue && m_dwKind != 0)
        return;
    // Taken before the flag is set below; afterwards the earlier state would be lost.
    m_bWasInSpot = m_bInTraining;
    const bool bTraining = m_dwKind != 0;
    // Set ahead of the server's answer, so the hero already counts as in training while the
    // request is under way.
    m_bInTraining = 1;
    if (bTraining)
        Leave();
    CMsgTrainingGround msg;
    if (msg.CreateEnter(m_idNpc, m_idWanted, m_dwWantedValue))
        msg.Send();
}

void CTrainingGround::Quit() {
    SendTrainingGround(TRAININGGROUND_QUIT, 0);
}

// Only sends the request; the flag, kind and id stay as they are until an answer changes them.
void CTrainingGround::Leave() {
    SendTrainingGround(TRAININGGROUND_LEAVE, 0);
}

void CTrainingGround::SetValue(std::uint32_t dwTotal) {
    m_dwMemberTotal = dwTotal;
    PostCmdToMainWnd(UICMD_TRAIN_MEMBERS, 0);
}
