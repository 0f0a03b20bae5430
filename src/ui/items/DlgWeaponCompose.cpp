/*
 * Raises a weapon's plus level by using up a second item, the material. A bag item arrives by drag
 * through OnSlotClick and OnDrop, goes to PutWeapon or PutInItem, and OnCompose sends both ids to
 * the server. PlayAddEffect then starts the effect, and Show, which also runs the timers, calls
 * ShowResult when it has finished. m_bBusy blocks both slots from the press of the button until
 * the result is out. The bag grid marks the items in use, so each change of a slot must unmark the
 * old id before it is lost.
 */
#include "ui/items/DlgWeaponCompose.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgFightPower.h"
#include "network/msg/MsgItemUpgrade.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <string>

namespace {
constexpr int COMPOSE_PICTURE_TYPE = 25;
constexpr int COMPOSE_BAR_TYPE = 23;
// OnDrop accepts a drag only when its source kind has this value.
constexpr int COMPOSE_DRAG_FROM_BAG = 4;
constexpr int COMPOSE_MSGBOX_PRECIOUS = 3000;
constexpr int COMPOSE_UPGRADE_ACTION = 5;
constexpr int COMPOSE_POWER_ACTION = 4;
constexpr int COMPOSE_TOP_QUALITY = 4;
constexpr int COMPOSE_RESULT_PLUS_LIMIT = 12;
// An item's addition holds whole levels and progress in one number: 32500 is level 3 with 2500 of
// the 10000 units towards level 4.
constexpr std::uint32_t COMPOSE_PLUS_STEP = 10000;
constexpr DWORD COMPOSE_WEAPON_COLOUR = 0xa03030;
constexpr DWORD COMPOSE_MATERIAL_COLOUR = 0x55ff0000;
// The success effect: the result shows once it has played.
constexpr const char* COMPOSE_EFFECT = "itemaddition001";

enum : std::uint32_t {
    COMPOSE_TEXT_PRECIOUS_QUALITY = 205000,
    COMPOSE_TEXT_PRECIOUS_GEMS = 205001,
    COMPOSE_TEXT_PRECIOUS_BOTH = 205002,
    COMPOSE_TEXT_RESULT_TOP = 205006,
    COMPOSE_TEXT_RESULT_MAX = 205007,
    COMPOSE_TEXT_WEAPON_AT_MAX = 205009,
    COMPOSE_TEXT_PROGRESS = 205013,
    COMPOSE_TEXT_RESULT = 205014,
    COMPOSE_TEXT_NPC_GONE = 205015,
    COMPOSE_TEXT_WEAPON_LINE = 205016,
    COMPOSE_TEXT_BUSY = 205017,
    // First of a run of texts indexed by quality: quality 4 reads text 200582.
    COMPOSE_TEXT_QUALITY_FIRST = 200578,
    COMPOSE_TEXT_START = 251340,
    COMPOSE_TEXT_PLUS = 251342,
    COMPOSE_TEXT_MATERIAL_ASK = 251343,
    COMPOSE_TEXT_MATERIAL_RANGE = 251344,
    COMPOSE_TEXT_GAIN = 251345,
    COMPOSE_TEXT_GAIN_RANGE = 251346,
    COMPOSE_TEXT_READY = 251347,
    COMPOSE_TEXT_COMPOSING = 251348,
    COMPOSE_TEXT_RESULT_NEXT = 251351,
    COMPOSE_TEXT_NOT_COMPOSABLE = 251354,
    COMPOSE_TEXT_NOT_MATERIAL = 251355,
    COMPOSE_TEXT_INVALID = 251356,
    COMPOSE_TEXT_WORN_OUT = 251357,
    COMPOSE_TEXT_NO_NEXT_LEVEL = 251358,
    COMPOSE_TEXT_NO_WEAPON = 251359,
    COMPOSE_TEXT_OTHER_KIND = 251360,
    COMPOSE_TEXT_NO_GAIN = 251362,
    COMPOSE_TEXT_PAST_MAX = 251363,
    COMPOSE_TEXT_WRONG_MATERIAL = 251365,
};

// Looks at what stands above the lowest five digits of the type: 410301 gives 4 and passes,
// 1050000 gives 10 and fails.
bool ComposableKind(std::uint32_t idType) {
    const std::uint32_t k = idType / 100000;
    return k == 1 || k == 4 || k == 5;
}

// The part of the addition below a whole level, 0 to 9999: 32500 gives 2500.
std::uint32_t ComposeProgress(const CItem& item) {
    return item.m_dwAddition % COMPOSE_PLUS_STEP;
}

// A level exists for an item type when an addition record is found for it; callers use this to see
// whether a weapon can go higher.
bool ComposeHasLevel(const CItem& item, std::uint32_t nLevel) {
    return GetItemAddition(item.GetType(), nLevel) != nullptr;
}

// The role data's gain of a material of one plus level on a weapon of
// another (0: none).
std::uint32_t ComposeGain(int nWeaponPlus, int nMaterialPlus) {
    const CRoleRecord* p = RoleDataExQuery()->NeedPair(
        ROLETABLE_COMPOSE_GAIN, static_cast<std::uint32_t>(nWeaponPlus),
        static_cast<std::uint32_t>(nMaterialPlus), "composegain", "CDlgWeaponCompose");
    return p != nullptr ? p->U32(ComposeGainLayout::GAIN) : 0;
}

// The gain of a material on a weapon: 0 when it does not fit.
std::uint32_t ComposeCheck(const CItem& weapon, const CItem& material, std::uint32_t* pText) {
    // Returns 0 as the gain and reports the reason through pText, which may be null when the
    // caller only wants a yes or no, as CanCompose does.
    auto refuse = [pText](std::uint32_t idText) {
        if (pText != nullptr)
            *pText = idText;
        return 0u;
    };
    // The universal material skips only the two kind tests; validity, durability and the gain
    // lookup still apply to it.
    if (material.GetType() != CDlgWeaponCompose::UNIVERSAL_MATERIAL) {
        if (!ComposableKind(material.GetType()))
            return refuse(COMPOSE_TEXT_NOT_MATERIAL);
        if (material.GetType() / 100000 != weapon.GetType() / 100000)
            return refuse(COMPOSE_TEXT_OTHER_KIND);
    }
    if (material.m_bValid == 0)
        return refuse(COMPOSE_TEXT_INVALID);
    if (material.m_usDurability == 0)
        return refuse(COMPOSE_TEXT_WORN_OUT);
    if (static_cast<std::uint32_t>(weapon.GetPlusLevel()) >= weapon.m_dwMaxPlus)
        return refuse(COMPOSE_TEXT_WEAPON_AT_MAX);
    const std::uint32_t dwGain = ComposeGain(weapon.GetPlusLevel(), material.GetPlusLevel());
    if (dwGain == 0)
        return refuse(COMPOSE_TEXT_NO_GAIN);
    // Added in 64 bits so that a large addition cannot wrap round and slip under the limit test.
    const std::uint64_t u64New = static_cast<std::uint64_t>(weapon.m_dwAddition) + dwGain;
    if (u64New > COMPOSE_PLUS_STEP) {
        // A gain may carry the weapon over a level. With 39500 and a gain of 1000 the sum is
        // 40500, so level 4 must exist in the role data and lie within the weapon's own maximum.
        const auto nNewPlus = static_cast<std::uint32_t>(u64New / COMPOSE_PLUS_STEP);
        if (!ComposeHasLevel(weapon, nNewPlus) || weapon.m_dwMaxPlus < nNewPlus)
            return refuse(COMPOSE_TEXT_PAST_MAX);
    }
    return dwGain;
}

std::string ComposeFormat(std::uint32_t idText, double dValue) {
    char sz[256];
    SafeFormat(sz, CHero::DataSetText(idText), dValue);
    return sz;
}

} // namespace

