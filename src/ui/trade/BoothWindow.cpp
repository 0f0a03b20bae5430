#include "ui/trade/BoothWindow.h"

#include "feature/Booth.h"
#include "gui/YvGui.h"
#include "ui/base/WindowUtils.h"
#include "ui/trade/BoothSlots.h"

#include <algorithm>
#include <cstdio>

void CBoothPart::InitPictures() {
    for (CMyYvImage& picture : m_imgGoods)
        picture.InitPicture(nullptr, m_layout.nPicType, 0, m_layout.nTipKind);
}

void CBoothPart::Bind(CYvDialog& dlg) {
    dlg.DDX_Control(IDC_PAGE, m_staPage);
    dlg.DDX_Control(IDC_PAGES, m_staPages);
    dlg.DDX_Control(IDC_NUMBER, m_staNumber);
    dlg.DDX_Control(m_layout.nPageUp, m_btnPageUp);
    dlg.DDX_Control(m_layout.nPageDown, m_btnPageDown);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        dlg.DDX_Control(m_layout.picture[i], m_imgGoods[i]);
        dlg.DDX_Control(m_layout.price[i], m_staPrice[i]);
        dlg.DDX_Control(m_layout.currency[i], m_staCurrency[i]);
        dlg.DDX_Control(m_layout.action[i], m_btnAction[i]);
    }
}

void CBoothPart::AddSlots(CYvDialog& dlg) {
    for (std::size_t i = 0; i < SLOTS; ++i) {
        dlg.AddCtrl(&m_imgGoods[i]);
        dlg.AddCtrl(&m_staPrice[i]);
        dlg.AddCtrl(&m_staCurrency[i], m_layout.bOwnBooth);
        dlg.AddCtrl(&m_btnAction[i], !m_layout.bOwnBooth);
    }
}

void CBoothPart::Clear() {
    for (std::size_t i = 0; i < SLOTS; ++i) {
        m_imgGoods[i].ClearPicture();
        m_staPrice[i].SetWindowTextA("");
    }
}

void CBoothPart::WritePages(int nEntries) {
    const int nPages = m_layout.bOwnBooth ? nEntries / SLOTS + 1 : (nEntries + SLOTS - 1) / SLOTS;
    const int nPage = m_nPageStart / SLOTS + 1;
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", nPage);
    m_staPage.SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%d", std::clamp(nPages, 1, MAX_PAGES));
    m_staPages.SetWindowTextA(sz);
    m_btnPageUp.EnableWindow(m_nPageStart != 0);
    // An empty viewed booth has no page to go down to either; the own
    // booth's page past its goods still offers its empty page.
    const bool bMore = m_layout.bOwnBooth ? nPage != nPages : nPage < nPages;
    m_btnPageDown.EnableWindow(bMore && nPage < MAX_PAGES);
}

void CBoothPart::FillSlot(int k, const BoothEntry* pEntry, int i, bool bPastEnd) {
    const auto slot = static_cast<std::size_t>(k);
    if (bPastEnd) {
        m_staCurrency[slot].SetBackGroundAni(boothslots::CURRENCY_MONEY);
        return;
    }
    if (pEntry != nullptr)
        boothslots::FillGoodsSlot(m_imgGoods[slot], m_staPrice[slot], m_staCurrency[slot], *pEntry,
                                  i, m_layout.nPicType, m_layout.bPlusLevel);
}

void CBoothPart::WriteNumber(std::uint32_t nNumber) {
    boothslots::WriteNumber(m_staNumber, nNumber);
}

void CBoothPart::DrawNumber() const {
    boothslots::DrawNumber(m_staNumber);
}

int CBoothPart::HoverEntry(const CYvBaseWindow& window) const {
    if (!window.IsWindowVisible())
        return -1;
    for (std::size_t i = 0; i < SLOTS; ++i)
        if (m_imgGoods[i].HasPicture() && IsCursorInWindow(&m_imgGoods[i]))
            return m_nPageStart + static_cast<int>(i);
    return -1;
}
