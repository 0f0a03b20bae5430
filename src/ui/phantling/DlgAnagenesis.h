#pragma once
// The Phantling transformation window (dialog 369) as far as the command
// rows drive it: the Phantling the player selected, fed with an item kind,
// and the Phantlings chosen for a transformation, which it sends when asked.
#include "ui/base/MyYvDialog.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CDlgAnagenesis : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 369;
    static constexpr unsigned OWNER = 130;
    // What one request carries at most.
    static constexpr std::size_t CHOICE_MAX = 9;

    CDlgAnagenesis() : CMyYvDialog(IDD) {}

    // 0: none selected.
    void SelectPhantling(std::uint32_t id) { m_idSelected = id; }
    std::uint32_t GetSelectedPhantling() const { return m_idSelected; }
    // Feeds the selected Phantling with an item kind (1 or 2); nothing
    // without a selection.
    void RequestFeed(int nKind);
    // The chosen Phantlings; more than a request carries are refused.
    bool SetChoice(const std::vector<std::uint32_t>& vecIds);
    const std::vector<std::uint32_t>& GetChoice() const { return m_vecChoice; }
    // Sends the transformation request for the choice; false (nothing sent)
    // without one.
    bool RequestTransform();

private:
    std::uint32_t m_idSelected = 0;
    std::vector<std::uint32_t> m_vecChoice;
};
