#pragma once
// The Phantling rename window (dialog 372): the Phantling it renames and the
// name the player entered.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

class CDlgPhantlingRename : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 372;
    static constexpr unsigned OWNER = 130;
    CDlgPhantlingRename() : CMyYvDialog(IDD) {}

    // Takes the Phantling, forgets the entered name, refreshes and shows.
    void ShowFor(std::uint32_t idPhantling) {
        m_idPhantling = idPhantling;
        m_strName.clear();
        Refresh();
        ShowDialog(5);
    }
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }
    void SetName(const char* pszName) { m_strName = pszName != nullptr ? pszName : ""; }
    const std::string& GetName() const { return m_strName; }

private:
    std::uint32_t m_idPhantling = 0;
    std::string m_strName;
};
