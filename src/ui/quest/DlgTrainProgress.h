#pragma once
// The training ground's progress panel (dialog 543): the running training's
// icon, name and level, a bar of the experience within the level with its
// percentage, where one more hour of training would take it, and buttons to
// collapse the panel, change the training and end it. Between the server's
// reports the panel moves the experience on by itself at the server's rate.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgSpeciesHold;

enum : unsigned {
    TRAINPROGRESS_IDC_ICON = 1959,
    TRAINPROGRESS_IDC_NAME = 4168,
    TRAINPROGRESS_IDC_BAR = 4169,
    TRAINPROGRESS_IDC_PREDICT = 4170,
    TRAINPROGRESS_IDC_HIDE = 4162,
    TRAINPROGRESS_IDC_CHANGE = 4163,
    TRAINPROGRESS_IDC_END = 4164,
    TRAINPROGRESS_IDC_UPGRADE = 1960,
};

class CDlgTrainProgress : public CMainWindow<IDD_CDlgTrainProgress, 130> {
public:
    // The server adds this much every tick of the training timer.
    static constexpr std::uint32_t EXP_PER_TICK = 25;
    static constexpr unsigned TICK_MS = 10000;
    // One hour of ticks.
    static constexpr std::uint32_t EXP_PER_HOUR = EXP_PER_TICK * 3600000 / TICK_MS;
    static constexpr unsigned PULSE_MS = 10;

    CDlgTrainProgress();

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The library's bulk close of reason 2 leaves the panel standing.
    int OnCloseWindow(int nReason) override { return nReason == 2 ? 0 : 1; }

    // The windows the change button opens: the species hold in species
    // training, the selection window in skill training (not owned).
    void SetWindows(CDlgSpeciesHold* pSpeciesHold, CMyYvDialog* pSelect) {
        m_pSpeciesHold = pSpeciesHold;
        m_pSelect = pSelect;
    }

    // The server admitted the hero to the training (the species skill id in
    // species training): the panel shows it and its timer runs.
    void Start(std::uint32_t dwValue);
    // The settlement came: the timer stops and the panel hides.
    void StopTimer();
    // The server reported a level-up of the hero's trained skill.
    void Refresh() override;
    void UpdateTexts();

    void OnHide();
    void OnChange();
    void OnEnd();
    void OnUpgrade();

    bool IsTimerRunning() const { return m_bRunning != 0; }
    bool IsCollapsed() const { return m_bCollapsed != 0; }
    std::uint32_t GetValue() const { return m_idSpecies; }
    int GetLevel() const { return m_usLevel; }
    std::uint32_t GetWithin() const { return m_dwWithin; }
    std::uint32_t GetTotal() const { return m_dwTotal; }
    std::uint32_t GetSpan() const { return m_dwSpan; }
    int GetPredictedLevel() const { return m_usPredictLevel; }
    std::uint32_t GetPredictedWithin() const { return m_dwPredictWithin; }
    std::uint32_t GetPredictedSpan() const { return m_dwPredictSpan; }
    // The percentage over the bar; empty while the level has no span.
    const std::string& GetPercentText() const { return m_strPercent; }
    int GetAlpha() const { return m_nAlpha; }
    bool IsPulsing() const { return m_bPulseUp || m_bPulseDown; }
    CMyYvProgress& GetBar() { return m_prgBar; }
    CMyYvImage& GetIcon() { return m_imgIcon; }

private:
    void OnHidden() override;

    void OnTimer(std::uintptr_t nId);
    // Level and experience of the trained skill from the hero's lists.
    void ReadLevel();
    // The trained skill's name; false when the role data lack its record.
    bool TrainedName(std::string& strName) const;
    void ShowTip();
    void ShowFill();
    void Pulse();
    void StopPulse();
    bool CursorOver(const CYvBaseWindow& wnd) const;

    CMyYvImage m_imgIcon;
    CMyYvStatic m_staName;
    CMyYvProgress m_prgBar;
    CMyYvStatic m_staPredict;
    CMyYvButton m_btnHide;
    CMyYvButton m_btnChange;
    CMyYvButton m_btnEnd;
    CMyYvButton m_btnUpgrade;

    CDlgSpeciesHold* m_pSpeciesHold = nullptr; // not owned
    CMyYvDialog* m_pSelect = nullptr;          // not owned
    bool m_bCtrlsAdded = false;

    std::uint32_t m_idSpecies = 0;
    std::uint16_t m_usLevel = 1;
    std::uint32_t m_dwWithin = 0;
    std::uint32_t m_dwTotal = 0;
    std::uint32_t m_dwSpan = 1;
    std::uint32_t m_dwPredictWithin = 0;
    std::uint32_t m_dwPredictSpan = 0;
    std::uint16_t m_usPredictLevel = 1;
    std::string m_strPercent;
    std::uint8_t m_bRunning = 0;
    std::uint8_t m_bCollapsed = 0;
    int m_nAlpha = 1;
    bool m_bPulseUp = false;
    bool m_bPulseDown = false;
};
