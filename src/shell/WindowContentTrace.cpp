// What the windows the demo's headless run opens show, told in the trace
// once each time it changes: the trace is what a person without a screen
// reads of the run.
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellTrace.h"
#include "ui/battle/DlgBattleTarget.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/main/DlgSixChoice.h"
#include "ui/phantling/DlgPetOfficialBoard.h"
#include "ui/phantling/DlgPetOfficialList.h"
#include "ui/phantling/DlgPetPosition.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsMember.h"
#include "ui/social/DlgFamilyCorpsSwitch.h"
#include "ui/trade/DlgTrade.h"

#include <string>

void COrlentDlg::TraceWindowContents() {
    const CDlgSixChoice* pLooks =
        dynamic_cast<const CDlgSixChoice*>(m_dlgGameInterface.GetWindow(CDlgSixChoice::IDD));
    int nLooks = -1;
    if (pLooks != nullptr && pLooks->IsWindowVisible()) {
        nLooks = 0;
        for (int i = 1; i <= CDlgSixChoice::CHOICES; ++i)
            nLooks += pLooks->GetShownLook(i) != 0 ? 1 : 0;
    }
    if (nLooks != m_nTracedLooks) {
        m_nTracedLooks = nLooks;
        if (nLooks >= 0)
            ShellTrace("looks %u shows %d looks", CDlgSixChoice::IDD, nLooks);
    }

    const CDlgGatherBag* pGather =
        dynamic_cast<const CDlgGatherBag*>(m_dlgGameInterface.GetWindow(CDlgGatherBag::IDD));
    int nEntries = -1;
    if (pGather != nullptr && pGather->IsWindowVisible()) {
        nEntries = 0;
        for (int i = 0; i < CDlgGatherBag::CELLS; ++i)
            nEntries += pGather->ItemGrid().GetIdAt(i) != 0 ? 1 : 0;
    }
    if (nEntries != m_nTracedGatherEntries) {
        m_nTracedGatherEntries = nEntries;
        if (nEntries >= 0)
            ShellTrace("gathering %u shows %d entries", CDlgGatherBag::IDD, nEntries);
    }

    const CDlgTrade& trade = m_dlgGameInterface.m_CDlgTrade;
    int nOffered = -1;
    if (trade.IsWindowVisible())
        nOffered = g_objHero.GetMyTradeAmount();
    if (nOffered != m_nTracedTradeEntries) {
        m_nTracedTradeEntries = nOffered;
        if (nOffered >= 0)
            ShellTrace("trade %u offers %d entries", DLG_PLAYER_TRADE, nOffered);
    }

    const bool bChooser = m_dlgGameInterface.m_CDlgFamilyCorpsSwitch.IsWindowVisible();
    if (bChooser != m_bTracedChooser) {
        m_bTracedChooser = bChooser;
        if (bChooser)
            ShellTrace("show %u CDlgFamilyCorpsSwitch", CDlgFamilyCorpsSwitch::IDD);
    }
    const CDlgCorps& legion = m_dlgGameInterface.m_CDlgCorps;
    const int nLegionPage = legion.IsWindowVisible() ? legion.GetPage() : -1;
    if (nLegionPage != m_nTracedLegionPage) {
        m_nTracedLegionPage = nLegionPage;
        if (nLegionPage >= 0)
            ShellTrace("show %u CDlgCorps on page %d", CDlgCorps::IDD, nLegionPage);
    }
    CDlgCorpsMember& members = m_dlgGameInterface.m_CDlgCorpsMember;
    const int nMemberRows = members.IsWindowVisible() ? members.GetList().GetCount() : -1;
    if (nMemberRows != m_nTracedLegionMembers) {
        m_nTracedLegionMembers = nMemberRows;
        if (nMemberRows >= 0)
            ShellTrace("legion members %u lists %d rows", CDlgCorpsMember::IDD, nMemberRows);
    }

    const CDlgBattleTarget* pTarget =
        dynamic_cast<const CDlgBattleTarget*>(m_dlgGameInterface.GetWindow(CDlgBattleTarget::IDD));
    std::string lines;
    if (pTarget != nullptr && pTarget->IsWindowVisible())
        for (const CDlgBattleTarget::SLine& line : pTarget->GetLines())
            lines += (lines.empty() ? "" : " | ") + line.text;
    if (lines != m_strTracedTarget) {
        m_strTracedTarget = lines;
        if (!lines.empty())
            ShellTrace("target %u shows %s", CDlgBattleTarget::IDD, lines.c_str());
    }

    const CDlgPetOfficialBoard& board = m_dlgGameInterface.m_CDlgPetOfficialBoard;
    if (board.IsWindowVisible() != m_bTracedBoard) {
        m_bTracedBoard = board.IsWindowVisible();
        if (m_bTracedBoard)
            ShellTrace("show %u CDlgPetOfficialBoard", CDlgPetOfficialBoard::IDD);
    }
    std::string candidates;
    for (const CPetCandidateList* pList :
         {static_cast<const CPetCandidateList*>(&m_dlgGameInterface.m_CDlgPetPosition),
          static_cast<const CPetCandidateList*>(&m_dlgGameInterface.m_CDlgPetOfficialList)})
        if (pList->IsWindowVisible())
            candidates += (candidates.empty() ? "" : "; ") + std::to_string(pList->GetDialogID()) +
                          " lists " + std::to_string(pList->GetCandidates().size()) +
                          " for position " + std::to_string(pList->GetPosition());
    if (candidates != m_strTracedCandidates) {
        m_strTracedCandidates = candidates;
        if (!candidates.empty())
            ShellTrace("candidates %s", candidates.c_str());
    }
    std::string holders;
    if (board.IsWindowVisible())
        for (int i = 0; i < CDlgPetOfficialBoard::PANELS; ++i) {
            const CDlgPetOfficialBoard::SPanel& p = board.GetPanel(i);
            if (p.idHolder != 0)
                holders += (holders.empty() ? "" : ", ") + std::to_string(p.nPosition) + " " +
                           p.holder.GetWindowText();
        }
    if (holders != m_strTracedHolders) {
        m_strTracedHolders = holders;
        if (!holders.empty())
            ShellTrace("board %u holders %s", CDlgPetOfficialBoard::IDD, holders.c_str());
    }
}
