#pragma once
// The Phantling transformation window (dialog 369): the Phantling the player
// selected and the transformation request the confirmations send for it.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgAnagenesis : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 369;
    static constexpr unsigned OWNER = 130;
    CDlgAnagenesis() : CMyYvDialog(IDD) {}

    // 0: none selected.
    void SelectPhantling(std::uint32_t id) { m_idSelected = id; }
    std::uint32_t GetSelectedPhantling() const { return m_idSelected; }
    // Asks the transformation of the selected Phantling with an item kind
    // (1 or 2); nothing without a selection.
    void RequestTransform(int nKind);

private:
    std::uint32_t m_idSelected = 0;
};
