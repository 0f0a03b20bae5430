#pragma once
// The windows the main in-game interface owns, each a small game window of
// its own class made from the one table in MainWindows.def (class, dialog id,
// owner). The families that build a window replace its class here by the
// window itself.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/main/DlgAfkSettle.h"
#include "ui/main/DlgAmountInput.h"
#include "ui/main/DlgAnagenesis.h"
#include "ui/main/DlgAuctionList.h"
#include "ui/main/DlgBattleCmdHero.h"
#include "ui/main/DlgBlessSupply.h"
#include "ui/main/DlgBoothIncome.h"
#include "ui/main/DlgBoothSettle.h"
#include "ui/main/DlgBoothStall.h"
#include "ui/main/DlgChatFilter.h"
#include "ui/main/DlgChatInput.h"
#include "ui/main/DlgCoatExchange.h"
#include "ui/main/DlgCorps.h"
#include "ui/main/DlgCorpsDiplomacy.h"
#include "ui/main/DlgCorpsMember.h"
#include "ui/main/DlgDepot2.h"
#include "ui/main/DlgEquipView.h"
#include "ui/main/DlgExamA.h"
#include "ui/main/DlgExamB.h"
#include "ui/main/DlgExchangeAsk.h"
#include "ui/main/DlgExpBall.h"
#include "ui/main/DlgFamilyPages.h"
#include "ui/main/DlgFeaturePanels.h"
#include "ui/main/DlgForgetSkill.h"
#include "ui/main/DlgFriend.h"
#include "ui/main/DlgGemInlay.h"
#include "ui/main/DlgGradeGrid.h"
#include "ui/main/DlgHerbFurnace.h"
#include "ui/main/DlgHeroBag.h"
#include "ui/main/DlgHpMpState.h"
#include "ui/main/DlgItemModify.h"
#include "ui/main/DlgItemServices.h"
#include "ui/main/DlgItemTip.h"
#include "ui/main/DlgLeaveWord.h"
#include "ui/main/DlgLegionPages.h"
#include "ui/main/DlgLongBoothList.h"
#include "ui/main/DlgMarryConfirm.h"
#include "ui/main/DlgMaterialShops.h"
#include "ui/main/DlgMeritRank.h"
#include "ui/main/DlgMiniMap.h"
#include "ui/main/DlgNewAuction.h"
#include "ui/main/DlgPetAnima.h"
#include "ui/main/DlgPetFeature.h"
#include "ui/main/DlgPetTransformAsk.h"
#include "ui/main/DlgPhantlingHost.h"
#include "ui/main/DlgPhantlingMain.h"
#include "ui/main/DlgPhantlingRename.h"
#include "ui/main/DlgPublishBoard.h"
#include "ui/main/DlgQiAlchemy.h"
#include "ui/main/DlgRelationList.h"
#include "ui/main/DlgSecurityInput.h"
#include "ui/main/DlgSkillShortcut.h"
#include "ui/main/DlgSkillTree.h"
#include "ui/main/DlgStageMiniMap.h"
#include "ui/main/DlgStatusIconBar.h"
#include "ui/main/DlgTaskPanel.h"
#include "ui/main/DlgTotem.h"
#include "ui/main/DlgTrade.h"
#include "ui/main/DlgTrainWindows.h"
#include "ui/main/DlgWeaponCompose.h"
#include "ui/main/DlgXpSkillBar.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/RegionEditDlg.h"

#include <array>
#include <cstdint>
#include <type_traits>

#define MAIN_WINDOW(Class, Id, Owner, Count)                                                       \
    class Class : public CMainWindow<Id, Owner> {};
#define MAIN_ITEM_WINDOW(Class, Id, Owner, Count)                                                  \
    class Class : public CItemWindow<Id, Owner> {};
#define MAIN_WINDOW_OWN(Class, Id, Owner, Count)
#define MAIN_ITEM_WINDOW_OWN(Class, Id, Owner, Count)
#include "ui/main/MainWindows.def"

// The interface's member for a window of the table: the window, or an array
// of them where the table's count is above one.
template <class T, int N> using MainWindowMember = std::conditional_t<N == 1, T, std::array<T, N>>;

// The owner's dialog id of a window of the table (0 for an id not in it).
unsigned MainWindowOwner(unsigned nDialogId);
