#pragma once
// The legion window's base page (dialog 350): the legion's leader, size,
// level and funds, the hero's position, treatment, contributions and roses,
// and the everyday actions: donate, recruit, leave, or apply to a legion
// picked on the map. It keeps nothing of its own; each refresh reads the
// hero.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <cstdint>
#include <iterator>
#include <string>

class CDlgCorps;
class CDlgCorpsContributeRank;

enum : unsigned {
    CORPSBASE_IDC_LEADER = 1604,
    CORPSBASE_IDC_SIZE = 1605,
    CORPSBASE_IDC_LEVEL = 1606,
    CORPSBASE_IDC_FUNDS = 1608,
    CORPSBASE_IDC_POSITION = 1611,
    CORPSBASE_IDC_TREATMENT = 1950,
    CORPSBASE_IDC_TOTAL = 1602,
    CORPSBASE_IDC_FINANCIAL = 1952,
    CORPSBASE_IDC_EXPLOIT = 1954,
    CORPSBASE_IDC_PHANTLING = 1956,
    CORPSBASE_IDC_EDUCATION = 1958,
    CORPSBASE_IDC_RED = 2996,
    CORPSBASE_IDC_WHITE = 2997,
    CORPSBASE_IDC_PINK = 3000,
    CORPSBASE_IDC_CHANCE = 3289,
    CORPSBASE_IDC_DONATE = 1610,
    CORPSBASE_IDC_RECRUIT = 2423,
    CORPSBASE_IDC_LEAVE = 2424,
    CORPSBASE_IDC_AFFICHE = 1639,
    CORPSBASE_IDC_RED_F = 2994,
    CORPSBASE_IDC_WHITE_F = 2995,
    CORPSBASE_IDC_PINK_F = 2999,
    CORPSBASE_IDC_RED_M = 3001,
    CORPSBASE_IDC_WHITE_M = 3002,
    CORPSBASE_IDC_PINK_M = 3003,
    CORPSBASE_IDC_DETAIL_TOTAL = 3004, // to 3008: total, financial, exploit, Phantling, education
};

class CDlgCorpsBase : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsBase;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    // Ranks that may recruit; the leader.
    static constexpr std::uint32_t RANK_RECRUIT = 880;
    static constexpr std::uint32_t RANK_LEADER = 1000;

    CDlgCorpsBase() : CMyYvDialog(IDD) {}

    // The legion window it belongs to, the announcement editor and the
    // contribution ranking it opens.
    void SetWindows(CDlgCorps* pCorps, CMyYvDialog* pAffiche,
                    CDlgCorpsContributeRank* pContributeRank) {
        m_pCorps = pCorps;
        m_pAffiche = pAffiche;
        m_pContributeRank = pContributeRank;
    }

    YV_DIALOG_HOOKS();
    // Reads the hero again; nothing while hidden.
    void Refresh() override;
    // The legion information request, also for a hero without a legion.
    void QueryInfo();
    void UpdateButtons();
    // Shows the legion window on its base page when it is hidden.
    void ReopenLegionWindow();

    void OnDonate();
    void OnRecruit();
    void OnLeaveOrApply();
    void OnRoseDetail(int nKind);
    void OnContributionDetail(int nKind);
    void OnEditAnnouncement();
    // The pick modes' clicks on a role: 8 applies to its legion, 9 invites it.
    void OnClickApplyJoin(std::uint32_t idPlayer);
    void OnClickInvite(std::uint32_t idPlayer);

    // The contribution ranking's kind the last detail button chose.
    int GetContributionKind() const { return m_nContributionKind; }
    int GetRoseKind() const { return m_nRoseKind; }
    const std::string& GetText(unsigned nCtrlId) const {
        return socialui::CtrlText(*this, nCtrlId);
    }
    bool IsCtrlShown(unsigned nCtrlId) const;

private:
    void OnShown() override;

    CMyYvStatic* Value(unsigned nCtrlId);
    CMyYvButton* Button(unsigned nCtrlId);

    CDlgCorps* m_pCorps = nullptr;
    CMyYvDialog* m_pAffiche = nullptr;
    CDlgCorpsContributeRank* m_pContributeRank = nullptr;
    int m_nContributionKind = -1;
    int m_nRoseKind = -1;

    // Value statics, then their labels (in the order of the two tables).
    static constexpr unsigned kValueIds[] = {
        CORPSBASE_IDC_LEADER,    CORPSBASE_IDC_SIZE,      CORPSBASE_IDC_LEVEL,
        CORPSBASE_IDC_FUNDS,     CORPSBASE_IDC_POSITION,  CORPSBASE_IDC_TREATMENT,
        CORPSBASE_IDC_TOTAL,     CORPSBASE_IDC_FINANCIAL, CORPSBASE_IDC_EXPLOIT,
        CORPSBASE_IDC_PHANTLING, CORPSBASE_IDC_EDUCATION, CORPSBASE_IDC_RED,
        CORPSBASE_IDC_WHITE,     CORPSBASE_IDC_PINK,      CORPSBASE_IDC_CHANCE};
    static constexpr unsigned kLabelIds[] = {1926, 1927, 1613, 1929, 1931, 1948, 1933, 1951,
                                             1953, 1955, 1957, 2992, 2993, 2998, 3288};
    static constexpr unsigned kButtonIds[] = {CORPSBASE_IDC_DONATE,
                                              CORPSBASE_IDC_RECRUIT,
                                              CORPSBASE_IDC_LEAVE,
                                              CORPSBASE_IDC_AFFICHE,
                                              CORPSBASE_IDC_RED_F,
                                              CORPSBASE_IDC_WHITE_F,
                                              CORPSBASE_IDC_PINK_F,
                                              CORPSBASE_IDC_RED_M,
                                              CORPSBASE_IDC_WHITE_M,
                                              CORPSBASE_IDC_PINK_M,
                                              CORPSBASE_IDC_DETAIL_TOTAL,
                                              3005,
                                              3006,
                                              3007,
                                              3008};
    CMyYvStatic m_staValues[std::size(kValueIds)];
    CMyYvStatic m_staLabels[std::size(kLabelIds)];
    CMyYvButton m_btns[std::size(kButtonIds)];
};
