/*
 * Runs a paged picker of role looks, six pictures at a time, from which the hero buys one. The
 * window must be visible before Start(), which loads one list's count by sex and leaves the other
 * at 0; paging later tells the list by which count is above 0. m_nOffset moves in steps of six and
 * m_nChoice is a place on the page from 1, or 0 for none. A look number is therefore list base
 * plus offset plus choice, and confirming sends it to the hero and closes.
 */
#include "ui/main/DlgSixChoice.h"

#include "feature/RoleSex.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/CaptionedButtons.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr uibase::SCaptionedButton kSixChoiceButtons[] = {
    {CDlgSixChoice::IDC_CLOSE, "Close"}, {CDlgSixChoice::IDC_PREV, "Previous"},
    {CDlgSixChoice::IDC_NEXT, "Next"},   {CDlgSixChoice::IDC_CLOSE_C, "C"},
    {CDlgSixChoice::IDC_CONFIRM, "OK"},
};
// Role looks are pictures of the face file by look number.
constexpr int PICTURE_ROLE_LOOK = 2;
// A look's name under its picture, and the line that says what one costs.
constexpr std::uint32_t TEXT_LOOK_NAME = 250390;
constexpr std::uint32_t TEXT_LOOK_PRICE = 250391;
constexpr DWORD kSixChoicePriceColour = 0xFFFFE080;
constexpr DWORD kSixChoiceNameColour = 0xFFFFFFFF;
constexpr int kSixChoiceNameGap = 1;
constexpr int kSixChoicePriceLeft = 16;
constexpr int kSixChoicePriceTop = 8;

// Column 0 of the list's record is its number of looks. A missing record or a negative value
// counts as 0, which gives an empty page.
int LookCount(int nList) {
    const CRoleRecord* r = RoleDataQuery()->NeedRecord(
        ROLETABLE_LOOK_CHOICE, static_cast<std::uint64_t>(nList), "lookcount", "CDlgSixChoice");
    return r ? std::max(0, r->I32(0)) : 0;
}

} // namespace

void CDlgSixChoice::PreSetParam() {
    // No tip command: a look is what it shows.
    for (CMyYvImage& img : m_img)
        img.InitPicture(nullptr, PICTURE_ROLE_LOOK, -1, 0);
}

void CDlgSixChoice::DoDataExchange() {
    BindEach(m_btn, uibase::CaptionedIds<decltype(m_btn)>(kSixChoiceButtons));
    for (std::size_t i = 0; i < m_img.size(); ++i)
        DDX_Control(kChoiceIds[i], m_img[i]);
}

