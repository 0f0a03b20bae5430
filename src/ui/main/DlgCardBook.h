#pragma once
// The card collection (dialog 391): the hero's collected cards, nine to a
// page in coloured frames by grade, with page buttons, a page counter and a
// switch that keeps the view on the newest page. A click on a card shows the
// card viewer; the list button toggles it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

constexpr unsigned CARDBOOK_IDC_CARD_FIRST = 3290;
constexpr int CARDBOOK_CARDS = 9;
constexpr unsigned CARDBOOK_IDC_PREV = 1602;
constexpr unsigned CARDBOOK_IDC_NEXT = 1603;
constexpr unsigned CARDBOOK_IDC_FOLLOW = 3299;
constexpr unsigned CARDBOOK_IDC_PAGE = 1831;
constexpr unsigned CARDBOOK_IDC_LIST = 3467;
constexpr unsigned CARDBOOK_IDC_DETAILS = 3610;
constexpr unsigned CARDBOOK_IDC_FACE = 1464;

class CDlgCardView;

class CDlgCardBook : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCardBook;
    static constexpr unsigned OWNER = 130;

    CDlgCardBook() : CMyYvDialog(IDD) {}

    // The viewer the list button and the card clicks show.
    void SetViewer(CDlgCardView* pViewer) { m_pViewer = pViewer; }

    // Recounts the pages (jumping to the last one while following) and
    // writes the counter.
    void UpdatePageText();
    void Refresh() override;
    void OnPrevPage();
    void OnNextPage();
    void OnFollowLast();
    void ToggleViewer();

    // The cards on the current page.
    int GetShownCards() const;
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    bool IsFollowingLast() const { return m_bFollowLast; }

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    void WritePageText();
    // The details of the battle fighter under the pointer, below the cards.
    void ShowFighterDetail();

    std::array<CMyYvImage, CARDBOOK_CARDS> m_cards;
    int m_nPage = 0;
    int m_nPageCount = 0;
    bool m_bFollowLast = true;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvCheck m_chkFollow;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnList;
    CMyYvStatic m_staDetails;
    CMyYvImage m_imgFace;
    int m_nFaceLook = 0;
    CDlgCardView* m_pViewer = nullptr;
};