void CDlgWeaponCompose::PreSetParam() {
    m_imgWeapon.InitPicture(nullptr, COMPOSE_PICTURE_TYPE, DROP_WEAPON, -1);
    m_imgMaterial.InitPicture(nullptr, COMPOSE_PICTURE_TYPE, DROP_MATERIAL, -1);
    m_imgBar.InitPicture(nullptr, COMPOSE_BAR_TYPE, -1, -1);
}

void CDlgWeaponCompose::DoDataExchange() {
    DDX_Control(COMPOSE_IDC_WEAPON, m_imgWeapon);
    DDX_Control(COMPOSE_IDC_MATERIAL, m_imgMaterial);
    DDX_Control(COMPOSE_IDC_WEAPON_HINT, m_staWeaponHint);
    DDX_Control(COMPOSE_IDC_MATERIAL_HINT, m_staMaterialHint);
    DDX_Control(COMPOSE_IDC_BAR, m_imgBar);
    DDX_Control(COMPOSE_IDC_PLUS, m_staPlus);
    DDX_Control(COMPOSE_IDC_NEXT_PLUS, m_staNextPlus);
    DDX_Control(COMPOSE_IDC_PROGRESS, m_staProgress);
    DDX_Control(COMPOSE_IDC_COMPOSE, m_btnCompose);
    DDX_Control(COMPOSE_IDC_CANCEL, m_btnCancel);
    BindFrame(m_frame, 0, COMPOSE_IDC_HELP, COMPOSE_IDC_CLOSE);
}

