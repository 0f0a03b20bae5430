/*
 * Fills a window about another player from two sources that arrive separately: the labels from a
 * CPlayer, the item pictures from the hero's look preview, a CDummy. ShowTargetPlayer and
 * ShowPlayer open the window first, then fill the labels and redraw the equipment, since the
 * treasure part does nothing while hidden. The legion and family ids kept by FillFromPlayer let
 * RefreshNames rewrite those labels later without the player. Show draws the covered treasure
 * slots and the model after the controls and reports the hovered slot; hiding the window clears
 * the ids and pictures again.
 */
#include "ui/main/DlgEquipView.h"

#include "feature/Item.h"
#include "feature/Nobility.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "foundation/VornString.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/items/DlgEquipment.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <string>

namespace equipview {

enum : std::uint32_t {
    TEXT_NONE = 10075,
    TEXT_SCHOOL_FIRST = 160008,
    TEXT_SCHOOL = 160035,
    TEXT_POWER = 160190,
    TEXT_NO_NOBILITY = 201228,
    TEXT_TREASURE_TIP = 201285,
    TEXT_ELEMENT_FIRST = 249999,
    TEXT_NAME = 250043,
    TEXT_LEVEL = 250044,
    TEXT_NO_SCHOOL = 250006,
    TEXT_LEGION = 251370,
    TEXT_FAMILY = 251371,
    TEXT_NOBILITY_TIP = 251372,
    TEXT_ELEMENT = 251410,
    TEXT_ELEMENT_TIP = 251411,
};
constexpr DWORD kTipColour = 0xffffffff;
constexpr DWORD kCoveredBlock = 0x80000000;
// An element's name is cut to this many bytes before it is shown.
constexpr std::size_t ELEMENT_NAME_BYTES = 32;
// The picture setups of the slots: worn equipment by position, treasures
// with their own extra value.
constexpr int PICTURE_EQUIPMENT = 12;
constexpr int PICTURE_TREASURE = 1;
constexpr int TREASURE_EXTRA = 21;
constexpr const char* kSuitComplete = "CompleteTrump";

using uibase::Formatted;

// One shared preview feeds the pictures, the model and the fallback player id, so whatever fills
// it next changes what this window draws.
CDummy& Preview() {
    return g_objHero.GetDummy(0);
}

} // namespace equipview

void CDlgEquipView::PreSetParam() {
    using namespace equipview;
    // The position handed over here ties each picture to its equipment slot; the treasures pass -1
    // instead, as all four share one position and differ by sub-slot.
    const std::pair<CMyYvImage*, int> slots[] = {
        {&m_imgHead, POS_HEAD},     {&m_imgAccessory, POS_ACCESSORY}, {&m_imgClothes, POS_CLOTHES},
        {&m_imgWeapon, POS_WEAPON}, {&m_imgBelt, POS_BELT},           {&m_imgShoes, POS_SHOES},
        {&m_imgCoat, POS_COAT}};
    for (const auto& [pImg, nPos] : slots)
        pImg->InitPicture(nullptr, PICTURE_EQUIPMENT, nPos, -1);
    for (CMyYvImage& img : m_imgTreasure)
        img.InitPicture(nullptr, PICTURE_TREASURE, -1, TREASURE_EXTRA);
}

void CDlgEquipView::DoDataExchange() {
    DDX_Control(IDC_HEAD, m_imgHead);
    DDX_Control(IDC_ACCESSORY, m_imgAccessory);
    DDX_Control(IDC_CLOTHES, m_imgClothes);
    DDX_Control(IDC_WEAPON, m_imgWeapon);
    DDX_Control(IDC_BELT, m_imgBelt);
    DDX_Control(IDC_SHOES, m_imgShoes);
    DDX_Control(IDC_COAT, m_imgCoat);
    BindEach(m_imgTreasure, {IDC_TREASURE1, IDC_TREASURE2, IDC_TREASURE3, IDC_TREASURE4});
    DDX_Control(IDC_LEFT_HAND, m_imgLeftHand);
    DDX_Control(IDC_MODEL, m_imgModel);
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_LEVEL, m_staLevel);
    DDX_Control(IDC_SCHOOL, m_staSchool);
    DDX_Control(IDC_ELEMENT, m_staElement);
    DDX_Control(IDC_LEGION, m_staLegion);
    DDX_Control(IDC_NOBILITY, m_staNobility);
    DDX_Control(IDC_FAMILY, m_staFamily);
    DDX_Control(IDC_POWER, m_staPower);
    DDX_Control(IDC_PHANTLINGS, m_btnPhantlings);
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_CLOSE_HIDDEN, m_btnCloseHidden);
}

