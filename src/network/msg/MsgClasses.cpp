/*
 * Turns the type list in MsgTypes.def into a table of message classes by including it several
 * times, with NETMSG_RECORD defined differently before each inclusion. The first two passes serve
 * compile-time checks of order, sizes and base class; the last fills the table that
 * KnownNetMsgClasses hands out. The message headers above are needed because the checks and the
 * creators want complete classes, so a new entry in the list also needs its header included here.
 */
#include "network/msg/MsgClasses.h"

#include "network/msg/MsgAction.h"
#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgAwardStage.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgBattleAction.h"
#include "network/msg/MsgBattleInvite.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgBrew.h"
#include "network/msg/MsgBulletin.h"
#include "network/msg/MsgCallPhantlingInfo.h"
#include "network/msg/MsgCaptureCage.h"
#include "network/msg/MsgCoach.h"
#include "network/msg/MsgConnect.h"
#include "network/msg/MsgDataRecord.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgExpReturn.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgFightPower.h"
#include "network/msg/MsgFighterDetail.h"
#include "network/msg/MsgFighterInfo.h"
#include "network/msg/MsgFiveElements.h"
#include "network/msg/MsgFlower.h"
#include "network/msg/MsgFollowMove.h"
#include "network/msg/MsgFriend.h"
#include "network/msg/MsgFurnace.h"
#include "network/msg/MsgGameClock.h"
#include "network/msg/MsgGem.h"
#include "network/msg/MsgHeroProperties.h"
#include "network/msg/MsgHeroState.h"
#include "network/msg/MsgInteract.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemInfo.h"
#include "network/msg/MsgItemUpgrade.h"
#include "network/msg/MsgLevelUp.h"
#include "network/msg/MsgLoginAccount.h"
#include "network/msg/MsgLoginAccountEx.h"
#include "network/msg/MsgLoginAccountSeeded.h"
#include "network/msg/MsgLoginAnswer.h"
#include "network/msg/MsgLoginSeed.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgMapFighter.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgMapMemberInfo.h"
#include "network/msg/MsgMapMembers.h"
#include "network/msg/MsgMapNotify.h"
#include "network/msg/MsgMapState.h"
#include "network/msg/MsgMine.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgNobility.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgNpcInfo.h"
#include "network/msg/MsgNpcInfoEX.h"
#include "network/msg/MsgObserve.h"
#include "network/msg/MsgOtherItem.h"
#include "network/msg/MsgPackage.h"
#include "network/msg/MsgPendingList.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPhantlingAppoint.h"
#include "network/msg/MsgPhantlingCare.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPhantlingScore.h"
#include "network/msg/MsgPlayer.h"
#include "network/msg/MsgPointReset.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgRanking.h"
#include "network/msg/MsgRegister.h"
#include "network/msg/MsgReserveRefill.h"
#include "network/msg/MsgRewardTally.h"
#include "network/msg/MsgRideFly.h"
#include "network/msg/MsgRoleLink.h"
#include "network/msg/MsgSecurityCode.h"
#include "network/msg/MsgSkillLearn.h"
#include "network/msg/MsgSkillList.h"
#include "network/msg/MsgSpecialRegion.h"
#include "network/msg/MsgStringNotice.h"
#include "network/msg/MsgSyndicate.h"
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTaskDialog.h"
#include "network/msg/MsgTaskTrack.h"
#include "network/msg/MsgTeacher.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTick.h"
#include "network/msg/MsgTip.h"
#include "network/msg/MsgTitle.h"
#include "network/msg/MsgTotem.h"
#include "network/msg/MsgTrade.h"
#include "network/msg/MsgTrainingGround.h"
#include "network/msg/MsgTrainingRole.h"
#include "network/msg/MsgUserCopyInfo.h"
#include "network/msg/MsgUserInfo.h"
#include "network/msg/MsgWalk.h"
#include "network/msg/MsgWeaponMastery.h"
#include "network/msg/MsgWeaponSkill.h"
#include "network/msg/MsgWeather.h"

#include <iterator>
#include <type_traits>

namespace {

// The list's types ascend (so each stands once) and every fixed part fits a
// record.
#define NETMSG_RECORD(Class, Name, Type, MinSize, Kind) Type,
// Keeps just the Type column, for the order check below. The .def has to undefine the macro at its
// end, because the next definition has a different body and nothing here removes the old one.
constexpr std::uint16_t kTypes[] = {
#include "network/msg/MsgTypes.def"
};
// One pair of checks for each list entry, with the class name pasted into the message so that a
// failed build names the culprit. A fixed part has to hold at least the header and at most a whole
// record. The base class check matters because the table below makes its objects through creators
// that share one type, NetMsgCreator.
#define NETMSG_RECORD(Class, Name, Type, MinSize, Kind)                                            \
    static_assert((MinSize) >= NETMSG_HEADER_SIZE && (MinSize) <= MAX_NETMSG_SIZE,                 \
                  #Class "'s fixed part does not fit a record");                                   \
    static_assert(std::is_base_of_v<CNetMsg, Class>, #Class " is no message class");
#include "network/msg/MsgTypes.def"

// Compares neighbours, starting at 1 because it looks one back. Equal values fail as well as
// falling ones: 1052 followed by 1052 is refused just like 1103 followed by 1052, so passing also
// proves that no type is repeated.
constexpr bool Ascending() {
    for (std::size_t i = 1; i < std::size(kTypes); ++i)
        if (kTypes[i - 1] >= kTypes[i])
            return false;
    // Testing the first type is enough: the values are unsigned and rise strictly, so a later one
    // cannot be 0.
    return kTypes[0] != 0;
}
// Runs in the compiler, so a misplaced entry stops the build and costs nothing at run time. A new
// entry must go at its numeric place in the list, not at the end.
static_assert(Ascending(), "MsgTypes.def lists a type twice, type 0, or out of order");

} // namespace

// The span points at a function-local static array, so it stays valid after the call and callers
// neither free nor copy it. Later calls return the same array.
std::span<const SKnownNetMsgClass> KnownNetMsgClasses() {
    // Made on first use: message classes registered from other files'
    // static initialisation find the list already there.
#define NETMSG_RECORD(Class, Name, Type, MinSize, Kind)                                            \
    SKnownNetMsgClass{Name, MinSize, ENetMsgKind::Kind, &NewNetMsg<Class>, &typeid(Class), #Class},
    // The macro's values must follow the member order of SKnownNetMsgClass: type, minSize, kind,
    // create, cls, name. The type field comes from the Name column while the order check reads the
    // Type column, so the two must agree for the table to be sorted. The list gives the bare
    // enumerator for Kind, which is qualified here.
    static const SKnownNetMsgClass s_known[] = {
#include "network/msg/MsgTypes.def"
    };
    // The span takes its length from the array, so the table grows with the list without a
    // separate count.
    return s_known;
}
