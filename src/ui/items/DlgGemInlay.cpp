/*
 * Lets the player drop a bag item with gem slots into the window, place bag gems against its open
 * slots, and have the hero set them or take a held gem out. The window keeps just item ids and a
 * selected slot, and looks the records up in the hero's bag again at each step, so a lookup can
 * come back null. The item has to be placed first, because gem drops are checked against its two
 * gem bytes and its position. Removal takes two stages: OnRemove checks and asks, ConfirmRemove
 * checks again and acts. ResetInlay brings the window back to its empty state.
 */
#include "ui/items/DlgGemInlay.h"

#include "feature/Item.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <initializer_list>
#include <string>

namespace {

// A gem byte: 0 the item has no such slot, 255 the slot is open, anything
// else the gem it holds (its item type is 8001000 plus the byte).
constexpr std::uint8_t GEM_SLOT_OPEN = 255;
constexpr std::uint8_t GEM_SLOT_NONE = 0;
constexpr std::uint32_t GEM_TYPE_FIRST = 8001000;
// Names in the unsuitable-gem line are cut to this many bytes.
constexpr std::size_t GEM_NAME_CUT = 31;
constexpr int MSGBOX_GEM_REMOVE = 134;

constexpr std::uint32_t GEMINLAY_TEXT_NOT_EQUIPMENT = 200880;
constexpr std::uint32_t GEMINLAY_TEXT_NO_GEM_SLOT = 200881;
constexpr std::uint32_t GEMINLAY_TEXT_NO_ITEM = 200882;
constexpr std::uint32_t GEMINLAY_TEXT_NOT_GEM = 200883;
constexpr std::uint32_t GEMINLAY_TEXT_SLOT_HOLDS_GEM = 200884;
constexpr std::uint32_t GEMINLAY_TEXT_GEM_UNSUITED = 200885;
constexpr std::uint32_t GEMINLAY_TEXT_INLAY_NO_ITEM = 200886;
constexpr std::uint32_t GEMINLAY_TEXT_NO_OPEN_SLOT = 200887;
constexpr std::uint32_t GEMINLAY_TEXT_NO_GEM_PLACED = 200888;
constexpr std::uint32_t GEMINLAY_TEXT_INLAY_SENT = 200889;
constexpr std::uint32_t GEMINLAY_TEXT_GEM_NONE_TO_TAKE = 200891;
constexpr std::uint32_t GEMINLAY_TEXT_REMOVE_ASK = 200892;
constexpr std::uint32_t GEMINLAY_TEXT_GEM_TAKEN = 200893;
constexpr std::uint32_t GEMINLAY_TEXT_PICK_SLOT = 200894;
constexpr std::uint32_t GEMINLAY_TEXT_HINT = 200898;
constexpr std::uint32_t GEMINLAY_TEXT_OPENED = 200899;
constexpr std::uint32_t GEMINLAY_TEXT_SAME_GEM = 201099;
constexpr std::uint32_t GEMINLAY_TEXT_SLOT_MISSING = 201100;

constexpr int GEMINLAY_SOUND_REFUSED = 40001;
constexpr int GEMINLAY_SOUND_INLAID = 40002;
constexpr int GEMINLAY_SOUND_TAKEN = 40004;

constexpr char kGemNoPlace[] = "Gem_GemNoplaceBG";
// Added and deleted as an effect by this name, so both calls must use the same constant.
constexpr char kGemSelected[] = "Sbackout";

// Both marker values are excluded, so bytes 1 to 254 count as a held gem.
bool GemHeld(std::uint8_t uc) {
    return uc != GEM_SLOT_NONE && uc != GEM_SLOT_OPEN;
}

// Reports on the placed item by name and leaves any drag alone; GemRefuse is the variant that also
// ends the drag.
void GemLine(std::uint32_t idText, const char* pszItem, int idSound) {
    ItemRedText(idText, pszItem);
    PlayItemSound(idSound);
}

void GemRefuse(std::uint32_t idText) {
    ItemRedText(idText);
    EndMainDrag();
    PlayItemSound(GEMINLAY_SOUND_REFUSED);
}

// The bag item placed in the window; with none placed, the text and the
// refusal sound.
const CItem* GemPlacedItem(std::uint32_t idItem, std::uint32_t idNoItemText) {
    if (idItem == 0) {
        ItemRedText(idNoItemText);
        PlayItemSound(GEMINLAY_SOUND_REFUSED);
        return nullptr;
    }
    // A null from this lookup is passed on without text or sound, so callers just return on null.
    return g_objHero.FindBagItem(idItem);
}

} // namespace

