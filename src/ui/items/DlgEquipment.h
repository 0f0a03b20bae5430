#pragma once
// The hero's character panel (dialog 453): the seven worn slots (one of them
// the active weapon), the four treasure sub-slots, the rotating preview of
// the hero, the luck, level and qi-rank marks, the weapon sets and the
// repair of worn items. Bag items are worn by dragging them onto a slot and
// taken off with the slot's secondary click; every request goes through the
// hero's item operations.
#include "role/Dummy.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstddef>
#include <cstdint>

class CItem;
class CDlgBattlePower;
class CDlgBattlePowerTip;
class CDlgResetConfirm;
class CMyYvDialog;

// The control ids of layout 453.
enum : unsigned {
    EQUIP_IDC_TITLE = 3395,
    EQUIP_IDC_HELP = 3396,
    EQUIP_IDC_CLOSE = 3397,
    EQUIP_IDC_COAT = 3227,
    EQUIP_IDC_HEAD = 3229,
    EQUIP_IDC_ACCESSORY = 3230,
    EQUIP_IDC_WEAPON = 3231,
    EQUIP_IDC_CLOTHES = 3232,
    EQUIP_IDC_BELT = 3233,
    EQUIP_IDC_SHOES = 3234,
    EQUIP_IDC_TREASURE0 = 3220,
    EQUIP_IDC_MODEL = 3224,
    EQUIP_IDC_TURN_LEFT = 3225,
    EQUIP_IDC_TURN_RIGHT = 3226,
    EQUIP_IDC_WEAPON_SET1 = 3252,
    EQUIP_IDC_WEAPON_SET2 = 3253,
    EQUIP_IDC_LUCK = 3238,
    EQUIP_IDC_ELEMENT = 1541,
    EQUIP_IDC_POWER_DIGITS = 2844,
    EQUIP_IDC_LEVEL_DIGITS = 2845,
    EQUIP_IDC_INFO = 3235,
    EQUIP_IDC_SKILLS = 3236,
    EQUIP_IDC_VIP = 3244,
    EQUIP_IDC_WEAPON_SKILL = 3254,
    EQUIP_IDC_POWER = 3249,
    EQUIP_IDC_POWER_TIP = 3250,
    EQUIP_IDC_POINTS_LEFT = 4347,
    EQUIP_IDC_POINTS_CONFIRM = 4345,
    EQUIP_IDC_POINTS_LABEL = 4346,
    EQUIP_IDC_MODE_GROUP = 4341,
    EQUIP_IDC_MODE_IMAGE = 4344,
    EQUIP_IDC_MODE_AUTO = 4342,
    EQUIP_IDC_MODE_MANUAL = 4343,
};

// A button of the panel whose frame the panel chooses each frame (the
// marked weapon set, the open proficiency window, pressed and hovered):
// the button's own drawing keeps it instead of taking the frame of its
// checked state. Frame 1 also draws as marked where the button has no
// picture.
class CEquipFrameButton : public CMyYvButton {
public:
    // -1: the button's own frame.
    void KeepFrame(int nFrame) { m_nKeptFrame = nFrame; }
    int GetKeptFrame() const { return m_nKeptFrame; }
    void AdjustFrame() override;
    int Show() override;

private:
    int m_nKeptFrame = -1;
};

constexpr int EQUIP_SLOTS = 7;
constexpr int EQUIP_POINT_ROWS = 7;
constexpr int EQUIP_TREASURE_SLOTS = 4;

class CDlgEquipment : public CItemWindow<IDD_CDlgEquipment, 130> {
public:
    CDlgEquipment();

