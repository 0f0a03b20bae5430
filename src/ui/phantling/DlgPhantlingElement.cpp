/*
 * Shows one Phantling's details and figure and decides, on OK, whether it may be released. Open
 * stores the id and Refresh fills the controls from the hero's data. OnConfirm looks the Phantling
 * up again and ends in one of three ways: a hint that refuses, a question in the main message box,
 * or Release at once. Controls are filled once per Refresh, while Show draws the figure and the
 * element marks from the live Phantling.
 */
#include "ui/phantling/DlgPhantlingElement.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t ELEM_TEXT_LEADER = 150134;
constexpr std::uint32_t ELEM_TEXT_DEPUTY = 160316;
constexpr std::uint32_t ELEM_TEXT_ADVISOR = 160317;
constexpr std::uint32_t ELEM_TEXT_WALKING = 150135;
constexpr std::uint32_t ELEM_TEXT_TOO_FEW = 160160;
constexpr std::uint32_t ELEM_TEXT_BLOOD_PACT = 160300;
constexpr std::uint32_t ELEM_TEXT_TOTEM = 160301;
constexpr std::uint32_t ELEM_TEXT_ASK_STARS = 160161;
constexpr std::uint32_t ELEM_TEXT_ASK_TYPE = 160485;
constexpr std::uint32_t ELEM_TEXT_GRADE_FIRST = 200270;
constexpr std::uint32_t ELEM_TEXT_GRADE_STARS = 200016;
constexpr std::uint32_t ELEM_TEXT_ASK_OFFICIAL = 160383;
constexpr int ELEM_MSGBOX_RELEASE_ASK = 2002;
constexpr int ELEM_MSGBOX_RELEASE_OFFICIAL = 2006;
constexpr std::uint32_t ELEM_FLAG_PACT = 0x08;
constexpr std::uint32_t ELEM_FLAG_ELEMENTS_KNOWN = 0x20;
constexpr std::uint32_t ELEM_TYPEFLAG_ASK_RELEASE = 0x02;
constexpr int ELEM_MIN_KEPT_PHANTLINGS = 3;
constexpr std::uint32_t ELEM_ASK_FROM_STARS = 10;
constexpr std::uint32_t ELEM_LEVEL_SPECIAL_FRAME = 10;
constexpr int ELEM_PREVIEW_TILT = -20;
constexpr int ELEM_PREVIEW_TURN = -45;
constexpr int ELEM_ELEMENT_SPACING = 25;

void ElementHint(const std::string& text) {
    ShowSystemLine(text.c_str());
}

void ElementAsk(const std::string& text, int nKind = ELEM_MSGBOX_RELEASE_ASK) {
    ShowMainMsgBox(nKind, text.c_str());
}

// The mark picture of an element value (kind x 10000 + amount).
const char* ElementMark(std::uint32_t dwValue) {
    static constexpr const char* kMarks[] = {"Phl_Detail_ElementMetal", "Phl_Detail_ElementWater",
                                             "Phl_Detail_ElementWood", "Phl_Detail_ElementFire",
                                             "Phl_Detail_ElementEarth"};
    // A value of 30250 gives kind 3 and so the wood mark. Values below 10000 or from 60000 up have
    // no mark, and Show draws nothing for the null.
    const std::uint32_t nKind = dwValue / 10000;
    return nKind >= 1 && nKind <= 5 ? kMarks[nKind - 1] : nullptr;
}

} // namespace

CDlgPhantlingElement::CDlgPhantlingElement()
    : CMyYvDialog(IDD), m_pPreview(std::make_unique<CDummy>()) {}

// Defined here because destroying the preview through its unique_ptr needs the complete CDummy
// type, which this file includes.
CDlgPhantlingElement::~CDlgPhantlingElement() = default;

