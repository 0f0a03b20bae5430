/*
 * Shows the hero's cards page by page and, below them, the values of the fighter under the
 * pointer. UpdatePageText derives the page count from the card total and keeps the current page
 * inside it; Show then draws the cards of that page straight into the rectangles of their
 * controls. The page and its count are kept up to date while the window is hidden, but the page
 * text is written only when it is visible or being shown. A click on a filled card place opens or
 * refreshes the viewer, while the list button toggles it.
 */
#include "ui/main/DlgCardBook.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "feature/CardManager.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "ui/main/CardPicture.h"
#include "ui/main/DlgCardView.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The fighter details under the cards: the battle's detail record of the
// fighter under the pointer, its values by their record offsets, read as the
// battle's target panel reads them; the card book shows all but the first,
// the life and the stars in hundredths.
constexpr int CARDBOOK_LINE_GAP = 2;
// Distances from the right edge of the face picture to the name and to the values beside it.
constexpr int CARDBOOK_NAME_GAP = 10;
constexpr int CARDBOOK_VALUE_GAP = 80;
constexpr DWORD CARDBOOK_NAME_COLOUR = 0xedf0e7;
constexpr DWORD CARDBOOK_VALUE_COLOUR = 0x1d7539;
constexpr DWORD CARDBOOK_SECOND_COLOUR = 0x271d75;
constexpr DWORD CARDBOOK_SHADE = 0xff000000;
constexpr int CARDBOOK_PLAYER_FIGHTER = 1;
constexpr int CARDBOOK_FACE_PICTURE = 2;
constexpr int CARDBOOK_FACE_STATE = 1;

// The values are 16 bits wide and start at record offset 12, so offset 12 is index 0, 18 is index
// 3 and 26 is index 7. Offsets must be even and not below 12.
std::uint16_t CardBookValue(const FighterDetail& detail, int nOffset) {
    return detail.ausValue[(nOffset - 12) / 2];
}

template <typename T> std::string CardBookText(std::uint32_t idText, T value) {
    char sz[256];
    // A failed format gives an empty string, which CardBookLine does not draw.
    if (SafeFormat(sz, CHero::DataSetText(idText), value) < 0)
        return {};
    return sz;
}

// A value shown in hundredths with a text the battle's target panel also
// uses for whole numbers: its one whole-number conversion is written with
// two decimals here.
std::string CardBookHundredths(std::uint32_t idText, double dValue) {
    std::string format = CHero::DataSetText(idText);
    // Looks for the first real conversion only. A text "Life %d%%" becomes "Life %.2f%%" and shows
    // 12.5 as "Life 12.50%".
    for (std::size_t at = format.find('%'); at != std::string::npos;
         at = format.find('%', at + 2)) {
        // A doubled percent sign is plain text; the loop step of two passes over both characters.
        if (at + 1 < format.size() && format[at + 1] == '%')
            continue;
        // Skips flags, width, precision and length to reach the conversion letter. A text that
        // ends before one is left unchanged.
        std::size_t end = format.find_first_not_of("-+ #0123456789.lhI", at + 1);
        if (end == std::string::npos)
            break;
        // The whole conversion is replaced, length letters included, because the argument is a
        // double; a width such as in "%5d" is lost.
        if (std::strchr("diu", format[end]) != nullptr)
            format.replace(at, end + 1 - at, "%.2f");
        break;
    }
    char sz[256];
    if (SafeFormat(sz, format.c_str(), dValue) < 0)
        return {};
    return sz;
}

void CardBookLine(int x, int y, DWORD dwColour, const std::string& text) {
    if (!text.empty())
        CMyBitmap::ShowString(x, y, dwColour, text.c_str(), nullptr, 0, 0, RENDER_TEXT_SIMPLE,
                              CARDBOOK_SHADE);
}

} // namespace

void CDlgCardBook::DoDataExchange() {
    // The card ids run on from the first one; WindowProc relies on this to tell a card click by
    // its id range.
    for (int i = 0; i < CARDBOOK_CARDS; ++i)
        DDX_Control(CARDBOOK_IDC_CARD_FIRST + static_cast<unsigned>(i),
                    m_cards[static_cast<std::size_t>(i)]);
    DDX_Control(CARDBOOK_IDC_PREV, m_btnPrev);
    DDX_Control(CARDBOOK_IDC_NEXT, m_btnNext);
    DDX_Control(CARDBOOK_IDC_FOLLOW, m_chkFollow);
    DDX_Control(CARDBOOK_IDC_PAGE, m_staPage);
    DDX_Control(CARDBOOK_IDC_LIST, m_btnList);
    DDX_Control(CARDBOOK_IDC_DETAILS, m_staDetails);
    DDX_Control(CARDBOOK_IDC_FACE, m_imgFace);
}