void CDlgEquipView::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_PHANTLINGS, [this] { OnPhantlings(); });
    // The other close button, IDC_CLOSE, was handed to the frame in DoDataExchange, so just the
    // hidden one is mapped here.
    MapCloseButton(IDC_CLOSE_HIDDEN);
}

int CDlgEquipView::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgHead, m_imgAccessory, m_imgClothes, m_imgWeapon, m_imgBelt, m_imgShoes, m_imgCoat,
             m_imgModel, m_imgTreasure, m_staName, m_staLevel, m_staSchool, m_staElement,
             m_staLegion, m_staNobility, m_staFamily, m_staPower, m_btnPhantlings, m_frame);
    // The left hand and the second close button stay out of the view.
    return 1;
}

// The host is closed along with this view only when it is in observe mode; opened in another mode
// it stays up. Its edited lineup is cleared in either case.
void CDlgEquipView::OnHidden() {
    if (m_pHost != nullptr) {
        m_pHost->ClearEditLineup();
        if (m_pHost->IsObserveMode() && m_pHost->IsWindowVisible())
            m_pHost->ShowDialog(0);
    }
    Clear();
}

// Forgets who was shown and empties the pictures. The label texts stay until FillFromPlayer writes
// them again, and the host pointer is kept for the next opening.
void CDlgEquipView::Clear() {
    m_idRole = 0;
    m_idLegion = 0;
    m_idFamily = 0;
    for (CMyYvImage& img : m_imgTreasure)
        img.ClearPicture();
    for (CMyYvImage* pImg : {&m_imgModel, &m_imgCoat, &m_imgClothes, &m_imgHead, &m_imgAccessory,
                             &m_imgBelt, &m_imgLeftHand, &m_imgWeapon, &m_imgShoes})
        pImg->ClearPicture();
    // The same pair Show reports when the mouse is over no slot, so no hover place outlives the
    // window.
    SetHoverPlace(0, 0);
}

void CDlgEquipView::ShowTargetPlayer() {
    if (!IsWindowVisible())
        ShowDialog(5);
    // The preview can hold the hero's own id; that is treated like a player who is not found, and
    // pPlayer stays null.
    const OBJID idPlayer = equipview::Preview().GetPlayerId();
    CPlayer* pPlayer =
        idPlayer != g_objHero.GetID() ? g_objPlayerSet.GetPlayer(idPlayer, 0) : nullptr;
    // Without a player the id becomes 0, while FillFromPlayer returns at once and leaves the
    // labels alone.
    m_idRole = pPlayer != nullptr ? pPlayer->GetID() : 0;
    FillFromPlayer(pPlayer);
    // The items the preview already holds; the observed player's arrive
    // later and redraw them.
    RefreshEquipment();
}

// Unlike ShowTargetPlayer, this takes the role object directly and does not look it up in the
// player set. It leaves m_idRole as it is, and SetRoleId sets that; RefreshNames and OnPhantlings
// read it.
void CDlgEquipView::ShowPlayer(CPlayer* pPlayer) {
    if (pPlayer == nullptr)
        return;
    if (!IsWindowVisible())
        ShowDialog(5);
    FillFromPlayer(pPlayer);
    RefreshEquipment();
}

