#pragma once
// The reserve refill window (dialog 433): buys life or mana reserve for
// money. The amount is typed or raised by the +1000, +5000, +10000 and MAX
// buttons, never beyond the room left in the reserve; OK checks the request
// and sends it (1314, actions 4 and 5). The server's answer plays the
// reserve's refill effect on the icon.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgHpMpState;

constexpr unsigned BLESS_IDC_HINT = 3177;
constexpr unsigned BLESS_IDC_ICON = 3176;
constexpr unsigned BLESS_IDC_AMOUNT = 3178;
constexpr unsigned BLESS_IDC_ADD_1000 = 3179;
constexpr unsigned BLESS_IDC_ADD_5000 = 3180;
constexpr unsigned BLESS_IDC_ADD_10000 = 3148;
constexpr unsigned BLESS_IDC_MAX = 3149;
constexpr unsigned BLESS_IDC_OK = 3150;
constexpr unsigned BLESS_IDC_CLOSE = 3151;
// Refill actions of 1314 that buy reserve.
constexpr int RESERVEREFILL_BUY_LIFE = 4;
constexpr int RESERVEREFILL_BUY_MANA = 5;
// The refusals and the hint.
constexpr unsigned BLESS_TEXT_LEVEL = 200931;
constexpr unsigned BLESS_TEXT_NO_AMOUNT = 200927;
constexpr unsigned BLESS_TEXT_LIFE_TOO_LITTLE = 200928;
constexpr unsigned BLESS_TEXT_MANA_TOO_LITTLE = 200934;
constexpr unsigned BLESS_TEXT_LIFE_FULL = 200929;
constexpr unsigned BLESS_TEXT_MANA_FULL = 200935;
constexpr unsigned BLESS_TEXT_NO_MONEY = 200930;
constexpr unsigned BLESS_TEXT_TOO_MUCH = 200926;
constexpr unsigned BLESS_TEXT_ROOM = 200920;
constexpr unsigned BLESS_TEXT_HINT = 200938;
constexpr unsigned BLESS_TEXT_LIFE = 200937;
constexpr unsigned BLESS_TEXT_MANA = 200936;
// The system channel the refusals go to.
constexpr int BLESS_CHAT_CHANNEL = 2017;

class CDlgBlessSupply : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgBlessSupply;
    static constexpr unsigned OWNER = 130;
    enum { RESERVE_NONE = 0, RESERVE_LIFE = 1, RESERVE_MANA = 2 };

    CDlgBlessSupply() : CMyYvDialog(IDD) {}

    void SetStateWindow(CDlgHpMpState* pState) { m_pState = pState; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Kinds 1 and 2 only; refused while a battle runs (unless the hero is
    // only entering one).
    bool Open(int nKind);
    int GetKind() const { return m_nKind; }
    void Refresh() override;
    void OnLifeRefilled(std::uint32_t dwAmount) { OnRefilled(RESERVE_LIFE, dwAmount); }
    void OnManaRefilled(std::uint32_t dwAmount) { OnRefilled(RESERVE_MANA, dwAmount); }
    CMyYvImage& Icon() { return m_imgIcon; }
    CMyYvEdit& AmountEdit() { return m_edtAmount; }

    void OnAdd(std::uint32_t dwMore);
    void OnMax();
    void OnOK();
    // An amount beyond the room left becomes the room, with a red line.
    void ClampAmount();

    // Room left in the reserve of a kind (0 when full or for no kind).
    static std::uint32_t Room(int nKind);

private:
    void OnHidden() override;

    void OnRefilled(int nKind, std::uint32_t dwAmount);
    void SetAmount(std::uint64_t n);

    CDlgHpMpState* m_pState = nullptr;
    int m_nKind = RESERVE_NONE;
    CMyYvStatic m_staHint;
    CMyYvImage m_imgIcon;
    CMyYvEdit m_edtAmount;
    CMyYvButton m_btnAdd1000;
    CMyYvButton m_btnAdd5000;
    CMyYvButton m_btnAdd10000;
    CMyYvButton m_btnMax;
    CMyYvButton m_btnOk;
    uibase::CWindowFrame m_frame;
};
