#pragma once
// What the game windows ask of the main dialog. The main dialog lives in the
// shell, above the windows; it installs itself here at start-up (tests
// install their own). Without one, the windows skip what needs it: no drag
// cancel, no hiding of the officials board, no clicks passed to the world.
#include "gamemap/GamemapTypes.h" // POINT

#include <cstdint>

class CDlgMessageBox;
struct RECT;
class CDragManager;
class CMyYvDialog;
class IYvGuiMgr;
struct SPositionInfo;
struct HWND__;

class IUiMainDlg {
public:
    // The GUI manager of the windows.
    virtual IYvGuiMgr* GetGuiMgr() = 0;
    // Whether the drag manager runs a drag.
    virtual bool IsDragging() = 0;
    // The mouse mode; 1 is the normal mode.
    virtual int GetMouseMode() = 0;
    // Ends the current mouse mode with its clean-up; back to mode 1.
    virtual void ResetMouseMode() = 0;
    // The handler of UI command 11: id 37 ends the running drag.
    virtual void DropOnTarget(int id) = 0;
    // The clicks on the game world (walking, picking roles).
    virtual void OnLButtonDown(unsigned nFlags, POINT pt) = 0;
    virtual void OnLButtonUp(unsigned nFlags, POINT pt) = 0;
    // The Phantling officials board (dialog 496), or null.
    virtual CMyYvDialog* GetOfficialsBoard() = 0;
    // The drag manager the drop targets start and end drags on, or null.
    virtual CDragManager* GetDragManager() { return nullptr; }
    // The clock (timeGetTime) when the hero last entered the game.
    virtual std::uint32_t GetEnterGameTime() { return 0; }
    // Writes the hero's per-character settings.
    virtual void SaveCharacterSettings() {}
    // The shared message box, or null.
    virtual CDlgMessageBox* GetMessageBox() { return nullptr; }
    // The floating button layer over the game view (the chat window's size
    // handle and pigeon buttons ride on the chat window's top), or null.
    virtual CMyYvDialog* GetFloatingLayer() { return nullptr; }
    // Set while the player picks a PK target (UI command 23 until the pick
    // ends).
    virtual bool IsPkChoosing() { return false; }
    // The battle item bar picked the bag item at that index: the mouse waits
    // for its target (item-target mode).
    virtual void BeginItemTarget(int /*nBagIndex*/) {}
    // The battle item bar closed: no bag item stays picked.
    virtual void EndItemTarget() {}
    // The skill the battle keys select again (Alt+S), picked with Alt held
    // in the skill list.
    virtual void SetMarkedSkill(int /*idSkill*/) {}
    // The exam window the floating layer's exam button opens: UI command
    // 172 (exam A) or 173 (exam B) that showed the button; 0 none.
    virtual int GetExamButtonKind() { return 0; }
    // The hug button: the mouse picks the role to hug.
    virtual void BeginHugPick() {}
    // The repair mode: a press on a worn or bag item repairs it at the NPC
    // (its role id) the mode was entered for; false/0 ends it.
    virtual bool IsRepairMode() { return false; }
    virtual std::uint32_t GetRepairNpc() { return 0; }
    virtual void SetRepairMode(bool /*bOn*/, std::uint32_t /*idNpc*/) {}
    // The sell mode an open shop sets (UI command 20, while no drag runs)
    // and closing the bag clears (UI command 19): a bag item is waiting to
    // be sold, so windows that start drags of their own leave it alone.
    virtual bool IsSellMode() { return false; }
    // The bag index of the item whose sale waits for the player's answer
    // (the sale question's OK, UI command 59, sells it).
    virtual void SetSellIndex(int /*nIndex*/) {}
    // The bag index the item bar picked for the battle's item target (-1:
    // none).
    virtual int GetBattleItemIndex() { return -1; }
    // Sets the mouse mode and its cursor (the battle's target choice).
    virtual void ChangeMouseMode(int /*nMode*/) {}
    // The screen effects drawn over the scene: a bReplace effect already
    // playing is not added twice.
    virtual void AddScreenEffect(POINT /*pt*/, const char* /*pszName*/, bool /*bReplace*/) {}
    virtual void RemoveScreenEffect(const char* /*pszName*/) {}
    // The point the main dialog's result effects are shown at.
    virtual POINT GetEffectAnchorPoint() { return POINT{512, 327}; }
    // The tip of one of the hero's skills, its corner at the point.
    virtual void ShowSkillTipAt(POINT /*pt*/, int /*idSkill*/) {}
    // The frame window the game screen stands in.
    virtual HWND__* GetFrameWindow() { return nullptr; }
    // The whole-map window's cycle: closed -> opaque -> see-through -> closed.
    virtual void CycleWorldMap() {}
    // A battle ended: the status region's enter effect is held back until
    // the hero was outside every status region, and the HP and MP reserves
    // refill at once (force) rather than at the next timed check.
    virtual void SilenceStatusRegion() {}
    virtual void AutoSupply(bool /*bForce*/) {}
    // The card tray (the small card button) shows and every card still in
    // the card area or on its way flies into it.
    virtual void ShowCardTray() {}
    // The second-client link's switch window: the linked client takes this
    // one's place, or the link ends.
    virtual void HandOverClientLink() {}
    virtual void UnlinkClient() {}
    // The leave-game question is up: while it is, Escape and minimising do
    // nothing more (UI command 66 clears it).
    virtual void SetExitConfirmReady(bool /*bReady*/) {}
    // The hover tip of an item is up (links then keep their own tips).
    virtual bool IsItemTipShown() { return false; }
    virtual void HideItemTip() {}
    // The item detail popup for an item known by its type, an addition
    // value and two gem bytes, placed beside the window of that rectangle.
    virtual void ShowItemTypeBeside(std::uint32_t /*idType*/, std::uint32_t /*dwAddition*/,
                                    std::uint8_t /*ucGem1*/, std::uint8_t /*ucGem2*/,
                                    const RECT& /*rcBeside*/) {}

    // The official positions' hover tips, drawn this frame at a point of
    // the main window: a position with its holder or what keeps it vacant,
    // and the summary of what a Phantling of a type and score gives there.
    virtual void ShowPositionTip(POINT /*pt*/, int /*nPosition*/, const SPositionInfo& /*info*/) {}
    virtual void ShowEffectTip(int /*x*/, int /*y*/, int /*nPosition*/, std::uint32_t /*idType*/,
                               std::uint32_t /*dwScore*/) {}

protected:
    ~IUiMainDlg() = default;
};

// The installed main dialog, or null.
IUiMainDlg* UiMainDlg();
// Installs the main dialog (null removes it); returns the previous one.
IUiMainDlg* InstallUiMainDlg(IUiMainDlg* pDlg);
// The installed main dialog's drag manager; null without either.
CDragManager* MainDragManager();
// Ends the running drag through the main dialog's drop handler; nothing
// without a main dialog.
void EndMainDrag();