void CDlgWeaponCompose::MessageMap() {
    // A click on a slot matters only during a drag, where it acts as the drop.
    PushMsgMap(WM_COMMAND, COMPOSE_IDC_WEAPON, [this] { OnSlotClick(DROP_WEAPON); });
    PushMsgMap(WM_COMMAND, COMPOSE_IDC_MATERIAL, [this] { OnSlotClick(DROP_MATERIAL); });
    PushMsgMap(WM_COMMAND, COMPOSE_IDC_COMPOSE, [this] { OnCompose(); });
    MapCloseButton(COMPOSE_IDC_CANCEL);
}

int CDlgWeaponCompose::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgWeapon, m_imgMaterial, m_staWeaponHint, m_staMaterialHint, m_imgBar, m_staPlus,
             m_staNextPlus, m_staProgress, m_btnCompose, m_btnCancel, m_frame);
    m_staWeaponHint.SetMutiLine(1);
    m_staMaterialHint.SetMutiLine(1);
    AttachWindows(m_pGoodsOffer, nullptr);
    RegisterDrops();
    return 1;
}

void CDlgWeaponCompose::OnShown() {
    // The main dialog may come after the interface's windows.
    RegisterDrops();
    // Each showing starts with empty slots. This also clears the busy flag that OnCompose leaves
    // set when it hides the window because the NPC is gone.
    Refresh();
}

// Does nothing while the main dialog or its drag manager does not exist yet, which is why it is
// called both at creation and at each showing.
void CDlgWeaponCompose::RegisterDrops() {
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDragManager* pMgr = pMain->GetDragManager()) {
            pMgr->RegisterTarget(DROP_WEAPON, this);
            pMgr->RegisterTarget(DROP_MATERIAL, this);
        }
}

// The ids are still held here, so the bag marks can be taken off; the fields themselves are reset
// by the Refresh of the next showing.
void CDlgWeaponCompose::OnHidden() {
    Unmark(m_idWeapon);
    Unmark(m_idMaterial);
    if (m_pGoodsOffer != nullptr && m_pGoodsOffer->IsWindowVisible())
        m_pGoodsOffer->ShowDialog(0);
    if (m_pBagGrid != nullptr)
        m_pBagGrid->ClearItemColors();
}

// An id of 0 stands for an empty slot and is ignored, so callers need not test the slot first.
void CDlgWeaponCompose::Unmark(std::uint32_t idItem) {
    if (m_pBagGrid != nullptr && idItem != 0)
        m_pBagGrid->RemovePutInItem(static_cast<int>(idItem));
}

// Returns the window to its empty state. It zeroes the two ids without unmarking them in the bag
// grid, so a caller that still holds items must call Unmark for both beforehand, as Show does.
void CDlgWeaponCompose::Refresh() {
    CItemWindow<IDD_CDlgWeaponCompose, 130>::Refresh();
    m_imgWeapon.ClearPicture();
    m_imgMaterial.ClearPicture();
    m_staWeaponHint.SetWindowTextA(CHero::DataSetText(COMPOSE_TEXT_START));
    m_staMaterialHint.SetWindowTextA("");
    m_staWeaponHint.SetFontColor(0);
    m_staMaterialHint.SetFontColor(0);
    m_btnCompose.EnableWindow(false);
    m_btnCancel.EnableWindow(true);
    m_idWeapon = 0;
    m_idMaterial = 0;
    // Zero means that no result is on display, which keeps Show from starting another reset.
    m_dwResultTime = 0;
    m_bEffect = false;
    m_bBusy = false;
    m_imgBar.SetBar(true, 0.0f);
    m_staPlus.SetWindowTextA("");
    m_staNextPlus.SetWindowTextA("");
    m_staProgress.SetWindowTextA("");
    if (m_pBagGrid != nullptr)
        m_pBagGrid->ClearItemColors();
}

