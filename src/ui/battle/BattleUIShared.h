#pragma once
// What the battle controller's parts share: the windows, cards and red
// lines it reaches and the small readings of the battle they all make.
// Only the controller's own files include it.
#include "ui/battle/BattleUI.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/HeroBless.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgFighterInfo.h"
#include "role/FDword.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/main/DlgSkillList.h"
#include "ui/main/MainWindowIds.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace battleui {

constexpr int kStateCommand = BATTLESTATE_COMMAND_INPUT;
// The protected store of the auto-battle rounds: as large as the player
// role's.
constexpr int BATTLE_AUTO_STORE_VALUES = 16;
// The battle card request that asks a monster's capture rate.
constexpr int kBattleCardCapture = 1;
// Skills whose targets are fallen fighters, chosen in the Phantling-select
// window (its modes 0, 1, 2).
constexpr int kFallenSkills[] = {200032, 200070, 300052};
// Hint cards.
constexpr int CARD_OTHER_ON_LINE = 10021;
constexpr int CARD_CAPTURE_LOCKED = 40001;
constexpr int CARD_PHANTLINGS_FULL = 40004;
// The countdown's other places, tried in order when a window covers it.
constexpr POINT kCountdownShifts[] = {{300, -125}, {-300, 200}, {300, 200}};
constexpr unsigned kMainInterfaceDialog = 130;
constexpr int CARD_CAPTURE_REFUSED = 20013;
constexpr int CARD_CAPTURE_NEEDS_ITEM = 50006;
constexpr int CARD_CAPTURE_LEVEL = 50007;
constexpr int CARD_CAPTURE_LEVEL_SHORT = 50008;
// The appointment post whose Phantling vouches for a capture.
constexpr int APPOINT_CAPTURE_POST = 100;
constexpr int CARD_EQUIP_BROKEN = 20012;
constexpr int CARD_EQUIP_WORN = 20011;
// Red lines.
constexpr std::uint32_t TEXT_SWAP_BUSY = 150059;
constexpr std::uint32_t TEXT_ITEM_NO_TARGET = 150043;
constexpr std::uint32_t TEXT_ITEM_BAD_TARGET = 150044;
constexpr std::uint32_t TEXT_NO_PLACE = 201643;
constexpr std::uint32_t TEXT_NEEDS_PLAIN_WEAPON = 201640;
constexpr std::uint32_t TEXT_NO_SKILL_TARGET = 201644;
constexpr std::uint32_t TEXT_NO_AREA_TARGET = 201694;
// The state word of the Phantling deployed with the hero.
constexpr std::uint32_t PHANTLING_STATE_DEPLOYED = 10;
// Equipment positions the battle begin looks at for wear, in order.
constexpr int kWearPositions[] = {3, 2, 1, 6, 7, 4, 8};
// Capture items: their use is a capture command.
constexpr std::uint32_t ITEMTYPE_CAPTURE_FIRST = 1009000;
constexpr std::uint32_t ITEMTYPE_CAPTURE_LAST = 1009100;

inline CBattle* Battle() {
    return PeekDefaultBattle();
}

// The battle field's map; none without a battle.
inline ITessary* BattleMap() {
    CBattle* pBattle = Battle();
    return pBattle != nullptr ? pBattle->GetBattleMap() : nullptr;
}

inline std::uint32_t Now() {
    return timeGetTime();
}

inline void RedLine(std::uint32_t idText, int nChannel = CHAT_CHANNEL_HINT_SECOND) {
    if (const char* psz = GameDataSetQuery()->GetStr(idText))
        g_objChatMsgList.AddMsg(psz, nChannel, CHAT_COLOUR_RED, 0, 0);
}

inline void AddCard(int nCard) {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nCard);
}

inline bool IsFallenSkill(int idSkill) {
    return std::find(std::begin(kFallenSkills), std::end(kFallenSkills), idSkill) !=
           std::end(kFallenSkills);
}

inline const CRoleRecord* SkillRecord(int idSkill, int nLevel) {
    if (idSkill <= 0 || nLevel <= 0)
        return nullptr;
    return RoleDataQuery()->NeedPair(ROLETABLE_MAGIC_TYPE, static_cast<std::uint32_t>(idSkill),
                                     static_cast<std::uint32_t>(nLevel), "skillmagic", "battle UI");
}

// A Phantling's skill record: the magic record at its talent level.
inline const CRoleRecord* PhantlingSkill(OBJID idPhantling, int idSkill) {
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    if (pPhantling == nullptr || idSkill <= 0)
        return nullptr;
    const std::uint32_t nLevel =
        pPhantling->GetTalentLevelValue(static_cast<std::uint32_t>(idSkill));
    return SkillRecord(idSkill, static_cast<int>(nLevel));
}

// The width and height of a skill's area code 1WWHH (0, 0 for others).
inline void AreaOf(std::uint32_t dwArea, int* pW, int* pH) {
    *pW = 0;
    *pH = 0;
    if (dwArea / 10000 != 1)
        return;
    *pW = static_cast<int>(dwArea / 100 % 100);
    *pH = static_cast<int>(dwArea % 100);
}

// What the fighter tests of the capture rules ask, from the fighter's kind:
// wild fighters outside the hero's camp are caught, when the battle marks
// them capturable.
inline bool IsCaptureKind(IFighterInfo* p) {
    CBattle* pBattle = Battle();
    return p != nullptr && pBattle != nullptr && (p->GetType() & FIGHTER_WILD) != 0 &&
           p->GetCamp() != pBattle->GetHeroCamp();
}

inline bool IsUntargetable(IFighterInfo* p) {
    return p->IsFlaggedReserve() != 0;
}

inline POINT CellOf(IFighterInfo* p) {
    const POINT* pCell = p->GetHomeCell();
    return pCell != nullptr ? *pCell : POINT{};
}

// The item type's use flags decide its targets; an item without flags takes
// any target.
inline std::uint8_t ItemUseFlags(const CItem& item) {
    return item.m_ucUseMask;
}

// The fighter under the pointer now: a press asks the battle at once, since
// the battle's own pick of its last frame was made before the press.
inline IFighterInfo* PointedFighter(CBattle* pBattle) {
    if (CFighter* p = pBattle->PickMouseFighter(0))
        return p->GetInfo();
    return pBattle->GetMouseFighterInfo();
}

inline CMyYvDialog* Window(CDlgGameInterface* pUi, unsigned nId) {
    return pUi != nullptr ? pUi->GetWindow(nId) : nullptr;
}

} // namespace battleui
