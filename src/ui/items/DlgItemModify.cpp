/*
 * Takes a broken item and, if its type has a quality digit, a matching ore from bag drags, then
 * sends one repair request. OnItemDrop must succeed before OnOreDrop, because the item's type and
 * cost decide what ore and money are needed. Both handlers enable the OK button, and OnOk tests
 * the conditions again before sending. Reset empties the placed pieces but keeps the NPC value,
 * which is cleared on hiding.
 */
#include "ui/items/DlgItemModify.h"

#include "feature/Item.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgItem.h"
#include "roledata/RoleData.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <string>

namespace {

constexpr std::uint32_t MODIFY_ORE_FIRST = 4110000;
// Inclusive, like MODIFY_TYPE_LAST below.
constexpr std::uint32_t MODIFY_ORE_LAST = 4112190;
constexpr std::uint32_t MODIFY_ORE_ANY_GRADE = 4110090;
constexpr std::uint32_t MODIFY_TYPE_FIRST = 100000;
constexpr std::uint32_t MODIFY_TYPE_LAST = 999999;
// The item request's modification form: 8 at offset 8.
constexpr std::uint32_t MODIFY_MARK = 8;
constexpr int MODIFY_ACTION = 59;

constexpr std::uint32_t MODIFY_TEXT_TITLE = 200560;
constexpr std::uint32_t MODIFY_TEXT_ITEM_LABEL = 200561;
constexpr std::uint32_t MODIFY_TEXT_ORE_LABEL = 200562;
constexpr std::uint32_t MODIFY_TEXT_EMPTY = 200563;
constexpr std::uint32_t MODIFY_TEXT_NOT_ITEM = 200564;
constexpr std::uint32_t MODIFY_TEXT_NOT_BROKEN = 200565;
constexpr std::uint32_t MODIFY_TEXT_NO_MONEY = 200566;
constexpr std::uint32_t MODIFY_TEXT_NEEDS_ORE = 200567;
// Serves twice: as the format of the wrong-ore message, and as the base for grade names, where
// quality 1 to 4 gives 200569 to 200572.
constexpr std::uint32_t MODIFY_TEXT_ORE_GRADE = 200568;
constexpr std::uint32_t MODIFY_TEXT_COST = 200573;
constexpr std::uint32_t MODIFY_TEXT_READY = 200574;
constexpr std::uint32_t MODIFY_TEXT_ORE_FIRST_ITEM = 200577;
constexpr std::uint32_t MODIFY_TEXT_ORE_NO_MONEY = 160616;

constexpr char kModifyErrorSound[] = "sound/error.wav";
constexpr int MODIFY_SOUND_VOLUME = 100;

void ModifyErrorSound() {
    if (IRoleData* pData = RoleDataQuery())
        pData->PlaySound(kModifyErrorSound, 0, MODIFY_SOUND_VOLUME, 0);
}

} // namespace

bool OreSuitsQuality(std::uint32_t dwOre, int nQuality) {
    auto in = [dwOre](std::uint32_t a, std::uint32_t b) { return dwOre >= a && dwOre <= b; };
    // For example, ore 4112150 suits quality 1 but not quality 2, whose range ends at 4112090.
    switch (nQuality) {
    case 1:
        return in(4112140, 4112190) || dwOre == MODIFY_ORE_ANY_GRADE;
    case 2:
        return in(4112040, 4112090) || dwOre == MODIFY_ORE_ANY_GRADE;
    case 3:
        return in(4111040, 4111090) || dwOre == MODIFY_ORE_ANY_GRADE;
    case 4:
        // The any-grade ore 4110090 is the upper end of this range, so it needs no test of its
        // own.
        return in(4110040, 4110090);
    default:
        return false;
    }
}

void CDlgItemModify::DoDataExchange() {
    BindFrame(m_frame, ITEMMODIFY_IDC_TITLE, ITEMMODIFY_IDC_HELP, ITEMMODIFY_IDC_CLOSE);
    DDX_Control(ITEMMODIFY_IDC_ITEM_LABEL, m_staItemLabel);
    DDX_Control(ITEMMODIFY_IDC_ORE_LABEL, m_staOreLabel);
    DDX_Control(ITEMMODIFY_IDC_INFO, m_staInfo);
    DDX_Control(ITEMMODIFY_IDC_ITEM, m_imgItem);
    DDX_Control(ITEMMODIFY_IDC_ORE, m_imgOre);
    DDX_Control(ITEMMODIFY_IDC_ICON, m_imgIcon);
    DDX_Control(ITEMMODIFY_IDC_MONEY, m_staMoney);
    DDX_Control(ITEMMODIFY_IDC_OK, m_btnOk);
    DDX_Control(ITEMMODIFY_IDC_CANCEL, m_btnCancel);
}