    void Refresh() override;
    // The worn item's slot under the cursor: position (the weapon slot: the
    // active weapon position, 4 when none is set) and sub-slot; false when
    // hidden or no slot is hovered.
    bool GetHoverItem(int& nPosition, int& nIndex) const;
    // Wears a treasure of the bag (the item hot-keys); 0 is ignored.
    void UseTreasureItem(std::uint32_t idItem);
    // Whether a two-sub-slot treasure finds room (text 201354 when not).
    bool CheckTreasureRoom(const CItem& item);
    // Repair of a worn or bag item at the repair mode's NPC.
    void RepairItem(const CItem& item);
    // The qi rank's picture key of an item ("qirank_<n>"); false while the
    // hero does not know its qi value or the value has no rank.
    static bool GetQiRankKey(std::uint32_t idItem, char* pszKey, std::size_t nLen);
    static void ClearQiRankMarks(CMyYvImage& image);
    // The rank of a qi value: 1-5, 0 none.
    static int QiRank(std::uint32_t dwQi);
    // The repair cost of an item: (maximum - durability) x price / maximum,
    // in 64 bits.
    static std::uint64_t RepairCost(const CItem& item);

    // The point panel: the seven attributes with the points the player adds
    // by hand (manual mode) or the preview of how the server would spread
    // the free points (automatic mode), and the mode switch.
    void SetResetConfirm(CDlgResetConfirm* pConfirm) { m_pResetConfirm = pConfirm; }
    // The combat-power tips window its tip button opens at the level tip.
    void SetPowerTipWindow(CDlgBattlePowerTip* pTip) { m_pPowerTip = pTip; }
    // The combat-power window its power button shows and hides, and whose
    // level label the tip button marks.
    void SetPowerWindow(CDlgBattlePower* pPower) { m_pPower = pPower; }
    // The combat-power window toggles, as from the power button.
    void ToggleBattlePower();
    // The handler of the tip button: closes the tips window when it shows
    // the level tip, else opens it there; the combat-power window marks its
    // level label while it is open.
    void ToggleBattlePowerTip();
    // The windows its buttons show and hide, by dialog id (null: none).
    using WindowLookup = CMyYvDialog* (*)(void* pOwner, unsigned nDialogId);
    void SetWindowLookup(WindowLookup fn, void* pOwner) {
        m_fnWindow = fn;
        m_pWindowOwner = pOwner;
    }
    void RefreshPointRows();
    void IncreasePoint(int nRow);
    void DecreasePoint(int nRow);
    void ConfirmPoints();
    // Points the player spread by hand and did not send go when the hero's
    // way of spreading them changes (and when the window opens).
    void ClearPendingPoints();
    unsigned GetPendingClearCount() const { return m_nPendingClears; }
    void UpdateModeGroup();
    void ToggleModeGroup();
    void CollapseModeGroup();
    int GetPendingPoints(int nRow) const { return m_point[nRow].nPending; }
    int GetPendingSum() const;
    bool IsModeGroupExpanded() const { return m_bModeExpanded; }
    CMyYvButton& PlusButton(int nRow) { return m_point[nRow].btnPlus; }
    CMyYvButton& MinusButton(int nRow) { return m_point[nRow].btnMinus; }
    CMyYvStatic& PointValueText(int nRow) { return m_point[nRow].staValue; }
    CMyYvStatic& PointText(int nRow) { return m_point[nRow].staPoints; }
    CMyYvStatic& PointsLeftText() { return m_staPointsLeft; }
    CMyYvButton& ConfirmButton() { return m_btnConfirm; }

