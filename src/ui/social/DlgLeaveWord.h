#pragma once
// The leave-word window (dialog 447): asks the player to leave a word for a
// player who is not a friend, opened with the name and the text to start
// from.
#include "ui/base/MyYvDialog.h"

#include <string>

class CDlgLeaveWord : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 447;
    static constexpr unsigned OWNER = 130;

    CDlgLeaveWord() : CMyYvDialog(IDD) {}

    void Ask(const char* pszName, const char* pszText, int nValue) {
        m_strName = pszName ? pszName : "";
        m_strText = pszText ? pszText : "";
        m_nValue = nValue;
        ShowDialog(5);
    }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetText() const { return m_strText; }
    int GetValue() const { return m_nValue; }

private:
    std::string m_strName;
    std::string m_strText;
    int m_nValue = 0;
};
