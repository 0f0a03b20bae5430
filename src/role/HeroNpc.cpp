// The hero's answers to NPCs and task dialogs, and its KO count mode.
#include "feature/TaskDialogList.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgTaskDialog.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roleview/IRoleView.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The role view's variable that holds the role's direction.
constexpr int ROLEVIEW_VAR_DIR = 21;
// NPCs of these kinds keep facing where they stand.
bool KeepsFacing(int nKind) {
    switch (nKind) {
    case 9:
    case 10:
    case 14:
    case 21:
    case 22:
    case 23:
    case 203:
        return true;
    default:
        return false;
    }
}
constexpr int ROLEKIND_FACING_NPC = 203;

} // namespace

int CHero::GetTaskDialogOptionAmount() const {
    return m_pTaskOption->GetCount();
}

const STaskDialogLine* CHero::GetTaskDialogOption(int nIndex) const {
    return m_pTaskOption->GetAt(nIndex);
}

void CHero::AddTaskDialogOption(std::unique_ptr<STaskDialogLine> pOption) {
    m_pTaskOption->Add(std::move(pOption));
}

void CHero::ClearTaskDialogOptions() {
    m_pTaskOption->Clear();
}

void CHero::SetTaskDialogMode(int nMode) {
    m_nTaskDialogMode = nMode;
    m_pTaskOption->SetClearOnNextAdd();
}

void CHero::AnswerTaskDialog(int idOption, const char* pszText) {
    // The record may carry a secret entry: it is wiped once sent.
    auto send = [&](CMsgTaskDialogBase& msg) {
        if (msg.Create(idOption, pszText, 0, TASKDIALOG_ANSWER))
            msg.Send();
        msg.WipeBuf();
    };
    if (m_nTaskDialogMode == 1) {
        CMsgLuaTask msg;
        send(msg);
    } else {
        CMsgTaskDialog msg;
        send(msg);
    }
}

void CHero::ClickNpc(OBJID id, int nParam, int nParam2) {
    if (id == 0)
        return;
    CPlayer* pRole = PlayerWorld().FindPlayer(id, false);
    if (pRole == nullptr)
        return;
    const int nKind = pRole->GetRoleKind();
    CMsgNpc msg;
    const std::uint32_t dwValue = nKind == ROLEKIND_FACING_NPC
                                      ? static_cast<std::uint32_t>(pRole->GetDirToRole(this))
                                      : static_cast<std::uint32_t>(nParam);
    if (msg.Create(0, id, dwValue, nParam2))
        msg.Send();
    if (KeepsFacing(nKind))
        return;
    const int nDir = pRole->GetDirToRole(this);
    pRole->SetDir(nDir);
    if (IRoleView* pView = pRole->GetView())
        pView->SetVariable(ROLEVIEW_VAR_DIR, nDir);
}

int CHero::StartKoCount() {
    m_bKoMode = 1;
    m_nKoQueued = 0;
    m_nKoCountT = 0;
    if (!m_pKoCounter)
        return 0;
    m_pKoCounter->SetFamily("CountT", "CountT");
    return m_pKoCounter->SetCount(m_nKoCountT);
}

int CHero::StopKoCount() {
    m_bKoMode = 0;
    m_nKoCountT = 0;
    int nShown = m_nKoCount;
    if (m_pKoCounter)
        m_pKoCounter->SetFamily("CountB", "CountB");
    if (m_nKoQueued > 0) {
        // The counter keeps only its last KOCOUNTER_PENDING_MAX waiting counts,
        // so only the last ones are replayed: a typed queue of millions would
        // otherwise hold the frame for as long. The count stops at INT_MAX.
        const long long llEnd =
            std::min<long long>(static_cast<long long>(m_nKoCount) + m_nKoQueued, INT_MAX);
        const long long llFirst = std::max<long long>(
            m_nKoCount, llEnd - static_cast<long long>(KOCOUNTER_PENDING_MAX) - 1);
        m_nKoCount = static_cast<int>(llFirst);
        while (m_nKoCount < llEnd) {
            ++m_nKoCount;
            nShown = m_pKoCounter ? m_pKoCounter->SetCount(m_nKoCount) : m_nKoCount;
        }
    } else if (m_pKoCounter) {
        nShown = m_pKoCounter->SetCount(m_nKoCount);
    }
    m_nKoQueued = 0;
    return nShown;
}

int CHero::SetKoCountT(int n) {
    m_nKoCountT = n;
    return m_pKoCounter ? m_pKoCounter->SetCount(n) : n;
}
