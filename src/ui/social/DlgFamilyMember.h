#pragma once
// The family window's member page (dialog 381) as far as the answers of its
// questions reach it: it keeps the member a hand-over or expulsion was asked
// about.
#include "ui/base/MyYvDialog.h"

#include <string>

class CDlgFamilyMember : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 381;
    static constexpr unsigned OWNER = 383;

    CDlgFamilyMember() : CMyYvDialog(IDD) {}

    // The member the question (kinds 75 and 78) named; its OK sends for it.
    void KeepName(const char* pszName) { m_strKept = pszName != nullptr ? pszName : ""; }
    const std::string& GetKeptName() const { return m_strKept; }
    // UI 149: the leadership goes to the kept member.
    void SendHandOver();
    // UI 150: the kept member leaves the family.
    void SendExpel();

private:
    std::string m_strKept;
};