// Shows how far the weapon is towards its next level. At level 3 with an addition of 32500 the bar
// stands at 0.25 and the texts read "+3", "+4" and "25.0%".
void CDlgWeaponCompose::ShowWeaponState(const CItem& weapon) {
    const std::uint32_t dwProgress = ComposeProgress(weapon);
    m_imgBar.SetBar(true, static_cast<float>(dwProgress) / static_cast<float>(COMPOSE_PLUS_STEP));
    char sz[64];
    SafeFormat(sz, "+%d", weapon.GetPlusLevel());
    m_staPlus.SetWindowTextA(sz);
    SafeFormat(sz, "%+d", weapon.GetPlusLevel() + 1);
    m_staNextPlus.SetWindowTextA(sz);
    SafeFormat(sz, "%.1f%%", dwProgress * 0.01);
    m_staProgress.SetWindowTextA(sz);
}

// Does not place the item itself: it posts the drop command with the slot as target, and OnDrop
// does the work. A material is first compared with the weapon already placed, so the weapon has to
// come first.
void CDlgWeaponCompose::OnSlotClick(int nDrop) {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    if (nDrop == DROP_WEAPON) {
        PostCmdToMainWnd(UICMD_DRAG_DROP, DROP_WEAPON);
        return;
    }
    if (m_idWeapon == 0) {
        ItemRedLine(COMPOSE_TEXT_NO_WEAPON);
        return;
    }
    const CItem* pWeapon = g_objHero.FindBagItem(m_idWeapon);
    const CItem* pDragged = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
    if (pWeapon == nullptr || pDragged == nullptr)
        return;
    // The types must agree in everything above the last three digits: 410301 and 410205 both give
    // 410 and match, 420301 gives 420 and does not. The universal material goes with any weapon.
    if (pDragged->GetType() / 1000 == pWeapon->GetType() / 1000 ||
        pDragged->GetType() == UNIVERSAL_MATERIAL)
        PostCmdToMainWnd(UICMD_DRAG_DROP, DROP_MATERIAL);
    else
        ItemRedLine(COMPOSE_TEXT_WRONG_MATERIAL);
}

// Takes the id and the target out of the drag manager before EndMainDrag, since the drag's data is
// not to be relied on after it has ended.
void CDlgWeaponCompose::OnDrop() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging() || pMgr->GetDragSrcKind() != COMPOSE_DRAG_FROM_BAG)
        return;
    const CItem* pItem = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
    const auto idDragged = static_cast<std::uint32_t>(pMgr->GetDragData());
    const int nTarget = pMgr->GetTargetId();
    // The bag index may point at another item by now if the bag changed during the drag; the id
    // shows whether it is still the same one.
    if (pItem == nullptr || pItem->GetID() != idDragged)
        return;
    EndMainDrag();
    if (nTarget == DROP_WEAPON)
        PutWeapon(idDragged);
    else if (nTarget == DROP_MATERIAL)
        OnMaterialDropped(idDragged);
}

// A material of top quality or with gem slots would be a costly loss, so the player is asked
// first; a plain one goes straight in. The question differs for quality, gems or both.
void CDlgWeaponCompose::OnMaterialDropped(std::uint32_t idItem) {
    const CItem* pItem = g_objHero.FindBagItem(idItem);
    if (pItem == nullptr)
        return;
    const bool bTop = pItem->GetQuality() == COMPOSE_TOP_QUALITY;
    const bool bGems = pItem->GetGemSlotAmount() > 0;
    if (!bTop && !bGems) {
        PutInItem(idItem);
        return;
    }
    const std::uint32_t idText = bTop && bGems ? COMPOSE_TEXT_PRECIOUS_BOTH
                                 : bTop        ? COMPOSE_TEXT_PRECIOUS_QUALITY
                                               : COMPOSE_TEXT_PRECIOUS_GEMS;
    char szText[256];
    SafeFormat(szText, CHero::DataSetText(idText), pItem->m_szName);
    // The item id travels with the box and comes back as nParam, so nothing has to be remembered
    // here while the question is open.
    ShowMainMsgBox(COMPOSE_MSGBOX_PRECIOUS, szText, static_cast<int>(idItem));
}

