#pragma once
// Fills a tool-tip with the description of one item: name, upgrade state,
// quality with its coloured background, requirements, attributes, bonuses,
// sockets, durability, price and note; and the whole tips of equipment
// types, of any item type and of position-7 items. Every text is a data-set
// text by number used as a format through the checked formatter; what the
// server sent (names, notes, descriptions) only ever goes in as arguments.
#include <cstdint>
#include <string>

class CItem;
class CTipWnd;
class CYvBaseWindow;
struct RECT;

// What the tips ask of the main dialog and the hero's features; the shell
// installs the game's answers, tests their own. Without one: no window is
// shown, no repair mode, no open shop, no weapon proficiency.
class ITipHost {
public:
    // Whether the game window with this dialog id is shown.
    virtual bool IsDialogShown(int nDialogId) = 0;
    // The main dialog's hover-tip argument (the grid kind hovered last).
    virtual int GetHoverTipArg() = 0;
    virtual bool IsRepairMode() = 0;
    // The open NPC shop's id, 0 when none.
    virtual int GetShopId() = 0;
    // The currency the open shop's goods are priced in: 1 the second one
    // (the emoney shop's), 0 money or no shop.
    virtual int GetShopPriceKind() { return 0; }
    // The hero's proficiency level of a weapon skill type; false without a
    // record.
    virtual bool GetWeaponSkillLevel(int nSkillType, int& nLevel) = 0;
    virtual bool CanUseWeaponType(int nSkillType) = 0;
    // What repairing the item costs; -1 when it cannot be repaired.
    virtual int GetRepairCost(const CItem& item) = 0;

protected:
    ~ITipHost() = default;
};

ITipHost* TipHost();
ITipHost* InstallTipHost(ITipHost* pHost);

// Text colours of the tips (0xRRGGBB).
constexpr std::uint32_t TIPCOLOR_WHITE = 0xffffff;
constexpr std::uint32_t TIPCOLOR_RED = 0xff0000;
constexpr std::uint32_t TIPCOLOR_YELLOW = 0xffff00;
constexpr std::uint32_t TIPCOLOR_BONUS = 0x0000ff;
constexpr std::uint32_t TIPCOLOR_SOCKET = 0xe6b400;

class CItemTipBuilder {
public:
    virtual ~CItemTipBuilder() = default;

    void ShowItemTip(const CItem* pItem, bool bShopGoods, int x, int y);
    void MeasureItemTip(const CItem* pItem, bool bShopGoods, RECT* pOut);
    void BuildItemTip(const CItem* pItem, bool bShopGoods, int x, int y, CTipWnd* pTip, RECT* pOut);
    void AddEquipContent(const CItem* pItem, bool bShopGoods, CTipWnd* pTip);
    void AddPosition10Content(const CItem* pItem, bool bShopGoods, CTipWnd* pTip);
    void AddItemContent(const CItem* pItem, bool bShopGoods, CTipWnd* pTip);
    void AddTypeRange413Content(std::uint32_t idType, CTipWnd* pTip);
    void AddTypeRange201003Content(std::uint32_t idType, CTipWnd* pTip);

    void ShowEquipTip(std::uint32_t idType, const CItem* pItem, int x, int y);
    void ShowItemTypeTip(std::uint32_t idType, int x, int y, CYvBaseWindow* pAnchorWnd,
                         const void* pAnchorParent);
    void AddItemTypeContent(std::uint32_t idType, CTipWnd* pTip);
    void ShowPosition7ItemTip(const CItem* pItem, int x, int y);

    // Builders of the tips above, without showing (the Show operations call
    // them, tests read what they built).
    void BuildEquipTip(std::uint32_t idType, const CItem* pItem, int x, int y, CTipWnd* pTip);
    void BuildItemTypeTip(std::uint32_t idType, int x, int y, CYvBaseWindow* pAnchorWnd,
                          const void* pAnchorParent, CTipWnd* pTip);
    void BuildPosition7ItemTip(const CItem* pItem, int x, int y, CTipWnd* pTip);
};

// The name of a weapon kind from the role data; empty without a record.
std::string WeaponKindName(int nKind);
