#pragma once
// The Phantling transformation window (dialog 369) as far as the command
// rows drive it: the Phantlings chosen for the transformation, which it
// sends when asked to.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <vector>

class CDlgAnagenesis : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 369;
    static constexpr unsigned OWNER = 130;
    // What one request carries at most.
    static constexpr std::size_t CHOICE_MAX = 9;

    CDlgAnagenesis() : CMyYvDialog(IDD) {}

    // The chosen Phantlings; more than a request carries are refused.
    bool SetChoice(const std::vector<std::uint32_t>& vecIds);
    const std::vector<std::uint32_t>& GetChoice() const { return m_vecChoice; }
    // Sends the transformation request for the choice; false (nothing sent)
    // without one.
    bool RequestTransform();

private:
    std::vector<std::uint32_t> m_vecChoice;
};
