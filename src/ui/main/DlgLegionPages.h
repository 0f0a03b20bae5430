#pragma once
// The legion window's pages as far as the answers of their questions reach
// them: the member page keeps the member and position of a pending
// dismissal, officer appointment or term extension; the diplomacy page takes
// an entered legion name as an enemy; the two totem windows keep the
// Phantling whose registration is to be cancelled; the billboard shows the
// legion's text. The name prompt (dialog 389) closes by its kind.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

class CDlgCorpsMember : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 360;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsMember() : CMyYvDialog(IDD) {}

    // What the questions (kinds 63/107, 106, 105) asked about.
    void KeepDismissal(const char* pszName, std::uint32_t nPosition);
    void KeepAppointment(const char* pszName, std::uint32_t nRank);
    void KeepExtension(const char* pszName, std::uint32_t nRank);
    // Every kept name and position cleared (the page hidden).
    void ResetState();
    const std::string& GetDismissalName() const { return m_strDismissal; }
    std::uint32_t GetDismissalPosition() const { return m_nDismissal; }

    // UI 115, 160: dismisses the kept member from the kept position.
    void DoDismiss();
    // UI 161: appoints the kept member to the kept officer rank, when the
    // hero's second currency covers the rank's cost (text 200483 if not).
    void DoAppointOfficer();
    // UI 162: extends the kept officer's term, when the hero's second
    // currency covers the rank's cost (text 200485 if not).
    void DoExtendTerm();

private:
    std::string m_strDismissal;
    std::uint32_t m_nDismissal = 0;
    std::string m_strAppoint;
    std::uint32_t m_nAppointRank = 0;
    std::string m_strExtend;
    std::uint32_t m_nExtendRank = 0;
};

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
