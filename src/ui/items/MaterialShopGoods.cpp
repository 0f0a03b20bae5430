/*
 * Keeps the list of materials a shop offers and shows it in four fixed rows. FillGoods rebuilds
 * m_vecGoods, DrawRows lays it out from the top row down, and Buy looks the pressed row up in the
 * same list. After a change to the list DrawRows must run again, or the rows show other goods than
 * Buy would request.
 */
#include "ui/items/MaterialShopGoods.h"

#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "window/WinMsg.h"

namespace {
// The buy form of the item request: a mark, the type, the hero, the amount.
constexpr std::uint32_t MATERIAL_BUY_MARK = 10;
constexpr int MATERIAL_BUY_ACTION = 53;
} // namespace

void CMaterialShopGoods::FillGoods(std::uint32_t dwItemType, bool bShown) {
    // Cleared first, so the early returns below leave an empty list and not the last item's goods.
    m_vecGoods.clear();
    const std::uint32_t dwFirst = m_kind.dwFirstMaterial;
    if (dwItemType == 0) {
        if (bShown)
            for (int i = 0; i < MATERIAL_SHOP_ROWS; ++i)
                m_vecGoods.push_back(dwFirst + static_cast<std::uint32_t>(i));
        return;
    }
    IRoleDataEx* ex = RoleDataExQuery();
    const CRoleRecord* pRecord = ex ? ex->GetRecord(ROLETABLE_ITEM_MATERIAL, dwItemType) : nullptr;
    if (pRecord == nullptr)
        return;
    // A field other than 0 means the equipment takes that material. If only the first and third
    // fields are set, the list is the first material and the first + 2, so a row number is not a
    // material number.
    for (int i = 0; i < MATERIAL_SHOP_ROWS; ++i)
        if (pRecord->U32(m_kind.nFirstField + static_cast<std::size_t>(i) * MaterialLayout::STEP) !=
            0)
            m_vecGoods.push_back(dwFirst + static_cast<std::uint32_t>(i));
}

void CMaterialShopGoods::BindRows(CMyYvDialog& dlg) {
    for (int i = 0; i < MATERIAL_SHOP_ROWS; ++i) {
        dlg.DDX_Control(m_kind.nPicture[i], m_imgRow[i]);
        dlg.DDX_Control(m_kind.nText[i], m_staRow[i]);
        dlg.DDX_Control(m_kind.nBuy[i], m_btnRow[i]);
    }
}

void CMaterialShopGoods::InitRows(CMyYvDialog& dlg) {
    for (int i = 0; i < MATERIAL_SHOP_ROWS; ++i) {
        dlg.AddCtrl(&m_imgRow[i], true);
        dlg.AddCtrl(&m_staRow[i], true);
        dlg.AddCtrl(&m_btnRow[i], true);
        m_imgRow[i].InitPicture(nullptr, 1, 0, -1);
        m_staRow[i].SetMutiLine(1);
    }
}

void CMaterialShopGoods::MapRows(CMyYvDialog& dlg) {
    // The row is captured by value, so each button keeps its own; the material is looked up only
    // when the button is pressed.
    for (int i = 0; i < MATERIAL_SHOP_ROWS; ++i)
        dlg.PushMsgMap(WM_COMMAND, m_kind.nBuy[i], [this, i] { Buy(i); });
}

void CMaterialShopGoods::DrawRows() {
    for (int i = 0; i < MATERIAL_SHOP_ROWS; ++i) {
        const bool bShown = static_cast<std::size_t>(i) < m_vecGoods.size();
        if (!bShown) {
            m_imgRow[i].ClearPicture();
            m_staRow[i].SetWindowTextA("");
        } else {
            const std::uint32_t dwType = m_vecGoods[static_cast<std::size_t>(i)];
            m_imgRow[i].SetItemPicture(dwType);
            // Goes back from the type to the material's place among the four, as the second row
            // may hold the third material. A type below the first wraps to a huge number and gets
            // an empty text.
            const std::uint32_t nIndex = dwType - m_kind.dwFirstMaterial;
            m_staRow[i].SetWindowTextA(nIndex < MATERIAL_SHOP_ROWS
                                           ? CHero::DataSetText(m_kind.idDescription[nIndex])
                                           : "");
        }
        m_imgRow[i].ShowWindow(bShown ? 5 : 0);
        m_staRow[i].ShowWindow(bShown ? 5 : 0);
        m_btnRow[i].ShowWindow(bShown ? 5 : 0);
    }
}

void CMaterialShopGoods::Buy(int nRow) {
    // Rows past the end of the list have nothing to buy.
    if (nRow < 0 || static_cast<std::size_t>(nRow) >= m_vecGoods.size())
        return;
    CMsgItem msg;
    if (msg.Create(MATERIAL_BUY_MARK, m_vecGoods[static_cast<std::size_t>(nRow)], g_objHero.GetID(),
                   1, MATERIAL_BUY_ACTION))
        msg.Send();
}