void CDlgEquipView::FillFromPlayer(CPlayer* pPlayer) {
    using namespace equipview;
    if (pPlayer == nullptr)
        return;
    m_staName.SetWindowTextA(Formatted(TEXT_NAME, pPlayer->GetName()).c_str());
    m_staLevel.SetWindowTextA(Formatted(TEXT_LEVEL, pPlayer->GetLevel()).c_str());
    // The tens of the profession choose the school: 25 / 10 = 2 reads text 160008 + 2 = 160010.
    // Results outside 1 to 5, such as 7 / 10 = 0, get the text for no school.
    const std::uint32_t dwSchool = pPlayer->GetProfession() / 10;
    const char* pszSchool = dwSchool >= 1 && dwSchool <= 5
                                ? uibase::Str(TEXT_SCHOOL_FIRST + dwSchool)
                                : uibase::Str(TEXT_NO_SCHOOL);
    m_staSchool.SetWindowTextA(Formatted(TEXT_SCHOOL, pszSchool).c_str());

    // The element is the value divided by 10000: 30000 gives 3 and reads text 249999 + 3 = 250002.
    // The base is one below the first name because elements count from 1.
    const std::uint32_t dwElement = pPlayer->GetFiveElementValue() / 10000;
    if (dwElement >= 1 && dwElement <= 5) {
        // One byte more than the limit, for the terminating zero.
        char szName[ELEMENT_NAME_BYTES + 1] = {};
        VornStrCopy(szName, uibase::Str(TEXT_ELEMENT_FIRST + dwElement), sizeof szName);
        m_staElement.SetWindowTextA(Formatted(TEXT_ELEMENT, szName).c_str());
        m_staElement.SetTipShow(Formatted(TEXT_ELEMENT_TIP, szName).c_str(), kTipColour, 0);
    }

    if (pPlayer->GetSyndicateId() == 0) {
        m_staLegion.SetWindowTextA(Formatted(TEXT_LEGION, uibase::Str(TEXT_NONE)).c_str());
        // Set together with the label, so that a later RefreshNames does not bring back the legion
        // of the player shown before.
        m_idLegion = 0;
    } else {
        m_staLegion.SetWindowTextA(Formatted(TEXT_LEGION, pPlayer->GetSyndicateName()).c_str());
        m_idLegion = pPlayer->GetSyndicateId();
    }

    // Text and rank picture share one control and exclude each other: without a rank the picture
    // is removed and a text shown, with a rank the text is emptied and the picture set. Both
    // branches write all three properties, so nothing of the previous player's rank remains.
    const int nRank = pPlayer->GetNobilityRank();
    if (nRank == 0) {
        m_staNobility.SetBackGroundAni("");
        m_staNobility.SetWindowTextA(uibase::Str(TEXT_NO_NOBILITY));
        m_staNobility.SetTipShow("", kTipColour, 0);
    } else {
        m_staNobility.SetWindowTextA("");
        m_staNobility.SetBackGroundAni(CNobility::GetRankImage(nRank, pPlayer->GetSex(), true));
        // The title lookup also takes the hero's own sex, not just the shown player's data. An id
        // of 0 means no title, which leaves the tip empty.
        const std::uint32_t idTitle = CNobility::GetRankTitleId(
            nRank, pPlayer->GetID(), static_cast<std::uint32_t>(pPlayer->GetLookValue()),
            g_objHero.GetSex());
        const char* pszTitle = idTitle != 0 ? uibase::Str(idTitle) : "";
        m_staNobility.SetTipShow(
            pszTitle[0] != '\0' ? Formatted(TEXT_NOBILITY_TIP, pszTitle).c_str() : "", kTipColour,
            0);
    }

    const std::uint32_t idFamily = pPlayer->GetFamilyId();
    const char* pszFamily = idFamily != 0 ? g_objHero.GetFamilyName(idFamily) : nullptr;
    if (pszFamily != nullptr && pszFamily[0] != '\0') {
        m_staFamily.SetWindowTextA(Formatted(TEXT_FAMILY, pszFamily).c_str());
        m_idFamily = idFamily;
    } else {
        m_staFamily.SetWindowTextA(Formatted(TEXT_FAMILY, uibase::Str(TEXT_NONE)).c_str());
        m_idFamily = 0;
    }
    m_staPower.SetWindowTextA(Formatted(TEXT_POWER, pPlayer->GetObservedValue()).c_str());
}

