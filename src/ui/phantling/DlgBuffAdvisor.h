#pragma once
// The buff advisor (dialog 470): what one of the hero's own Phantlings does
// as an advisor at its present star level - its name, its type's name and
// up to seven effect lines from the advisor rules and description of the
// role data. It shows what held when it was opened; the attribute window's
// detail button opens and closes it.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgBuffAdvisor : public CMainWindow<IDD_CDlgBuffAdvisor, 130> {
public:
    static constexpr int LINE_AMOUNT = 7;
    static constexpr int SMALL_HEIGHT = 180;
    static constexpr int BIG_HEIGHT = 279;
    static constexpr const char* SMALL_BACKGROUND = "PhantlingAbility_BkSml";
    static constexpr const char* BIG_BACKGROUND = "PhantlingAbility_BkBig";

    enum : unsigned {
        IDC_TITLE = 3507,
        IDC_HELP = 3508,
        IDC_NAME = 3509,
        IDC_OK = 3510,
        IDC_TYPE = 3511,
        IDC_CLOSE = 3513,
    };
    // Effect lines 1 to 7.
    static constexpr std::array<unsigned, LINE_AMOUNT> kLineIds{3512, 3515, 3516, 3517,
                                                                3518, 3519, 3520};

    // Shows the window for an own Phantling; 0 changes nothing.
    void OpenFor(std::uint32_t idPhantling);
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    void Refresh() override;
    // Keeps the window's corner and width; the small or the big height and
    // background.
    void ApplySize(bool bSmall);

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    std::uint32_t m_idPhantling = 0;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staName;
    CMyYvStatic m_staType;
    std::array<CMyYvStatic, LINE_AMOUNT> m_staLines;
    CMyYvButton m_btnOk;
};
