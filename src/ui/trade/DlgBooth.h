#pragma once
// The hero's own stall (dialog 233): the goods the hero has up, six to a
// page with price and currency, the booth number as digit pictures and the
// time left while the stall runs on a timer. Goods go up by a drop from the
// bag or the Phantling list (the main dialog asks the price) and come back
// with the take-back buttons. Every request goes through the hero's stall;
// the window never sends one itself, and closing it keeps the stall open.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/BoothWindow.h"

#include <array>
#include <cstdint>

class CDlgBooth : public COwnBoothWindow<233, true> {
public:
    enum : unsigned {
        IDC_HAWK = 1291,
        IDC_SETTLE = 3043,
        IDC_REMOTE = 3195,
        IDC_IDLE_TEXT = 3196,
        IDC_TIMED_TEXT = 3197,
        IDC_TIME_LEFT = 3198,
        IDC_CLOSE = 1286,
        IDC_HELP = 1667,
    };
    // The price change buttons are part of the dialog but never shown.
    static constexpr std::array<unsigned, SLOTS> kChangeIds{1557, 1559, 1118, 1120, 1122, 1124};
    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnGoodsSlot(int k);
    void OnTakeBack(int k);
    void OnSettlement();
    void OnRemoteBrowse();
    void OnClose();

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTimerControls();

    CMyYvStatic m_staIdleText;
    CMyYvStatic m_staTimedText;
    CMyYvStatic m_staTimeLeft;
    CMyYvButton m_btnHawk;
    CMyYvButton m_btnSettle;
    CMyYvButton m_btnRemote;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnHelp;
    std::array<CMyYvButton, SLOTS> m_btnChange;
};
