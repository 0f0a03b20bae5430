#pragma once
// The Phantling transformation window (dialog 369): the hero's Phantlings
// nine to a page with what each transformation costs in crystals, a
// transform button where the stock and the grade allow it, and an exchange
// button where higher crystals can make up the lack. The crystal exchange
// (371) and the result (370) stand beside it.
//
// Slots keep Phantling ids only: a Phantling may leave the hero's list
// between two frames, so each use looks it up again.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CPhantling;
class CDlgAnagenesisExchange;
class CDlgAnagenesisResult;

// The control ids of layout 369 (slot k: the base + 7k).
enum : unsigned {
    ANAGENESIS_IDC_NAME = 2714,
    ANAGENESIS_IDC_ELEMENT = 2715,
    ANAGENESIS_IDC_TRANSFORM = 2716,
    ANAGENESIS_IDC_HEAD = 2717,
    ANAGENESIS_IDC_QUALITY = 2718,
    ANAGENESIS_IDC_COUNT = 2719,
    ANAGENESIS_IDC_CRYSTAL = 2720,
    ANAGENESIS_IDC_PAGE_A = 2777,
    ANAGENESIS_IDC_PAGE_B = 2789,
    ANAGENESIS_IDC_PURPLE = 2799,
    ANAGENESIS_IDC_GREEN = 2801,
    ANAGENESIS_IDC_PINK = 2802,
    ANAGENESIS_IDC_OK = 2803,
    ANAGENESIS_IDC_CLOSE = 2804,
    ANAGENESIS_IDC_HELP = 2805,
    ANAGENESIS_IDC_CLOSE_BOX = 2806,
    ANAGENESIS_IDC_HEADING = 2713,
};
// The exchange-or-feed button of a slot.
unsigned AnagenesisExchangeId(int nSlot);

// Transform and exchange states of a slot.
enum : int {
    ANAGENESIS_TRANSFORM_NONE = 0,
    ANAGENESIS_TRANSFORM_MAY = 1,
    ANAGENESIS_TRANSFORM_NOT = 2,
    ANAGENESIS_EXCHANGE_NONE = 0,
    ANAGENESIS_EXCHANGE_POSSIBLE = 1,
    ANAGENESIS_EXCHANGE_GRADE_LACK = 3,
};

// The element picture of a Phantling's stronger element; false (and an
// empty name) for none.
bool GetElementKey(const CPhantling* pPhantling, char* pszBuf, std::size_t nSize);

class CDlgAnagenesis : public CMainWindow<IDD_CDlgAnagenesis, 130> {
public:
    static constexpr int SLOTS = 9;
    static constexpr int PAGES = 3;

    CDlgAnagenesis();
    ~CDlgAnagenesis() override;

    void Refresh() override;
    // Asks what the Phantlings of the page cost.
    void QueryPage();
    // The slot buttons (slot 1-9).
    void OnTransform(int nSlot);
    void OnExchangeOrFeed(int nSlot);
    // The answers of the item questions (message-box kinds 68 and 69).
    void ConfirmTransformKind1() { ConfirmTransform(1); }
    void ConfirmTransformKind2() { ConfirmTransform(2); }
    void DeclineTransformKind1();
    void DeclineTransformKind2();

    int GetPage() const { return m_nPage; }
    int GetPageCount() const;
    // The Phantling an item question is about (0: none); a transform click
    // selects its slot's.
    void SelectPhantling(std::uint32_t id) { m_idSelected = id; }
    std::uint32_t GetSelectedPhantling() const { return m_idSelected; }
    int GetTransformState(int nSlot) const { return m_slots.at(nSlot).nTransform; }
    int GetExchangeState(int nSlot) const { return m_slots.at(nSlot).nExchange; }

    void SetWindows(CDlgAnagenesisExchange* pExchange, CDlgAnagenesisResult* pResult) {
        m_pExchange = pExchange;
        m_pResult = pResult;
    }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // The controls, then the grey over the name of each slot that may not
    // transform.
    int Show() override;

private:
    void OnHidden() override;

    struct SSlot {
        CMyYvStatic name;
        CMyYvStatic quality;
        CMyYvStatic count;
        CMyYvImage element;
        CMyYvImage crystal;
        CMyYvImage head;
        CMyYvButton transform;
        CMyYvButton exchange;
        int nTransform = ANAGENESIS_TRANSFORM_NONE;
        int nExchange = ANAGENESIS_EXCHANGE_NONE;
    };
    CPhantling* SlotPhantling(int nSlot) const;
    void UpdateSlotButtons(const CPhantling& p, std::uint8_t ucKind, std::uint32_t dwAmount,
                           SSlot& slot);
    void ShowPageButtons();
    void GoToPage(int nPage);
    void ConfirmTransform(int nItemKind);

    std::array<SSlot, SLOTS> m_slots;
    std::array<CMyYvImage, 2 * SLOTS> m_imgPageHeads;
    CMyYvButton m_btnPageA;
    CMyYvButton m_btnPageB;
    CMyYvStatic m_staPurple;
    CMyYvStatic m_staGreen;
    CMyYvStatic m_staPink;
    CMyYvButton m_btnOk;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnCloseBox;
    CMyYvStatic m_staHeading;

    int m_nPage = 1;
    std::uint32_t m_idSelected = 0;
    CDlgAnagenesisExchange* m_pExchange = nullptr; // not owned
    CDlgAnagenesisResult* m_pResult = nullptr;     // not owned
};
