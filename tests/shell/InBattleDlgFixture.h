#pragma once
// The main dialog in game with a battle on: the hero, its Phantling and a
// monster on the field at round 2, the hero's camp 1, and the battle
// commands (1041) the loopback peer receives.
#include "PeerWindowsFixture.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/SentRecords.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <vector>

namespace testshell {

class InBattleDlg : public PeerLinkedDlg {
protected:
    InBattleDlg(OBJID idHero, OBJID idPhantling, OBJID idMonster, unsigned nClockStart)
        : PeerLinkedDlg(idHero, nClockStart, true) {
        CBattleUI::Instance().Reset();
        CBattle* pBattle = QueryDefaultBattle();
        pBattle->Reset();
        pBattle->SetHeroId(idHero);
        pBattle->SetHeroCamp(1);
        AddFighter(idHero, FIGHTER_PLAYER, 1, 1, 0);
        AddFighter(idPhantling, FIGHTER_PHANTLING, 1, 2, idHero);
        AddFighter(idMonster, FIGHTER_MONSTER, 2, 1, 0);
        pBattle->SetRound(2);
        pBattle->SetActive(true);
    }
    ~InBattleDlg() override {
        CBattleUI::Instance().Reset();
        QueryDefaultBattle()->Reset();
        QueryDefaultBattle()->SetActive(false);
        g_objHero.ClearPhantlings();
    }

    static void AddFighter(OBJID id, int nType, int nCamp, int nPlace, OBJID idOwner) {
        AddBattleFighter(id, nType, nCamp, nPlace, idOwner);
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { ClickCentreOf(dlg, id); }
    // The battle commands sent since the last look.
    std::vector<peer::Record> Sent1041() { return testsupport::SentRecordsOfType(m_peer, 1041); }
};

} // namespace testshell
