#pragma once
// The goods page the four booth windows share (the hero's stall and
// long-term booth, another player's stall and long-term booth): six slots of
// goods picture, price, currency picture and action button, the page
// counters with their buttons, and the booth number as digit pictures over a
// hidden static. A window owns one part, binds it and keeps only what is its
// own: its other controls, its texts, its action and its requests.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/trade/BoothSlots.h"

#include <array>
#include <cstdint>

struct BoothEntry;
class CDlgBoothSettle;
class CYvBaseWindow;
class CYvDialog;

class CBoothPart {
public:
    static constexpr int SLOTS = 6;
    using SlotIds = std::array<unsigned, SLOTS>;
    struct SLayout {
        unsigned nPageUp;
        unsigned nPageDown;
        SlotIds picture;
        SlotIds price;
        SlotIds currency;
        // Take back on the hero's own booths, buy on a viewed one.
        SlotIds action;
        // The goods pictures' type and tip kind.
        int nPicType;
        int nTipKind;
        // The hero's own booth: whole pages of goods add one more, empty,
        // page to put goods on; the currency pictures are up from the start
        // and the action buttons show only over goods. A viewed booth has
        // as many pages as it has goods for, at least one, and its buy
        // buttons are always up.
        bool bOwnBooth;
        // Items show their plus level.
        bool bPlusLevel;
    };
    static constexpr unsigned IDC_PAGE = 1831;
    static constexpr unsigned IDC_PAGES = 1894;
    static constexpr unsigned IDC_NUMBER = 3194;
    // Only four pages of goods can be reached.
    static constexpr int MAX_PAGES = 4;

    // The hero's own booths (the stall and the long-term booth) place
    // their slots alike, and so do the two views of another's booth.
    static constexpr unsigned OWN_PAGE_UP = 1288;
    static constexpr unsigned OWN_PAGE_DOWN = 1289;
    static constexpr SlotIds kOwnPictureIds{1304, 1305, 1306, 1307, 1308, 1309};
    static constexpr SlotIds kOwnPriceIds{1310, 1311, 1312, 1313, 1314, 1315};
    static constexpr SlotIds kOwnCurrencyIds{1455, 1456, 1457, 1458, 1459, 1460};
    static constexpr SlotIds kOwnTakeBackIds{1558, 1560, 1119, 1121, 1123, 1125};
    static constexpr unsigned VIEWED_PAGE_UP = 1603;
    static constexpr unsigned VIEWED_PAGE_DOWN = 1604;
    static constexpr SlotIds kViewedPictureIds{1607, 1608, 1609, 1610, 1611, 1612};
    static constexpr SlotIds kViewedPriceIds{1322, 1317, 1318, 1319, 1320, 1321};
    static constexpr SlotIds kViewedCurrencyIds{1457, 1458, 1459, 1460, 1461, 1462};
    static constexpr SlotIds kViewedBuyIds{1597, 1598, 1599, 1600, 1601, 1602};
    // The picture types of the own and the viewed booth's goods, and the
    // tip kinds they ask.
    static constexpr int PICTYPE_OWN = 7;
    static constexpr int PICTYPE_VIEWED = 8;
    static constexpr int TIPKIND_OWN = 17;
    static constexpr int TIPKIND_VIEWED = 18;
    static constexpr SLayout OwnBooth(bool bPlusLevel) {
        return {OWN_PAGE_UP,     OWN_PAGE_DOWN, kOwnPictureIds, kOwnPriceIds, kOwnCurrencyIds,
                kOwnTakeBackIds, PICTYPE_OWN,   TIPKIND_OWN,    true,         bPlusLevel};
    }
    static constexpr SLayout ViewedBooth() {
        return {VIEWED_PAGE_UP,
                VIEWED_PAGE_DOWN,
                kViewedPictureIds,
                kViewedPriceIds,
                kViewedCurrencyIds,
                kViewedBuyIds,
                PICTYPE_VIEWED,
                TIPKIND_VIEWED,
                false,
                true};
    }

    explicit CBoothPart(const SLayout& layout) : m_layout(layout) {}

