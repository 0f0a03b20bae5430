// Using a bag item, a shop good or a skill icon from the windows: at once,
// or by putting it on the cursor and waiting for the player to pick a
// target.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Package.h"
#include "feature/Shop.h"
#include "foundation/BaseFunc.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Role.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/WorldClick.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/MainWindowIds.h"

using namespace shellshared;

namespace {

constexpr int BAG_KIND_BAG = 4;
constexpr std::uint32_t ITEMTYPE_BAG_EXTENSION[] = {1100003, 1100006, 1100009};
constexpr std::uint32_t ITEMTYPE_EXP_BALL = 8003030;
constexpr std::uint32_t ITEMTYPE_NOT_USABLE_FIRST = 4130000;
constexpr std::uint32_t ITEMTYPE_NOT_USABLE_LAST = 4139999;
constexpr std::uint32_t TEXT_BOOTH_OPEN = 10445;
constexpr std::uint32_t TEXT_TRADING = 10446;
constexpr std::uint32_t TEXT_PHANTLING_ITEM_REFUSED = 160403;
constexpr std::uint32_t TEXT_SKILL_NOT_IN_BATTLE = 150052;
constexpr std::uint32_t TEXT_SKILL_ONLY_IN_BATTLE = 250213;
// The window layouts an item on the cursor brings: the hero's experience
// ball, a Phantling's item.
constexpr int WINDOW_LAYOUT_EAT_ITEM = 12;
constexpr int WINDOW_LAYOUT_FEED_ITEM = 13;
// The skills of the world that pick their target: those for a fighter of
// the hero's side.
constexpr std::uint32_t SKILL_TARGET_OWN_SIDE = 2;

void RedLine(std::uint32_t idText, int nChannel) {
    g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(idText), nChannel, CHAT_COLOUR_RED);
}

bool IsBagExtension(std::uint32_t idType) {
    for (std::uint32_t t : ITEMTYPE_BAG_EXTENSION)
        if (t == idType)
            return true;
    return false;
}

// 1 battle only, 2 world only, 3 both.
int SkillKind(const CRoleRecord& record) {
    return static_cast<int>(record.U32(MAGICTYPE_TYPE) % 10000 / 1000);
}

} // namespace

void COrlentDlg::UseBagItem(int nIndex, int nBagKind, int nArg) {
    const bool bBag = nBagKind == BAG_KIND_BAG;
    CItem* pItem = bBag ? g_objHero.GetItemByIndex(nIndex) : g_objHero.GetItem2ByIndex(nIndex);
    if (pItem == nullptr)
        return;
    const std::uint32_t idType = pItem->GetType();
    if (nBagKind == BAG_KIND_BAG && GetItemPosition(idType) == ITEM_POSITION_TREASURE) {
        m_dlgGameInterface.m_CDlgEquipment.UseTreasureItem(pItem->GetID());
        return;
    }
    if (IsBagExtension(idType)) {
        if (g_objHero.GetBooth().IsOpen()) {
            RedLine(TEXT_BOOTH_OPEN, CHAT_CHANNEL_HINT_SECOND);
            return;
        }
        if (m_dlgGameInterface.m_CDlgTrade.IsWindowVisible()) {
            RedLine(TEXT_TRADING, CHAT_CHANNEL_HINT_SECOND);
            return;
        }
        // A box already open is refused before anything else changes: the
        // warehouses shown beside it stay.
        CDlgMagicBag& bar = m_dlgGameInterface.m_CDlgMagicBag;
        if (bar.IsWindowVisible()) {
            RedLine(TEXT_TRADING, CHAT_CHANNEL_HINT_SECOND);
            return;
        }
        for (unsigned id : {IDD_CDlgDepot, IDD_CDlgDepot2})
            if (CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(id);
                pDlg != nullptr && pDlg->IsWindowVisible())
                pDlg->ShowDialog(kHideCmd);
        m_nExtraBagPage = static_cast<int>(idType % 10 / 3);
        bar.SetSlotCount(m_nExtraBagPage);
        bar.ShowDialog(kShowCmd);
        g_objHero.OpenDepot(pItem->GetID(), PACKAGE_KIND_ITEM_BOX);
        return;
    }
    if (idType == ITEMTYPE_EXP_BALL) {
        UseExpBall(pItem->GetID());
        return;
    }
    if (pItem->IsExpCrystal()) {
        UseItemOnPhantling(pItem->GetID());
        return;
    }
    if (idType >= ITEMTYPE_NOT_USABLE_FIRST && idType <= ITEMTYPE_NOT_USABLE_LAST)
        return;
    g_objHero.UseItem(pItem->GetID(), bBag, static_cast<std::uint32_t>(nArg));
}