void CDlgCardBook::MessageMap() {
    // Card clicks are not mapped here, since WindowProc handles them.
    PushMsgMap(WM_COMMAND, CARDBOOK_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, CARDBOOK_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, CARDBOOK_IDC_FOLLOW, [this] { OnFollowLast(); });
    PushMsgMap(WM_COMMAND, CARDBOOK_IDC_LIST, [this] { ToggleViewer(); });
}

int CDlgCardBook::OnInitDialog() {
    SetUpOnce();
    AddShown(m_cards, m_btnPrev, m_btnNext, m_chkFollow, m_staPage, m_btnList, m_staDetails,
             m_imgFace);
    m_chkFollow.SetChecked(m_bFollowLast);
    WritePageText();
    return 1;
}

void CDlgCardBook::WritePageText() {
    char text[32] = "0/0";
    // The page counts from 0 inside and from 1 on screen: page 0 of 3 reads "1/3". Without pages
    // the text stays "0/0".
    if (m_nPageCount != 0)
        std::snprintf(text, sizeof text, "%d/%d", m_nPage + 1, m_nPageCount);
    m_staPage.SetWindowTextA(text);
}

void CDlgCardBook::UpdatePageText() {
    const int nTotal = cardpicture::CardTotal();
    if (nTotal <= 0) {
        m_nPage = 0;
        m_nPageCount = 0;
    } else {
        // Division rounded up: a total of exactly CARDBOOK_CARDS gives one page and one card more
        // gives two. The total is above 0 here.
        m_nPageCount = (nTotal - 1) / CARDBOOK_CARDS + 1;
        // Goes to the last page when following it, or when the cards have become too few for the
        // current page.
        if (m_bFollowLast || m_nPage + 1 > m_nPageCount)
            m_nPage = m_nPageCount - 1;
    }
    if (IsWindowVisible())
        WritePageText();
}

void CDlgCardBook::Refresh() {
    CMyYvDialog::Refresh();
    UpdatePageText();
}

// Number of card places in use on the current page. Show draws that many and WindowProc accepts
// clicks on that many, so both must keep using it.
int CDlgCardBook::GetShownCards() const {
    if (m_nPageCount == 0)
        return 0;
    if (m_nPage + 1 == m_nPageCount) {
        // A remainder of 0 means that the last page is full, not empty.
        const int nLast = cardpicture::CardTotal() % CARDBOOK_CARDS;
        return nLast == 0 ? CARDBOOK_CARDS : nLast;
    }
    return m_nPage + 1 < m_nPageCount ? CARDBOOK_CARDS : 0;
}

void CDlgCardBook::OnPrevPage() {
    // While the follow box is ticked, a step back lasts only until the next UpdatePageText, which
    // returns to the last page.
    if (CPagedRows::Step(m_nPage, -1, m_nPageCount))
        WritePageText();
}

void CDlgCardBook::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, m_nPageCount))
        WritePageText();
}

void CDlgCardBook::OnFollowLast() {
    m_bFollowLast = !m_bFollowLast;
    m_chkFollow.SetChecked(m_bFollowLast);
    // Ticking the box jumps to the last page at once; clearing it leaves the page where it is.
    if (m_bFollowLast)
        UpdatePageText();
}

void CDlgCardBook::ToggleViewer() {
    if (m_pViewer != nullptr)
        m_pViewer->ShowDialog(m_pViewer->IsWindowVisible() ? 0 : 5);
}

int CDlgCardBook::Show() {
    // The base class goes first so that the cards and texts are drawn over the window.
    CMyYvDialog::Show();
    const CCardManager* pCards = g_objHero.GetCardManager();
    if (pCards == nullptr)
        return 1;
    const int n = GetShownCards();
    for (int i = 0; i < n; ++i) {
        // Index in the whole collection: on page 2, counted from 0, the first place holds card 2 *
        // CARDBOOK_CARDS.
        const CRoleRecord* pRecord = pCards->GetCardRecord(m_nPage * CARDBOOK_CARDS + i);
        // A missing record leaves its place blank and the later cards keep theirs.
        if (pRecord == nullptr)
            continue;
        RECT rc{};
        m_cards[static_cast<std::size_t>(i)].GetWindowRect(rc);
        cardpicture::Draw(*pRecord, rc);
    }
    ShowFighterDetail();
    return 1;
}

