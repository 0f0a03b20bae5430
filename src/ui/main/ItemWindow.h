#pragma once
// The bases of the windows of the main interface's table (MainWindows.def):
// a window that keeps its dialog id and its owner's, and an item window that
// also holds its item grid and the item under the mouse. A window with a
// class of its own derives from them in its own header.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"

#include <cstdint>

// A window of the table: a game window of its dialog id that keeps its owner's
// dialog id.
template <unsigned Id, unsigned Owner> class CMainWindow : public CMyYvDialog {
public:
    static constexpr unsigned IDD = Id;
    static constexpr unsigned OWNER = Owner;
    CMainWindow() : CMyYvDialog(Id) {}
};

// What an item window of the table holds beside the window: its item grid,
// whose put-in marks and hovered cell the main dialog reads, and the item
// the mouse is over (the window sets it from its grids and slots; 0: none).
class CItemWindowPart {
public:
    virtual ~CItemWindowPart() = default;
    CMyYvItemGrid& ItemGrid() { return m_grid; }
    const CMyYvItemGrid& ItemGrid() const { return m_grid; }
    std::uint32_t GetHoverItem() const { return m_idHoverItem; }
    void SetHoverItem(std::uint32_t id) { m_idHoverItem = id; }
    // An equipment window's hovered place: the position (0: none) and the
    // sub-slot.
    void SetHoverPlace(int nPosition, int nSubSlot) {
        m_nHoverPosition = nPosition;
        m_nHoverSubSlot = nSubSlot;
    }
    int GetHoverPosition() const { return m_nHoverPosition; }
    int GetHoverSubSlot() const { return m_nHoverSubSlot; }

private:
    CMyYvItemGrid m_grid;
    std::uint32_t m_idHoverItem = 0;
    int m_nHoverPosition = 0;
    int m_nHoverSubSlot = 0;
};

template <unsigned Id, unsigned Owner>
class CItemWindow : public CMainWindow<Id, Owner>, public CItemWindowPart {};