void CDlgWeaponCompose::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CItemWindow<IDD_CDlgWeaponCompose, 130>::OnMsgBoxAnswer(nKind, bOk, nParam);
    // PutInItem looks the item up and checks it afresh, so an item that left the bag while the box
    // was open is dropped quietly.
    if (nKind == COMPOSE_MSGBOX_PRECIOUS && bOk)
        PutInItem(static_cast<std::uint32_t>(nParam));
}

// Every test comes before the first change, so a refused item leaves the weapon and material
// already placed as they were.
void CDlgWeaponCompose::PutWeapon(std::uint32_t idItem) {
    if (m_bBusy) {
        ItemRedLine(COMPOSE_TEXT_BUSY);
        return;
    }
    const CItem* pItem = g_objHero.FindBagItem(idItem);
    if (pItem == nullptr)
        return;
    if (!ComposableKind(pItem->GetType())) {
        ItemRedLine(COMPOSE_TEXT_NOT_COMPOSABLE);
        return;
    }
    if (pItem->m_bValid == 0) {
        ItemRedLine(COMPOSE_TEXT_INVALID);
        return;
    }
    if (pItem->m_usDurability == 0) {
        ItemRedLine(COMPOSE_TEXT_WORN_OUT);
        return;
    }
    const auto nPlus = static_cast<std::uint32_t>(pItem->GetPlusLevel());
    // A weapon at level 5 needs a record for level 6 and a maximum above 5; either one missing
    // refuses it.
    if (!ComposeHasLevel(*pItem, nPlus + 1) || nPlus >= pItem->m_dwMaxPlus) {
        ItemRedLine(COMPOSE_TEXT_NO_NEXT_LEVEL);
        return;
    }
    // The material goes out together with the old weapon because it was checked against that one
    // only. The button stays off until PutInItem has accepted a new material.
    Unmark(m_idWeapon);
    Unmark(m_idMaterial);
    char szName[32];
    std::snprintf(szName, sizeof szName, "Item%u", pItem->GetType());
    m_imgWeapon.SetPicture(szName, 0, false);
    m_imgMaterial.ClearPicture();
    m_idWeapon = idItem;
    m_idMaterial = 0;
    m_btnCompose.EnableWindow(false);

    char szLine[256];
    SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_WEAPON_LINE), pItem->m_szName,
               CHero::DataSetText(COMPOSE_TEXT_QUALITY_FIRST +
                                  static_cast<std::uint32_t>(pItem->GetQuality())));
    std::string hint = szLine;
    SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_PLUS), pItem->GetPlusLevel());
    hint += "\r\n";
    hint += szLine;
    hint += "\r\n";
    hint += ComposeFormat(COMPOSE_TEXT_PROGRESS, ComposeProgress(*pItem) * 0.01);
    m_staWeaponHint.SetWindowTextA(hint.c_str());
    m_staWeaponHint.SetFontColor(COMPOSE_WEAPON_COLOUR);

    // The range of material levels is looked up by the weapon's present level. Equal ends print as
    // one value such as "+3", different ones as "+1~+3"; without a record both ends are 0 and "+0"
    // is printed.
    const CRoleRecord* pRange =
        RoleDataExQuery()->NeedRecord(ROLETABLE_COMPOSE_RANGE, static_cast<std::uint64_t>(nPlus),
                                      "composerange", "CDlgWeaponCompose");
    const std::uint32_t dwLeast = pRange ? pRange->U32(ComposeRangeLayout::LEAST) : 0;
    const std::uint32_t dwMost = pRange ? pRange->U32(ComposeRangeLayout::GREATEST) : 0;
    char szRange[48];
    if (dwLeast == dwMost)
        SafeFormat(szRange, "+%u", dwLeast);
    else
        SafeFormat(szRange, "+%u~+%u", dwLeast, dwMost);
    // The name is keyed by the three digits above the last three of the type: 410301 gives 410.
    // Without a record the name stays empty.
    const CRoleRecord* pName = RoleDataExQuery()->NeedRecord(
        ROLETABLE_COMPOSE_MATERIAL_NAME, pItem->GetType() % 1000000 / 1000, "composematerial",
        "CDlgWeaponCompose");
    const std::string strMaterial =
        pName ? pName->Text(ComposeMaterialNameLayout::NAME, ComposeMaterialNameLayout::NAME_SIZE)
              : std::string();
    SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_MATERIAL_RANGE), strMaterial.c_str(),
               szRange);
    hint = CHero::DataSetText(COMPOSE_TEXT_MATERIAL_ASK);
    hint += "\r\n";
    hint += szLine;
    m_staMaterialHint.SetWindowTextA(hint.c_str());
    m_staMaterialHint.SetFontColor(0);

    if (m_pBagGrid != nullptr)
        m_pBagGrid->AddPutInItem(static_cast<int>(idItem));
    ShowWeaponState(*pItem);
}

