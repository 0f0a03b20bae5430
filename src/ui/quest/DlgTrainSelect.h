#pragma once
// The training ground's selection window (dialog 549): the two hero skills a
// skill training trains, with their levels and tips. A click on one sends
// the hero to the training NPC, whose arrival asks the server for that
// training.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

enum : unsigned {
    TRAINSELECT_IDC_TITLE = 4279,
    TRAINSELECT_IDC_TEXT = 4278,
    TRAINSELECT_IDC_SKILL1 = 4282,
    TRAINSELECT_IDC_SKILL2 = 4283,
    TRAINSELECT_IDC_LEVEL1 = 4285,
    TRAINSELECT_IDC_LEVEL2 = 4286,
    TRAINSELECT_IDC_HELP = 4280,
    TRAINSELECT_IDC_CLOSE = 4281,
    TRAINSELECT_IDC_CANCEL = 4284,
};

class CDlgTrainSelect : public CMainWindow<IDD_CDlgTrainSelect, 130> {
public:
    // The window hides itself this long after a pick went out.
    static constexpr unsigned PICKED_HIDE_MS = 1200;
    // The training NPC's role kind.
    static constexpr int NPC_KIND = 211;

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A click on the skill's image (0: 700001, 1: 700002).
    void OnPickSkill(int nIndex);
    // Writes each skill's level as a row of digit pictures.
    void RefreshLevels();
    void ShowSkillTip(std::uint32_t idSkill, int x, int y);
    void ShowMaxLevelTip(std::uint32_t idSkill, int x, int y);

    CMyYvImage& GetSkillImage(int nIndex) {
        return m_imgSkill[static_cast<std::size_t>(nIndex & 1)];
    }
    CMyYvPicTextCtrl& GetLevelRow(int nIndex) {
        return m_rowLevel[static_cast<std::size_t>(nIndex & 1)];
    }

private:
    void OnShown() override;
    void OnHidden() override;

    void OnTimer(std::uintptr_t nId);

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staText;
    std::array<CMyYvImage, 2> m_imgSkill;
    std::array<CMyYvPicTextCtrl, 2> m_rowLevel;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnCancel;
    bool m_bCtrlsAdded = false;
};
