#pragma once
// The legion window's pages as far as the answers of their questions reach
// them: the diplomacy page takes an entered legion name as an enemy; the two totem windows keep the
// Phantling whose registration is to be cancelled; the billboard shows the
// legion's text. The name prompt (dialog 389) closes by its kind.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

class CDlgCorpsDiplomacy : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 393;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsDiplomacy() : CMyYvDialog(IDD) {}

    // UI 158: the entered legion becomes an enemy unless it is an ally
    // (200433), an enemy already (200434) or the hero's own (200490). False
    // for an empty name, which changes nothing.
    bool OnNameEntered(const char* pszName);
};

class CDlgCorpsTotem : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 407;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsTotem() : CMyYvDialog(IDD) {}

    void KeepCancel(std::uint32_t idPhantling) { m_idPending = idPhantling; }
    std::uint32_t GetPending() const { return m_idPending; }
    // UI 164: cancels the pending Phantling's registration once.
    void CancelRegister();

private:
    std::uint32_t m_idPending = 0;
};

class CDlgTotemRegister : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 357;
    static constexpr unsigned OWNER = 349;

    CDlgTotemRegister() : CMyYvDialog(IDD) {}

    void KeepCancel(std::uint32_t idPhantling) { m_idCancel = idPhantling; }
    std::uint32_t GetCancel() const { return m_idCancel; }
    // UI 153: cancels the kept Phantling's registration.
    void CancelRegister();

private:
    std::uint32_t m_idCancel = 0;
};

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
