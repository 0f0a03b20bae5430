/*
 * Turns the rows of the window table into classes, so that code including this header can name
 * each window by its type. A plain row becomes a class here, while a window with a class of its
 * own brings it in through one of the headers above. The macros must therefore be defined before
 * the table is included, and after the base templates they use. MainWindowMember then picks how
 * the interface stores a window: a count of 1 gives the class itself, a count of 3 an array of
 * three.
 */
#pragma once
// The windows the main in-game interface owns, each a small game window of
// its own class made from the one table in MainWindows.def (class, dialog id,
// owner). The families that build a window replace its class here by the
// window itself.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/battle/DlgPkChoice.h"
#include "ui/battle/DlgXpSkillBar.h"
#include "ui/chat/DlgChat.h"
#include "ui/chat/DlgChatFilter.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/items/DlgDepot.h"
#include "ui/items/DlgDepot2.h"
#include "ui/items/DlgEquipImprove.h"
#include "ui/items/DlgEquipUpgrade.h"
#include "ui/items/DlgEquipment.h"
#include "ui/items/DlgExchangeAsk.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/items/DlgGemInlay.h"
#include "ui/items/DlgHerbFurnace.h"
#include "ui/items/DlgHerbFurnaceEx.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/items/DlgItemBar.h"
#include "ui/items/DlgMagicBag.h"
#include "ui/items/DlgImproveShop.h"
#include "ui/items/DlgItemModify.h"
#include "ui/items/DlgQiAlchemy.h"
#include "ui/items/DlgUpgradeShop.h"
#include "ui/items/DlgWeaponCompose.h"
#include "ui/login/DlgSecurityInput.h"
#include "ui/login/DlgSecurityPrompt.h"
#include "ui/login/DlgSecuritySwitch.h"
#include "ui/main/DlgAfkSettle.h"
#include "ui/main/DlgAfkSettleAsk.h"
#include "ui/main/DlgBattlePowerBar.h"
#include "ui/main/DlgBlessSupply.h"
#include "ui/main/DlgEquipView.h"
#include "ui/main/DlgExpBall.h"
#include "ui/main/DlgExpReturn.h"
#include "ui/main/DlgFuncMenu.h"
#include "ui/main/DlgGradeGrid.h"
#include "ui/main/DlgHpMpState.h"
#include "ui/main/DlgItemTip.h"
#include "ui/main/DlgMiniMap.h"
#include "ui/main/DlgSkillShortcut.h"
#include "ui/main/DlgStageMiniMap.h"
#include "ui/main/DlgStatusIconBar.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/RegionEditDlg.h"
#include "ui/phantling/DlgAnagenesis.h"
#include "ui/phantling/DlgForgetSkill.h"
#include "ui/phantling/DlgPetAnima.h"
#include "ui/phantling/DlgPetAppoint.h"
#include "ui/phantling/DlgPetAutoAppoint.h"
#include "ui/phantling/DlgPetFusion.h"
#include "ui/phantling/DlgPetTransformAsk.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "ui/phantling/DlgPhantlingRename.h"
#include "ui/phantling/DlgPointReset.h"
#include "ui/quest/DlgExamA.h"
#include "ui/quest/DlgExamB.h"
#include "ui/quest/DlgSkillTree.h"
#include "ui/quest/DlgTaskPanel.h"
#include "ui/quest/DlgTaskReward.h"
#include "ui/quest/DlgTrainMembers.h"
#include "ui/quest/DlgTrainProgress.h"
#include "ui/social/DlgContactRequest.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsBillboard.h"
#include "ui/social/DlgCorpsDiplomacy.h"
#include "ui/social/DlgCorpsMember.h"
#include "ui/social/DlgCorpsTotem.h"
#include "ui/social/DlgFamilyMember.h"
#include "ui/social/DlgFamilyRelation.h"
#include "ui/social/DlgFriend.h"
#include "ui/social/DlgFriendLeaveWord.h"
#include "ui/social/DlgLeaveWord.h"
#include "ui/social/DlgMarryConfirm.h"
#include "ui/social/DlgMeritRank.h"
#include "ui/social/DlgNameInput.h"
#include "ui/social/DlgPublishBoard.h"
#include "ui/social/DlgRankQuery.h"
#include "ui/social/DlgRelationList.h"
#include "ui/social/DlgTotemList.h"
#include "ui/social/DlgTotemRegister.h"
#include "ui/trade/DlgAuctionCountdown.h"
#include "ui/trade/DlgAuctionCurrent.h"
#include "ui/trade/DlgAuctionHistory.h"
#include "ui/trade/DlgAuctionList.h"
#include "ui/trade/DlgBooth.h"
#include "ui/trade/DlgBoothIncome.h"
#include "ui/trade/DlgBoothSettle.h"
#include "ui/trade/DlgCoatExchange.h"
#include "ui/trade/DlgLongBooth.h"
#include "ui/trade/DlgLongBoothList.h"
#include "ui/trade/DlgTrade.h"

#include <array>
#include <cstdint>
#include <type_traits>

// A row with id 700 and owner 130 becomes a class of its own over CMainWindow<700, 130>, which
// hands 700 to the dialog and keeps both numbers as IDD and OWNER. Count plays no part in the
// class; it matters for the member's type.
#define MAIN_WINDOW(Class, Id, Owner, Count)                                                       \
    class Class : public CMainWindow<Id, Owner> {};
// As above, but the class also carries CItemWindowPart, so it has an item grid and the hovered
// item and place without any code of its own.
#define MAIN_ITEM_WINDOW(Class, Id, Owner, Count)                                                  \
    class Class : public CItemWindow<Id, Owner> {};
// Empty on purpose: the class already comes from its own header, and a second definition wouldn't
// compile. A window that gets its own class needs its row changed to this form and its header
// included above.
#define MAIN_WINDOW_OWN(Class, Id, Owner, Count)
// The same for item windows. Their own class has to derive from CItemWindowPart itself if it is to
// have the grid and hover state, since nothing is generated for it here.
#define MAIN_ITEM_WINDOW_OWN(Class, Id, Owner, Count)
#include "ui/main/MainWindows.def"

// The interface's member for a window of the table: the window, or an array
// of them where the table's count is above one.
template <class T, int N> using MainWindowMember = std::conditional_t<N == 1, T, std::array<T, N>>;

// The owner's dialog id of a window of the table (0 for an id not in it).
unsigned MainWindowOwner(unsigned nDialogId);