// Tests the one mask bit that belongs to the equipment position. Positions 4 and 5 share bit 0x20,
// so a mask of 0x22 suits positions 2, 4 and 5. A position without a case suits no gem, whatever
// the mask.
bool GemSuitsPosition(std::uint8_t ucMask, int nPosition) {
    switch (nPosition) {
    case 2:
        return (ucMask & 0x02) != 0;
    case 3:
        return (ucMask & 0x08) != 0;
    case 4:
    case 5:
        return (ucMask & 0x20) != 0;
    case 6:
        return (ucMask & 0x04) != 0;
    case 8:
        return (ucMask & 0x10) != 0;
    case ITEM_POSITION_NONE:
        return (ucMask & 0x01) != 0;
    default:
        return false;
    }
}

void CDlgGemInlay::DoDataExchange() {
    BindFrame(m_frame, GEMINLAY_IDC_TITLE, GEMINLAY_IDC_HELP, GEMINLAY_IDC_CLOSE);
    DDX_Control(GEMINLAY_IDC_HINT, m_staHint);
    DDX_Control(GEMINLAY_IDC_ITEM, m_imgItem);
    DDX_Control(GEMINLAY_IDC_GEM1, m_imgGem1);
    DDX_Control(GEMINLAY_IDC_GEM2, m_imgGem2);
    DDX_Control(GEMINLAY_IDC_INLAY, m_btnInlay);
    DDX_Control(GEMINLAY_IDC_REMOVE, m_btnRemove);
    DDX_Control(GEMINLAY_IDC_CANCEL, m_btnCancel);
}

void CDlgGemInlay::MessageMap() {
    PushMsgMap(WM_COMMAND, GEMINLAY_IDC_ITEM, [this] { OnItemSlot(); });
    // Slots are numbered 1 and 2 in the handlers and in the hero's calls, while m_idGem and
    // m_ucGem are indexed from 0, hence the "- 1" at each array access.
    PushMsgMap(WM_COMMAND, GEMINLAY_IDC_GEM1, [this] { OnGemSlot(1); });
    PushMsgMap(WM_COMMAND, GEMINLAY_IDC_GEM2, [this] { OnGemSlot(2); });
    PushMsgMap(WM_COMMAND, GEMINLAY_IDC_INLAY, [this] { OnInlay(); });
    PushMsgMap(WM_COMMAND, GEMINLAY_IDC_REMOVE, [this] { OnRemove(); });
    MapCloseButton(GEMINLAY_IDC_CANCEL);
}

int CDlgGemInlay::OnInitDialog() {
    CItemWindow<IDD_CDlgGemInlay, 130>::OnInitDialog();
    AddShown(m_frame, m_staHint, m_imgItem, m_imgGem1, m_imgGem2, m_btnInlay, m_btnRemove,
             m_btnCancel);
    for (CMyYvImage* pImg : {&m_imgItem, &m_imgGem1, &m_imgGem2})
        pImg->InitPicture(nullptr, 1, 0, -1);
    m_staHint.SetMutiLine(1);
    m_staHint.SetWindowTextA(CHero::DataSetText(GEMINLAY_TEXT_HINT));
    ResetInlay();
    return 1;
}

void CDlgGemInlay::OnShown() {
    ItemRedText(GEMINLAY_TEXT_OPENED);
    ResetInlay();
}

void CDlgGemInlay::OnHidden() {
    ResetInlay();
    PostMainDlgCmd(static_cast<int>(UICMD_CLEAR_CURRENT_WINDOW_GEM_INLAY), 0);
}

// Forgets the placed ids and the selection, and gives both gem images the no-place background.
// ShowGemSlots relies on that background being there already.
void CDlgGemInlay::ResetInlay() {
    m_idItem = 0;
    m_idGem[0] = m_idGem[1] = 0;
    m_nSelectedSlot = 0;
    m_imgItem.ClearPicture();
    for (CMyYvImage* pImg : {&m_imgGem1, &m_imgGem2}) {
        pImg->DeleteEffect(kGemSelected);
        pImg->ClearPicture();
        pImg->SetBackGroundAni(kGemNoPlace);
    }
}

