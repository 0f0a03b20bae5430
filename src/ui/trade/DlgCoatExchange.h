#pragma once
// The coat trade-in (dialog 403): the coats an NPC offers, twelve to a page,
// the most expensive first. The player picks the new coat with the right
// button, puts an old coat of the bag into the old-coat box, reads the
// trade-in price (the new coat's emoney price less 80 % of the old one's) and
// confirms; the answer sends the trade-in to the NPC the hero talks to.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The control ids of layout 403.
enum : unsigned {
    COAT_IDC_SLOT0 = 2996, // to 3007, three columns and four rows
    COAT_IDC_PREV = 3008,
    COAT_IDC_NEXT = 3009,
    COAT_IDC_PAGE = 2986,
    COAT_IDC_NEW_HINT = 3013,
    COAT_IDC_NEW = 3010,
    COAT_IDC_NEW_NAME = 2981,
    COAT_IDC_NEW_PRICE = 2982,
    COAT_IDC_OLD_HINT = 2980,
    COAT_IDC_OLD = 3011,
    COAT_IDC_OLD_NAME = 2983,
    COAT_IDC_OLD_PRICE = 2984,
    COAT_IDC_TRADE_PRICE = 2985,
    COAT_IDC_EXCHANGE = 3012,
    COAT_IDC_HELP = 3014,
    COAT_IDC_CLOSE = 3015,
};

// The old coats a trade-in takes: item types 200000 to 201999.
bool IsOldCoatType(std::uint32_t idType);
// A signed amount with thousands separators and its sign in front
// ("-1,500"): the separators go between the digits only.
std::string GroupedSigned(std::int64_t n);

class CDlgCoatExchange : public CMainWindow<IDD_CDlgCoatExchange, 130> {
public:
    static constexpr int PAGE_COATS = 12;

    struct SCoat {
        std::uint32_t idType = 0;
        std::uint32_t dwPrice = 0; // emoney
        std::uint8_t ucSex = 0;
        std::string strName;
        std::string strText;
    };

    CDlgCoatExchange();
    ~CDlgCoatExchange() override;

    void OnPrevPage();
    void OnNextPage();
    void OnExchange();
    // The new coat of a slot of the page (0-11).
    void PickNewCoat(int nSlot);
    // An old coat put into the box: its type and its item id.
    void SetOldCoat(std::uint32_t idType, std::uint32_t idItem);
    // UI 163: asks the NPC for the trade-in and closes; nothing without an
    // NPC.
    void SendExchange(std::uint32_t idNpc);

    int GetPage() const { return m_nPage; }
    int GetPageCount() const;
    const std::vector<SCoat>& GetCoats() const { return m_vecCoats; }
    std::uint32_t GetNewType() const { return m_idNewType; }
    std::uint32_t GetOldItem() const { return m_idOldItem; }
    std::uint32_t GetOldType() const { return m_idOldType; }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void BuildList();
    void ClearSelection();
    void ShowPage();
    void UpdateTradePrice();
    void ForgetOldCoat();
    const SCoat* FindCoat(std::uint32_t idType) const;
    int SlotUnder(POINT pt) const;
    void ShowCoatTip(const SCoat& coat, const RECT& rcSlot) const;

    std::array<CMyYvImage, PAGE_COATS> m_imgSlots;
    CMyYvImage m_btnPrev; // bound as a picture
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    CMyYvStatic m_staNewHint;
    CMyYvImage m_imgNew;
    CMyYvStatic m_staNewName;
    CMyYvStatic m_staNewPrice;
    CMyYvStatic m_staOldHint;
    CMyYvImage m_imgOld;
    CMyYvStatic m_staOldName;
    CMyYvStatic m_staOldPrice;
    CMyYvStatic m_staTradePrice;
    CMyYvButton m_btnExchange;
    uibase::CWindowFrame m_frame;

    int m_nPage = 0;
    std::uint32_t m_idOldItem = 0;
    std::uint32_t m_idOldType = 0;
    std::uint32_t m_idNewType = 0;
    std::vector<SCoat> m_vecCoats;
};
