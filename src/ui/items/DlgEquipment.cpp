/*
 * Shows what the hero wears and turns clicks on the slots into requests to wear, take off or
 * repair items. kSlots ties slot controls to wear positions, and drawing, hovering, clicking and
 * dropping go through its index. The worn items are asked of g_objHero anew through WornAt and
 * WornTreasure, so the pictures follow a change only after Refresh. WindowProc sorts the clicks,
 * while Show does the work of a frame: button faces, held point buttons, the turning preview and
 * the shade over covered treasure slots.
 */
#include "ui/items/DlgEquipment.h"

#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DragManager.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/DlgBattlePower.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <string>

namespace {

constexpr int HERO_CODE_LUCK = 8;

// The slots in control order, with the position each one wears at and the
// type position of the items it takes (coat, shoes and treasures differ).
struct SEquipSlot {
    unsigned nCtrl;
    int nPosition; // 0: the active weapon position
    int nTypePos;  // 0: 4 or 5
    std::uint32_t idTip;
    // True: in repair mode a bag item dropped on this slot is repaired instead of worn. False:
    // DropOnSlot goes on to wear it even then.
    bool bRepairsDragged;
};
// The index is shared with m_imgSlot, so an entry's place here decides which image shows it. The
// two position columns must not be mixed up: shoes are worn at 7 but have type position 8, while
// the coat is worn at 8 and has type position 9.
constexpr SEquipSlot kSlots[EQUIP_SLOTS] = {
    {EQUIP_IDC_HEAD, 1, 1, 201213, false},   {EQUIP_IDC_ACCESSORY, 2, 2, 201214, true},
    {EQUIP_IDC_CLOTHES, 3, 3, 201216, true}, {EQUIP_IDC_WEAPON, 0, 0, 201215, false},
    {EQUIP_IDC_BELT, 6, 6, 201217, true},    {EQUIP_IDC_SHOES, 7, 8, 201218, true},
    {EQUIP_IDC_COAT, 8, 9, 201212, false},
};
// The treasures share this one wear position and are told apart by the sub-slot index passed along
// with it.
constexpr int EQUIP_POS_TREASURES = 9;
constexpr int EQUIP_TYPE_POS_TREASURE = 7;
constexpr std::uint32_t EQUIP_TREASURE_LEVEL = 20;
// With this many items in the bag nothing worn is taken off to make way for a treasure, and
// CheckTreasureRoom starts to matter.
constexpr int EQUIP_BAG_CELLS = 40;
constexpr std::uint32_t EQUIP_TIP_TREASURE = 201285;
constexpr std::uint32_t EQUIP_TIP_POWER = 201219;
constexpr std::uint32_t EQUIP_TIP_POWER_TIP = 201220;
constexpr std::uint32_t EQUIP_TIP_INFO = 201221;
constexpr std::uint32_t EQUIP_TIP_SKILLS = 201222;
constexpr std::uint32_t EQUIP_TEXT_TREASURE_LEVEL = 201284;
constexpr std::uint32_t EQUIP_TEXT_TREASURE_ROOM = 201354;
constexpr std::uint32_t EQUIP_TEXT_IN_BATTLE = 201315;
constexpr std::uint32_t EQUIP_TEXT_ON_MOUNT = 251024;
constexpr std::uint32_t EQUIP_TEXT_NPC_GONE = 160314;
constexpr std::uint32_t EQUIP_TEXT_BROKEN = 200785;
constexpr std::uint32_t EQUIP_TEXT_REPAIR_MONEY = 160315;
constexpr std::uint32_t EQUIP_SOUND_BROKEN = 60001;
constexpr int EQUIP_DROP_END = 37;
// The element's name (texts 250000-250004) in the element line and its tip.
constexpr std::uint32_t EQUIP_TEXT_ELEMENT_FIRST = 249999;
constexpr std::uint32_t EQUIP_TEXT_ELEMENT = 251410;
constexpr std::uint32_t EQUIP_TEXT_ELEMENT_TIP = 251411;
constexpr std::size_t EQUIP_ELEMENT_NAME_BYTES = 31;
// A turn button held for one second adds 80 to the preview's angle.
constexpr float EQUIP_TURN_PER_MS = 0.08F;

constexpr DWORD EQUIP_COVER_COLOUR = 0x80000000;
// These must match the names GetQiRankKey builds; a rank missing here could be added to a slot but
// not removed again.
const char* const kQiRankKeys[] = {"qirank_1", "qirank_2", "qirank_3", "qirank_4", "qirank_5"};

bool BattleRunning() {
    CBattle* pBattle = PeekDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

// The sub-slots a treasure occupies, by its state flags.
void Occupies(const CItem& item, int flags[EQUIP_TREASURE_SLOTS]) {
    item.GetStateFlags(flags);
}

// Adds up the flags, which gives the number of sub-slots only while a flag is 0 or 1. The four
// terms are written out, so a change of EQUIP_TREASURE_SLOTS needs a change here too.
int OccupiedCount(const CItem& item) {
    int flags[EQUIP_TREASURE_SLOTS] = {};
    Occupies(item, flags);
    return flags[0] + flags[1] + flags[2] + flags[3];
}

// A number as digit pictures, each named by the digit between the prefix
// and the suffix.
void ShowDigits(CMyYvPicTextCtrl& pictures, unsigned nValue, const char* pszPrefix,
                const char* pszSuffix) {
    // Pictures are appended one by one, so the old number has to go first. With prefix "Equip_Num"
    // and suffix "L", 120 becomes Equip_Num1L, Equip_Num2L and Equip_Num0L; the value 0 still
    // shows one digit.
    pictures.Clear();
    for (char c : std::to_string(nValue))
        pictures.AddPicture(kControlAni, (pszPrefix + std::string(1, c) + pszSuffix).c_str(),
                            false);
    pictures.Relayout();
}

} // namespace

CDlgEquipment::CDlgEquipment() = default;

void CDlgEquipment::PreSetParam() {}

void CDlgEquipment::DoDataExchange() {
    BindFrame(m_frame, EQUIP_IDC_TITLE, EQUIP_IDC_HELP, EQUIP_IDC_CLOSE);
    DDX_Control(EQUIP_IDC_MODEL, m_imgModel);
    DDX_Control(EQUIP_IDC_TURN_LEFT, m_btnTurnLeft);
    DDX_Control(EQUIP_IDC_TURN_RIGHT, m_btnTurnRight);
    DDX_Control(EQUIP_IDC_WEAPON_SET1, m_btnSet1);
    DDX_Control(EQUIP_IDC_WEAPON_SET2, m_btnSet2);
    DDX_Control(EQUIP_IDC_LUCK, m_staLuck);
    DDX_Control(EQUIP_IDC_ELEMENT, m_staElement);
    DDX_Control(EQUIP_IDC_POWER_DIGITS, m_picPower);
    DDX_Control(EQUIP_IDC_LEVEL_DIGITS, m_picLevel);
    DDX_Control(EQUIP_IDC_INFO, m_btnInfo);
    DDX_Control(EQUIP_IDC_SKILLS, m_btnSkills);
    DDX_Control(EQUIP_IDC_VIP, m_btnVip);
    DDX_Control(EQUIP_IDC_WEAPON_SKILL, m_btnWeaponSkill);
    DDX_Control(EQUIP_IDC_POWER, m_btnPower);
    DDX_Control(EQUIP_IDC_POWER_TIP, m_btnPowerTip);
    for (int i = 0; i < EQUIP_SLOTS; ++i)
        DDX_Control(kSlots[i].nCtrl, m_imgSlot[i]);
    // The treasure controls must have consecutive ids from EQUIP_IDC_TREASURE0 on, since the click
    // handlers also turn an id into a sub-slot by its distance from the first.
    for (int i = 0; i < EQUIP_TREASURE_SLOTS; ++i)
        DDX_Control(EQUIP_IDC_TREASURE0 + static_cast<unsigned>(i), m_imgTreasure[i]);
    BindPointControls();
}

void CDlgEquipment::MessageMap() {
    // 4 and 5 are the wear positions of the two weapon sets, the same values GetActiveWeaponPos is
    // compared with.
    PushMsgMap(WM_COMMAND, EQUIP_IDC_WEAPON_SET1, [this] { SetWeaponSet(4); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_WEAPON_SET2, [this] { SetWeaponSet(5); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_INFO, [this] { ToggleWindow(IDD_CDlgHeroAttribute); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_SKILLS, [this] { ToggleWindow(IDD_CDlgSkillTree); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_VIP, [this] { ToggleWindow(IDD_CDlgVipService); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_WEAPON_SKILL, [this] { ToggleWindow(IDD_CDlgWeaponMastery); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_POWER, [this] { ToggleBattlePower(); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_POWER_TIP, [this] { ToggleBattlePowerTip(); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_POINTS_CONFIRM, [this] { ConfirmPoints(); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_MODE_GROUP, [this] { ToggleModeGroup(); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_MODE_AUTO, [this] { SelectMode(false); });
    PushMsgMap(WM_COMMAND, EQUIP_IDC_MODE_MANUAL, [this] { SelectMode(true); });
}

int CDlgEquipment::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staLuck, m_staElement, m_imgModel, m_btnTurnLeft, m_btnTurnRight, m_btnSet1,
             m_btnSet2, m_btnInfo, m_btnSkills, m_btnVip, m_btnWeaponSkill, m_btnPower,
             m_btnPowerTip, m_picPower, m_picLevel);
    // The VIP services open from elsewhere.
    m_btnVip.ShowWindow(0);
    // The slots show items the window fills; a press on one never starts a
    // drag of its own.
    for (CMyYvImage& img : m_imgSlot) {
        img.InitPicture("", 1, 0, 12);
        AddCtrl(&img);
    }
    for (CMyYvImage& img : m_imgTreasure) {
        img.InitPicture("", 1, 0, 12);
        AddCtrl(&img);
    }
    AddPointControls();
    UpdateModeGroup();
    return 1;
}

// A case that breaks still hands its message to the base class after the window's own work; a case
// that returns 0 keeps it from the base.
LRESULT CDlgEquipment::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // A slot's release is its plain click (the press comes as its own
        // notification and is not one). Any plain click ends a held plus or
        // minus, and one elsewhere folds the mode group.
        if (HIWORD(wParam) == 0) {
            StopPointRepeat();
            const unsigned nCtrl = LOWORD(wParam);
            if (nCtrl != EQUIP_IDC_MODE_GROUP && nCtrl != EQUIP_IDC_MODE_AUTO &&
                nCtrl != EQUIP_IDC_MODE_MANUAL)
                CollapseModeGroup();
            OnSlotClick(nCtrl);
        }
        break;
    case WM_LBUTTONDOWN:
        // The dialog sees its controls' presses after them: a press on a
        // plus or minus takes its first step here.
        OnPointPress();
        // A press on one of the three mode buttons leaves the group unfolded, so the click that
        // follows still finds it open.
        if (!m_btnModeGroup.IsActive() && !m_btnModeAuto.IsActive() && !m_btnModeManual.IsActive())
            CollapseModeGroup();
        break;
    // For this message lParam carries the id of the clicked control, not the mouse position as in
    // plain Win32.
    case WM_RBUTTONDOWN:
        // A slot's secondary click: the worn item goes back to the bag. The
        // window itself stays open.
        for (const SEquipSlot& slot : kSlots)
            if (static_cast<unsigned>(lParam) == slot.nCtrl) {
                OnSlotSecondaryClick(slot.nCtrl);
                return 0;
            }
        for (int i = 0; i < EQUIP_TREASURE_SLOTS; ++i)
            if (static_cast<unsigned>(lParam) == EQUIP_IDC_TREASURE0 + static_cast<unsigned>(i)) {
                OnSlotSecondaryClick(EQUIP_IDC_TREASURE0 + static_cast<unsigned>(i));
                return 0;
            }
        break;
    case WM_LBUTTONDBLCLK:
        // A battle's double-click is not the window's.
        if (BattleRunning())
            return 0;
        break;
    default:
        break;
    }
    return CItemWindow<IDD_CDlgEquipment, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgEquipment::OnShown() {
    m_preview.CopyPlayerLook(static_cast<OBJID>(0));
    // Starts the turning clock at the moment of showing. Left at 0, a turn button held in the
    // first frame would add the system's whole running time to the angle.
    m_dwLastTurn = timeGetTime();
    CollapseModeGroup();
    // Refreshes the window too.
    ClearPendingPoints();
}

// Show does nothing while the window is hidden, so a held plus or minus is ended here. The angle
// goes back to 0 for the next opening, and the treasure pictures cleared here return with the
// refresh in OnShown.
void CDlgEquipment::OnHidden() {
    StopPointRepeat();
    m_fAngle = 0;
    m_dwLastTurn = 0;
    for (CMyYvImage& img : m_imgTreasure) {
        img.DeleteEffect("CompleteTrump");
        img.ClearPicture();
    }
    SetHoverPlace(0, 0);
}

// Takes an index into kSlots, not a wear position. The weapon slot follows the active set, and
// with neither 4 nor 5 active it gives null, which callers treat like an empty slot.
CItem* CDlgEquipment::WornAt(int nSlot) const {
    if (nSlot < 0 || nSlot >= EQUIP_SLOTS)
        return nullptr;
    int nPos = kSlots[nSlot].nPosition;
    if (nPos == 0) {
        nPos = g_objHero.GetActiveWeaponPos();
        if (nPos != 4 && nPos != 5)
            return nullptr;
    }
    return g_objHero.GetEquipment(nPos, 0);
}

// A treasure that covers several sub-slots is found at each of them, so callers that count or take
// off treasures must drop the repeats themselves. The index is not checked here.
CItem* CDlgEquipment::WornTreasure(int nSub) const {
    return g_objHero.GetEquipment(EQUIP_POS_TREASURES, nSub);
}

// A hidden window gets only the base class's refresh; its own contents are caught up when it is
// shown.
void CDlgEquipment::Refresh() {
    CItemWindow<IDD_CDlgEquipment, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    m_preview.CopyPlayerLook(static_cast<OBJID>(0));
    for (int i = 0; i < EQUIP_SLOTS; ++i) {
        CMyYvImage& img = m_imgSlot[i];
        // Picture and plus level are reset before the slot is looked up, or a piece just taken off
        // would stay visible.
        img.ClearPicture();
        img.SetPlusLevel(0);
        img.SetTipShow(CHero::DataSetText(kSlots[i].idTip));
        if (const CItem* pItem = WornAt(i)) {
            // The picture sets its type's grade; the item's own follows.
            img.SetItemPicture(pItem->GetType());
            img.SetItemQuality(GetItemGrade(*pItem));
            img.SetPlusLevel(pItem->GetPlusLevel());
        }
    }
    RefreshTreasures();
    RefreshQiRanks();
    // The text of a colour without alpha draws opaque.
    m_btnPower.SetTipShow(CHero::DataSetText(EQUIP_TIP_POWER), 0x00FFFFFF);
    m_btnPowerTip.SetTipShow(CHero::DataSetText(EQUIP_TIP_POWER_TIP), 0x00FFFFFF);
    m_btnInfo.SetTipShow(CHero::DataSetText(EQUIP_TIP_INFO), 0x00FFFFFF);
    m_btnSkills.SetTipShow(CHero::DataSetText(EQUIP_TIP_SKILLS), 0x00FFFFFF);
    char sz[32];
    // The luck is the hero's attribute 8 (its low 16 bits).
    std::snprintf(sz, sizeof sz, "%d",
                  static_cast<int>(g_objHero.GetCodeValue(HERO_CODE_LUCK) & 0xFFFF));
    m_staLuck.SetWindowTextA(sz);
    RefreshDigits();
    RefreshElement();
    RefreshPointRows();
    UpdateModeGroup();
    RefreshPointsLeft();
}

// The two numbers use different picture sets: level 45 is drawn with Equip_GradeNum4 and
// Equip_GradeNum5, without the suffix the battle power has.
void CDlgEquipment::RefreshDigits() {
    ShowDigits(m_picPower, static_cast<unsigned>(g_objHero.CalcBattlePower()), "Equip_Num", "L");
    ShowDigits(m_picLevel, static_cast<unsigned>(g_objHero.GetLevel()), "Equip_GradeNum", "");
}

void CDlgEquipment::RefreshElement() {
    // The ten-thousands of the value select the element: 30007 gives 3 and so text 250002. A
    // result outside 1 to 5, as from 9999, leaves the line and its tip as they are.
    const std::uint32_t dwElement = g_objHero.GetFiveElementValue() / 10000;
    if (dwElement < 1 || dwElement > 5)
        return;
    char szName[EQUIP_ELEMENT_NAME_BYTES + 1] = {};
    VornStrCopy(szName, CHero::DataSetText(EQUIP_TEXT_ELEMENT_FIRST + dwElement), sizeof szName);
    char sz[256] = {};
    SafeFormat(sz, CHero::DataSetText(EQUIP_TEXT_ELEMENT), szName);
    m_staElement.SetWindowTextA(sz);
    // The buffer is used again for the tip, so the line's text has to be set before this call.
    SafeFormat(sz, CHero::DataSetText(EQUIP_TEXT_ELEMENT_TIP), szName);
    m_staElement.SetTipShow(sz, 0xFFFFFFFF);
}

void CDlgEquipment::RefreshTreasures() {
    // Below level 20 the sub-slots show only the disabled background, and worn treasures are not
    // looked up.
    const bool bOpen = g_objHero.GetLevel() >= EQUIP_TREASURE_LEVEL;
    for (int i = 0; i < EQUIP_TREASURE_SLOTS; ++i) {
        CMyYvImage& img = m_imgTreasure[i];
        img.SetTipShow(CHero::DataSetText(EQUIP_TIP_TREASURE));
        img.ClearPicture();
        img.SetPlusLevel(0);
        if (!bOpen) {
            img.SetBackGroundAni("Artifact_Disabled");
            continue;
        }
        img.SetBackGroundAni("");
        const CItem* pItem = WornTreasure(i);
        if (pItem == nullptr) {
            img.DeleteEffect("CompleteTrump");
            continue;
        }
        img.SetItemPicture(pItem->GetType());
        img.SetPlusLevel(pItem->GetPlusLevel());
        // Suit id 0 means the treasure belongs to no suit. The effect needs the complete suit:
        // with 3 pieces worn of 4 it is removed.
        const std::uint32_t idSuit = pItem->GetSuitId();
        if (idSuit != 0 && GetSuitPieceAmount(idSuit) == g_objHero.CountWornSuitPieces(idSuit))
            img.AddEffect("CompleteTrump");
        else
            img.DeleteEffect("CompleteTrump");
    }
}

// Both ends of a range belong to it: 5 gives rank 2, 6 gives 3 and 120 gives 5. Zero and values
// above 120 give 0, which callers take as no mark.
int CDlgEquipment::QiRank(std::uint32_t dwQi) {
    if (dwQi == 1)
        return 1;
    if (dwQi >= 2 && dwQi <= 5)
        return 2;
    if (dwQi >= 6 && dwQi <= 20)
        return 3;
    if (dwQi >= 21 && dwQi <= 100)
        return 4;
    if (dwQi >= 101 && dwQi <= 120)
        return 5;
    return 0;
}

// The key is emptied before the lookup, so after a failure the buffer holds an empty string,
// provided there is a buffer at all. A value of 7 has rank 3 and writes "qirank_3", which takes 9
// bytes with its terminator.
bool CDlgEquipment::GetQiRankKey(std::uint32_t idItem, char* pszKey, std::size_t nLen) {
    if (pszKey == nullptr || nLen == 0)
        return false;
    pszKey[0] = '\0';
    std::uint32_t dwQi = 0;
    if (g_objHero.QueryItemExtInfo(idItem, &dwQi) == 0)
        return false;
    const int nRank = QiRank(dwQi);
    if (nRank == 0)
        return false;
    std::snprintf(pszKey, nLen, "qirank_%d", nRank);
    return true;
}

// Removes the five possible marks without asking which one is set; otherwise a slot whose item
// changed from rank 2 to 4 would carry both.
void CDlgEquipment::ClearQiRankMarks(CMyYvImage& image) {
    for (const char* key : kQiRankKeys)
        image.DeleteEffect(key);
}

void CDlgEquipment::RefreshQiRanks() {
    for (int i = 0; i < EQUIP_SLOTS; ++i) {
        ClearQiRankMarks(m_imgSlot[i]);
        char key[16];
        if (const CItem* pItem = WornAt(i); pItem && GetQiRankKey(pItem->GetID(), key, sizeof key))
            m_imgSlot[i].AddEffect(key);
    }
}

// Reports the place under the mouse as the position and index that GetEquipment takes. It returns
// true for an empty slot too, so the caller still has to check for an item. On false the two
// outputs are left untouched.
bool CDlgEquipment::GetHoverItem(int& nPosition, int& nIndex) const {
    if (!IsWindowVisible())
        return false;
    for (int i = 0; i < EQUIP_SLOTS; ++i)
        if (m_imgSlot[i].IsHovered()) {
            nPosition = kSlots[i].nPosition;
            if (nPosition == 0) {
                // Unlike WornAt, which then gives null, this falls back to position 4 when neither
                // weapon set is active, so a hovered weapon slot still has a valid position.
                const int nActive = g_objHero.GetActiveWeaponPos();
                nPosition = nActive == 4 || nActive == 5 ? nActive : 4;
            }
            nIndex = 0;
            return true;
        }
    for (int i = 0; i < EQUIP_TREASURE_SLOTS; ++i)
        if (m_imgTreasure[i].IsHovered()) {
            nPosition = EQUIP_POS_TREASURES;
            nIndex = i;
            return true;
        }
    return false;
}

// Null unless a drag is running and it began in the hero's bag. The drag manager knows only the
// bag index, so the item is looked up again on each call.
CItem* CDlgEquipment::DraggedBagItem() const {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging() || pMgr->GetDragSrcKind() != GRIDKIND_HERO_BAG)
        return nullptr;
    return g_objHero.GetItemByIndex(pMgr->GetDragIndex());
}

// Checks level and sex only: a required level equal to the hero's passes, and a required sex of 0
// admits both. Whether the item fits the slot is for the caller to test.
bool CDlgEquipment::PassesWearCheck(const CItem& item) const {
    return g_objHero.GetLevel() >= item.m_ucReqLevel &&
           (item.m_ucReqSex == 0 || item.m_ucReqSex == g_objHero.GetSex());
}

// The last step of both drop paths. In a battle it shows the red line and returns before the drop
// command, which is posted only once the wear request has been made.
void CDlgEquipment::Equip(int nPosition, std::uint32_t idItem) {
    if (BattleRunning()) {
        ItemRedLine(EQUIP_TEXT_IN_BATTLE);
        return;
    }
    g_objHero.EquipItem(nPosition, idItem);
    PostMainDlgCmd(static_cast<int>(UICMD_DRAG_DROP), EQUIP_DROP_END);
}

// Gets the id of any plainly clicked control; ids that are no slot run through both loops without
// effect. A dragged bag item comes before repair mode, which DropOnSlot then checks itself for the
// slots that repair.
void CDlgEquipment::OnSlotClick(unsigned nCtrl) {
    // A worn slot and a treasure slot take a click alike: a dragged bag item
    // goes on it; in repair mode the piece it holds is repaired.
    const auto click = [this](int i, void (CDlgEquipment::*drop)(int),
                              CItem* (CDlgEquipment::*worn)(int) const) {
        if (DraggedBagItem() != nullptr)
            (this->*drop)(i);
        else if (IUiMainDlg* pMain = UiMainDlg(); pMain && pMain->IsRepairMode())
            if (const CItem* pItem = (this->*worn)(i))
                RepairItem(*pItem);
    };
    for (int i = 0; i < EQUIP_SLOTS; ++i)
        if (kSlots[i].nCtrl == nCtrl)
            return click(i, &CDlgEquipment::DropOnSlot, &CDlgEquipment::WornAt);
    for (int i = 0; i < EQUIP_TREASURE_SLOTS; ++i)
        if (EQUIP_IDC_TREASURE0 + static_cast<unsigned>(i) == nCtrl)
            return click(i, &CDlgEquipment::DropOnTreasure, &CDlgEquipment::WornTreasure);
}

void CDlgEquipment::OnSlotSecondaryClick(unsigned nCtrl) {
    IUiMainDlg* pMain = UiMainDlg();
    CDragManager* pMgr = MainDragManager();
    // While an item is dragged or repair mode is on, a secondary click must not take anything off.
    if ((pMgr != nullptr && pMgr->IsDragging()) || (pMain != nullptr && pMain->IsRepairMode()))
        return;
    for (int i = 0; i < EQUIP_SLOTS; ++i)
        if (kSlots[i].nCtrl == nCtrl) {
            int nPos = kSlots[i].nPosition;
            if (nPos == 0) {
                nPos = g_objHero.GetActiveWeaponPos();
                if (nPos != 4 && nPos != 5)
                    return;
            }
            g_objHero.UnequipItem(nPos, 0);
            return;
        }
    // An id below the first treasure control wraps in the unsigned subtraction and turns negative
    // in the cast, so the range check below drops it.
    const int nSub = static_cast<int>(nCtrl - EQUIP_IDC_TREASURE0);
    if (nSub >= 0 && nSub < EQUIP_TREASURE_SLOTS)
        g_objHero.UnequipItem(EQUIP_POS_TREASURES, nSub);
}

// Tests type, level and sex first, then repair mode, and only then touches what is worn, so an
// item that does not fit changes nothing. An unsuitable item is dropped without a message.
void CDlgEquipment::DropOnSlot(int nSlot) {
    const CItem* pItem = DraggedBagItem();
    if (pItem == nullptr)
        return;
    const SEquipSlot& slot = kSlots[nSlot];
    const int nTypePos = GetItemPosition(pItem->GetType());
    // Compares type positions, not wear positions: the shoe slot takes type 8. The weapon slot has
    // 0 in the table and accepts a weapon of type 4 or 5, whichever set is active.
    const bool bFits =
        slot.nTypePos == 0 ? nTypePos == 4 || nTypePos == 5 : nTypePos == slot.nTypePos;
    if (!bFits || !PassesWearCheck(*pItem))
        return;
    if (slot.bRepairsDragged)
        if (IUiMainDlg* pMain = UiMainDlg(); pMain && pMain->IsRepairMode()) {
            RepairItem(*pItem);
            return;
        }
    int nPos = slot.nPosition;
    if (nPos == 0) {
        // A weapon of either set is worn at the active set's position.
        nPos = g_objHero.GetActiveWeaponPos();
        if (nPos != 4 && nPos != 5)
            nPos = nTypePos;
    }
    // The id is copied before the worn piece goes back to the bag, and pItem is not used after
    // that change.
    const std::uint32_t idItem = pItem->GetID();
    // With neither weapon set active WornAt gives null, so nothing is taken off and the weapon
    // goes to the position of its own type.
    if (WornAt(nSlot) != nullptr)
        g_objHero.UnequipItem(nPos, 0);
    Equip(nPos, idItem);
}

// Refuses only when several things meet: the bag holds 40 items, the new treasure covers more than
// one sub-slot, at least two different treasures are worn and both middle sub-slots are filled.
// With a full bag, a treasure with flags {0,1,1,0} is refused while one treasure sits in sub-slot
// 1 and another in 2.
bool CDlgEquipment::CheckTreasureRoom(const CItem& item) {
    if (GetItemPosition(item.GetType()) != EQUIP_TYPE_POS_TREASURE ||
        g_objHero.GetItemAmount() < EQUIP_BAG_CELLS || OccupiedCount(item) <= 1)
        return true;
    std::uint32_t ids[EQUIP_TREASURE_SLOTS] = {};
    int nDistinct = 0;
    for (int s = 0; s < EQUIP_TREASURE_SLOTS; ++s) {
        const CItem* pWorn = WornTreasure(s);
        if (pWorn == nullptr)
            continue;
        // Counts treasures by item id, since one that covers two sub-slots turns up twice in this
        // loop but is a single piece.
        bool bSeen = false;
        for (int k = 0; k < nDistinct; ++k)
            bSeen = bSeen || ids[k] == pWorn->GetID();
        if (!bSeen)
            ids[nDistinct++] = pWorn->GetID();
    }
    if (nDistinct > 1 && WornTreasure(1) != nullptr && WornTreasure(2) != nullptr) {
        ItemRedLine(EQUIP_TEXT_TREASURE_ROOM);
        return false;
    }
    return true;
}

// Clears the sub-slots the new treasure flags. bHotKey is true when it comes from UseTreasureItem
// and false for a drop, and changes only how sub-slot 1 is handled. With a full bag nothing is
// taken off, as there is no cell to put it in.
void CDlgEquipment::TakeOffTreasuresFor(const CItem& item, bool bHotKey) {
    if (g_objHero.GetItemAmount() >= EQUIP_BAG_CELLS)
        return;
    int flags[EQUIP_TREASURE_SLOTS] = {};
    Occupies(item, flags);
    // Worked out once before the loop, so the pieces taken off on the way do not change the
    // decision about sub-slot 1.
    const bool bMiddleFull = WornTreasure(1) != nullptr && WornTreasure(2) != nullptr;
    std::uint32_t taken[EQUIP_TREASURE_SLOTS] = {};
    int nTaken = 0;
    for (int s = 0; s < EQUIP_TREASURE_SLOTS; ++s) {
        if (flags[s] == 0)
            continue;
        if (s == 1) {
            // Sub-slots 1 and 2 count as a pair: an item that flags only 1 leaves its wearer alone
            // while either is empty. For an item that flags both, with only 1 filled, the hot key
            // takes the worn piece off and a drop does not.
            const bool bSkip =
                bHotKey ? flags[1] != 0 && flags[2] == 0 && !bMiddleFull : !bMiddleFull;
            if (bSkip)
                continue;
        }
        const CItem* pWorn = WornTreasure(s);
        if (pWorn == nullptr)
            continue;
        bool bDone = false;
        for (int k = 0; k < nTaken; ++k)
            bDone = bDone || taken[k] == pWorn->GetID();
        if (bDone)
            continue;
        // Remembering the id keeps a treasure that covers several flagged sub-slots from being
        // taken off twice. At most one id is added per sub-slot, so the array cannot overflow.
        taken[nTaken++] = pWorn->GetID();
        g_objHero.UnequipItem(EQUIP_POS_TREASURES, s);
    }
}

// The sub-slot dropped on only decides whether the item fits; the wear request names position 9
// without it. The type is tested before the hero's level, so the level message appears only for a
// real treasure.
void CDlgEquipment::DropOnTreasure(int nSub) {
    const CItem* pItem = DraggedBagItem();
    if (pItem == nullptr || GetItemPosition(pItem->GetType()) != EQUIP_TYPE_POS_TREASURE ||
        !PassesWearCheck(*pItem))
        return;
    if (g_objHero.GetLevel() < EQUIP_TREASURE_LEVEL) {
        ItemRedLine(EQUIP_TEXT_TREASURE_LEVEL);
        return;
    }
    if (!CheckTreasureRoom(*pItem))
        return;
    int flags[EQUIP_TREASURE_SLOTS] = {};
    Occupies(*pItem, flags);
    // The middle sub-slots stand in for each other: an item with flags {0,1,0,0} may be dropped on
    // 1 or 2, but not on 0 or 3, which need their own flag.
    const bool bFits = nSub == 1 || nSub == 2 ? flags[1] != 0 || flags[2] != 0 : flags[nSub] != 0;
    if (!bFits)
        return;
    const std::uint32_t idItem = pItem->GetID();
    TakeOffTreasuresFor(*pItem, false);
    Equip(EQUIP_POS_TREASURES, idItem);
}

// Wears a treasure from the bag by its id, with no drag and no chosen sub-slot. Id 0, an item not
// in the bag and a treasure that flags no sub-slot end without a message.
void CDlgEquipment::UseTreasureItem(std::uint32_t idItem) {
    if (idItem == 0)
        return;
    if (g_objHero.GetLevel() < EQUIP_TREASURE_LEVEL) {
        ItemRedLine(EQUIP_TEXT_TREASURE_LEVEL);
        return;
    }
    const CItem* pItem = g_objHero.FindBagItem(idItem);
    if (pItem == nullptr || GetItemPosition(pItem->GetType()) != EQUIP_TYPE_POS_TREASURE ||
        !PassesWearCheck(*pItem) || !CheckTreasureRoom(*pItem) || OccupiedCount(*pItem) == 0)
        return;
    TakeOffTreasuresFor(*pItem, true);
    if (BattleRunning()) {
        ItemRedLine(EQUIP_TEXT_IN_BATTLE);
        return;
    }
    // Sent directly rather than through Equip, which would also post the drop command although
    // nothing is being dragged.
    g_objHero.EquipItem(EQUIP_POS_TREASURES, idItem);
}

// The early return covers a maximum of 0, which would divide by zero, and an undamaged item, whose
// loss would wrap below zero.
std::uint64_t CDlgEquipment::RepairCost(const CItem& item) {
    if (item.m_usMaxDurability == 0 || item.m_usDurability >= item.m_usMaxDurability)
        return 0;
    // In 64 bits: a dear item's price times its lost durability passes 32.
    const std::uint64_t u64Lost =
        static_cast<std::uint64_t>(item.m_usMaxDurability) - item.m_usDurability;
    // Multiplies before dividing to keep the fraction until the end, then rounds down. At price
    // 1000 and durability 30 of 100 the loss is 70 and the cost 700; dividing first would give 0.
    return u64Lost * item.m_dwPrice / item.m_usMaxDurability;
}

// Serves worn pieces and dragged bag items alike. The checks run from the NPC to the item and then
// the money, and only an item that passes them is sent for repair.
void CDlgEquipment::RepairItem(const CItem& item) {
    IUiMainDlg* pMain = UiMainDlg();
    if (pMain == nullptr)
        return;
    const std::uint32_t idNpc = pMain->GetRepairNpc();
    CPlayer* pNpc = idNpc != 0 ? g_objPlayerSet.GetPlayer(idNpc, FALSE) : nullptr;
    IGamemap* pMap = QueryDefaultGamemap();
    POINT cell{0, 0};
    if (pNpc != nullptr)
        pNpc->GetCellPosXY(&cell.x, &cell.y);
    // The NPC may have gone or the hero may have walked off since repair mode began, so it is
    // checked again for each item, and a failure ends the mode. The null tests come first, so the
    // cell is used only when an NPC has filled it in.
    if (pNpc == nullptr || pMap == nullptr || !pMap->IsInView(&cell, 0)) {
        ItemRedLine(EQUIP_TEXT_NPC_GONE);
        pMain->SetRepairMode(false, 0);
        return;
    }
    // Durability 0 means broken and is turned away before any cost is worked out. It has to
    // precede the next test, which would let an item with 0 of 0 pass silently as undamaged.
    if (item.m_usDurability == 0) {
        RoleDataQuery()->PlaySoundById(EQUIP_SOUND_BROKEN, 0, 100);
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(EQUIP_TEXT_BROKEN),
                                 item.m_szName);
        return;
    }
    if (item.m_usDurability >= item.m_usMaxDurability)
        return;
    const std::uint64_t u64Cost = RepairCost(item);
    if (g_objHero.GetMoney() >= u64Cost) {
        g_objHero.RequestRepair(item.GetID(), idNpc);
        return;
    }
    // The message takes the cost as text. The largest 64-bit number has 20 digits, so 32 bytes are
    // enough.
    char szCost[32];
    std::snprintf(szCost, sizeof szCost, "%llu", static_cast<unsigned long long>(u64Cost));
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(EQUIP_TEXT_REPAIR_MONEY),
                             item.m_szName, szCost);
}

// Sends a request and changes nothing in the window itself. A click on the set already active
// sends nothing.
void CDlgEquipment::SetWeaponSet(int nPosition) {
    if (g_objHero.IsSpecialMount() != 0) {
        ItemRedLine(EQUIP_TEXT_ON_MOUNT);
        return;
    }
    if (g_objHero.GetActiveWeaponPos() != nPosition)
        g_objHero.SendWeaponAction(nPosition);
}

// Finds the other window through the lookup function its owner supplied; without that function, or
// when it finds no window, the click does nothing. ShowDialog takes 0 to hide and 5 to show, as
// SW_HIDE and SW_SHOW.
void CDlgEquipment::ToggleWindow(unsigned nDialogId) {
    CMyYvDialog* pDlg = m_fnWindow != nullptr ? m_fnWindow(m_pWindowOwner, nDialogId) : nullptr;
    if (pDlg != nullptr)
        pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

void CDlgEquipment::ToggleBattlePower() {
    if (m_pPower != nullptr)
        m_pPower->ShowDialog(m_pPower->IsWindowVisible() ? 0 : 5);
}

void CDlgEquipment::ToggleBattlePowerTip() {
    if (m_pPowerTip == nullptr)
        return;
    // Closes the tip only if it is showing the level kind. Open with another kind, it is switched
    // to the level by the same click.
    if (m_pPowerTip->IsWindowVisible() && m_pPowerTip->GetKind() == POWERTIP_KIND_LEVEL) {
        m_pPowerTip->ShowDialog(0);
        return;
    }
    m_pPowerTip->Open(POWERTIP_KIND_LEVEL);
    if (m_pPower == nullptr)
        return;
    // The level label is marked only in a battle power window that is visible; a hidden one has
    // its marks cleared, so it does not open later with an old one.
    if (m_pPower->IsWindowVisible())
        m_pPower->MarkLabel(CDlgBattlePower::IDC_LEVEL);
    else
        m_pPower->ClearMarks();
}

void CDlgEquipment::Rotate() {
    const std::uint32_t now = timeGetTime();
    // A button held down under the mouse turns the preview.
    const float fDelta = static_cast<float>(now - m_dwLastTurn) * EQUIP_TURN_PER_MS;
    if (m_btnTurnLeft.IsActive())
        m_fAngle -= fDelta;
    else if (m_btnTurnRight.IsActive())
        m_fAngle += fDelta;
    // Moves on in frames without a held button too; otherwise the first frame of a press would add
    // the whole idle time.
    m_dwLastTurn = now;
    m_preview.Process();
}

// Shades the repeats of a treasure that covers several sub-slots and leaves the first one clear.
// With A in 0 and 1 and B in 2, only sub-slot 1 is shaded. Sub-slot 0 has none before it, so the
// loop starts at 1.
void CDlgEquipment::DrawCoveredSubSlots() {
    const CItem* held[EQUIP_TREASURE_SLOTS] = {};
    for (int i = 0; i < EQUIP_TREASURE_SLOTS; ++i)
        held[i] = WornTreasure(i);
    for (int i = 1; i < EQUIP_TREASURE_SLOTS; ++i) {
        const CItem* pItem = held[i];
        if (pItem == nullptr || OccupiedCount(*pItem) < 2)
            continue;
        bool bCovered = false;
        for (int j = 0; j < i; ++j)
            bCovered = bCovered || held[j] == pItem;
        if (!bCovered)
            continue;
        RECT rc{};
        m_imgTreasure[i].GetWindowRect(rc);
        CMyBitmap::ShowBlock(rc.left, rc.top, rc.right, rc.bottom, EQUIP_COVER_COLOUR);
    }
}

// A negative kept frame leaves the choice to the base button; any other value overrides it.
void CEquipFrameButton::AdjustFrame() {
    if (m_nKeptFrame < 0)
        CMyYvButton::AdjustFrame();
    else
        m_nFrame = m_nKeptFrame;
}

int CEquipFrameButton::Show() {
    // Without a picture the face shows the marked frame as checked.
    const bool bChecked = m_bChecked;
    // The checked state is borrowed for this one draw and put back afterwards, so the button's
    // real state does not change.
    if (m_nKeptFrame == 1)
        m_bChecked = true;
    const int nShown = CMyYvButton::Show();
    m_bChecked = bChecked;
    return nShown;
}

// Frame 1 marks the active weapon set or the open mastery window, and a pressed button looks the
// same. Otherwise 3 is the hovered face and 0 the plain one.
void CDlgEquipment::ChooseButtonFrames() {
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    auto pressedOrHovered = [&cursor](const CEquipFrameButton& button) {
        if (button.IsActive())
            return 1;
        return button.IsWindowVisible() && button.PtInWindow(cursor) ? 3 : 0;
    };
    const int nActive = g_objHero.GetActiveWeaponPos();
    m_btnSet1.KeepFrame(nActive == 4 ? 1 : pressedOrHovered(m_btnSet1));
    m_btnSet2.KeepFrame(nActive == 5 ? 1 : pressedOrHovered(m_btnSet2));
    const CMyYvDialog* pMastery =
        m_fnWindow != nullptr ? m_fnWindow(m_pWindowOwner, IDD_CDlgWeaponMastery) : nullptr;
    m_btnWeaponSkill.KeepFrame(pMastery != nullptr && pMastery->IsWindowVisible()
                                   ? 1
                                   : pressedOrHovered(m_btnWeaponSkill));
}

// The angle is cut to a whole number only for drawing. The member keeps the fraction, so frames
// that turn by less than 1 still add up.
void CDlgEquipment::ShowPreview() {
    // The control's rectangle already stands in the main window's
    // coordinates, the dialog's corner included.
    ShowLookPreview(m_preview, m_imgModel, static_cast<int>(m_fAngle));
}

// The order counts. Button frames are chosen before the base class draws the controls, Rotate
// updates the angle before the preview uses it, and the shade comes last so that it lies over the
// treasure pictures.
int CDlgEquipment::Show() {
    if (!IsWindowVisible())
        return 0;
    ChooseButtonFrames();
    const int nShown = CItemWindow<IDD_CDlgEquipment, 130>::Show();
    RepeatPointStep();
    Rotate();
    ShowPreview();
    DrawCoveredSubSlots();
    return nShown;
}