// Works from the kept ids, so the family and legion labels can be rewritten even when the player
// is gone. A kept id of 0 shows the text for none; a legion whose name is null shows an empty
// name.
void CDlgEquipView::RefreshNames() {
    using namespace equipview;
    const char* pszFamily = m_idFamily != 0 ? g_objHero.GetFamilyName(m_idFamily) : nullptr;
    m_staFamily.SetWindowTextA(Formatted(TEXT_FAMILY, pszFamily != nullptr && pszFamily[0] != '\0'
                                                          ? pszFamily
                                                          : uibase::Str(TEXT_NONE))
                                   .c_str());
    const char* pszLegion =
        m_idLegion != 0 ? g_objPlayerSet.GetSyndicateName(m_idLegion) : uibase::Str(TEXT_NONE);
    m_staLegion.SetWindowTextA(
        Formatted(TEXT_LEGION, pszLegion != nullptr ? pszLegion : "").c_str());
    // The kept role is tried first, then the player of the preview. If neither is in the player
    // set, the combat power stays as last written.
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(m_idRole, 0);
    if (pPlayer == nullptr)
        pPlayer = g_objPlayerSet.GetPlayer(Preview().GetPlayerId(), 0);
    if (pPlayer != nullptr)
        m_staPower.SetWindowTextA(Formatted(TEXT_POWER, pPlayer->GetObservedValue()).c_str());
}

void CDlgEquipView::Refresh() {
    // The pictures are not touched here; RefreshEquipment redraws those.
    CItemWindow<IDD_CDlgEquipView, 130>::Refresh();
    RefreshNames();
}

// Redraws every slot from the preview. It also runs while the window is hidden, apart from the
// treasures, which RefreshTreasures skips then.
void CDlgEquipView::RefreshEquipment() {
    ++m_nPictureRefreshes;
    const CDummy& preview = equipview::Preview();
    const std::pair<CMyYvImage*, int> slots[] = {
        {&m_imgClothes, POS_CLOTHES}, {&m_imgShoes, POS_SHOES}, {&m_imgBelt, POS_BELT},
        {&m_imgHead, POS_HEAD},       {&m_imgCoat, POS_COAT},   {&m_imgAccessory, POS_ACCESSORY}};
    for (const auto& [pImg, nPos] : slots) {
        // Cleared before the lookup, so that an emptied slot does not go on showing the item it
        // held before.
        pImg->ClearPicture();
        const CItem* pItem = preview.GetEquipment(nPos, 0);
        if (pItem == nullptr) {
            pImg->SetItemQuality(0);
            continue;
        }
        pImg->SetItemQuality(GetItemGrade(*pItem));
        // The coat's picture is looked up by a name built from its type: type 7 gives "Item7". The
        // other slots in this loop pass the type itself.
        if (nPos == POS_COAT) {
            char szName[32] = {};
            SafeFormat(szName, "Item%u", pItem->GetType());
            pImg->SetPicture(szName, 0, false, -1);
        } else {
            pImg->SetItemPicture(pItem->GetType());
        }
        pImg->SetPlusLevel(pItem->GetPlusLevel());
    }
    // The slot shows the weapon the preview draws in its right hand, from
    // whichever weapon position holds it.
    m_imgWeapon.ClearPicture();
    // The look decides between the two weapon positions. If it is 500 while POS_WEAPON holds type
    // 400 and POS_WEAPON2 type 500, the second is shown. If neither matches, the slot stays empty
    // with quality 0, even though a weapon may be worn.
    const std::uint32_t dwLook = static_cast<std::uint32_t>(preview.GetWeaponLook());
    const CItem* pWeapon = preview.GetEquipment(POS_WEAPON, 0);
    if (pWeapon == nullptr || pWeapon->GetType() != dwLook)
        pWeapon = preview.GetEquipment(POS_WEAPON2, 0);
    if (pWeapon != nullptr && pWeapon->GetType() == dwLook) {
        m_imgWeapon.SetItemQuality(GetItemGrade(*pWeapon));
        m_imgWeapon.SetItemPicture(pWeapon->GetType());
        m_imgWeapon.SetPlusLevel(pWeapon->GetPlusLevel());
    } else {
        m_imgWeapon.SetItemQuality(0);
    }
    RefreshTreasures();
}

