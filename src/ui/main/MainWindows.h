#pragma once
// The windows the main in-game interface owns, each a small game window of
// its own class made from the one table in MainWindows.def (class, dialog id,
// owner). The families that build a window replace its class here by the
// window itself.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/main/DlgBattleCmdHero.h"
#include "ui/main/DlgStatusIconBar.h"

#include <array>
#include <cstdint>
#include <type_traits>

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

private:
    CMyYvItemGrid m_grid;
    std::uint32_t m_idHoverItem = 0;
};

template <unsigned Id, unsigned Owner>
class CItemWindow : public CMainWindow<Id, Owner>, public CItemWindowPart {};

#define MAIN_WINDOW(Class, Id, Owner, Count)                                                       \
    class Class : public CMainWindow<Id, Owner> {};
#define MAIN_ITEM_WINDOW(Class, Id, Owner, Count)                                                  \
    class Class : public CItemWindow<Id, Owner> {};
#define MAIN_WINDOW_OWN(Class, Id, Owner, Count)
#define MAIN_ITEM_WINDOW_OWN(Class, Id, Owner, Count)
#include "ui/main/MainWindows.def"

// The windows of the table built on CMainWindow as classes of their own.
#include "ui/main/DlgFeaturePanels.h"
#include "ui/main/DlgHerbFurnace.h"
#include "ui/main/DlgItemServices.h"
#include "ui/main/DlgNewAuction.h"
#include "ui/main/DlgPetFeature.h"
#include "ui/main/DlgPhantlingMain.h"
#include "ui/main/DlgQiAlchemy.h"
#include "ui/main/DlgTrainWindows.h"

// The interface's member for a window of the table: the window, or an array
// of them where the table's count is above one.
template <class T, int N> using MainWindowMember = std::conditional_t<N == 1, T, std::array<T, N>>;

// The owner's dialog id of a window of the table (0 for an id not in it).
unsigned MainWindowOwner(unsigned nDialogId);
