#pragma once
// The marriage proposal question (dialog 554): who proposed.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

class CDlgMarryConfirm : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 554;
    static constexpr unsigned OWNER = 130;

    CDlgMarryConfirm() : CMyYvDialog(IDD) {}

    void Ask(const char* pszName, std::uint32_t idPlayer) {
        m_strName = pszName != nullptr ? pszName : "";
        m_idPlayer = idPlayer;
        ShowDialog(5);
    }
    const std::string& GetName() const { return m_strName; }
    std::uint32_t GetPlayerId() const { return m_idPlayer; }

private:
    std::string m_strName;
    std::uint32_t m_idPlayer = 0;
};
