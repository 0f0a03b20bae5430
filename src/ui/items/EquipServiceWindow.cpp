/*
 * Runs a window in which an item from the bag is raised to its next grade with a material, by a
 * request to the server. The kind structure given at construction supplies the control ids, texts,
 * effects, grade step and action, so one body of code serves several services. The two slots may
 * be filled in either order, each drop being checked against what the other slot holds. OnAction
 * checks the NPC, the slots and the level, and SendRequest then locks the window. ShowResult only
 * records the answer; ProcessReply, called from Show, plays it out and resets the window.
 */
#include "ui/items/EquipServiceWindow.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgItemUpgrade.h"
#include "role/Player.h"
#include "ui/base/CompanionPlace.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowUtils.h"
#include "ui/items/BagItemDrop.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <initializer_list>
#include <string>

namespace {

constexpr DWORD SERVICE_HINT_COLOUR_A = 0xABCDEF;
constexpr DWORD SERVICE_HINT_COLOUR_B = 0x123456;
// The shop sits to the left, overlapping this window's frame.
constexpr int SERVICE_SHOP_OVERLAP = 23;
constexpr int SERVICE_SHOP_DROP = 32;
constexpr int WINDOW_LAYOUT_SERVICE = 6;
constexpr int SERVICE_MSGBOX_LEVEL = 2008;
// The failure value is in sixtieths of a hundredth.
constexpr double SERVICE_FAILURE_SCALE = 0.0016666667;

constexpr const char* SERVICE_TIP_FRAME_ANI = "ani/Control.Ani";
constexpr const char* SERVICE_TIP_FRAME = "Dialog21";

// There is a next grade only if the item data knows the raised type number; the number alone
// proves nothing.
bool ServiceNextGradeExists(std::uint32_t dwType, std::uint32_t dwNext) {
    SItemTypeInfo info;
    return IsEquipmentType(dwType) && GetItemTypeInfo(dwNext, info);
}

} // namespace

CEquipServiceWindow::CEquipServiceWindow(unsigned nIdd, const SEquipServiceKind& kind)
    : CMyYvDialog(nIdd), m_kind(kind) {}

void CEquipServiceWindow::DoDataExchange() {
    DDX_Control(m_kind.nItemCtrl, m_imgItem);
    DDX_Control(m_kind.nPreviewCtrl, m_imgPreview);
    DDX_Control(m_kind.nMaterialCtrl, m_imgMaterial);
    DDX_Control(m_kind.nActionCtrl, m_btnAction);
    DDX_Control(m_kind.nCancelCtrl, m_btnCancel);
    BindFrame(m_frame, 0, 0, m_kind.nCloseCtrl);
    DDX_Control(m_kind.nHelpCtrl, m_btnHelp);
    DDX_Control(m_kind.nHintCtrl, m_staHint);
}

// The slots report a drop as their own command. A plain click arrives in the same methods and ends
// at their test for a running drag.
void CEquipServiceWindow::MessageMap() {
    PushMsgMap(WM_COMMAND, m_kind.nItemCtrl, [this] { OnItemDrop(); });
    PushMsgMap(WM_COMMAND, m_kind.nMaterialCtrl, [this] { OnMaterialDrop(); });
    PushMsgMap(WM_COMMAND, m_kind.nActionCtrl, [this] { OnAction(); });
    MapCloseButton(m_kind.nCancelCtrl);
}

int CEquipServiceWindow::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_imgItem, m_imgPreview, m_imgMaterial, m_btnAction, m_btnCancel, m_frame, m_btnHelp,
             m_staHint);
    m_imgItem.InitPicture(nullptr, 25, 0, -1);
    m_imgPreview.InitPicture(nullptr, 25, 0, -1);
    m_imgMaterial.InitPicture(nullptr, 1, 0, -1);
    m_staHint.SetMutiLine(1);
    m_staHint.AddColor(SERVICE_HINT_COLOUR_A);
    m_staHint.AddColor(SERVICE_HINT_COLOUR_B);
    m_staHint.SetWindowTextA("");
    return 1;
}

// Starts from empty slots, then brings up the shop and the bag beside the window.
void CEquipServiceWindow::OnShown() {
    Reset();
    // The shop opens and closes with its window.
    if (m_pShop != nullptr && !m_pShop->IsWindowVisible())
        m_pShop->ShowDialog(5);
    // Has to come after Reset, which stops the hint's flashing.
    m_staHint.StartFlash(CHero::DataSetText(m_kind.text.open));
    // 0 stands for no item placed; OnItemDrop sends the same command with the item's type.
    PostMainDlgCmd(static_cast<int>(m_kind.nShopRefreshCmd), 0);
    PostMainDlgCmd(static_cast<int>(UICMD_HERO_BAG_WINDOW), 1);
    ApplyWindowLayout(WINDOW_LAYOUT_SERVICE);
    // Placed last, after the layout has been applied, so the shop lines up with the window's final
    // position.
    PlaceShop();
}