void CDlgGemInlay::ShowGemSlots(const CItem& item) {
    for (int n = 1; n <= 2; ++n) {
        CMyYvImage& img = GemImage(n);
        const std::uint8_t uc = item.m_ucGem[n - 1];
        // A slot the item doesn't have keeps the no-place background set by ResetInlay.
        if (uc == GEM_SLOT_NONE)
            continue;
        img.SetBackGroundAni("");
        if (GemHeld(uc))
            img.SetItemPicture(GEM_TYPE_FIRST + uc);
    }
}

// Takes the item being dragged from the bag. All refusals come before AcceptBagDrop, so a refused
// item leaves the one already placed, and its gems, untouched.
void CDlgGemInlay::OnItemSlot() {
    const SBagDrag drag = CurrentBagDrag();
    if (!drag.bFromBag)
        return;
    const CItem* pItem = g_objHero.FindBagItem(drag.idItem);
    if (pItem == nullptr)
        return;
    if (!pItem->IsEquipment()) {
        ItemRedText(GEMINLAY_TEXT_NOT_EQUIPMENT);
        EndMainDrag();
        return;
    }
    if (pItem->m_ucGem[0] == GEM_SLOT_NONE && pItem->m_ucGem[1] == GEM_SLOT_NONE) {
        GemRefuse(GEMINLAY_TEXT_NO_GEM_SLOT);
        return;
    }
    AcceptBagDrop();
    PostMainDlgCmd(static_cast<int>(UICMD_ITEMS_CHANGED), 0);
    // Must run before the new item is stored, since it zeroes m_idItem. It also drops gems that
    // were placed for the previous item.
    ResetInlay();
    m_imgItem.SetItemPicture(pItem->GetType());
    m_imgItem.SetPlusLevel(pItem->GetPlusLevel());
    m_idItem = pItem->GetID();
    ShowGemSlots(*pItem);
}

// Has two uses. When both slots of the placed item hold gems, a click selects the slot to empty;
// otherwise it takes a gem dragged from the bag, provided that this slot is open and the gem suits
// the item's position.
void CDlgGemInlay::OnGemSlot(int nSlot) {
    const CItem* pItem = m_idItem != 0 ? g_objHero.FindBagItem(m_idItem) : nullptr;
    if (pItem != nullptr && GemHeld(pItem->m_ucGem[0]) && GemHeld(pItem->m_ucGem[1])) {
        if (m_nSelectedSlot != nSlot) {
            GemImage(nSlot).AddEffect(kGemSelected);
            // 3 - nSlot is the other slot (1 gives 2, 2 gives 1), so at most one slot shows the
            // selection.
            GemImage(3 - nSlot).DeleteEffect(kGemSelected);
            m_nSelectedSlot = nSlot;
        }
        return;
    }
    const SBagDrag drag = CurrentBagDrag();
    if (!drag.bFromBag)
        return;
    if (pItem == nullptr) {
        ItemRedText(GEMINLAY_TEXT_NO_ITEM);
        return;
    }
    const CItem* pGem = g_objHero.FindBagItem(drag.idItem);
    if (pGem == nullptr || !IsGemType(pGem->GetType())) {
        GemRefuse(GEMINLAY_TEXT_NOT_GEM);
        return;
    }
    const std::uint8_t uc = pItem->m_ucGem[nSlot - 1];
    if (uc == GEM_SLOT_NONE) {
        ItemRedText(GEMINLAY_TEXT_SLOT_MISSING, nSlot);
        EndMainDrag();
        PlayItemSound(GEMINLAY_SOUND_REFUSED);
        return;
    }
    if (uc != GEM_SLOT_OPEN) {
        ItemRedText(GEMINLAY_TEXT_SLOT_HOLDS_GEM, pItem->m_szName);
        EndMainDrag();
        PlayItemSound(GEMINLAY_SOUND_REFUSED);
        return;
    }
    // The gem's record keeps its applicability mask where equipment keeps
    // its first gem byte.
    if (!GemSuitsPosition(pGem->m_ucGem[0], pItem->GetPosition())) {
        ItemRedText(GEMINLAY_TEXT_GEM_UNSUITED, CutName(pGem->m_szName, GEM_NAME_CUT).c_str(),
                    CutName(pItem->m_szName, GEM_NAME_CUT).c_str());
        EndMainDrag();
        PlayItemSound(GEMINLAY_SOUND_REFUSED);
        return;
    }
    // 2 - nSlot is the array index of the other slot: slot 1 looks at index 1, slot 2 at index 0.
    // This keeps one bag gem from being placed in both slots.
    if (m_idGem[2 - nSlot] == pGem->GetID()) {
        ItemRedText(GEMINLAY_TEXT_SAME_GEM);
        EndMainDrag();
        return;
    }
    AcceptBagDrop();
    PostMainDlgCmd(static_cast<int>(UICMD_ITEMS_CHANGED), 0);
    // Just the id is noted here; the gem is not set until OnInlay.
    m_idGem[nSlot - 1] = pGem->GetID();
    GemImage(nSlot).SetBackGroundAni("");
    GemImage(nSlot).SetItemPicture(pGem->GetType());
}