void CDlgCardBook::ShowFighterDetail() {
    CBattle* pBattle = PeekDefaultBattle();
    IFighterInfo* pInfo = pBattle != nullptr ? pBattle->GetMouseFighterInfo() : nullptr;
    const FighterDetail* pDetail =
        pInfo != nullptr ? pBattle->GetFighterDetail(pInfo->GetType(), pInfo->GetID()) : nullptr;
    if (pDetail == nullptr) {
        // Forgetting the look makes the next fighter set its picture again, even if it is the same
        // one as before.
        m_nFaceLook = 0;
        m_imgFace.ClearPicture();
        return;
    }
    RECT a{}, b{};
    m_staDetails.GetWindowRect(a);
    m_imgFace.GetWindowRect(b);
    const int h = CMyBitmap::GetFontSize() + CARDBOOK_LINE_GAP;
    // The face takes the left part of the area. With the area at x 8 and a face 64 wide, the name
    // starts at 82 and the values at 152.
    const int x1 = a.left + (b.right - b.left) + CARDBOOK_NAME_GAP;
    const int x2 = a.left + (b.right - b.left) + CARDBOOK_VALUE_GAP;
    int y = a.top;
    CardBookLine(x1, y, CARDBOOK_NAME_COLOUR, pDetail->strName);
    CardBookLine(x2, y, CARDBOOK_VALUE_COLOUR, CardBookText(251270, CardBookValue(*pDetail, 12)));
    y += h;
    const std::uint16_t usSecond = CardBookValue(*pDetail, 14);
    // The same value means different things by fighter type: a whole number for type 1, hundredths
    // for the others, where 1250 reads 12.50.
    CardBookLine(x2, y, CARDBOOK_SECOND_COLOUR,
                 pDetail->nType == CARDBOOK_PLAYER_FIGHTER
                     ? CardBookText(251279, usSecond)
                     : CardBookHundredths(251271, usSecond * 0.01));
    const struct {
        std::uint32_t idText;
        int nOffset;
        bool bHundredths;
    } rows[] = {{251272, 18, true}, {251274, 20, true},  {251275, 22, true},
                {251277, 24, true}, {251278, 16, false}, {160613, 26, false}};
    // These lines start at the left edge, under the two beside the face. Each moves y down first,
    // so the first stands at a.top + 2 * h.
    for (const auto& row : rows) {
        y += h;
        const std::uint16_t v = CardBookValue(*pDetail, row.nOffset);
        CardBookLine(a.left, y, CARDBOOK_VALUE_COLOUR,
                     row.bHundredths ? CardBookHundredths(row.idText, v * 0.01)
                                     : CardBookText(row.idText, v));
    }
    // Show comes here on each pass, so the picture is set only when the look changes. Look 0 has
    // no picture.
    if (pDetail->nLook != m_nFaceLook) {
        m_nFaceLook = pDetail->nLook;
        if (m_nFaceLook != 0)
            m_imgFace.SetPicture(std::to_string(m_nFaceLook).c_str(), CARDBOOK_FACE_STATE, false,
                                 CARDBOOK_FACE_PICTURE);
        else
            m_imgFace.ClearPicture();
    }
}

void CDlgCardBook::OnShown() {
    // The window keeps its size and stands at the top-left corner.
    const int w = m_rect.right - m_rect.left;
    const int h = m_rect.bottom - m_rect.top;
    MoveWindow(0, 0, w, h);
    // Catches up with page changes made while hidden, when UpdatePageText leaves the text alone.
    WritePageText();
}

LRESULT CDlgCardBook::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A high word of 0 is a button click; other notifications are passed on.
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        const unsigned nId = LOWORD(wParam);
        // Only places that hold a card count: with three cards on the page, the first three ids
        // react.
        if (nId >= CARDBOOK_IDC_CARD_FIRST &&
            nId < CARDBOOK_IDC_CARD_FIRST + static_cast<unsigned>(GetShownCards()) &&
            m_pViewer != nullptr) {
            // Unlike ToggleViewer, a card click never closes the viewer.
            if (m_pViewer->IsWindowVisible())
                m_pViewer->Refresh();
            else
                m_pViewer->ShowDialog(5);
        }
    }
    // A press on the window's surface does nothing.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
        return 0;
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}
