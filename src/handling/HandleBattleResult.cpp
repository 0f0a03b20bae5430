// The end of a battle: the reward tally fills the hero's battle result, the
// battle grave lists the Phantlings that fell.
#include "battle/Battle.h"
#include "feature/BattleGrave.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

void HandleRewardTally(const CMsgRewardTally& msg) {
    // The items, units and extras below are appended, so the old result has to go first or its
    // rewards would stay in the new one.
    g_objHero.ClearBattleResult();
    CHero::SBattleResult& r = g_objHero.GetBattleResult();
    r.ucResult = static_cast<std::uint8_t>(msg.GetShow());
    r.ucKind = static_cast<std::uint8_t>(msg.GetKind());
    // Each 64-bit gain is split into two 32-bit values, low half first: gain 1 with 0x100000005
    // gives dwValue[2] = 5 and dwValue[3] = 1.
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t v = msg.GetGain(i);
        r.dwValue[2 * i] = static_cast<std::uint32_t>(v);
        r.dwValue[2 * i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
    for (int i = 0, n = msg.GetRewardCount(); i < n; ++i) {
        const SRewardTallyReward e = msg.GetReward(i);
        if (e.ucKind == 0) {
            r.vecItem.push_back(e.dwValue);
        } else if (e.ucKind == 1) {
            // 30002 is two units of 300.
            for (std::uint32_t k = 0; k < e.dwValue % 100; ++k)
                r.vecUnit.push_back(e.dwValue / 100);
        }
    }
    for (int i = 0, n = msg.GetExtraCount(); i < n; ++i) {
        const SRewardTallyExtra e = msg.GetExtra(i);
        r.vecId.push_back(e.id);
        r.vecValue.push_back(e.usValue);
    }
    // The result is stored for any show value; only 1 also tells the main window.
    if (msg.GetShow() == 1)
        PostCmdToMainWnd(UICMD_REWARD_TALLY, 0);
}

void HandleBattleGrave(const CMsgBattleGrave& msg) {
    const int nCount = msg.GetCount();
    if (nCount == 0)
        return;
    CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    const CBattle* pBattle = PeekDefaultBattle();
    // Without a battle the hero's camp counts as 0, so entries of camp 0 are then listed as the
    // hero's side.
    const int nHeroCamp = pBattle != nullptr ? pBattle->GetHeroCamp() : 0;
    for (int i = 0; i < nCount; ++i) {
        const SBattleGraveEntry e = msg.GetEntry(i);
        if (pGrave != nullptr)
            pGrave->OnList(e.idPhantling, e.idOwner, e.nCamp == nHeroCamp);
    }
    // The window gets the record's own count, posted even when the hero has no grave list.
    PostCmdToMainWnd(UICMD_GRAVE_SHOW, nCount);
}
