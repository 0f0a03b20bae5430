#pragma once
// What a recipe of the recipe list asks (dialog 441): for a recipe whose
// materials are not all at hand the missing ones with their least grades,
// for a brewable one the product's name and the recipe's skill value, which
// the server answers.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgBrew;

// The control ids of layout 441.
enum : unsigned {
    MISSING_IDC_TITLE = 3238,
    MISSING_IDC_HEADING = 3226,
    MISSING_IDC_LINES = 3229,
    MISSING_IDC_PRODUCT = 3227,
    MISSING_IDC_SKILL = 3228,
    MISSING_IDC_OBTAIN = 3241,
    MISSING_IDC_BUY = 3242,
    MISSING_IDC_HELP = 3239,
    MISSING_IDC_CLOSE = 3240,
};

class CDlgMissingMaterial : public CMainWindow<IDD_CDlgMissingMaterial, IDD_CDlgListSelect> {
public:
    enum : std::uint32_t { MODE_MISSING = 0, MODE_BREWABLE = 1 };
    // The longest material name in a line, and the longest texts shown.
    static constexpr std::size_t MATERIAL_NAME_MAX = 49;
    static constexpr std::size_t TEXT_MAX = 199;

    void SetBrewWindow(const CDlgBrew* pBrew) { m_pBrew = pBrew; }

    // The frame's drawing stays reachable beside the opening form.
    using CMyYvDialog::Show;
    // Ignored for a zero Phantling or product or another mode.
    void Show(std::uint32_t idPhantling, std::uint32_t idProduct, std::uint32_t nMode);
    // The skill value arrived (UI 1339).
    void Refresh() override;

    std::uint32_t GetMode() const { return m_nMode; }
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    const CMyYvStatic& Lines() const { return m_staLines; }
    const CMyYvStatic& ProductName() const { return m_staProduct; }
    const CMyYvStatic& SkillText() const { return m_staSkill; }

    YV_DIALOG_HOOKS();

private:
    void ShowMissing(std::uint32_t idProduct);
    void ShowBrewable(std::uint32_t idProduct);
    void ShowSkill(std::uint32_t nValue);

    std::uint32_t m_idPhantling = 0;
    std::uint32_t m_nMode = MODE_MISSING;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staHeading;
    CMyYvStatic m_staLines;
    CMyYvStatic m_staProduct;
    CMyYvStatic m_staSkill;
    CMyYvButton m_btnObtain;
    CMyYvButton m_btnBuy;
    const CDlgBrew* m_pBrew = nullptr;
};
