#pragma once
// The skill tree (dialog 456): its learn request's two answers arrive as UI
// commands carrying the skill's data.
#include "ui/base/MyYvDialog.h"

class CDlgSkillTree : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 456;
    static constexpr unsigned OWNER = 130;

    CDlgSkillTree() : CMyYvDialog(IDD) {}

    void OnLearnResult(int nData) {
        ++m_nAnswers[0];
        m_nLastData = nData;
    }
    void OnLearnResult2(int nData) {
        ++m_nAnswers[1];
        m_nLastData = nData;
    }
    // The count of first (0) or second (1) answers.
    unsigned GetAnswers(int nWhich) const { return m_nAnswers[nWhich & 1]; }
    int GetLastData() const { return m_nLastData; }

private:
    unsigned m_nAnswers[2] = {};
    int m_nLastData = 0;
};
