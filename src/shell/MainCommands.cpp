#include "shell/MainCommands.h"

#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCmdText.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"

bool CarriesDataKey(std::uint32_t nCmd) {
    switch (nCmd) {
    case UICMD_OPEN_LINK:
    case UICMD_OPEN_WEB_LINK:
    case UICMD_ITEM_TIP_SHOW:
    case UICMD_ITEM_INFO_SHOW:
    case UICMD_SHOW_ITEM_LINK:
    case UICMD_OBSERVE_PHANTLING_UPDATE:
    case UICMD_OBSERVE_PHANTLING:
        return true;
    default:
        return false;
    }
}

const char* MainCommandName(std::uint32_t nCmd) {
    return UiCommandTraceName(nCmd);
}

std::size_t MainCommandCount() {
    return UiCommandRowCount();
}

// ---- The dispatcher of the main dialog. ----

void COrlentDlg::SetCommand(std::uint32_t nCmd, CommandFn fn) {
    if (IsFamilyCommand(nCmd)) {
        SetFamilyCommand(nCmd, std::move(fn));
        return;
    }
    if (MainCommandName(nCmd) == nullptr) {
        // Only the listed ids have rows; anything else would never be
        // reached by the table's own rules, so say so where it is set.
        LogMsg("The UI command %u has no row in the command table; its handler is refused.",
               static_cast<unsigned>(nCmd));
        return;
    }
    if (fn)
        m_mapCommands[nCmd] = std::move(fn);
    else
        m_mapCommands.erase(nCmd);
}

void COrlentDlg::SetFamilyCommand(std::uint32_t nCmd, CommandFn fn) {
    if (!IsFamilyCommand(nCmd))
        return;
    if (fn)
        m_mapFamilyCommands[nCmd] = std::move(fn);
    else
        m_mapFamilyCommands.erase(nCmd);
}

void COrlentDlg::OnMainCommand(std::uint32_t nCmd, int nParam) {
    if (IsFamilyCommand(nCmd)) {
        OnFamilyCommand(nCmd, nParam);
        return;
    }
    const char* pszName = MainCommandName(nCmd);
    if (pszName == nullptr)
        return;
    ++m_nCommandsRun;
    // The argument stays out of the trace: some commands carry digits of
    // the security number.
    if (IsShellTraceOn())
        ShellTraceDetail("command %u %s", static_cast<unsigned>(nCmd), pszName);
    auto it = m_mapCommands.find(nCmd);
    if (it != m_mapCommands.end()) {
        // The handler may replace its own row while it runs: call a copy.
        const CommandFn fn = it->second;
        fn(nParam);
    }
    if (CarriesDataKey(nCmd))
        ReleaseUiCmdData(nParam);
}

void COrlentDlg::OnFamilyCommand(std::uint32_t nCmd, int nParam) {
    ++m_nFamilyCommandsRun;
    if (IsShellTraceOn())
        ShellTraceDetail("family command %u", static_cast<unsigned>(nCmd));
    auto it = m_mapFamilyCommands.find(nCmd);
    if (it == m_mapFamilyCommands.end())
        return;
    const CommandFn fn = it->second;
    fn(nParam);
}

void COrlentDlg::DispatchCommand(std::uint32_t nCmd, int nParam) {
    OnMainCommand(nCmd, nParam);
}