void CDlgEquipView::RefreshTreasures() {
    using namespace equipview;
    // Callers that open the window must do so before they refresh, or the treasures keep their old
    // pictures.
    if (!IsWindowVisible())
        return;
    const CDummy& preview = Preview();
    for (int i = 0; i < EQUIPVIEW_TREASURES; ++i) {
        CMyYvImage& img = m_imgTreasure[i];
        img.SetTipShow(uibase::Str(TEXT_TREASURE_TIP), kTipColour, 0);
        // All treasures sit at one position; the second argument picks the sub-slot, 0 to 3.
        const CItem* pItem = preview.GetEquipment(POS_TREASURE, i);
        if (pItem == nullptr) {
            img.ClearPicture();
            continue;
        }
        // A filled slot is set up again with -1 in place of the extra value PreSetParam gave it,
        // before its picture is set.
        img.InitPicture(nullptr, PICTURE_TREASURE, -1, -1);
        img.ClearPicture();
        char szName[32] = {};
        SafeFormat(szName, "Item%d", static_cast<int>(pItem->GetType()));
        img.SetPicture(szName, 0, false, -1);
        img.SetPlusLevel(pItem->GetPlusLevel());
    }
    // Marks each treasure whose suit is complete. If a suit has three pieces, all of its treasures
    // get the effect once the preview counts three, and none at two. Suit id 0 means the item
    // belongs to no suit.
    for (int i = 0; i < EQUIPVIEW_TREASURES; ++i) {
        const CItem* pItem = preview.GetEquipment(POS_TREASURE, i);
        const bool bComplete =
            pItem != nullptr && pItem->GetSuitId() != 0 &&
            preview.CountSuitPieces(pItem->GetSuitId()) == GetSuitPieceAmount(pItem->GetSuitId());
        if (bComplete) {
            // Refreshes come repeatedly, so the effect is added only where it is not already
            // present.
            if (!m_imgTreasure[i].TestFgEffect(kSuitComplete))
                m_imgTreasure[i].AddFgEffect(kSuitComplete);
        } else {
            m_imgTreasure[i].DeleteFgEffect(kSuitComplete);
        }
    }
}

void CDlgEquipView::RefreshAll() {
    // The count tells that the change reached the view, shown or not.
    CItemWindow<IDD_CDlgEquipView, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    // Redraws the pictures first; the qi rank marks are then laid over them.
    ShowTargetPlayer();
    ShowQiRankEffects();
}

// Puts the qi rank effect of each worn item on its slot. The treasures take no part in this.
void CDlgEquipView::ShowQiRankEffects() {
    if (!IsWindowVisible())
        return;
    const CDummy& preview = equipview::Preview();
    const CItem* pWeapon = preview.GetEquipment(POS_WEAPON, 0);
    if (pWeapon == nullptr)
        pWeapon = preview.GetEquipment(POS_WEAPON2, 0);
    const std::pair<CMyYvImage*, const CItem*> slots[] = {
        {&m_imgCoat, preview.GetEquipment(POS_COAT, 0)},
        {&m_imgHead, preview.GetEquipment(POS_HEAD, 0)},
        {&m_imgAccessory, preview.GetEquipment(POS_ACCESSORY, 0)},
        {&m_imgWeapon, pWeapon},
        {&m_imgClothes, preview.GetEquipment(POS_CLOTHES, 0)},
        {&m_imgBelt, preview.GetEquipment(POS_BELT, 0)},
        {&m_imgShoes, preview.GetEquipment(POS_SHOES, 0)}};
    // All old marks go before any new one is added, so a slot whose item was removed or changed
    // does not keep the former rank.
    for (const auto& [pImg, pItem] : slots)
        CDlgEquipment::ClearQiRankMarks(*pImg);
    for (const auto& [pImg, pItem] : slots) {
        char szKey[100] = {};
        // An empty slot, or an item for which no key is found, is left without a mark.
        if (pItem != nullptr && CDlgEquipment::GetQiRankKey(pItem->GetID(), szKey, sizeof szKey))
            pImg->AddFgEffect(szKey);
    }
}

