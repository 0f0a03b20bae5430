#pragma once
// The friend leave-word window (dialog 445): asks the player to leave a word
// for a friend, opened with the name and the text to start from.
#include "ui/base/MyYvDialog.h"

#include <string>

class CDlgFriendLeaveWord : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 445;
    static constexpr unsigned OWNER = 130;

    CDlgFriendLeaveWord() : CMyYvDialog(IDD) {}

    void Ask(const char* pszName, const char* pszText, int nValue, int nMode) {
        m_strName = pszName ? pszName : "";
        m_strText = pszText ? pszText : "";
        m_nValue = nValue;
        m_nMode = nMode;
        ShowDialog(5);
    }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetText() const { return m_strText; }
    int GetValue() const { return m_nValue; }
    int GetMode() const { return m_nMode; }

private:
    std::string m_strName;
    std::string m_strText;
    int m_nValue = 0;
    int m_nMode = 0;
};