// Resetting here takes the marks off the bag's items and drops a pending state, so neither
// outlasts the window.
void CEquipServiceWindow::OnHidden() {
    Reset();
    if (m_pShop != nullptr && m_pShop->IsWindowVisible())
        m_pShop->ShowDialog(0);
}

// Keeps the shop attached while the window is moved.
void CEquipServiceWindow::OnMove(int x, int y) {
    CMyYvDialog::OnMove(x, y);
    PlaceShop();
}

void CEquipServiceWindow::PlaceShop() {
    uibase::PlaceLeftOf(*this, m_pShop, SERVICE_SHOP_OVERLAP, SERVICE_SHOP_DROP);
}

// Empties the slots and ends a pending request. The marks in the bag go first, because they are
// found through the ids cleared right after. Whoever still needs an id, a type or the failure
// value must copy it before the call.
void CEquipServiceWindow::Reset() {
    UnmarkInBag(m_idItem);
    UnmarkInBag(m_idMaterial);
    m_dwItemType = m_dwMaterialType = m_dwPreviewType = 0;
    m_idItem = m_idMaterial = 0;
    m_nValue = 0;
    m_bPending = false;
    m_nReplyState = 0;
    for (CMyYvImage* pImg : {&m_imgItem, &m_imgPreview, &m_imgMaterial})
        pImg->ClearPicture();
    m_imgItem.DeleteEffect(m_kind.pszWaitEffect);
    m_staHint.StopFlash();
}

// The kind's flag picks which of the two material rules applies. Both drop methods ask here, so
// the order of the drops makes no difference to the result.
bool CEquipServiceWindow::MaterialSuits(std::uint32_t dwItemType, std::uint32_t dwMaterial) const {
    return m_kind.bUpgradeMaterials ? CanTakeMaterialB(dwItemType, dwMaterial)
                                    : CanTakeMaterialA(dwItemType, dwMaterial);
}

void CEquipServiceWindow::Flash(std::uint32_t idText) {
    FlashLine(CHero::DataSetText(idText));
}

// Ends the former line before starting the new one; a null text becomes an empty one.
void CEquipServiceWindow::FlashLine(const char* pszText) {
    m_staHint.StopFlash();
    m_staHint.StartFlash(pszText != nullptr ? pszText : "");
}

// Checks the dragged item step by step and changes the slot only after the last check, so a
// refused drop leaves the former item in place.
void CEquipServiceWindow::OnItemDrop() {
    const SBagDrag drag = CurrentBagDrag();
    if (m_bPending || !drag.bDragging)
        return;
    m_staHint.StopFlash();
    // A refusal shows its reason and still answers the drag. An item no longer found in the bag
    // gets neither.
    auto refuse = [this](std::uint32_t idText) {
        Flash(idText);
        AcceptBagDrop(true);
    };
    if (!drag.bFromBag)
        return refuse(m_kind.text.notFromBag);
    if (!drag.bGridDragging)
        return refuse(m_kind.text.gridIdle);
    const CItem* pItem = g_objHero.FindBagItem(drag.idItem);
    if (pItem == nullptr)
        return;
    if (!pItem->IsEquipment())
        return refuse(m_kind.text.notEquipment);
    if (pItem->m_bValid == 0)
        return refuse(m_kind.text.invalid);
    // Only a fully repaired item is taken: a durability of 99 out of 100 is refused.
    if (pItem->m_usDurability < pItem->m_usMaxDurability)
        return refuse(m_kind.text.worn);
    const std::uint32_t dwType = pItem->GetType();
    // The next grade is a fixed distance in the type number, set by the kind.
    const std::uint32_t dwNext = dwType + m_kind.dwGradeStep;
    if (!ServiceNextGradeExists(dwType, dwNext)) {
        const std::string line = ItemText(m_kind.text.noNextGrade, pItem->m_szName);
        ItemRedLine(line);
        FlashLine(line.c_str());
        AcceptBagDrop(true);
        return;
    }
    // Matters when the material was placed first; with an empty material slot there is nothing to
    // compare.
    if (m_dwMaterialType != 0 && !MaterialSuits(dwType, m_dwMaterialType))
        return refuse(m_kind.text.materialUnsuited);
    AcceptBagDrop(true);
    m_dwItemType = dwType;
    m_dwPreviewType = dwNext;
    m_imgItem.SetItemPicture(dwType);
    m_imgItem.SetPlusLevel(pItem->GetPlusLevel());
    m_imgPreview.SetItemPicture(dwNext);
    // The preview carries over the item's present plus level; only the type differs.
    m_imgPreview.SetPlusLevel(pItem->GetPlusLevel());
    // The former item loses its mark before the id is replaced. Dropping the same item again works
    // too, as it is unmarked and then marked anew.
    UnmarkInBag(m_idItem);
    m_idItem = pItem->GetID();
    MarkInBag(m_idItem);
    PostMainDlgCmd(static_cast<int>(m_kind.nShopRefreshCmd), static_cast<int>(dwType));
    if (m_dwMaterialType == 0)
        Flash(m_kind.text.noMaterial);
}