// Needs a weapon in place and refuses that same item as its own material. Only a material with a
// gain above 0 replaces the former one, and only then does the compose button come on.
void CDlgWeaponCompose::PutInItem(std::uint32_t idItem) {
    if (m_bBusy) {
        ItemRedLine(COMPOSE_TEXT_BUSY);
        return;
    }
    const CItem* pMaterial = g_objHero.FindBagItem(idItem);
    const CItem* pWeapon = g_objHero.FindBagItem(m_idWeapon);
    if (pMaterial == nullptr || pWeapon == nullptr || idItem == m_idWeapon)
        return;
    std::uint32_t idText = 0;
    const std::uint32_t dwGain = ComposeCheck(*pWeapon, *pMaterial, &idText);
    if (dwGain == 0) {
        ItemRedLine(idText);
        return;
    }
    Unmark(m_idMaterial);
    char szName[32];
    std::snprintf(szName, sizeof szName, "Item%u", pMaterial->GetType());
    m_imgMaterial.SetPicture(szName, 0, false);
    m_idMaterial = idItem;
    // Kept for ShowResult, which reports the gain after the material slot has been cleared.
    m_dwGain = dwGain;
    // A material added while the last result is still on display stops the timed reset in Show,
    // which would otherwise empty both slots again.
    m_dwResultTime = 0;

    // With an addition of 32500 and a gain of 8000 the new value is 40500, so the hint goes from
    // level 3 at 25 percent to level 4 at 5 percent.
    const std::uint32_t dwNew = pWeapon->m_dwAddition + dwGain;
    char szLine[256];
    SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_GAIN), dwGain);
    std::string hint = szLine;
    SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_GAIN_RANGE), pWeapon->GetPlusLevel(),
               ComposeProgress(*pWeapon) * 0.01, static_cast<int>(dwNew / COMPOSE_PLUS_STEP),
               (dwNew % COMPOSE_PLUS_STEP) * 0.01);
    hint += "\r\n";
    hint += szLine;
    m_staWeaponHint.SetWindowTextA(hint.c_str());
    m_staMaterialHint.SetWindowTextA(CHero::DataSetText(COMPOSE_TEXT_READY));
    m_btnCompose.EnableWindow(true);
    if (m_pBagGrid != nullptr)
        m_pBagGrid->AddPutInItem(static_cast<int>(idItem));
}

bool CDlgWeaponCompose::CanCompose(const CItem* pWeapon, const CItem* pMaterial) {
    return pWeapon != nullptr && pMaterial != nullptr &&
           ComposeCheck(*pWeapon, *pMaterial, nullptr) != 0;
}

// Busy is set first, so neither slot can change while the request is under way. Nothing is altered
// in the bag here; the window only shows the waiting text and turns both buttons off until
// ShowResult.
void CDlgWeaponCompose::OnCompose() {
    m_bBusy = true;
    // The NPC must still be in the hero's sight when the button is pressed, not just when the
    // window was opened.
    const bool bNear = IsRoleInHeroSight(NPC_ID);
    if (!bNear) {
        ShowDialog(0);
        ItemRedLine(COMPOSE_TEXT_NPC_GONE);
        return;
    }
    CMsgItemUpgrade upgrade;
    if (upgrade.Create(COMPOSE_UPGRADE_ACTION, m_idWeapon, m_idMaterial))
        upgrade.Send();
    CMsgFightPower power;
    if (power.Create(COMPOSE_POWER_ACTION, m_idWeapon, 0))
        power.Send();
    m_staWeaponHint.SetWindowTextA(CHero::DataSetText(COMPOSE_TEXT_COMPOSING));
    m_staMaterialHint.SetWindowTextA("");
    m_btnCompose.EnableWindow(false);
    m_btnCancel.EnableWindow(false);
}

// The flag tells Show to watch for the end of this effect; ShowResult is not called before that.
void CDlgWeaponCompose::PlayAddEffect() {
    AddFgEffect(COMPOSE_EFFECT);
    m_bEffect = true;
}

