#pragma once
// The brewing window (dialog 438): one of the hero's Phantlings (the
// brewing Phantling) brews a product whose recipe it knows. The player
// chooses the product in the recipe list, fills the recipe's up to six
// material rows from the bag or the Phantling's brewing store (by drag, or
// by the best or lowest grades at hand) and starts brewing; the server
// answers with the store and its texts.
#include "feature/BrewData.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <set>
#include <string>

class CDlgListSelect;
class CDlgBrewSlots;
class CMyYvItemGrid;

// The control ids of layout 438.
enum : unsigned {
    BREW_IDC_TITLE = 3217,
    BREW_IDC_HEADING = 3223,
    BREW_IDC_ICON1 = 3017,  // rows 1-6: 3017-3022
    BREW_IDC_NAME1 = 3031,  // rows 1-6: 3031, 3033, ... 3041
    BREW_IDC_GRADE1 = 3044, // rows 1-6: 3044-3049
    BREW_IDC_HELP1 = 3032,  // rows 1-6: 3032, 3034, ... 3042
    BREW_IDC_PRODUCT = 3220,
    BREW_IDC_PRODUCT_CAPTION = 3029,
    BREW_IDC_CHOOSE = 3224,
    BREW_IDC_BEST = 3221,
    BREW_IDC_LOWEST = 3222,
    BREW_IDC_START = 3043,
    BREW_IDC_HELP = 3218,
    BREW_IDC_CLOSE = 3219,
};

class CDlgBrew : public CMainWindow<IDD_CDlgBrew, 130> {
public:
    static constexpr int ROWS = SBrewRecipe::MATERIALS;
    // Grades above this one are precious: placing one by filling warns.
    static constexpr int PRECIOUS_GRADE = 5;
    enum : int { FIND_BEST = 0, FIND_LOWEST = 1 };

    // What sits in a material row.
    struct SBrewSlot {
        std::uint32_t idItem = 0; // a bag item (0 for a store material)
        std::uint32_t dwCode = 0; // its item type or store code; 0: empty
        std::uint32_t nGrade = 0;
        std::uint32_t nSource = 0; // CBrewData::SOURCE_BAG or SOURCE_STORE
    };
    // The bag items and store codes one filling has taken.
    struct SUsedMaterials {
        std::set<std::uint32_t> items;
        std::set<std::uint32_t> codes;
    };

    // The recipe list it owns, the brewing store beside it and the hero bag
    // (the interface sets them).
    void SetWindows(CDlgListSelect* pList, CDlgBrewSlots* pStore, CMyYvDialog* pHeroBag,
                    CMyYvItemGrid* pBagGrid) {
        m_pList = pList;
        m_pStore = pStore;
        m_pHeroBag = pHeroBag;
        m_pBagGrid = pBagGrid;
    }

    // Shows the window for a brewing Phantling.
    void Open(std::uint32_t idPhantling);
    // The recipe list's confirmed product; ignored while hidden.
    void SetProduct(std::uint32_t idProduct);
    // Whether the materials at hand fill every row of the product's recipe.
    bool CanBrew(std::uint32_t idProduct) const;
    static bool FindRecipe(std::uint32_t idProduct, SBrewRecipe& out) {
        return FindBrewRecipe(idProduct, out);
    }
    static std::string GetMaterialName(std::uint32_t dwCode) { return BrewMaterialName(dwCode); }
    static std::string GetItemTypeName(std::uint32_t idType);
    // The recipe's key, -1 for none.
    static int GetRecipeKey(std::uint32_t idProduct);
    // A material for a recipe code: the best grade (FIND_BEST) or the lowest
    // grade at or above the code's (FIND_LOWEST) among the bag and, when the
    // store lists are this Phantling's, the brewing store; what is found is
    // reserved in used.
    bool FindMaterial(std::uint32_t dwCode, int nMode, SBrewSlot& out, SUsedMaterials& used) const;
    bool HasMaterialInBag(std::uint32_t dwCode) const;
    bool HasMaterialInStore(std::uint32_t dwCode) const;

    // The player's steps.
    void PutMaterials(bool bBest);
    void OnSlotClicked(int nRow); // rows 1-6: a material dropped on the icon
    void RemoveSlot(int nRow);    // rows 1-6: the icon's right release
    void OnHelpMaterial(int nRow);
    void OnStartBrew();

    std::uint32_t GetPhantling() const { return m_idPhantling; }
    std::uint32_t GetProduct() const { return m_idProduct; }
    const SBrewSlot& Slot(int nRow) const { return m_slot[nRow - 1]; }
    const CMyYvImage& Icon(int nRow) const { return m_imgIcon[nRow - 1]; }
    const std::string& IconPicture(int nRow) const { return m_strIcon[nRow - 1]; }
    const std::string& ProductPicture() const { return m_strProduct; }
    const CMyYvStatic& NameText(int nRow) const { return m_staName[nRow - 1]; }
    const CMyYvStatic& GradeText(int nRow) const { return m_staGrade[nRow - 1]; }
    const CMyYvButton& HelpButton(int nRow) const { return m_btnHelpRow[nRow - 1]; }
    const CMyYvButton& StartButton() const { return m_btnStart; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void EmptyRow(int nRow);
    void ShowIcon(int nRow, std::uint32_t dwCode);
    void ShowProduct(std::uint32_t idProduct);
    void EnableActions(bool bEnable);
    void ClearSlots();
    // A material's code fits a recipe row's code: the same kind, a sub-kind
    // at or above (or any for 99) and a grade at or above.
    static bool Fits(std::uint32_t dwRowCode, std::uint32_t dwCode);
    // The material code row nRow (1-6) of the chosen product's recipe asks;
    // false without a product or recipe, off the rows, or when the code
    // reads as no material.
    bool RowCode(int nRow, std::uint32_t& dwRowCode) const;
    // The chosen product's recipe; without a product a red line, false then
    // and without a recipe.
    bool ProductRecipe(SBrewRecipe& recipe) const;
    bool SlotHoldsItem(std::uint32_t idItem) const;
    bool SlotHoldsCode(std::uint32_t dwCode) const;
    bool StoreIsMine() const;
    void MarkFitting(std::uint32_t dwRowCode) const;

    std::uint32_t m_idPhantling = 0;
    std::uint32_t m_idProduct = 0;
    SBrewSlot m_slot[ROWS];
    std::string m_strIcon[ROWS];
    std::string m_strProduct;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staHeading;
    CMyYvImage m_imgIcon[ROWS];
    CMyYvStatic m_staName[ROWS];
    CMyYvStatic m_staGrade[ROWS];
    CMyYvButton m_btnHelpRow[ROWS];
    CMyYvImage m_imgProduct;
    CMyYvStatic m_staProductCaption;
    CMyYvButton m_btnChoose;
    CMyYvButton m_btnBest;
    CMyYvButton m_btnLowest;
    CMyYvButton m_btnStart;
    CDlgListSelect* m_pList = nullptr;
    CDlgBrewSlots* m_pStore = nullptr;
    CMyYvDialog* m_pHeroBag = nullptr;
    CMyYvItemGrid* m_pBagGrid = nullptr;
};