void COrlentDlg::PutItemOnCursor(std::uint32_t idItem, int nMode, int nLayout) {
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0)) {
        RedLine(TEXT_PHANTLING_ITEM_REFUSED, CHAT_CHANNEL_SYSTEM);
        return;
    }
    // One item waits on the cursor at a time.
    if (g_objHero.GetCursorItem() != 0)
        return;
    g_objHero.SetCursorItem(idItem);
    // The bag marks the item as put in while it waits.
    m_dlgGameInterface.m_CDlgHeroBag.ItemGrid().AddPutInItem(static_cast<int>(idItem));
    SetMouseMode(nMode, 1, nullptr);
    if (CMyYvDialog* pHost = m_dlgGameInterface.GetWindow(IDD_CDlgPhantlingHost))
        pHost->ShowDialog(kShowCmd);
    ApplyWindowLayout(nLayout);
}

void COrlentDlg::UseItemOnPhantling(std::uint32_t idItem) {
    PutItemOnCursor(idItem, MOUSE_MODE_FEED_ITEM, WINDOW_LAYOUT_FEED_ITEM);
}

void COrlentDlg::UseExpBall(std::uint32_t idItem) {
    PutItemOnCursor(idItem, MOUSE_MODE_EAT_ITEM, WINDOW_LAYOUT_EAT_ITEM);
}

void COrlentDlg::BuyShopItem(std::uint32_t idType) {
    // The shop is open only while one of its windows stands; with none open
    // the shop says so itself.
    CShop& shop = g_objHero.GetShop();
    if (!m_dlgGameInterface.m_CDlgShopSell.IsWindowVisible() &&
        !m_dlgGameInterface.m_CDlgEmoneyShop.IsWindowVisible())
        shop.Close();
    if (shop.GetShopId() != 0)
        m_dlgGameInterface.m_CDlgAmountInput.Open(idType);
    else
        g_objHero.BuyItem(idType);
}

bool COrlentDlg::UseSkillIcon(int idSkill) {
    const CRoleRecord* pRecord = g_objHero.GetMagicSet().Find(idSkill);
    if (pRecord == nullptr)
        return false;
    const int nKind = SkillKind(*pRecord);
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive()) {
        if (nKind == 1 || nKind == 3)
            CBattleUI::Instance().SelectSkill(idSkill);
        else
            RedLine(TEXT_SKILL_NOT_IN_BATTLE, CHAT_CHANNEL_HINT_SECOND);
        return true;
    }
    if (nKind == 2 || nKind == 3) {
        // A skill for a fighter of the hero's side waits for its target on
        // the cursor; the others have nothing to pick.
        if (pRecord->U32(MAGICTYPE_TARGET_TYPE) == SKILL_TARGET_OWN_SIDE) {
            m_idPendingSkill = idSkill;
            SetMouseMode(MOUSE_MODE_PICK_SKILL_TARGET);
        }
    } else {
        RedLine(TEXT_SKILL_ONLY_IN_BATTLE, CHAT_CHANNEL_HINT_SECOND);
    }
    return true;
}
