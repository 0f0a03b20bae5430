#include "shell/MainCommands.h"

#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCmdText.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct SCommandName {
    std::uint32_t nCmd;
    const char* pszName;
};

constexpr SCommandName kCommandNames[] = {
#define MAIN_COMMAND(id, name) {id, #name},
#include "shell/MainCommands.def"
#undef MAIN_COMMAND
};

constexpr bool IsSortedWithoutFamily() {
    for (std::size_t i = 0; i < std::size(kCommandNames); ++i) {
        if (IsFamilyCommand(kCommandNames[i].nCmd))
            return false;
        if (i > 0 && kCommandNames[i - 1].nCmd >= kCommandNames[i].nCmd)
            return false;
    }
    return true;
}
static_assert(IsSortedWithoutFamily(),
              "MainCommands.def: ids rise, once each, and leave out the family's");

} // namespace

bool CarriesDataKey(std::uint32_t nCmd) {
    // 1087 UICMD_OPEN_LINK, 1295 UICMD_OPEN_WEB_LINK, 1706 UICMD_ITEM_TIP_SHOW,
    // 1710 UICMD_ITEM_INFO_SHOW to 1713 UICMD_OBSERVE_PHANTLING.
    return nCmd == 1087 || nCmd == 1295 || nCmd == 1706 || (nCmd >= 1710 && nCmd <= 1713);
}

const char* MainCommandName(std::uint32_t nCmd) {
    const auto* end = std::end(kCommandNames);
    const auto* it =
        std::lower_bound(std::begin(kCommandNames), end, nCmd,
                         [](const SCommandName& row, std::uint32_t id) { return row.nCmd < id; });
    return it != end && it->nCmd == nCmd ? it->pszName : nullptr;
}

std::size_t MainCommandCount() {
    return std::size(kCommandNames);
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