// Reads the weapon from the bag again, so the level shown is the one it has after the composing.
void CDlgWeaponCompose::ShowResult() {
    const CItem* pWeapon = g_objHero.FindBagItem(m_idWeapon);
    if (pWeapon == nullptr)
        return;
    const int nPlus = pWeapon->GetPlusLevel();
    const bool bNext = ComposeHasLevel(*pWeapon, static_cast<std::uint32_t>(nPlus + 1));
    char szLine[256];
    m_btnCompose.EnableWindow(false);
    m_btnCancel.EnableWindow(true);
    // Starts the time after which Show empties the window, unless PutInItem takes another material
    // before that.
    m_dwResultTime = timeGetTime();
    Unmark(m_idMaterial);
    // The weapon can go on only if a next level exists, it is below 12 and it is below its own
    // maximum. Then it stays in its slot and only the material is cleared, ready for another
    // round.
    if (bNext && nPlus < COMPOSE_RESULT_PLUS_LIMIT &&
        static_cast<std::uint32_t>(nPlus) < pWeapon->m_dwMaxPlus) {
        m_imgMaterial.ClearPicture();
        SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_RESULT), m_dwGain, nPlus);
        m_staWeaponHint.SetWindowTextA(szLine);
        m_staMaterialHint.SetWindowTextA(CHero::DataSetText(COMPOSE_TEXT_RESULT_NEXT));
        m_idMaterial = 0;
        ShowWeaponState(*pWeapon);
        return;
    }
    // The role data knows a higher level, but this weapon stops here, so a line about its maximum
    // is added.
    if (bNext) {
        SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_RESULT), m_dwGain,
                   static_cast<int>(pWeapon->m_dwMaxPlus));
        std::string hint = szLine;
        hint += "\r\n";
        hint += CHero::DataSetText(COMPOSE_TEXT_RESULT_MAX);
        m_staWeaponHint.SetWindowTextA(hint.c_str());
    } else {
        SafeFormat(szLine, CHero::DataSetText(COMPOSE_TEXT_RESULT), m_dwGain, nPlus);
        m_staWeaponHint.SetWindowTextA(szLine);
    }
    m_staMaterialHint.SetWindowTextA(CHero::DataSetText(COMPOSE_TEXT_RESULT_TOP));
    // With no further level to reach, the progress is drawn as full whatever remainder the
    // addition holds.
    m_staProgress.SetWindowTextA("100.0%");
    m_imgBar.SetBar(true, 1.0f);
}

// Clears all colours and tests the whole bag anew, so items that no longer fit lose theirs. With
// the weapon gone from the bag CanCompose refuses everything and nothing is coloured.
void CDlgWeaponCompose::ColourMaterials() {
    if (m_pBagGrid == nullptr)
        return;
    m_pBagGrid->ClearItemColors();
    const CItem* pWeapon = g_objHero.FindBagItem(m_idWeapon);
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i) {
        const CItem* pItem = g_objHero.GetItemByIndex(i);
        if (pItem != nullptr && pItem->GetID() != m_idWeapon && CanCompose(pWeapon, pItem))
            m_pBagGrid->SetItemColor(static_cast<int>(pItem->GetID()), COMPOSE_MATERIAL_COLOUR);
    }
}

// Drives everything that depends on time: the reset after a result, the colouring of the bag and
// the end of the effect.
int CDlgWeaponCompose::Show() {
    const std::uint32_t dwNow = timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x10 it is 32.
    if (m_dwResultTime != 0 && dwNow - m_dwResultTime >= RESULT_SHOWN_MS) {
        Unmark(m_idWeapon);
        Unmark(m_idMaterial);
        Refresh();
    }
    // The scan of the bag is spaced by COLOUR_STEP_MS instead of running on each call, and only
    // while a weapon is placed.
    if (m_idWeapon != 0 && dwNow - m_dwColourTime >= COLOUR_STEP_MS) {
        m_dwColourTime = dwNow;
        ColourMaterials();
    }
    // Must stay below the reset test. ShowResult takes a newer time than dwNow, and testing
    // against it in the same call could make the difference wrap to a huge value and wipe the
    // result at once.
    if (m_bEffect && !TestFgEffect(COMPOSE_EFFECT)) {
        ShowResult();
        m_bEffect = false;
        // Only now do the slots accept items again.
        m_bBusy = false;
    }
    return CItemWindow<IDD_CDlgWeaponCompose, 130>::Show();
}