void CDlgItemModify::MessageMap() {
    PushMsgMap(WM_COMMAND, ITEMMODIFY_IDC_ITEM, [this] { OnItemDrop(); });
    PushMsgMap(WM_COMMAND, ITEMMODIFY_IDC_ORE, [this] { OnOreDrop(); });
    PushMsgMap(WM_COMMAND, ITEMMODIFY_IDC_OK, [this] { OnOk(); });
    // Cancel empties the window and leaves it open, so another item can be placed with the same
    // NPC value.
    PushMsgMap(WM_COMMAND, ITEMMODIFY_IDC_CANCEL, [this] { Reset(); });
}

int CDlgItemModify::OnInitDialog() {
    CItemWindow<IDD_CDlgItemModify, 130>::OnInitDialog();
    AddShown(m_frame, m_staItemLabel, m_staOreLabel, m_staInfo, m_imgItem, m_imgOre, m_imgIcon,
             m_btnOk, m_btnCancel);
    // Bound, never filled: the cost shows in the information line.
    AddCtrl(&m_staMoney, false);
    m_imgItem.InitPicture(nullptr, 1, 0, -1);
    m_imgOre.InitPicture(nullptr, 1, 0, -1);
    m_frame.Title().SetWindowTextA(CHero::DataSetText(MODIFY_TEXT_TITLE));
    m_staItemLabel.SetWindowTextA(CHero::DataSetText(MODIFY_TEXT_ITEM_LABEL));
    m_staOreLabel.SetWindowTextA(CHero::DataSetText(MODIFY_TEXT_ORE_LABEL));
    m_staInfo.SetMutiLine(1);
    Reset();
    return 1;
}

void CDlgItemModify::OnShown() {
    Reset();
}

void CDlgItemModify::OnHidden() {
    // The marks are removed before the ids are zeroed, since the ids say which bag items carry
    // them.
    UnmarkInBag(m_idItem);
    UnmarkInBag(m_idOre);
    m_idItem = m_dwItemType = m_idOre = m_dwOreType = 0;
    m_idNpc = 0;
}

// Leaves m_idNpc alone: OnShown calls this, and a value given by SetNpc before showing has to
// survive.
void CDlgItemModify::Reset() {
    UnmarkInBag(m_idItem);
    UnmarkInBag(m_idOre);
    m_idItem = m_dwItemType = m_idOre = m_dwOreType = 0;
    m_imgItem.ClearPicture();
    m_imgOre.ClearPicture();
    m_staInfo.SetWindowTextA(CHero::DataSetText(MODIFY_TEXT_EMPTY));
    // Stays off until OnItemDrop or OnOreDrop finds what was placed sufficient.
    m_btnOk.EnableWindow(false);
    m_dwCost = 0;
}

void CDlgItemModify::Info(const std::string& text, bool bError) {
    m_staInfo.SetWindowTextA(text.c_str());
    if (bError)
        ModifyErrorSound();
}

std::string CDlgItemModify::CostText() const {
    return GroupedNumber(m_dwCost);
}