// Both outputs are written even when the result is false, then as -1 and 0. Either pointer may be
// null if the caller does not need that value.
bool CDlgEquipView::GetHoverSlot(int* pPosition, int* pIndex) const {
    int nPosition = -1;
    int nIndex = 0;
    if (IsWindowVisible()) {
        const std::pair<const CMyYvImage*, int> slots[] = {
            {&m_imgHead, POS_HEAD},  {&m_imgAccessory, POS_ACCESSORY}, {&m_imgCoat, POS_COAT},
            {&m_imgBelt, POS_BELT},  {&m_imgClothes, POS_CLOTHES},     {&m_imgWeapon, POS_WEAPON},
            {&m_imgShoes, POS_SHOES}};
        for (const auto& [pImg, nPos] : slots)
            if (pImg->IsHovered())
                nPosition = nPos;
        // Checked after the other slots, so a hovered treasure takes precedence over them; among
        // the treasures the lowest sub-slot wins.
        for (int i = 0; i < EQUIPVIEW_TREASURES; ++i)
            if (m_imgTreasure[i].IsHovered()) {
                nPosition = POS_TREASURE;
                nIndex = i;
                break;
            }
    }
    if (pPosition != nullptr)
        *pPosition = nPosition;
    if (pIndex != nullptr)
        *pIndex = nIndex;
    return nPosition != -1;
}

int CDlgEquipView::Show() {
    // The controls are drawn first, because the blocks and the model below have to land on top of
    // them.
    const int nShown = CItemWindow<IDD_CDlgEquipView, 130>::Show();
    ShowTreasureBlocks();
    ShowModel();
    // The main window's hover tip reads the place under the mouse.
    int nPosition = 0;
    int nIndex = 0;
    // GetHoverSlot writes -1 for no slot, but the hover place uses 0 for that, which is no
    // equipment position here since they start at 1.
    SetHoverPlace(GetHoverSlot(&nPosition, &nIndex) ? nPosition : 0, nIndex);
    return nShown;
}

// Sub-slot 0 has no earlier one to repeat, so the search starts at 1. If one item fills sub-slots
// 1 and 2, sub-slot 1 finds no match in 0 and stays visible, while sub-slot 2 matches 1 and is
// covered.
void CDlgEquipView::ShowTreasureBlocks() {
    if (!IsWindowVisible())
        return;
    const CDummy& preview = equipview::Preview();
    // A treasure filling several sub-slots is drawn once; the sub-slots it
    // also fills are covered.
    for (int i = 1; i < EQUIPVIEW_TREASURES; ++i) {
        const CItem* pItem = preview.GetEquipment(POS_TREASURE, i);
        if (pItem == nullptr || pItem->GetStateFlagCount() <= 1)
            continue;
        bool bRepeated = false;
        // Compares the item objects, not their types, so two separate treasures of the same type
        // both stay visible.
        for (int j = 0; j < i && !bRepeated; ++j)
            bRepeated = preview.GetEquipment(POS_TREASURE, j) == pItem;
        if (!bRepeated)
            continue;
        RECT rc{};
        m_imgTreasure[i].GetWindowRect(rc);
        CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom, equipview::kCoveredBlock);
    }
}

void CDlgEquipView::ShowModel() {
    // The hero's look places the preview, whoever is shown.
    if (IsWindowVisible())
        ShowLookPreview(equipview::Preview(), m_imgModel, -45);
}

void CDlgEquipView::OnPhantlings() {
    if (m_pHost == nullptr)
        return;
    m_pHost->SetObserveFlags(true, false, false);
    if (m_pHost->IsWindowVisible()) {
        m_pHost->ShowDialog(0);
        // The question belongs to the lineup being edited in the host, so it is taken down
        // together with it.
        CloseMainMsgBox(MSGBOX_LINEUP_QUESTION);
        return;
    }
    // The Phantlings and the lineup left from an earlier player are dropped before the host opens,
    // so they cannot be taken for this player's.
    g_objHero.ClearObservedPhantlings(1);
    m_pHost->ClearEditLineup();
    // The host, shown in observe mode, asks the server for this player's
    // Phantlings itself (1164 action 0): one request per opening.
    m_pHost->SetObservedRole(m_idRole);
    // Comes last, since opening sends the request and needs the observe flags and the role id
    // already set.
    m_pHost->OpenMode(0);
}
