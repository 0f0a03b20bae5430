#pragma once
// The family window's relation page (dialog 385) as far as the answers of
// its questions reach it: it keeps the family whose alliance or enmity is to
// end, and takes the family name the name prompt entered.
#include "ui/base/MyYvDialog.h"

#include <string>

class CDlgFamilyRelation : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 385;
    static constexpr unsigned OWNER = 383;
    // The list the page shows: the allied or the hostile families.
    static constexpr int MODE_ALLY = 1;
    static constexpr int MODE_ENEMY = 2;

    CDlgFamilyRelation() : CMyYvDialog(IDD) {}

    // The removal a question (kinds 72 and 74) asked about.
    void KeepRemoval(int nMode, const char* pszName);
    int GetKeptMode() const { return m_nKeptMode; }
    const std::string& GetKeptName() const { return m_strKept; }
    // UI 151, 152: ends the kept alliance or enmity.
    void SendRequest();
    // UI 144: the family name the prompt entered becomes an enemy unless it
    // is one already or an ally (a red line then).
    void OnNameEntered();

private:
    int m_nKeptMode = 0;
    std::string m_strKept;
};