void CDlgItemModify::OnItemDrop() {
    const SBagDrag drag = CurrentBagDrag();
    // One item at a time: a second drop is ignored until Reset or hiding clears the first.
    if (!drag.bFromBag || m_idItem != 0)
        return;
    if (drag.idType < MODIFY_TYPE_FIRST || drag.idType > MODIFY_TYPE_LAST) {
        ItemRedText(MODIFY_TEXT_NOT_ITEM);
        return;
    }
    // The drop is accepted before the item's condition is judged. An item refused below therefore
    // stays placed and marked with its reason shown, and Cancel is needed to take another.
    AcceptBagDrop();
    m_idItem = drag.idItem;
    MarkInBag(m_idItem);
    m_dwItemType = drag.idType;
    const CItem* pItem = g_objHero.GetItem(m_idItem, false);
    if (pItem == nullptr)
        return;
    m_imgItem.SetItemPicture(pItem->GetType());
    m_imgItem.SetPlusLevel(pItem->GetPlusLevel());
    if (pItem->m_usDurability > 0) {
        Info(CHero::DataSetText(MODIFY_TEXT_NOT_BROKEN), true);
        return;
    }
    // The repair cost is worked out in 64 bits; an item that is no
    // equipment costs nothing.
    const int nCost = pItem->GetRepairCost();
    // Stored before the money test because CostText, OnOreDrop and OnOk read it.
    m_dwCost = nCost > 0 ? static_cast<std::uint32_t>(nCost) : 0;
    if (g_objHero.GetMoney() < m_dwCost) {
        Info(ItemText(MODIFY_TEXT_NO_MONEY, CostText().c_str()), true);
        return;
    }
    // The quality is the last decimal digit of the type: 410003 gives 3.
    const int nQuality = static_cast<int>(pItem->GetType() % 10);
    // With a quality digit the button stays off here; OnOreDrop enables it once a suitable ore is
    // placed.
    if (nQuality != 0) {
        std::string quality;
        pItem->CopyQualityText(quality);
        Info(ItemText(
                 MODIFY_TEXT_NEEDS_ORE, quality.c_str(),
                 CHero::DataSetText(MODIFY_TEXT_ORE_GRADE + static_cast<std::uint32_t>(nQuality))),
             false);
        return;
    }
    Info(ItemText(MODIFY_TEXT_COST, CostText().c_str()), false);
    m_btnOk.EnableWindow(true);
}

void CDlgItemModify::OnOreDrop() {
    const SBagDrag drag = CurrentBagDrag();
    if (!drag.bFromBag)
        return;
    // The ore is judged by the placed item's quality, so without an item there is nothing to
    // compare it with.
    if (m_idItem == 0) {
        ItemRedText(MODIFY_TEXT_ORE_FIRST_ITEM);
        return;
    }
    if (m_idOre != 0)
        return;
    if (g_objHero.GetMoney() < m_dwCost) {
        ItemRedText(MODIFY_TEXT_ORE_NO_MONEY, CostText().c_str());
        return;
    }
    // Drags that are no ore, or whose ore or placed item is no longer in the bag, are ignored
    // without a message.
    if (drag.idType < MODIFY_ORE_FIRST || drag.idType > MODIFY_ORE_LAST ||
        g_objHero.FindBagItem(m_idItem) == nullptr || g_objHero.FindBagItem(drag.idItem) == nullptr)
        return;
    const int nQuality = static_cast<int>(m_dwItemType % 10);
    // Quality 0 is repaired without ore, and no ore suits a digit above 4.
    if (nQuality == 0 || nQuality > 4)
        return;
    if (!OreSuitsQuality(drag.idType, nQuality)) {
        const char* pszGrade =
            CHero::DataSetText(MODIFY_TEXT_ORE_GRADE + static_cast<std::uint32_t>(nQuality));
        ItemRedText(MODIFY_TEXT_ORE_GRADE, pszGrade);
        return;
    }
    // From here the ore is taken; the refusals above return before AcceptBagDrop and leave the
    // drag unaccepted.
    m_idOre = drag.idItem;
    MarkInBag(m_idOre);
    m_dwOreType = drag.idType;
    m_imgOre.SetItemPicture(m_dwOreType);
    AcceptBagDrop();
    if (g_objHero.GetItem(m_idItem, false) != nullptr) {
        Info(ItemText(MODIFY_TEXT_READY, CostText().c_str()), false);
        m_btnOk.EnableWindow(true);
    }
}

// Money, bag and durability may have changed since the drops, so they are tested again here; a
// failed test sends nothing and keeps the window open.
void CDlgItemModify::OnOk() {
    if (m_idItem == 0)
        return;
    const int nQuality = static_cast<int>(m_dwItemType % 10);
    if (nQuality != 0 && m_idOre == 0)
        return;
    if (g_objHero.GetMoney() < m_dwCost)
        return;
    const CItem* pItem = g_objHero.GetItem(m_idItem, false);
    if (pItem == nullptr || pItem->m_usDurability != 0)
        return;
    CMsgItem msg;
    // The request must be built before the window is hidden, because OnHidden zeroes the item, ore
    // and NPC values it carries. The window closes even if Create fails.
    if (msg.Create(m_idItem, MODIFY_MARK, m_idNpc, m_idOre, MODIFY_ACTION))
        msg.Send();
    ShowDialog(0);
}
