#pragma once
// The hero's own furnace (dialog 532), beside the gathering backpacks: its
// level limits the herbs' grade and total amount, and it is upgraded with
// furnace points, the hero's level and a cost.
#include "ui/items/HerbFurnaceWindow.h"
#include "ui/main/MainWindowIds.h"

#include <string>

class CDlgRequestAsk;
class CRoleRecord;

// The control ids of layout 532.
enum : unsigned {
    HERBFURNACEEX_IDC_PICTURE = 4139,
    HERBFURNACEEX_IDC_LEVEL_TIP = 4140,
    HERBFURNACEEX_IDC_FEE = 4143,
    HERBFURNACEEX_IDC_SYNTHESIZE = 4135,
    HERBFURNACEEX_IDC_UPGRADE = 4141,
    HERBFURNACEEX_IDC_CANCEL = 4138,
    HERBFURNACEEX_IDC_SECRET = 4142,
    HERBFURNACEEX_IDC_CLOSE = 4136,
};

class CDlgHerbFurnaceEx : public CHerbFurnaceWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgHerbFurnaceEx;
    static constexpr unsigned OWNER = 130;
    // From this level on there is no upgrade.
    static constexpr int TOP_LEVEL = 7;

    CDlgHerbFurnaceEx();

    // The box that asks the upgrade (dialog 534; the interface sets it).
    void SetUpgradeBox(CDlgRequestAsk* pBox) { m_pUpgradeBox = pBox; }

    // The furnace's level and points; upgraded plays the upgrade first.
    void Refresh(int nPoints, int nLevel, bool bUpgraded);
    using CHerbFurnaceWindow::Refresh;
    void PutHerb(std::uint32_t idOwner, std::uint32_t dwData) override;
    void OnSynthesize() override;
    void OnSynthesized() override;
    void OnUpgrade();
    bool CanUpgrade() const;

    int GetLevel() const { return m_nLevel; }
    int GetPoints() const { return m_nPoints; }
    const CMyYvButton& UpgradeButton() const { return m_btnUpgrade; }
    const std::string& LevelTip() const { return m_strLevelTip; }

    YV_DIALOG_HOOKS();

protected:
    std::uint32_t RequestValue() const override { return 0; }
    bool GradeFits(int nGrade, bool /*bGatherGrid*/) const override {
        return nGrade + 1 <= m_nGradeLimit;
    }
    int ModelLift() const override { return 20; }
    void OnUpgradeShown() override;

private:
    void OnShown() override;
    void OnHidden() override;

    const CRoleRecord* LevelRecord(int nLevel) const;
    void SendState() const;

    CMyYvButton m_btnLevelTip;
    CMyYvButton m_btnUpgrade;
    CDlgRequestAsk* m_pUpgradeBox = nullptr;
    int m_nLevel = -1;
    int m_nPoints = 0;
    int m_nGradeLimit = 0;
    std::string m_strLevelTip;
};