void CEquipServiceWindow::OnMaterialDrop() {
    const SBagDrag drag = CurrentBagDrag();
    if (m_bPending || !drag.bDragging)
        return;
    m_staHint.StopFlash();
    // Something dragged from elsewhere ends up as null here and is refused below as no material,
    // while a bag item that cannot be found ends the method silently.
    const CItem* pMaterial = drag.bFromBag ? g_objHero.FindBagItem(drag.idItem) : nullptr;
    if (drag.bFromBag && pMaterial == nullptr)
        return;
    if (pMaterial == nullptr || !IsOwnMaterial(pMaterial->GetType())) {
        Flash(m_kind.text.notMaterial);
        AcceptBagDrop(true);
        return;
    }
    // The counterpart of the check in OnItemDrop, for an item that was placed first.
    if (m_dwItemType != 0 && !MaterialSuits(m_dwItemType, pMaterial->GetType())) {
        AcceptBagDrop(true);
        Flash(m_kind.text.materialUnsuitedPlaced);
        return;
    }
    AcceptBagDrop();
    UnmarkInBag(m_idMaterial);
    m_idMaterial = pMaterial->GetID();
    MarkInBag(m_idMaterial);
    m_dwMaterialType = pMaterial->GetType();
    m_imgMaterial.SetItemPicture(m_dwMaterialType);
    m_imgMaterial.SetPlusLevel(pMaterial->GetPlusLevel());
    if (m_dwItemType == 0)
        Flash(m_kind.text.noItem);
}

// Checks in order that the NPC is there, that it is in view and that both slots are filled. A
// failed NPC check closes the window; an empty slot only flashes a hint and leaves it open.
void CEquipServiceWindow::OnAction() {
    if (m_bPending)
        return;
    m_staHint.StopFlash();
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(m_kind.idNpc, 0);
    if (pNpc == nullptr) {
        ItemRedText(m_kind.text.npcGone);
        ShowDialog(0);
        return;
    }
    POINT cell{0, 0};
    pNpc->GetCellPosXY(&cell.x, &cell.y);
    IGamemap* pMap = QueryDefaultGamemap();
    // With no map to ask, the NPC counts as out of sight.
    if (pMap == nullptr || !pMap->IsInView(&cell, 0)) {
        Flash(m_kind.text.npcOutOfSight);
        ShowDialog(0);
        return;
    }
    if (m_idItem == 0) {
        Flash(m_kind.text.actionNoItem);
        return;
    }
    if (m_idMaterial == 0) {
        Flash(m_kind.text.actionNoMaterial);
        return;
    }
    if (m_kind.bLevelWarning) {
        SItemTypeInfo next;
        // Compares with the level the next grade requires, not the present one. If it requires 70,
        // a hero at 69 gets the message box and nothing is sent here, while one at 70 goes
        // straight on to the request.
        if (GetItemTypeInfo(m_dwPreviewType, next) && g_objHero.GetLevel() < next.ucReqLevel) {
            const std::string text = ItemText(m_kind.text.levelWarning, next.szName.c_str(),
                                              static_cast<int>(next.ucReqLevel));
            ShowMainMsgBox(SERVICE_MSGBOX_LEVEL, text.c_str());
            return;
        }
    }
    SendRequest();
}

// Tests both ids itself, so no request leaves with an empty slot whoever calls it.
void CEquipServiceWindow::SendRequest() {
    if (m_idItem == 0 || m_idMaterial == 0)
        return;
    // ProcessReply holds back the answer while this effect plays, so even an immediate reply shows
    // only after it.
    m_imgItem.AddEffect(m_kind.pszWaitEffect);
    CMsgItemUpgrade msg;
    if (msg.Create(m_kind.nAction, m_idItem, m_idMaterial))
        msg.Send();
    // From here on drops and the action button do nothing until Reset clears the flag.
    m_bPending = true;
}

