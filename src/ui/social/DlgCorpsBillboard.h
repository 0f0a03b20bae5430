#pragma once
// The legion window's billboard page (dialog 490): the legion's text.
#include "ui/base/MyYvDialog.h"

#include <string>

class CDlgCorpsBillboard : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 490;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsBillboard() : CMyYvDialog(IDD) {}

    // UI 1044: shows the legion's billboard text.
    void Refresh(const char* pszText);
    using CMyYvDialog::Refresh;
    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strText;
};