    // PreSetParam: the goods pictures' type and tip kind.
    void InitPictures();
    // DoDataExchange of every control of the part.
    void Bind(CYvDialog& dlg);
    // The slots' controls into the dialog (after the window's own).
    void AddSlots(CYvDialog& dlg);

    // Every slot without its picture and its price.
    void Clear();
    // The page counters and the page's goods out of booth (a CBooth or a
    // CBoothView).
    template <class Booth> void Fill(const Booth& booth) {
        const int n = booth.GetEntryAmount();
        WritePages(n);
        for (int k = 0; k < SLOTS; ++k) {
            const int i = m_nPageStart + k;
            FillSlot(k, i < n ? booth.GetEntry(i) : nullptr, i, i >= n);
        }
    }
    // A page back or on (the own booth may turn to its empty page), the
    // page filled anew; nothing (false) at the first or last page.
    template <class Booth> bool PageUp(const Booth& booth) {
        if (m_nPageStart < 1)
            return false;
        Clear();
        m_nPageStart -= SLOTS;
        Fill(booth);
        return true;
    }
    template <class Booth> bool PageDown(const Booth& booth) {
        const int n = booth.GetEntryAmount();
        if (m_layout.bOwnBooth ? n < m_nPageStart + SLOTS : m_nPageStart + SLOTS >= n)
            return false;
        Clear();
        m_nPageStart += SLOTS;
        Fill(booth);
        return true;
    }
    // Goods taken away from the last page move the page back.
    void BackToLastPage(int nEntries) {
        while (m_nPageStart >= nEntries && m_nPageStart > 0)
            m_nPageStart -= SLOTS;
    }
    // Each frame: a currency picture over each slot the booth has an entry
    // for.
    template <class Booth> void ShowCurrencies(const Booth& booth) {
        for (int k = 0; k < SLOTS; ++k)
            m_staCurrency[static_cast<std::size_t>(k)].ShowWindow(
                booth.GetEntry(m_nPageStart + k) != nullptr ? 5 : 0);
    }

    // "%u" of the number into the hidden static that places the digits, and
    // the digits drawn over it.
    void WriteNumber(std::uint32_t nNumber);
    void DrawNumber() const;
    // The entry under the mouse: the page's first entry plus the slot of the
    // goods picture the mouse is over; -1 while the window is hidden or the
    // mouse is over no goods.
    int HoverEntry(const CYvBaseWindow& window) const;

    int GetPageStart() const { return m_nPageStart; }
    void SetPageStart(int n) { m_nPageStart = n; }
    const SLayout& Layout() const { return m_layout; }

    CMyYvStatic m_staPage;
    CMyYvStatic m_staPages;
    CMyYvStatic m_staNumber;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    std::array<CMyYvImage, SLOTS> m_imgGoods;
    std::array<CMyYvStatic, SLOTS> m_staPrice;
    std::array<CMyYvStatic, SLOTS> m_staCurrency;
    std::array<CMyYvButton, SLOTS> m_btnAction;

private:
    void WritePages(int nEntries);
    // Slot k shows entry i (nothing when pEntry is null); past the booth's
    // last entry its currency goes back to money.
    void FillSlot(int k, const BoothEntry* pEntry, int i, bool bPastEnd);

    SLayout m_layout;
    int m_nPageStart = 0;
};

// A booth window of dialog Idd around its goods part laid out as Layout:
// the slot-id tables and accessors the shell's tips and the tests read.
template <unsigned Idd, CBoothPart::SLayout Layout>
class CBoothWindow : public CMainWindow<Idd, 130> {
public:
    static constexpr int SLOTS = CBoothPart::SLOTS;
    static constexpr unsigned IDC_PAGE_UP = Layout.nPageUp;
    static constexpr unsigned IDC_PAGE_DOWN = Layout.nPageDown;
    static constexpr unsigned IDC_PAGE = CBoothPart::IDC_PAGE;
    static constexpr unsigned IDC_PAGES = CBoothPart::IDC_PAGES;
    static constexpr unsigned IDC_NUMBER = CBoothPart::IDC_NUMBER;
    static constexpr CBoothPart::SlotIds kPictureIds = Layout.picture;
    static constexpr CBoothPart::SlotIds kPriceIds = Layout.price;
    static constexpr CBoothPart::SlotIds kCurrencyIds = Layout.currency;