void CDlgPhantlingElement::DoDataExchange() {
    BindEach(m_images, {IDC_FRAME, IDC_ELEMENT});
    // The statics are bound in the order of this list, so m_statics needs room for all seven ids.
    std::size_t n = 0;
    for (unsigned id :
         {IDC_TITLE, IDC_NAME, IDC_IDENTITY, IDC_LEVEL, IDC_DETAIL, IDC_GRADE, IDC_TYPE})
        DDX_Control(id, m_statics[n++]);
    BindEach(m_buttons, {IDC_OK, IDC_CANCEL});
}

void CDlgPhantlingElement::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnConfirm(); });
    MapCloseButton(IDC_CANCEL);
}

int CDlgPhantlingElement::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // Later calls stop here, so the controls are not added a second time.
    if (!FirstInit())
        return 1;
    AddShown(m_images, m_statics, m_buttons);
    GetCtrl(IDC_TITLE)->SetFontFormat(1);
    return 1;
}

void CDlgPhantlingElement::Open(std::uint32_t idPhantling) {
    if (g_objHero.GetPhantling(idPhantling) == nullptr)
        return;
    // The id is this opening's before anything can fail: OK never confirms
    // the Phantling of an earlier opening, even when this one's type is
    // unknown and its details stay unfilled.
    m_idPhantling = idPhantling;
    ShowDialog(5);
    Refresh(idPhantling);
}

// Can also be called without Open, as it shows the window and stores the id itself. An unknown
// Phantling or one without a type record leaves everything as it was.
void CDlgPhantlingElement::Refresh(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr || p->GetTypeRecord() == nullptr)
        return;
    ShowDialog(5);
    m_idPhantling = idPhantling;
    m_pPreview->SetLook(static_cast<int>(p->GetLook()));
    // Cleared first, so that the former Phantling's offsets and zoom do not remain if the new type
    // supplies none.
    m_nPreviewX = m_nPreviewY = m_nPreviewZoom = 0;
    ReadPreviewFigure(p->GetType(), m_nPreviewX, m_nPreviewY, m_nPreviewZoom);
    char sz[32];
    GetCtrl(IDC_TITLE)->SetWindowTextA(p->GetShownName());
    GetCtrl(IDC_NAME)->SetWindowTextA(p->GetShownName());
    std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(p->m_nInfoValue));
    GetCtrl(IDC_IDENTITY)->SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(p->GetLevel()));
    GetCtrl(IDC_LEVEL)->SetWindowTextA(sz);
    std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(p->m_nInfoByte));
    GetCtrl(IDC_DETAIL)->SetWindowTextA(sz);
    // Grades 0 to 7 have consecutive texts, so grade 3 reads 200273. Any other grade falls back to
    // a text with the number of stars.
    const int nGrade = GetPhantlingStarGrade(p->GetScore());
    if (nGrade >= 0 && nGrade < 8)
        GetCtrl(IDC_GRADE)->SetWindowTextA(
            uibase::Str(ELEM_TEXT_GRADE_FIRST + static_cast<std::uint32_t>(nGrade)));
    else
        GetCtrl(IDC_GRADE)->SetWindowTextA(
            phantlingtabs::Format(ELEM_TEXT_GRADE_STARS, p->GetStars()).c_str());
    if (const char* pszType = p->GetTypeName(); pszType != nullptr && pszType[0] != '\0')
        GetCtrl(IDC_TYPE)->SetWindowTextA(pszType);
    // Level 9 still gets the general background; level 10 is the first with the other one.
    SetBackGroundAni(p->GetLevel() < ELEM_LEVEL_SPECIAL_FRAME ? "Phl_Free_generalBG"
                                                              : "Phl_Free_especiallyBG");
}

// Posts the command without the Phantling's id, so m_idPhantling is what tells which one is meant;
// hiding the window leaves it set.
void CDlgPhantlingElement::Release() {
    PostMainDlgCmd(UICMD_PLACE_NEAR_HERO, 0);
    ShowDialog(0);
}

