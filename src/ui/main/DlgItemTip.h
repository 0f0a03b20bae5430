#pragma once
// The item popup (dialog 423): the full tip of one item the hero does not
// hold (another player's item from a link, or an item of a chat link known
// only by its type), or a record of the caches of other roles' records,
// shown until the player closes it. It sizes itself to the tip and stays
// inside the game screen.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <memory>

class CItem;

constexpr unsigned ITEMTIP_IDC_CLOSE = 1692;

class CDlgItemTip : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgItemTip;
    static constexpr unsigned OWNER = 130;

    enum class EShown { None, Item, Phantling };

    CDlgItemTip();
    ~CDlgItemTip() override;

    // Shows the record of that id.
    void ShowItem(std::uint32_t id) { ShowRecord(EShown::Item, id); }
    void ShowPhantling(std::uint32_t id) { ShowRecord(EShown::Phantling, id); }
    EShown GetShownKind() const { return m_eShown; }
    std::uint32_t GetShownId() const { return m_idShown; }
    // The item a link asked for and the popup waits for (0 none): only its
    // reply shows, so a late reply for an earlier link is ignored.
    void SetItemId(std::uint32_t id) { m_idItem = id; }
    std::uint32_t GetItemId() const { return m_idItem; }

    // The awaited item of the other players' items arrived (or was there):
    // shown once its type is known. False when it is not the awaited one
    // or not known yet.
    bool ShowOtherItem(std::uint32_t id);
    // An item known only by its type and a few values (chat links): a copy
    // of the popup's own is made and shown; false for a type the item
    // tables do not know.
    bool ShowItemType(std::uint32_t idType, std::uint32_t dwAddition, std::uint8_t ucGem1,
                      std::uint8_t ucGem2);
    // The other players' item cache drops that item: the popup showing it
    // hides.
    void HideItem(std::uint32_t id);
    // The item whose tip is drawn, or null.
    const CItem* GetShownItem() const;
    // Where the popup of a tip of that size at (x, y) goes so that it lies
    // inside a screen of that size.
    static POINT Place(int x, int y, int cx, int cy, int nScreenWidth, int nScreenHeight);

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnHidden() override;

    void ShowRecord(EShown eKind, std::uint32_t id);

    EShown m_eShown = EShown::None;
    std::uint32_t m_idShown = 0;
    std::uint32_t m_idItem = 0;
    // The item of a type-only link: the popup's own.
    std::unique_ptr<CItem> m_pOwnCopy;
    uibase::CWindowFrame m_frame;
};
