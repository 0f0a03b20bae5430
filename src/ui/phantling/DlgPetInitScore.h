#pragma once
// The appraisal window (dialog 491): how a Phantling's appraisal score is
// made up, one line per initial attribute, the other score parts, and the
// final score in large digits with a star. It sends nothing.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHost;
class CPhantling;

class CDlgPetInitScore : public CMainWindow<IDD_CDlgPetInitScore, 130> {
public:
    enum : unsigned {
        IDC_NAME = 3714,
        IDC_ATTR_SUM = 3685,
        IDC_BASE = 3707,
        IDC_EXPERIENCE = 3708,
        IDC_TEMPER = 3709,
        IDC_HOUSE = 3710,
        IDC_BLOODLINE = 3711,
        IDC_IMMORTAL = 3712,
        IDC_FINAL = 3713,
        IDC_DAO = 3715,
        IDC_OK = 3683,
        IDC_HELP = 3684,
        IDC_CLOSE = 1959,
    };
    // The attribute lines, attributes 1-8 in order.
    static constexpr std::array<unsigned, 8> kAttrIds{3686, 3687, 3694, 3691,
                                                      3689, 3697, 3693, 3688};

    // The host whose Phantling the window shows when it is opened.
    void SetHost(const CDlgPhantlingHost* pHost) { m_pHost = pHost; }
    // The Phantling is kept by id and found again at each use: it may be
    // released while the window stands open.
    void SetPhantling(std::uint32_t idPhantling) { m_idPhantling = idPhantling; }
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    void RefreshIfShown();
    void Refresh() override;

    YV_DIALOG_HOOKS();
    int Show() override;

    // The final score's pictures from (x, y): a digit picture per digit, the
    // dot picture for the point, the star last.
    static void DrawStarScore(int x, int y, double dValue);

private:
    void OnShown() override;

    const CPhantling* FindPhantling() const;
    void Clear();

    CMyYvStatic m_staName;
    CMyYvStatic m_staAttrSum;
    std::array<CMyYvStatic, 8> m_staAttr;
    CMyYvStatic m_staBase;
    CMyYvStatic m_staExperience;
    CMyYvStatic m_staTemper;
    CMyYvStatic m_staHouse;
    CMyYvStatic m_staBloodline;
    CMyYvStatic m_staImmortal;
    CMyYvStatic m_staDao;
    CMyYvStatic m_staFinal;
    CMyYvButton m_btnOk;
    uibase::CWindowFrame m_frame;
    std::uint32_t m_idPhantling = 0;
    const CDlgPhantlingHost* m_pHost = nullptr; // not owned
};