// The order of the tests decides the answer, as the first match wins. All refusals come before the
// questions, so a leader with 12 stars gets the leader hint and is never asked about.
void CDlgPhantlingElement::OnConfirm() {
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    // The Phantling may have gone or changed its owner while the window stood open; then it closes
    // without a word.
    if (p == nullptr || p->GetOwnerId() != g_objHero.GetID()) {
        ShowDialog(0);
        return;
    }
    const int nPosition = p->GetPosition();
    const std::string name = p->GetShownName();
    // A post the role data no longer names is no post to ask about.
    const std::string post = p->GetAppointedPosition() != 0
                                 ? CPhantlingAppoint::GetPositionName(p->GetAppointedPosition())
                                 : std::string();
    // Position 10, positions 20 to 22 and positions 30 to 35 each have their own refusal; other
    // values go on to the next tests.
    if (nPosition == 10) {
        ElementHint(uibase::Str(ELEM_TEXT_LEADER));
    } else if (nPosition >= 20 && nPosition <= 22) {
        ElementHint(uibase::Str(ELEM_TEXT_DEPUTY));
    } else if (nPosition >= 30 && nPosition <= 35) {
        ElementHint(uibase::Str(ELEM_TEXT_ADVISOR));
    } else if (p->m_bFollowing != 0) {
        ElementHint(uibase::Str(ELEM_TEXT_WALKING));
    } else if (g_objHero.GetPhantlingAmount() <= ELEM_MIN_KEPT_PHANTLINGS || p->IsTopPet()) {
        ElementHint(phantlingtabs::Format(ELEM_TEXT_TOO_FEW, name.c_str()));
    } else if ((p->GetFlags() & ELEM_FLAG_PACT) != 0) {
        ElementHint(phantlingtabs::Format(ELEM_TEXT_BLOOD_PACT, name.c_str()));
    } else if (p->m_bTotemMark != 0) {
        ElementHint(phantlingtabs::Format(ELEM_TEXT_TOTEM, name.c_str()));
    } else if (!post.empty()) {
        ElementAsk(phantlingtabs::Format(ELEM_TEXT_ASK_OFFICIAL, post.c_str()),
                   ELEM_MSGBOX_RELEASE_OFFICIAL);
    } else if (p->GetStars() >= ELEM_ASK_FROM_STARS) {
        ElementAsk(phantlingtabs::Format(ELEM_TEXT_ASK_STARS, name.c_str(), p->GetStars()));
    } else if ((p->GetTypeFlags() & ELEM_TYPEFLAG_ASK_RELEASE) != 0) {
        ElementAsk(uibase::Str(ELEM_TEXT_ASK_TYPE));
    } else {
        // Release hides the window itself, hence the return; the other branches share the hiding
        // below.
        Release();
        return;
    }
    ShowDialog(0);
}

// Draws the figure and marks before the base class draws the controls. If the Phantling is gone,
// the window still appears, without them.
int CDlgPhantlingElement::Show() {
    if (!IsWindowVisible())
        return 0;
    m_pPreview->Process();
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    if (p != nullptr) {
        RECT rc{};
        GetCtrl(IDC_FRAME)->GetWindowRect(rc);
        // The figure stands at half the frame's width and three quarters of its height, plus the
        // type's offsets: a frame from 100 to 300 across and 50 to 250 down gives 200, 200.
        const POINT at{rc.left + (rc.right - rc.left) / 2 + m_nPreviewX,
                       rc.top + (rc.bottom - rc.top) * 3 / 4 + m_nPreviewY};
        m_pPreview->Show(at, m_nPreviewZoom, ELEM_PREVIEW_TILT, ELEM_PREVIEW_TURN, 0);
        // The elements are drawn only once the flag marks them as known. The second mark stands 25
        // below the first and keeps that place even when the first has no picture.
        if ((p->GetFlags() & ELEM_FLAG_ELEMENTS_KNOWN) != 0) {
            RECT rcMark{};
            GetCtrl(IDC_ELEMENT)->GetWindowRect(rcMark);
            for (int i = 0; i < 2; ++i)
                if (const char* pszMark = ElementMark(p->GetElement(i)))
                    phantlingtabs::DrawControlPicture(pszMark, rcMark.left,
                                                      rcMark.top + i * ELEM_ELEMENT_SPACING);
        }
    }
    return CMyYvDialog::Show();
}
