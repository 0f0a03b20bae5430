#pragma once
// The legion window's pages as far as the answers of their questions reach
// them: the billboard shows the legion's text; the name prompt (dialog 389)
// closes by its kind. The diplomacy page: DlgCorpsDiplomacy.h; the totem
// windows: DlgTotem.h.
#include "ui/base/MyYvDialog.h"
#include "ui/social/DlgCorpsDiplomacy.h"

#include <cstdint>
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

class CDlgNameInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 389;
    static constexpr unsigned OWNER = 130;
    // The prompt's kinds: a family name, a legion name.
    static constexpr int KIND_FAMILY = 1;
    static constexpr int KIND_LEGION = 2;

    CDlgNameInput() : CMyYvDialog(IDD) {}

    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    // Hides the prompt when it asks for that kind of name.
    void CloseIfKind(int nKind);

private:
    int m_nKind = 0;
};