    int GetPageStart() const { return m_goods.GetPageStart(); }
    // The shown booth's entry under the mouse, -1 when hidden or none.
    int GetHoverEntry() const { return m_goods.HoverEntry(*this); }

protected:
    CBoothPart m_goods{Layout};
};

// The hero's own stall and long-term booth: goods go up by a drop from the
// bag or the Phantling list and come back with the take-back buttons; the
// settle button shows or hides the settlement report. Both show the hawk
// and remote-browse buttons, the idle or timed text and the time left, and
// lock the bag while shown.
template <unsigned Idd, bool bPlusLevel>
class COwnBoothWindow : public CBoothWindow<Idd, CBoothPart::OwnBooth(bPlusLevel)> {
public:
    enum : unsigned {
        IDC_HAWK = 1291,
        IDC_REMOTE = 3195,
        IDC_IDLE_TEXT = 3196,
        IDC_TIMED_TEXT = 3197,
        IDC_TIME_LEFT = 3198,
        IDC_CLOSE = 1286,
        IDC_HELP = 1667,
    };
    static constexpr CBoothPart::SlotIds kTakeBackIds = CBoothPart::kOwnTakeBackIds;
    // Drag sources the goods may come from: the hero bag and the Phantling
    // list.
    static constexpr int DRAG_SOURCE_BAG = boothslots::DRAG_SOURCE_BAG;
    static constexpr int DRAG_SOURCE_PHANTLINGS = boothslots::DRAG_SOURCE_PHANTLINGS;

    // The settlement report the settle button shows or hides.
    void SetSettleWindow(CDlgBoothSettle* pSettle) { m_pSettle = pSettle; }
    // The goods just dropped: a bag index (bag drag) or a Phantling id
    // (Phantling drag); the price question's answer takes them from here.
    int GetPendingGoods() const { return m_nPendingGoods; }
    void SetPendingGoods(int n) { m_nPendingGoods = n; }

    // Slot k counts from 1: the dragged goods go up on an empty slot.
    void OnGoodsSlot(int k);
    void OnSettle();
    void OnRemoteBrowse();
    void OnClose();

    void PreSetParam() override;
    int Show() override;

protected:
    // DoDataExchange and MessageMap of the controls both booths have, the
    // settle button at its id.
    void BindOwnControls(unsigned nSettleId);
    void MapOwnControls(unsigned nSettleId);
    // After the controls are added: the remote tip, the first page, the idle
    // and timed texts, the timer controls, the number's static hidden.
    void InitOwnControls();
    // The remote-browse button or the timer texts, as the booth runs on a
    // timer or not.
    void ShowTimerControls();

    CMyYvStatic m_staIdleText;
    CMyYvStatic m_staTimedText;
    CMyYvStatic m_staTimeLeft;
    CMyYvButton m_btnHawk;
    CMyYvButton m_btnSettle;
    CMyYvButton m_btnRemote;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnHelp;
    int m_nPendingGoods = 0;
    CDlgBoothSettle* m_pSettle = nullptr; // not owned

private:
    void OnShown() override;
    void OnHidden() override;
};

// Another player's stall or long-term booth, whose goods the hero buys. It
// is one of the deal windows: showing it hides the one shown before.
template <unsigned Idd>
class CViewedBoothWindow : public CBoothWindow<Idd, CBoothPart::ViewedBooth()> {
public:
    enum : unsigned {
        IDC_CLOSE = 1605,
        IDC_CLOSE2 = 1606,
        IDC_HELP = 1667,
    };
    static constexpr CBoothPart::SlotIds kBuyIds = CBoothPart::kViewedBuyIds;

    ~CViewedBoothWindow() override;

    // Only while shown: the booth number and the page of the viewed goods.
    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnBuy(int k);
    void OnClose();

    void PreSetParam() override;
    int Show() override;

protected:
    void OnShown() override;
    void OnHidden() override;

    // DoDataExchange and MessageMap of the goods and the controls both
    // views have.
    void BindViewedControls();
    void MapViewedControls();
    // After the controls are added: the first page, the number's static and
    // the second close button hidden.
    void InitViewedControls();

    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnHelp;
};
