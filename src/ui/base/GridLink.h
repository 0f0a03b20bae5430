#pragma once
// What the grids and images ask of the game windows and features that stand
// above them or are not theirs to reach: the bag and Phantling backpack
// windows' hover handlers, the trade window's hovered entry, the items behind
// cells, the gathering backpack's put-in request, Phantling faces. The shell
// installs the game's answers at start-up; tests install their own. Without
// one the grid skips what needs it (no amounts, no hover reactions).
#include <cstdint>
#include <string>

// An item as a grid cell shows it.
struct SGridItemView {
    int nAmount = 0;              // how many the stack holds
    int nAmountLimit = 0;         // the stack limit of its type; 2 and more shows the amount
    std::uint32_t dwAddition = 0; // the plus level is this / 10000
};

// A booth entry or another player's item as an image shows it.
struct SImageItem {
    bool bIsItem = true;      // booth entries: 0 item, 1 Phantling
    bool bHasItem = false;    // the entry holds its item object
    std::uint32_t idType = 0; // 0: the server has not told the type yet
    int nGrade = 0;           // quality 0-4
    std::uint32_t dwAddition = 0;
    int nAmount = 0;
    int nAmountLimit = 0;
};

class IGridLink {
public:
    // The hero bag window's reaction to a newly hovered cell (grid kind 4).
    virtual void OnBagGridHover(int nCellIndex, int nSlot) = 0;
    // The Phantling backpack window's reaction (grid kind 47).
    virtual void OnPhantlingBagGridHover(int nSlot) = 0;
    // The trade window keeps the hovered Phantling entry and its icon corner.
    virtual void SetTradeHoverItem(int nEntry, int x, int y, int nGridKind) = 0;
    // The item behind a cell of a grid kind: by slot index (bag, item bar,
    // giving, second list, warehouses) or by cell index (trade entries that
    // are items). False when there is none.
    virtual bool GetCellItem(int nGridKind, int nSlot, int nCellIndex, SGridItemView& out) = 0;
    // The trade entry of a trade grid (8 partner, 9 own) that is a Phantling
    // with this id: its entry index; false when there is none.
    virtual bool FindTradePhantling(int nGridKind, int idPhantling, int& nEntry) = 0;
    // The face picture of a Phantling type (file and section); false when
    // unknown.
    virtual bool GetPhantlingFace(int idType, std::string& file, std::string& section) = 0;
    // The gathering backpack's right-click: the put-in request with the
    // cell's slot data, the Phantling the main dialog keeps for that window
    // and the hero's id.
    virtual void PutInGatheringBag(int nSlotData) = 0;

    // The talent record: name, description, kind and the extra text shown
    // for kind 1; false when there is none.
    virtual bool GetTalentInfo(int idTalent, std::string& name, std::string& desc, int& nKind,
                               std::string& extra) {
        (void)idTalent;
        (void)name;
        (void)desc;
        (void)nKind;
        (void)extra;
        return false;
    }

    // ---- what the image controls ask (nothing known by default) ----
    // An entry of a booth (0 the hero's own, 1 and 2 the viewed ones) by
    // index; false when there is no such entry.
    virtual bool GetBoothEntry(int nBooth, int nIndex, SImageItem& out) {
        (void)nBooth;
        (void)nIndex;
        (void)out;
        return false;
    }
    // Another player's item by id; false when it is not cached.
    virtual bool GetOtherItem(std::uint32_t id, SImageItem& out) {
        (void)id;
        (void)out;
        return false;
    }
    // The name a cell's content goes by (a skill, an XP skill, a Phantling,
    // a talent; GRIDCONTENT_* kind), shown where its picture is missing;
    // false when unknown.
    virtual bool GetCellName(int nContentKind, int nId, std::string& name) {
        (void)nContentKind;
        (void)nId;
        (void)name;
        return false;
    }
    // The mana a magic costs; false when unknown.
    virtual bool GetMagicManaCost(int idMagic, int& nCost) {
        (void)idMagic;
        (void)nCost;
        return false;
    }

protected:
    ~IGridLink() = default;
};

// The installed link, or null.
IGridLink* GridLink();
// Installs the link (null removes it); returns the previous one.
IGridLink* InstallGridLink(IGridLink* pLink);