void CDlgSixChoice::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { CloseWindow(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE_C, [this] { CloseWindow(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevious(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNext(); });
    PushMsgMap(WM_COMMAND, IDC_CONFIRM, [this] { OnConfirm(); });
    // Choices count from 1 and array places from 0, hence i + 1. The lambda must copy i, as it
    // runs after the loop has ended.
    for (int i = 0; i < CHOICES; ++i)
        PushMsgMap(WM_COMMAND, kChoiceIds[static_cast<std::size_t>(i)],
                   [this, i] { OnChoice(i + 1); });
}

int CDlgSixChoice::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (!FirstInit())
        return 1;
    AddCaptioned(m_btn, kSixChoiceButtons);
    AddShown(m_img);
    return 1;
}

// The base class draws first, so that focus, names and price lie on top; if it returns 0, none of
// them is drawn.
int CDlgSixChoice::Show() {
    const int nShown = CMyYvDialog::Show();
    if (nShown && m_nChoice >= 1 && m_nChoice <= CHOICES)
        Image(m_nChoice).ShowFocus();
    if (nShown) {
        // Each look is named under its picture: a choice a player reads.
        for (int i = 1; i <= CHOICES; ++i) {
            const int nLook = GetShownLook(i);
            if (nLook == 0)
                continue;
            RECT rc{};
            Image(i).GetWindowRect(rc);
            char szName[64];
            // The number leaves out the list's base: at offset 6, choice 3 is named with 9, even
            // where the look is 209.
            SafeFormat(szName, uibase::Str(TEXT_LOOK_NAME), m_nOffset + i);
            CMyBitmap::ShowString(rc.left, rc.bottom + kSixChoiceNameGap, kSixChoiceNameColour,
                                  szName);
        }
        // What a look costs, as the refusal of a purchase without it says.
        char szPrice[128];
        SafeFormat(szPrice, uibase::Str(TEXT_LOOK_PRICE),
                   static_cast<unsigned>(CHero::LOOK_CHANGE_MONEY));
        CMyBitmap::ShowString(m_rect.left + kSixChoicePriceLeft, m_rect.top + kSixChoicePriceTop,
                              kSixChoicePriceColour, szPrice);
    }
    return nShown;
}

void CDlgSixChoice::OnShown() {
    PlaceOnShow();
    // Opened by a click on its NPC, it comes in front of the windows
    // already up (a tip box may stand where its page buttons are).
    BringWindowToTop();
}

// Acts on the slide state and moves it on. For a window 300 wide, state 0 puts it at x = -300 and
// becomes 1, under which later showings leave it there. State 2 puts it at x = 0 and becomes 0, so
// the next showing starts off the edge again.
void CDlgSixChoice::PlaceOnShow() {
    RECT rc{};
    GetWindowRect(rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    switch (*m_pSlideState) {
    case 0:
        MoveWindow(-w, rc.top, w, h);
        *m_pSlideState = 1;
        break;
    case 2:
        MoveWindow(0, rc.top, w, h);
        *m_pSlideState = 0;
        break;
    default:
        break;
    }
}

// While hidden, setting the state is enough, since OnShown() places the window later; a visible
// one has to be moved here.
void CDlgSixChoice::SlideIn() {
    *m_pSlideState = 2;
    if (IsWindowVisible())
        PlaceOnShow();
}

void CDlgSixChoice::ClearImages() {
    for (CMyYvImage& img : m_img)
        img.ClearPicture();
}

// Sets only the places that have a look, so ClearImages() must run first. Base 200, offset 6 and
// count 9 give pictures 207 to 209 in places 1 to 3.
void CDlgSixChoice::ShowPage(int nBase, int nCount) {
    char name[16];
    for (int i = 1; i <= CHOICES && m_nOffset + i <= nCount; ++i) {
        std::snprintf(name, sizeof name, "%d", nBase + m_nOffset + i);
        Image(i).SetPicture(name, 0, false);
    }
}

int CDlgSixChoice::GetShownLook(int nChoice) const {
    if (nChoice < 1 || nChoice > CHOICES)
        return 0;
    const CMyYvImage& img = m_img[static_cast<std::size_t>(nChoice - 1)];
    return img.HasPicture() ? img.GetLook() : 0;
}

void CDlgSixChoice::Start(int nSex) {
    if (!IsWindowVisible())
        return;
    m_nFirstCount = 0;
    m_nSecondCount = 0;
    m_nOffset = 0;
    m_nChoice = 0;
    ClearImages();
    if (nSex == SEX_MALE) {
        m_nFirstCount = LookCount(1);
        ShowPage(0, m_nFirstCount);
    } else if (nSex == SEX_FEMALE) {
        m_nSecondCount = LookCount(2);
        ShowPage(SECOND_LIST_LOOKS, m_nSecondCount);
    }
}

void CDlgSixChoice::OnPrevious() {
    if (m_nOffset == 0)
        return;
    m_nOffset = std::max(0, m_nOffset - CHOICES);
    ClearImages();
    if (m_nFirstCount > 0)
        ShowPage(0, m_nFirstCount);
    else if (m_nSecondCount > 0)
        ShowPage(SECOND_LIST_LOOKS, m_nSecondCount);
    m_nChoice = 0;
}

void CDlgSixChoice::OnNext() {
    int nBase = 0;
    int nCount = 0;
    // Turns only if a look lies beyond this page: at offset 6, a count of 12 stays, while 13 goes
    // on to offset 12 with one look.
    if (m_nFirstCount > m_nOffset + CHOICES) {
        nCount = m_nFirstCount;
    } else if (m_nSecondCount > m_nOffset + CHOICES) {
        nBase = SECOND_LIST_LOOKS;
        nCount = m_nSecondCount;
    } else {
        return;
    }
    ClearImages();
    m_nOffset += CHOICES;
    ShowPage(nBase, nCount);
    m_nChoice = 0;
}

void CDlgSixChoice::OnChoice(int nChoice) {
    if (nChoice >= 1 && nChoice <= CHOICES && Image(nChoice).HasPicture())
        m_nChoice = nChoice;
}

void CDlgSixChoice::OnConfirm() {
    if (m_nChoice == 0)
        return;
    // The base follows the hero's sex, not the counts, so Start() must have had the same value.
    // Offset 6 and choice 3 give look 9, or 209 for the second list.
    const int nLook =
        m_nOffset + m_nChoice + (g_objHero.GetSex() == SEX_FEMALE ? SECOND_LIST_LOOKS : 0);
    // Refused with a hint when the hero cannot pay; the window closes
    // either way.
    g_objHero.SendAction142(static_cast<std::uint32_t>(nLook));
    CloseWindow();
}

void CDlgSixChoice::CloseWindow() {
    ShowDialog(0);
    PostMainDlgCmd(UICMD_CLEAR_CURRENT_WINDOW_SIX_CHOICE, 0);
}