void CDlgGemInlay::OnInlay() {
    const CItem* pItem = GemPlacedItem(m_idItem, GEMINLAY_TEXT_INLAY_NO_ITEM);
    if (pItem == nullptr)
        return;
    // Copied so that the closing message doesn't read the item record after the InsertGem calls.
    const std::string name = pItem->m_szName;
    if (pItem->m_ucGem[0] != GEM_SLOT_OPEN && pItem->m_ucGem[1] != GEM_SLOT_OPEN) {
        GemLine(GEMINLAY_TEXT_NO_OPEN_SLOT, name.c_str(), GEMINLAY_SOUND_REFUSED);
        return;
    }
    if (m_idGem[0] == 0 && m_idGem[1] == 0) {
        GemLine(GEMINLAY_TEXT_NO_GEM_PLACED, name.c_str(), GEMINLAY_SOUND_REFUSED);
        return;
    }
    const std::uint32_t idItem = m_idItem;
    // One call for each filled slot, so one or two gems can go in at once.
    for (int n = 1; n <= 2; ++n)
        if (m_idGem[n - 1] != 0)
            g_objHero.InsertGem(idItem, m_idGem[n - 1], n);
    GemLine(GEMINLAY_TEXT_INLAY_SENT, name.c_str(), GEMINLAY_SOUND_INLAID);
    // Comes last because it clears the ids that the loop reads.
    ResetInlay();
}

void CDlgGemInlay::OnRemove() {
    const CItem* pItem = GemPlacedItem(m_idItem, GEMINLAY_TEXT_NO_ITEM);
    if (pItem == nullptr)
        return;
    if (pItem->m_ucGem[0] == GEM_SLOT_OPEN && pItem->m_ucGem[1] == GEM_SLOT_OPEN) {
        GemLine(GEMINLAY_TEXT_GEM_NONE_TO_TAKE, pItem->m_szName, GEMINLAY_SOUND_REFUSED);
        return;
    }
    // A choice is needed only when both slots hold gems; with a single gem, ConfirmRemove finds
    // the slot itself.
    if (GemHeld(pItem->m_ucGem[0]) && GemHeld(pItem->m_ucGem[1]) && m_nSelectedSlot == 0) {
        ItemRedText(GEMINLAY_TEXT_PICK_SLOT);
        return;
    }
    ShowMainMsgBox(MSGBOX_GEM_REMOVE, CHero::DataSetText(GEMINLAY_TEXT_REMOVE_ASK));
}

// Looks the item up and checks its gem bytes afresh, because the placed item may have changed
// since OnRemove asked.
void CDlgGemInlay::ConfirmRemove() {
    const CItem* pItem = g_objHero.FindBagItem(m_idItem);
    if (pItem == nullptr)
        return;
    const std::uint8_t* gems = pItem->m_ucGem;
    if (gems[0] == GEM_SLOT_OPEN && gems[1] == GEM_SLOT_OPEN) {
        GemLine(GEMINLAY_TEXT_GEM_NONE_TO_TAKE, pItem->m_szName, GEMINLAY_SOUND_REFUSED);
        return;
    }
    // Stays 0 when no slot can be determined, which ends the removal quietly. With bytes 255 and 7
    // the result is slot 2, and the type passed to TakeOutGem is 8001007.
    int nSlot = 0;
    if (GemHeld(gems[0]) && GemHeld(gems[1]))
        nSlot = m_nSelectedSlot;
    else if (GemHeld(gems[0]))
        nSlot = 1;
    else if (GemHeld(gems[1]))
        nSlot = 2;
    if (nSlot == 0)
        return;
    const std::uint32_t idItem = m_idItem;
    g_objHero.TakeOutGem(idItem, GEM_TYPE_FIRST + gems[nSlot - 1], nSlot);
    // The line names the item as it was before the take-out.
    const std::string name = pItem->m_szName;
    ResetInlay();
    GemLine(GEMINLAY_TEXT_GEM_TAKEN, name.c_str(), GEMINLAY_SOUND_TAKEN);
}
