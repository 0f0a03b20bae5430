#pragma once
// The legion member page (dialog 360) as far as the shared box's answers
// drive it: the pending abdication, conferral, dismissal and expulsion that
// its buttons asked about, and the requests the answers send.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

class CDlgCorpsMember : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 360;
    static constexpr unsigned OWNER = 349;
    CDlgCorpsMember() : CMyYvDialog(IDD) {}

    // What the buttons keep while the box asks (names cut to 31 bytes).
    void SetAbdication(const char* pszName) { m_strAbdicate = Cut(pszName); }
    void SetConferral(const char* pszName, int nPosition) {
        m_strConfer = Cut(pszName);
        m_nConferPosition = nPosition;
    }
    void SetDismissal(const char* pszName, int nPosition) {
        m_strDismiss = Cut(pszName);
        m_nDismissPosition = nPosition;
    }
    void SetExpulsion(const char* pszName) { m_strExpel = Cut(pszName); }
    void SetAppointment(const char* pszName, std::uint32_t nRank) {
        m_strAppoint = Cut(pszName);
        m_nAppointRank = nRank;
    }
    void SetExtension(const char* pszName, std::uint32_t nRank) {
        m_strExtend = Cut(pszName);
        m_nExtendRank = nRank;
    }
    // Reads the legion's appointment notice ("first second position") and
    // writes the line that concerns the hero, if any; the text id written,
    // 0 when none.
    static unsigned ShowAppointNotice();
    // Page and pending requests back to none.
    void ResetState();

    // The answers. Abdication checks the member again by name: not a member
    // (text 200081) or not online (text 200080) refuses it; false then,
    // otherwise the legion window is to close.
    bool DoAbdicate();
    void DoConfer();
    void DoDismiss();
    void DoExpel();
    void DoResign();
    // The honorary officer's appointment and term extension: each costs the
    // rank's price in the second currency (a line, 200483 or 200485, when
    // it does not cover it); nothing without the rank's position record.
    void DoAppointOfficer();
    void DoExtendTerm();

private:
    static std::string Cut(const char* pszName);

    std::string m_strAbdicate;
    std::string m_strConfer;
    int m_nConferPosition = 0;
    std::string m_strDismiss;
    int m_nDismissPosition = 0;
    std::string m_strExpel;
    std::string m_strAppoint;
    std::uint32_t m_nAppointRank = 0;
    std::string m_strExtend;
    std::uint32_t m_nExtendRank = 0;
};