    CMyYvImage& Slot(int nSlot) { return m_imgSlot[nSlot]; }
    // The weapon sets' buttons "1" and "2" (0, 1) and the proficiency
    // button (2), as the drawing marks them.
    const CEquipFrameButton& FrameButton(int n) const {
        return n == 0 ? m_btnSet1 : n == 1 ? m_btnSet2 : m_btnWeaponSkill;
    }
    CMyYvPicTextCtrl& PowerDigits() { return m_picPower; }
    CMyYvPicTextCtrl& LevelDigits() { return m_picLevel; }
    CMyYvImage& TreasureSlot(int nSub) { return m_imgTreasure[nSub]; }
    float GetPreviewAngle() const { return m_fAngle; }
    const CDummy& GetPreview() const { return m_preview; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    // The plain click on a slot (a drop while a bag drag runs, a repair in
    // repair mode) and its secondary click (take off).
    void OnSlotClick(unsigned nCtrl);
    void OnSlotSecondaryClick(unsigned nCtrl);
    void DropOnSlot(int nSlot);
    void DropOnTreasure(int nSub);
    // The bag item a drag from the bag carries, or null.
    CItem* DraggedBagItem() const;
    // The worn item a slot shows (the weapon: the active weapon's).
    CItem* WornAt(int nSlot) const;
    CItem* WornTreasure(int nSub) const;
    bool PassesWearCheck(const CItem& item) const;
    // Takes off the treasures in the new one's way (bag below 40 items).
    void TakeOffTreasuresFor(const CItem& item, bool bHotKey);
    void Equip(int nPosition, std::uint32_t idItem);
    void RefreshTreasures();
    // The combat power and the hero level, one picture per digit.
    void RefreshDigits();
    // The hero's element and its tip (left as it is for no element).
    void RefreshElement();
    void RefreshQiRanks();
    void Rotate();
    // The frames of the weapon sets' buttons and the proficiency button.
    void ChooseButtonFrames();
    void ShowPreview();
    void DrawCoveredSubSlots();
    void SetWeaponSet(int nPosition);
    void ToggleWindow(unsigned nDialogId);
    void BindPointControls();
    void AddPointControls();
    static bool IsManualMode();
    static int FreePoints();
    void RefreshPointButtons();
    void RefreshPointsLeft();
    void SelectMode(bool bManual);
    // Press-and-hold of a row's plus or minus: a step at the press, the
    // first repeat 500 ms later, then one every 100 ms while the cursor
    // stays on the button.
    void OnPointPress();
    void RepeatPointStep();
    void StopPointRepeat() {
        m_nRepeatRow = -1;
        m_nRepeatKind = 0;
    }

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staLuck;
    CMyYvStatic m_staElement;
    CMyYvPicTextCtrl m_picPower;
    CMyYvPicTextCtrl m_picLevel;
    CMyYvButton m_btnTurnLeft;
    CMyYvButton m_btnTurnRight;
    CEquipFrameButton m_btnSet1;
    CEquipFrameButton m_btnSet2;
    CMyYvButton m_btnInfo;
    CMyYvButton m_btnSkills;
    CMyYvButton m_btnVip;
    CEquipFrameButton m_btnWeaponSkill;
    CMyYvButton m_btnPower;
    CMyYvButton m_btnPowerTip;
    CDlgBattlePowerTip* m_pPowerTip = nullptr;
    CDlgBattlePower* m_pPower = nullptr;
    WindowLookup m_fnWindow = nullptr;
    void* m_pWindowOwner = nullptr;
    CMyYvImage m_imgModel;
    CMyYvImage m_imgSlot[EQUIP_SLOTS];
    CMyYvImage m_imgTreasure[EQUIP_TREASURE_SLOTS];
    CDummy m_preview;
    float m_fAngle = 0;
    std::uint32_t m_dwLastTurn = 0;
    unsigned m_nPendingClears = 0;

    struct SPointRow {
        int nPending = 0;
        CMyYvStatic staValue;
        CMyYvStatic staPoints;
        CMyYvButton btnMinus;
        CMyYvButton btnPlus;
    };
    SPointRow m_point[EQUIP_POINT_ROWS];
    CMyYvStatic m_staPointsLeft;
    CMyYvStatic m_staPointsLabel;
    CMyYvButton m_btnConfirm;
    CMyYvButton m_btnModeGroup;
    CMyYvImage m_imgModeGroup;
    CMyYvButton m_btnModeAuto;
    CMyYvButton m_btnModeManual;
    bool m_bModeExpanded = false;
    int m_nRepeatRow = -1;
    int m_nRepeatKind = 0; // 1 plus, 2 minus
    std::uint32_t m_dwNextRepeat = 0;
    CDlgResetConfirm* m_pResetConfirm = nullptr;
};
