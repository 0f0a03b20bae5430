/*
 * Explains one recipe in one of two modes that share a window. Show checks its arguments, switches
 * between two groups of controls and hands over to ShowMissing, which lists the materials that the
 * brewing window cannot find, or to ShowBrewable, which names the product and requests its skill
 * value. That value comes back later through Refresh.
 */
#include "ui/items/DlgMissingMaterial.h"

#include "feature/BrewData.h"
#include "role/Hero.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgBrew.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <initializer_list>

namespace {
enum : std::uint32_t {
    MISSING_TEXT_BUY = 201008,
    MISSING_TEXT_HEADING = 201011,
    MISSING_TEXT_SKILL = 201012,
    MISSING_TEXT_LINE = 201016,
};
} // namespace

void CDlgMissingMaterial::DoDataExchange() {
    BindFrame(m_frame, MISSING_IDC_TITLE, MISSING_IDC_HELP, MISSING_IDC_CLOSE);
    DDX_Control(MISSING_IDC_HEADING, m_staHeading);
    DDX_Control(MISSING_IDC_LINES, m_staLines);
    DDX_Control(MISSING_IDC_PRODUCT, m_staProduct);
    DDX_Control(MISSING_IDC_SKILL, m_staSkill);
    DDX_Control(MISSING_IDC_OBTAIN, m_btnObtain);
    DDX_Control(MISSING_IDC_BUY, m_btnBuy);
}

void CDlgMissingMaterial::MessageMap() {
    // How to obtain a material has no page of its own.
    PushMsgMap(WM_COMMAND, MISSING_IDC_OBTAIN, [] {});
    PushMsgMap(WM_COMMAND, MISSING_IDC_BUY, [] { ItemRedText(MISSING_TEXT_BUY); });
}

int CDlgMissingMaterial::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staHeading, m_staLines, m_staProduct, m_staSkill, m_btnObtain, m_btnBuy);
    m_staLines.SetMutiLine(1);
    return 1;
}

void CDlgMissingMaterial::Show(std::uint32_t idPhantling, std::uint32_t idProduct,
                               std::uint32_t nMode) {
    // A refused call returns before anything changes, so a window already open keeps its mode and
    // texts.
    if (idPhantling == 0 || idProduct == 0 || (nMode != MODE_MISSING && nMode != MODE_BREWABLE))
        return;
    m_nMode = nMode;
    ShowDialog(5);
    m_idPhantling = idPhantling;
    const bool bMissing = nMode == MODE_MISSING;
    // The two groups are switched in opposite directions on every call, because the window may
    // still show the other mode from the call before.
    for (CYvCtrl* p :
         std::initializer_list<CYvCtrl*>{&m_staHeading, &m_staLines, &m_btnObtain, &m_btnBuy})
        p->ShowWindow(bMissing ? 5 : 0);
    for (CYvCtrl* p : std::initializer_list<CYvCtrl*>{&m_staProduct, &m_staSkill})
        p->ShowWindow(bMissing ? 0 : 5);
    if (bMissing)
        ShowMissing(idProduct);
    else
        ShowBrewable(idProduct);
}

void CDlgMissingMaterial::ShowMissing(std::uint32_t idProduct) {
    m_staHeading.SetWindowTextA(CHero::DataSetText(MISSING_TEXT_HEADING));
    std::string lines;
    SBrewRecipe recipe;
    // Without a brewing window or a recipe for the product, lines stays empty and the text is
    // cleared rather than left from an earlier recipe.
    if (m_pBrew != nullptr && CDlgBrew::FindRecipe(idProduct, recipe)) {
        // One record of used materials serves all the lookups of this recipe, so it must be
        // created outside the loop.
        CDlgBrew::SUsedMaterials used;
        for (std::uint32_t dwCode : recipe.dwMaterial) {
            CDlgBrew::SBrewSlot found;
            if (dwCode == 0 || m_pBrew->FindMaterial(dwCode, CDlgBrew::FIND_LOWEST, found, used))
                continue;
            const std::string name =
                CutName(CDlgBrew::GetMaterialName(dwCode).c_str(), MATERIAL_NAME_MAX);
            // The last digit of the code gives the grade shown, counted from 1: a code ending in 4
            // is listed as grade 5.
            const std::string line =
                ItemText(MISSING_TEXT_LINE, name.c_str(), static_cast<int>(dwCode % 10) + 1) + "\n";
            // Only whole lines: one that does not fit the text ends the list.
            if (lines.size() + line.size() > TEXT_MAX)
                break;
            lines += line;
        }
    }
    m_staLines.SetWindowTextA(lines.c_str());
}

void CDlgMissingMaterial::ShowBrewable(std::uint32_t idProduct) {
    m_staProduct.SetWindowTextA(
        CutName(CDlgBrew::GetItemTypeName(idProduct).c_str(), TEXT_MAX).c_str());
    // Zero stands in until the answer arrives, so the value of the previous product is not shown
    // for this one. A product with a negative recipe key sends no query and stays at zero.
    ShowSkill(0);
    const int nKey = CDlgBrew::GetRecipeKey(idProduct);
    if (nKey >= 0)
        g_objHero.GetBrewData().QuerySkillValue(static_cast<std::uint32_t>(nKey));
}

void CDlgMissingMaterial::ShowSkill(std::uint32_t nValue) {
    m_staSkill.SetWindowTextA(ItemText(MISSING_TEXT_SKILL, nValue).c_str());
}

void CDlgMissingMaterial::Refresh() {
    CMainWindow<IDD_CDlgMissingMaterial, IDD_CDlgListSelect>::Refresh();
    // In the other mode the skill text is hidden, so an answer arriving then is ignored.
    if (IsWindowVisible() && m_nMode == MODE_BREWABLE)
        ShowSkill(g_objHero.GetBrewData().GetSkillValue());
}
