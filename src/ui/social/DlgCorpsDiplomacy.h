#pragma once
// The legion diplomacy page (dialog 393): the allied and hostile legions,
// the details of the one selected, and the leader's alliance requests,
// enemy declarations (by a clicked player or a typed name) and their ends.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgCorps;
class CDlgNameInput;

enum : unsigned {
    DIPLO_IDC_LIST = 2947,
    DIPLO_IDC_HEAD1 = 2932,
    DIPLO_IDC_HEAD2 = 2933,
    DIPLO_IDC_HEAD3 = 2934,
    DIPLO_IDC_ALLY = 2935,
    DIPLO_IDC_ENEMY = 2936,
    DIPLO_IDC_DELETE = 2946,
    DIPLO_IDC_EMBLEM = 2937,
    DIPLO_IDC_NAME = 2938,
    DIPLO_IDC_LEVEL = 2945,
    DIPLO_IDC_LEADER = 2942,
    DIPLO_IDC_SIZE = 2943,
    DIPLO_IDC_PRESTIGE = 2944,
    DIPLO_IDC_LABEL1 = 2939,
    DIPLO_IDC_LABEL2 = 2940,
    DIPLO_IDC_LABEL3 = 2941,
    DIPLO_IDC_CLOSE = 2931,
    DIPLO_IDC_HELP = 2930,
};

class CDlgCorpsDiplomacy : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsDiplomacy;
    static constexpr unsigned OWNER = IDD_CDlgCorps;

    // A repeated alliance request to the same player waits this long.
    static constexpr std::uint32_t ALLY_REPEAT_MS = 30000;
    // Each list holds at most this many legions.
    static constexpr int RELATION_MAX = 5;

    CDlgCorpsDiplomacy() : CMyYvDialog(IDD) {}

    void SetLegionWindow(CDlgCorps* pCorps) { m_pCorps = pCorps; }
    void SetNameInput(CDlgNameInput* pInput) { m_pNameInput = pInput; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // UI 1290: the list again from the hero's lists.
    void Refresh() override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // The legion window back on this page when it is hidden.
    void ReopenWithDiplomacy();
    // The picks of modes 10 (ask a legion's leader for an alliance) and 11
    // (declare the clicked player's legion an enemy); a refused target arms
    // the pick again.
    void OnClickAlly(std::uint32_t idPlayer);
    void OnClickEnemy(std::uint32_t idPlayer);

    void RefreshList();
    // The allied list, then the enemy list, asked of the server.
    void QueryLists();
    // UI 1291: the selected legion's details.
    void RefreshSelected();
    void OnSelChange();
    void OnAllyRequest();
    void OnEnemyAdd();
    void OnDelete();
    void OnClose();

    // UI 158: the entered legion becomes an enemy unless it is an ally
    // (200433), an enemy already (200434) or the hero's own (200490). False
    // for an empty name, which changes nothing.
    bool OnNameEntered(const char* pszName);

    CMyYvList& GetList() { return m_lstLegions; }
    const CMyYvStatic& GetDetail(unsigned nCtrlId) const;
    const CMyYvButton& GetDeleteButton() const { return m_btnDelete; }

private:
    void OnHidden() override;

    void ClearDetails();

    CDlgCorps* m_pCorps = nullptr;
    CDlgNameInput* m_pNameInput = nullptr;
    std::uint32_t m_idLastAlly = 0;
    std::uint32_t m_dwLastAllyTime = 0;
    int m_nKeptSel = -1;

    CMyYvList m_lstLegions;
    CMyYvStatic m_staHead[3];
    CMyYvButton m_btnAlly;
    CMyYvButton m_btnEnemy;
    CMyYvButton m_btnDelete;
    CMyYvImage m_imgEmblem;
    CMyYvStatic m_staName;
    CMyYvStatic m_staLevel;
    CMyYvStatic m_staLeader;
    CMyYvStatic m_staSize;
    CMyYvStatic m_staPrestige;
    CMyYvStatic m_staLabel[3];
    CMyYvButton m_btnClose;
    uibase::CWindowFrame m_frame;
};
