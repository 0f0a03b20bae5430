#pragma once
// What the two material shops beside the equipment upgrade and improvement
// windows share: the goods each offers for the equipment in its window, in
// four rows of picture, description and buy button.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int MATERIAL_SHOP_ROWS = 4;

// One shop's controls, row by row, and the description texts of its four
// materials.
struct SMaterialShopKind {
    unsigned nPicture[MATERIAL_SHOP_ROWS];
    unsigned nText[MATERIAL_SHOP_ROWS];
    unsigned nBuy[MATERIAL_SHOP_ROWS];
    std::uint32_t idDescription[MATERIAL_SHOP_ROWS];
    std::uint32_t dwFirstMaterial;
    std::size_t nFirstField; // of the material record
};

// The goods of a material shop: its four materials that the equipment
// type's material record takes, in list order.
class CMaterialShopGoods {
public:
    explicit CMaterialShopGoods(const SMaterialShopKind& kind) : m_kind(kind) {}
    virtual ~CMaterialShopGoods() = default;
    const std::vector<std::uint32_t>& GetGoods() const { return m_vecGoods; }
    // Buys one piece of row i's material (nothing past the list).
    void Buy(int nRow);

protected:
    // Type 0: all four while the window is shown, none while it is hidden.
    // Another type: those its material record takes; none without a record.
    void FillGoods(std::uint32_t dwItemType, bool bShown);
    void BindRows(CMyYvDialog& dlg);
    void InitRows(CMyYvDialog& dlg);
    void MapRows(CMyYvDialog& dlg);
    // Shows the listed goods in the first rows and hides the others.
    void DrawRows();

private:
    const SMaterialShopKind& m_kind;
    std::vector<std::uint32_t> m_vecGoods;
    CMyYvImage m_imgRow[MATERIAL_SHOP_ROWS];
    CMyYvStatic m_staRow[MATERIAL_SHOP_ROWS];
    CMyYvButton m_btnRow[MATERIAL_SHOP_ROWS];
};

// A material shop window of dialog Id: the rows of its kind are all it shows,
// so binding, mapping, setting up and refreshing are the same for each shop.
template <unsigned Id>
class CMaterialShopWindow : public CItemWindow<Id, 130>, public CMaterialShopGoods {
public:
    explicit CMaterialShopWindow(const SMaterialShopKind& kind) : CMaterialShopGoods(kind) {}

    void DoDataExchange() override { BindRows(*this); }
    void MessageMap() override { MapRows(*this); }
    int OnInitDialog() override {
        CItemWindow<Id, 130>::OnInitDialog();
        InitRows(*this);
        DrawRows();
        return 1;
    }
    // The goods for the equipment type in the window beside.
    void Refresh(std::uint32_t dwItemType) {
        FillGoods(dwItemType, this->IsWindowVisible());
        if (this->IsWindowVisible())
            DrawRows();
        CMyYvDialog::Refresh();
    }
    using CMyYvDialog::Refresh;
};
