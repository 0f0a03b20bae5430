#pragma once
// The growth tab of the Phantling attribute window (dialog 365): the seven
// growth attributes with their points, where the player spreads the
// Phantling's unallocated points with plus and minus buttons (held: one at
// once, the next after 500 ms, then one every 100 ms) and confirms them, and
// the switch between automatic and manual allocation. The tab works on a
// copy: the server's answer changes the Phantling itself.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetAttribute.h"

#include <array>
#include <cstdint>
#include <memory>

class CDlgResetConfirm;
class CPhantling;

// A button that also tells its dialog when it is pressed (notification
// BUTTON_PRESSED), not only when it is let go.
class CPressButton : public CMyYvButton {
public:
    static constexpr std::uint16_t BUTTON_PRESSED = 245;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class CDlgPhantlingPoints : public CMyYvDialog, public IPhantlingAttributeTab {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingPoints;
    static constexpr unsigned OWNER = IDD_CDlgPetAttribute;
    static constexpr int ROW_AMOUNT = 7;
    static constexpr std::uint32_t FIRST_REPEAT_MS = 500;
    static constexpr std::uint32_t REPEAT_MS = 100;
    enum : int { HELD_NONE = 0, HELD_PLUS = 1, HELD_MINUS = 2 };
    enum : unsigned {
        IDC_KIND = 4348,
        IDC_EXP_SCORE = 2672,
        IDC_LUCK = 2737,
        IDC_BLOODLINE = 4149,
        IDC_CULTIVATION = 2673,
        IDC_REMAINING = 2724,
        IDC_MODE_LABEL = 4150,
        IDC_CONFIRM = 2843,
        IDC_INFO = 2832,
        IDC_MODE = 2833,
        IDC_AUTO = 2834,
        IDC_MANUAL = 2835,
        IDC_MODE_PANEL = 2836,
    };
    static constexpr std::array<unsigned, ROW_AMOUNT> kValueIds{4349, 2721, 2732, 2733,
                                                                2734, 2735, 2736};
    static constexpr std::array<unsigned, ROW_AMOUNT> kPointIds{4151, 4152, 4153, 4154,
                                                                4155, 4156, 4157};
    static constexpr std::array<unsigned, ROW_AMOUNT> kInitIds{2725, 2726, 2727, 2728,
                                                               2729, 2730, 2731};
    static constexpr std::array<unsigned, ROW_AMOUNT> kMinusIds{2837, 2839, 2841, 2844,
                                                                2846, 2848, 2850};
    static constexpr std::array<unsigned, ROW_AMOUNT> kPlusIds{2838, 2840, 2842, 2845,
                                                               2847, 2849, 2851};

    CDlgPhantlingPoints();
    ~CDlgPhantlingPoints() override;

    // The attribute window the tab belongs to, the Phantling info popup its
    // hidden button would toggle, and the point-reset confirmation that asks
    // before a first switch to manual allocation.
    void SetWindows(CDlgPetAttribute* pAttribute, CMyYvDialog* pInfo,
                    CDlgResetConfirm* pResetConfirm) {
        m_pAttribute = pAttribute;
        m_pInfo = pInfo;
        m_pResetConfirm = pResetConfirm;
    }

    void SetPhantling(const CPhantling* pPhantling) override;
    void RefreshAll();
    void AddPoint(int nRow);
    void RemovePoint(int nRow);
    void OnConfirm();
    void ToggleModeList();
    void SelectMode(int nIndex);

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;

    int GetAdded(int nRow) const {
        return nRow >= 0 && nRow < ROW_AMOUNT ? m_anAdded[static_cast<std::size_t>(nRow)] : 0;
    }
    int GetHeldRow() const { return m_nHeldRow; }
    int GetMode() const { return m_nMode; }
    bool IsModeListOpen() const { return m_bListOpen; }
    bool HasCopy() const { return m_pCopy != nullptr; }

private:
    void OnShown() override;
    void OnHidden() override;

    void UpdateRow(int nRow);
    void UpdateButtons();
    void UpdateRemaining();
    void UpdateHeader();
    void UpdateMode();
    std::uint32_t AddedSum() const;
    void Drop() { m_nHeldRow = -1; }
    void Repeat();

    std::array<CMyYvStatic, 7 + 3 * ROW_AMOUNT> m_statics;
    std::array<CPressButton, 2 * ROW_AMOUNT> m_steps;
    std::array<CMyYvButton, 6> m_buttons;

    std::unique_ptr<CPhantling> m_pCopy;
    std::array<int, ROW_AMOUNT> m_anAdded{};
    int m_nHeldRow = -1;
    int m_nHeldKind = HELD_NONE;
    std::uint32_t m_dwNextRepeat = 0;
    int m_nMode = 0;
    bool m_bListOpen = false;
    CDlgPetAttribute* m_pAttribute = nullptr;    // not owned
    CMyYvDialog* m_pInfo = nullptr;              // not owned
    CDlgResetConfirm* m_pResetConfirm = nullptr; // not owned
};