// Stores the answer for ProcessReply: 1 is success, 2 failure, and 3 follows later while the
// success effect plays. The value is kept only for a failure, whose text needs it.
void CEquipServiceWindow::ShowResult(bool bSuccess, int nValue) {
    m_nReplyState = bSuccess ? 1 : 2;
    if (!bSuccess)
        m_nValue = nValue;
}

int CEquipServiceWindow::Show() {
    const int nShown = CMyYvDialog::Show();
    if (IsWindowVisible()) {
        m_imgItem.ProcessEffect();
        ProcessReply();
    }
    // Called for a hidden window too, so that the tip place goes back to 0.
    ShowFlyTip();
    return nShown;
}

// Shows the tip of the slot under the cursor and notes which one: 1 the item, 2 the preview, 3 the
// material, 0 none. Both items are looked up in the bag on each call, so one that has left it
// gives no tip of its own.
void CEquipServiceWindow::ShowFlyTip() {
    m_nTipPlace = 0;
    if (!IsWindowVisible())
        return;
    const CItem* pItem = m_idItem != 0 ? g_objHero.FindBagItem(m_idItem) : nullptr;
    const CItem* pMaterial = m_idMaterial != 0 ? g_objHero.FindBagItem(m_idMaterial) : nullptr;
    CItemTipBuilder tip;
    RECT rc{};
    if (pItem != nullptr && IsCursorInWindow(&m_imgItem)) {
        if (m_kind.bItemTipNeedsFrame) {
            IGameDataSet* pData = GameDataSetQuery();
            if (pData == nullptr ||
                pData->GetDataAni(SERVICE_TIP_FRAME_ANI, SERVICE_TIP_FRAME, 1) == nullptr)
                return;
        }
        m_imgItem.GetWindowRect(rc);
        tip.ShowItemTip(pItem, false, rc.right, rc.bottom);
        m_nTipPlace = 1;
    } else if (m_dwPreviewType != 0 && IsCursorInWindow(&m_imgPreview)) {
        // The next grade beside what the placed item has now.
        m_imgPreview.GetWindowRect(rc);
        tip.ShowEquipTip(m_dwPreviewType, pItem, rc.right, rc.bottom);
        m_nTipPlace = 2;
    } else if (pMaterial != nullptr && IsCursorInWindow(&m_imgMaterial)) {
        m_imgMaterial.GetWindowRect(rc);
        tip.ShowItemTip(pMaterial, false, rc.right, rc.bottom);
        m_nTipPlace = 3;
    }
}

// Plays out a stored answer over several passes of Show. Success goes from 1 to 3 with the done
// effect and gives its line once that effect has ended; failure gives its line as soon as the wait
// effect is over.
void CEquipServiceWindow::ProcessReply() {
    if (m_imgItem.TestEffect(m_kind.pszWaitEffect))
        return;
    if (m_nReplyState == 1) {
        m_nReplyState = 3;
        m_imgItem.AddEffect(m_kind.pszDoneEffect);
        return;
    }
    if (m_nReplyState == 3 && !m_imgItem.TestEffect(m_kind.pszDoneEffect)) {
        // Copied because Reset clears both, and the message needs the type the item had before.
        const std::uint32_t idItem = m_idItem;
        const std::uint32_t dwFormer = m_dwItemType;
        Reset();
        // Looked up only now, so the message describes the item as the hero holds it after the
        // service. If it is gone, the window is left reset without a line.
        const CItem* pItem = g_objHero.GetItem(idItem, false);
        if (pItem == nullptr)
            return;
        std::string line;
        if (m_kind.bLevelWarning) {
            SItemTypeInfo former;
            GetItemTypeInfo(dwFormer, former, "equipment service");
            line = ItemText(m_kind.text.success, former.szName.c_str(), pItem->m_szName,
                            static_cast<int>(pItem->m_ucReqLevel));
        } else {
            std::string quality;
            pItem->CopyQualityText(quality);
            line = ItemText(m_kind.text.success, pItem->m_szName, quality.c_str());
        }
        ItemRedLine(line);
        // Flashed after Reset, which would otherwise stop it at once.
        FlashLine(line.c_str());
        m_strReplyLine = line;
        return;
    }
    if (m_nReplyState == 2) {
        // Worked out before Reset sets the value to 0. A value of 600 gives about 1.0, and 300
        // about 0.5.
        const double dValue = m_nValue * SERVICE_FAILURE_SCALE;
        Reset();
        const std::string line = ItemText(m_kind.text.failure, dValue);
        ItemRedLine(line);
        FlashLine(line.c_str());
        m_strReplyLine = line;
    }
}
