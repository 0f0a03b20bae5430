#pragma once
// The leave-game choice (dialog 542) that Escape opens while in the game: log
// out to the login screen, leave after a six-second countdown the player can
// still cancel, or let the hero train while the player is away.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

constexpr unsigned TIMEDCONFIRM_IDC_TITLE = 4156;
constexpr unsigned TIMEDCONFIRM_IDC_COUNT = 4152;
constexpr unsigned TIMEDCONFIRM_IDC_TEXT = 4153;
constexpr unsigned TIMEDCONFIRM_IDC_LOGOUT = 4149;
constexpr unsigned TIMEDCONFIRM_IDC_CANCEL = 4150;
constexpr unsigned TIMEDCONFIRM_IDC_COUNTDOWN = 4151;
constexpr unsigned TIMEDCONFIRM_IDC_TRAIN = 1959;
constexpr unsigned TIMEDCONFIRM_IDC_HELP = 4154;
constexpr unsigned TIMEDCONFIRM_IDC_CLOSE = 4155;
// The question, the countdown's "%d" line and the line under it.
constexpr std::uint32_t TIMEDCONFIRM_TEXT_QUESTION = 11000;
constexpr std::uint32_t TIMEDCONFIRM_TEXT_COUNT = 170028;
constexpr std::uint32_t TIMEDCONFIRM_TEXT_LEAVING = 170029;
// The countdown's ticks, one a second; the last one leaves.
constexpr int TIMEDCONFIRM_TICKS = 6;
constexpr unsigned TIMEDCONFIRM_TICK_MS = 1000;
// The window timer of the countdown (the window layer takes no timer 0).
constexpr std::uintptr_t TIMEDCONFIRM_TIMER = 1;
// The training ground request that leaves by the countdown.
constexpr int TIMEDCONFIRM_GROUND_ACTION = 1;

class CDlgTimedConfirm : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTimedConfirm;
    static constexpr unsigned OWNER = 130;

    CDlgTimedConfirm() : CMyYvDialog(IDD) {}

    void OnLogout();
    void OnCountdown();
    void OnTrain();
    void OnTimer(std::uintptr_t nId);
    // The ticks since the window showed (the countdown's, once it runs).
    int GetTicks() const { return m_nTicks; }
    bool IsCounting() const { return m_bCounting; }

    void DoDataExchange() override;
    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The bulk closes of the game windows (1, 2) leave the question up.
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

private:
    void OnShown() override;
    void OnHidden() override;

    // Back to the question: texts, buttons and their places as the layout has them.
    void ShowQuestion();
    void ShowCount();
    void StopCount();

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staCount;
    CMyYvStatic m_staText;
    CMyYvButton m_btnLogout;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnCountdown;
    CMyYvButton m_btnTrain;
    // The moved controls' layout places, relative to the window.
    std::array<RECT, 3> m_rcLayout{};
    int m_nTicks = 0;
    bool m_bCounting = false;
};
