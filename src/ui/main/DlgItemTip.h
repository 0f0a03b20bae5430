#pragma once
// The item tip window (dialog 423): shows one item or Phantling record of
// the caches of other roles' records, and keeps the id of the item a link
// asked for.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

constexpr unsigned DLG_ITEM_TIP = 423;

class CDlgItemTip : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_ITEM_TIP;
    static constexpr unsigned OWNER = 130;

    enum class EShown { None, Item, Phantling };

    CDlgItemTip() : CMyYvDialog(DLG_ITEM_TIP) {}

    // Shows the record of that id.
    void ShowItem(std::uint32_t id) { ShowRecord(EShown::Item, id); }
    void ShowPhantling(std::uint32_t id) { ShowRecord(EShown::Phantling, id); }
    EShown GetShownKind() const { return m_eShown; }
    std::uint32_t GetShownId() const { return m_idShown; }
    // The item a link asked for.
    void SetItemId(std::uint32_t id) { m_idItem = id; }
    std::uint32_t GetItemId() const { return m_idItem; }

private:
    void ShowRecord(EShown eKind, std::uint32_t id) {
        m_eShown = eKind;
        m_idShown = id;
        ShowDialog(5);
        Refresh();
    }
    EShown m_eShown = EShown::None;
    std::uint32_t m_idShown = 0;
    std::uint32_t m_idItem = 0;
};
