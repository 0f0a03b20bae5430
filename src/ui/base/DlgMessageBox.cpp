/*
 * Runs the question box that many features of the client share: a kind number selects the text and
 * fields shown and what OK and Cancel do. ShowMsgBox stores the request and lets Present fill the
 * controls; RunOk and OnCancel later act on the stored kind and parameters. Kinds that need no
 * code of their own are rows in the tables, found through FindKind. Game state is read from the
 * installed IMsgBoxHost, and answers leave as UI commands, network messages or host calls. As one
 * window serves the questions, a new one replaces the one shown, unless a trade request or an
 * experience item question is still waiting.
 */
#include "ui/base/DlgMessageBox.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgSecurityCode.h"
#include "network/msg/MsgTrade.h"
#include "network/msg/MsgWeaponMastery.h"
#include "time/TimeSource.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

using namespace uibase;

namespace {

// Adds nothing to the interface, so the interface's own method bodies answer while no host is
// installed. It is instantiated below, so a pure virtual method added to IMsgBoxHost would stop
// this from compiling.
class CDefaultMsgBoxHost : public IMsgBoxHost {};
CDefaultMsgBoxHost g_defaultHost;
// Null means the default host is in use. The box does not own the installed host: nothing here
// deletes it, so it must stay alive until another one is installed.
IMsgBoxHost* g_pHost = nullptr;

// How long kinds 0 and 1 wait for an answer; Show compares it with the time since OnShown.
constexpr DWORD kTimedHideMs = 10000;
// The number fields and the secret number hold at most this many characters.
constexpr int kNumberFieldLimit = 11;
// The two item types PresentExpItem and RunOk deal with. The first can go to the hero or to a
// Phantling, the second goes to a Phantling only.
constexpr std::uint32_t kExpBallType = 8003030;
constexpr std::uint32_t kExpCrystalType = 8003033;
constexpr int kChatHintChannel = 2017;

// Text ids.
enum : std::uint32_t {
    TXT_TRADE_BUSY = 10433,
    TXT_EXP_ITEM_BUSY = 150143,
    TXT_NO_AMOUNT = 250189,
    TXT_MIN_1000 = 201720,
    TXT_MIN_10000 = 201721,
};

void RedHint(std::uint32_t idText, int nChannel) {
    g_objChatMsgList.AddMsg(Str(idText), nChannel, CHAT_COLOUR_RED, 0, 0);
}

// The answers carry 32-bit amounts: a larger number stops at the end of
// that range instead of wrapping to a negative one.
int BoxAmount(std::int64_t i64) {
    // The clamp is done in 64 bits, before the narrowing: 3000000000 becomes 2147483647, where a
    // plain cast would give a negative amount.
    return static_cast<int>(std::clamp<std::int64_t>(i64, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// Kinds whose OK posts one UI command, with P1 or N1 as its argument.
struct SOkCmd {
    int nKind;
    int nCmd;
    char cArg; // '0' none, 'P' P1, 'N' N1
};
// Consulted last in RunOk, so a row for a kind that has its own case there, or a row in the friend
// or window tables, would never be reached. Row {48, 86, 'N'} posts command 86 with the typed
// m_nInput1; row {13, 45, 'P'} posts command 45 with the caller's m_nParam1.
constexpr SOkCmd kOkCmds[] = {
    {13, 45, 'P'},   {15, 59, 'P'},    {16, 60, 'P'},    {23, 63, '0'},    {36, 56, 'P'},
    {40, 73, 'P'},   {48, 86, 'N'},    {49, 93, 'N'},    {50, 95, 'N'},    {51, 91, 'N'},
    {52, 91, 'N'},   {56, 101, 'P'},   {57, 103, 'P'},   {61, 109, '0'},   {62, 110, '0'},
    {63, 115, '0'},  {64, 113, '0'},   {65, 116, '0'},   {66, 111, '0'},   {67, 114, '0'},
    {68, 121, '0'},  {69, 122, '0'},   {72, 151, '0'},   {74, 152, '0'},   {75, 149, '0'},
    {78, 150, '0'},  {91, 153, '0'},   {102, 158, '0'},  {105, 162, '0'},  {106, 161, '0'},
    {107, 160, '0'}, {108, 159, '0'},  {109, 163, '0'},  {113, 164, '0'},  {117, 166, '0'},
    {120, 168, '0'}, {134, 171, '0'},  {2002, 176, '0'}, {2006, 176, '0'}, {2007, 174, '0'},
    {14, 55, 'P'},   {24, 64, 'P'},    {29, 68, '0'},    {59, 108, '0'},   {115, 165, '0'},
    {118, 167, '0'}, {220, 1781, '0'}, {221, 1781, '0'},
};
// Kinds whose Cancel posts one UI command (argument 0).
constexpr SOkCmd kCancelCmds[] = {
    {1, 28, '0'},    {2, 30, '0'},    {3, 105, '0'},  {4, 106, '0'},
    {15, 1003, '0'}, {16, 1003, '0'}, {66, 112, '0'}, {68, 123, '0'},
    {69, 124, '0'},  {92, 137, '0'},  {93, 139, '0'},
};
// Kinds that show one text of the data set.
struct SKindText {
    int nKind;
    std::uint32_t idText;
};
// A row here wins over the text the caller passed, because Present sets it after ShowMsgBox has
// placed the caller's text.
constexpr SKindText kKindTexts[] = {
    {7, 10008},     {8, 10009},     {13, 10364},    {15, 10371},    {16, 10372},    {28, 11001},
    {42, 10042},    {68, 200206},   {69, 200208},   {76, 200341},   {108, 200453},  {110, 250977},
    {111, 250978},  {112, 250979},  {113, 200732},  {131, 250992},  {132, 250994},  {133, 250995},
    {134, 200892},  {142, 201088},  {143, 201091},  {144, 201094},  {151, 201641},  {205, 251085},
    {210, 251094},  {240, 251456},  {241, 251456},  {1000, 150114}, {2009, 160417}, {2011, 160437},
    {2999, 160463}, {4100, 170033}, {4101, 170033}, {4102, 170070},
};

// Kinds 135 to 139: the text shown and the red hint of a refusal, both
// formatted with the requester's name.
struct SFriendKind {
    int nKind;
    std::uint32_t idShown;
    std::uint32_t idRefused;
};
constexpr SFriendKind kFriendKinds[] = {
    {135, 201047, 201030}, {136, 201031, 201032}, {137, 201033, 201034},
    {138, 201035, 201036}, {139, 201048, 201049},
};
constexpr std::uint32_t TXT_ALREADY_FRIEND = 201670;

// Kinds whose answer is the step of the window that asked: the window, and
// whether it takes the OK, the Cancel, and the OK only after the box hid.
struct SWindowAnswer {
    int nKind;
    unsigned nDialog;
    // When false, OK would only close the box and the window would hear nothing.
    bool bOk;
    bool bCancel;
    // Hiding first matters when the answer raises a new question in this same box: hidden
    // afterwards, as in the usual order, that new question would vanish at once.
    bool bHideFirst;
};
// nDialog is the default receiver; a non-zero m_nAnswerTo from the request takes its place. Rows
// with bCancel set also report the refusal, while for the others Cancel just closes the box.
constexpr SWindowAnswer kWindowAnswers[] = {
    {7, 145, true, false, false},    // the chat input's history entry
    {92, 404, true, false, false},   // exam window B shows
    {103, 393, true, false, false},  // legion diplomacy: end an alliance
    {104, 393, true, false, false},  // legion diplomacy: end an enmity
    {131, 416, true, false, false},  // the auction queue's operations
    {132, 416, true, false, false},  //
    {133, 416, true, false, false},  //
    {141, 160, true, false, false},  // the friend window's kept friend
    {142, 445, true, false, false},  // the friend message to the chat
    {143, 445, true, false, true},   // leave a word
    {144, 447, true, false, true},   // a message to a non-friend
    {145, 447, true, false, false},  // the receiver is online
    {146, 394, true, false, false},  // a VIP service
    {147, 458, true, false, false},  // the qi alchemy's item
    {148, 379, true, true, false},   // Phantling placement
    {149, 379, true, true, false},   //
    {151, 292, true, true, false},   // the hero's battle command
    {152, 137, true, false, false},  // the trade window's Phantling
    {153, 412, true, false, false},  // the nobility donation
    {154, 550, true, false, false},  // abandon a task
    {205, 292, true, true, false},   // the prepared battle command
    {2000, 475, true, false, false}, // the fusion's second Phantling
    {2008, 486, true, true, false},  // equipment improvement
    {3000, 494, true, false, false}, // the weapon composition's item
    {3100, 523, true, false, true},  // the ranking query
};
constexpr std::uint32_t TXT_TEAM_INVITE_HELD = 251020;
constexpr std::uint32_t TXT_PUBLISH_NOTICE = 250194;
constexpr DWORD STATUS_TEAM_INVITE_HELD = 0x20000;

// Scans from the top and returns the first row with that kind, or null when there is none. It
// works for each table whose row type has an nKind field; a second row for the same kind would be
// ignored.
template <class T, std::size_t N> const T* FindKind(const T (&table)[N], int nKind) {
    for (const T& row : table)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}

// Kinds whose pszText is a name that Present copies into m_szName. A kind that formats its text or
// its answer with m_szName has to be listed here or fill it itself, as the friend kinds do;
// otherwise the name left by an earlier question would appear.
bool IsNameKind(int nKind) {
    return nKind == 0 || nKind == 1 || nKind == 3 || nKind == 4 || nKind == 23 || nKind == 36 ||
           nKind == 100;
}

// Wipes a buffer so that the compiler keeps the stores.
void Wipe(void* p, std::size_t n) {
    volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
    while (n--)
        *b++ = 0;
}

} // namespace

// Never returns null, so callers use the result unchecked. They ask for it afresh in each method,
// because InstallMsgBoxHost can change the answer in between.
IMsgBoxHost* MsgBoxHost() {
    return g_pHost ? g_pHost : &g_defaultHost;
}

// Returns the host installed before, so that a caller can put it back later; passing null goes
// back to the default host.
IMsgBoxHost* InstallMsgBoxHost(IMsgBoxHost* pHost) {
    return std::exchange(g_pHost, pHost);
}

// Null while there is no main dialog, which the helpers below turn into doing nothing.
CDlgMessageBox* MainMsgBox() {
    IUiMainDlg* pMain = UiMainDlg();
    return pMain != nullptr ? pMain->GetMessageBox() : nullptr;
}

// A missing box and a refused question both give 0, so 0 tells the caller only that the question
// is not being asked.
int ShowMainMsgBox(const SMsgBoxParam& param) {
    CDlgMessageBox* pBox = MainMsgBox();
    return pBox != nullptr ? pBox->ShowMsgBox(param) : 0;
}

int ShowMainMsgBox(int nKind, const char* pszText, int nParam1) {
    SMsgBoxParam param;
    param.nKind = nKind;
    param.pszText = pszText;
    param.nParam1 = nParam1;
    return ShowMainMsgBox(param);
}

// Closes the box only while it shows this kind, so a caller withdrawing its own question cannot
// take down another one that has replaced it.
void CloseMainMsgBox(int nKind) {
    if (CDlgMessageBox* pBox = MainMsgBox())
        pBox->CloseKind(nKind);
}

CDlgMessageBox::CDlgMessageBox(CYvBaseWindow* pParent) : CMyYvDialog(DLG_MESSAGE_BOX, pParent) {}

// Covers a box destroyed while the secret field still holds text; in the normal course OnHidden
// has wiped it already.
CDlgMessageBox::~CDlgMessageBox() {
    WipeSecret();
}

void CDlgMessageBox::DoDataExchange() {
    DDX_Control(MSGBOX_IDC_TEXT, m_staText);
    DDX_Control(MSGBOX_IDC_OK, m_btnOk);
    DDX_Control(MSGBOX_IDC_CANCEL, m_btnCancel);
    DDX_Control(MSGBOX_IDC_SPARE, m_btnSpare);
    DDX_Control(MSGBOX_IDC_INPUT1, m_edtInput1);
    DDX_Control(MSGBOX_IDC_LABEL1, m_staLabel1);
    DDX_Control(MSGBOX_IDC_INPUT2, m_edtInput2);
    DDX_Control(MSGBOX_IDC_LABEL2, m_staLabel2);
    DDX_Control(MSGBOX_IDC_SECRET, m_edtSecret);
    DDX_Control(MSGBOX_IDC_HINT, m_staHint);
}

void CDlgMessageBox::MessageMap() {
    PushMsgMap(WM_COMMAND, MSGBOX_IDC_OK, [this] { OnOK(); });
    PushMsgMap(WM_COMMAND, MSGBOX_IDC_CANCEL, [this] { OnCancel(); });
}

int CDlgMessageBox::OnInitDialog() {
    AddCtrl(&m_edtInput1);
    m_edtInput1.SetLimitText(kNumberFieldLimit);
    AddCtrl(&m_edtInput2);
    m_edtInput2.SetLimitText(kNumberFieldLimit);
    AddCtrl(&m_edtSecret);
    m_edtSecret.SetLimitText(kNumberFieldLimit);
    // What is typed there never shows.
    m_edtSecret.SetPasswordChar('*');
    // Enter in a field answers the question as OK does.
    for (CMyYvEdit* pField : {&m_edtInput1, &m_edtInput2, &m_edtSecret})
        pField->SetOnEnter([this] { OnOK(); });
    AddShown(m_btnOk, m_btnCancel);
    AddCtrl(&m_btnSpare, false);
    AddShown(m_staLabel1, m_staLabel2, m_staText, m_staHint);
    m_staText.SetMutiLine(1);
    m_staText.SetFontFormat(1);
    m_staHint.SetWindowTextA("");
    CMySize gameFont{};
    CMyBitmap::GetFontSize(gameFont);
    m_edtInput1.SetFont(nullptr, gameFont.cx, gameFont.cy);
    m_edtInput1.SetMoneyType(true);
    m_edtInput2.SetMoneyType(true);
    m_nInput1 = m_nInput2 = 0;
    return 1;
}

// Clearing m_bFilled marks a box that is on screen but holds no question yet, so ShowMsgBox does
// not take the old m_nKind for a waiting one. The tick starts the time limit of kinds 0 and 1.
void CDlgMessageBox::OnShown() {
    m_dwShowTick = timeGetTime();
    m_bFilled = false;
    m_nInput1 = m_nInput2 = 0;
}

// Cleans up however the question ended: by an answer, by timeout, by CloseKind or by a failed
// Present. m_nKind is left as it was, which OnOK depends on when it hides the box before running
// the answer.
void CDlgMessageBox::OnHidden() {
    if (m_nKind == MSGBOX_EXP_ITEM)
        ReleasePendingItem();
    m_dwShowTick = 0;
    WipeSecret();
    MsgBoxHost()->RestoreChatFocus();
}

LRESULT CDlgMessageBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        const unsigned id = LOWORD(wParam);
        const unsigned code = HIWORD(wParam);
        // Ids 1 and 2 are the standard IDOK and IDCANCEL of Windows dialogs. They lead to the same
        // handlers as the box's own buttons and return before the base class sees them.
        if (code == 0 && id == 1) {
            OnOK();
            return 0;
        }
        if (code == 0 && id == 2) {
            OnCancel();
            return 1;
        }
        // Typing updates m_nInput1 or m_nInput2 straight away, so Show can hold the amount to its
        // limit on the next draw, before OK is pressed.
        if (IsTypedIn(msg, wParam, MSGBOX_IDC_INPUT1)) {
            OnInput1Changed();
            return 0;
        }
        if (IsTypedIn(msg, wParam, MSGBOX_IDC_INPUT2)) {
            OnInput2Changed();
            return 0;
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// Visibility has to be tested too, because m_nKind keeps the last question's kind after the box is
// hidden.
bool CDlgMessageBox::IsShowingKind(int nKind) const {
    return IsWindowVisible() && m_nKind == nKind;
}

void CDlgMessageBox::CloseKind(int nKind) {
    if (IsShowingKind(nKind))
        ShowDialog(0);
}

// Works on the number range 72 to 90, the same range ShowMsgBox tests for caller-supplied text. A
// new kind numbered inside it is closed here as well.
void CDlgMessageBox::CloseFamilyKinds() {
    if (IsWindowVisible() && m_nKind >= 72 && m_nKind <= 90)
        ShowDialog(0);
}

// The same for kinds 114 to 130, the second range ShowMsgBox tests.
void CDlgMessageBox::CloseRelationKinds() {
    if (IsWindowVisible() && m_nKind >= 114 && m_nKind <= 130)
        ShowDialog(0);
}

void CDlgMessageBox::ReleasePendingItem() {
    MsgBoxHost()->ReleaseExpItem();
}

void CDlgMessageBox::WipeSecret() {
    // The secret number never outlives the question: the field's text and
    // every copy of it are overwritten.
    std::string text = m_edtSecret.GetWindowText();
    if (!text.empty()) {
        Wipe(text.data(), text.size());
        std::string blank(text.size(), '\0');
        m_edtSecret.SetWindowTextA(blank.c_str());
        m_edtSecret.SetWindowTextA("");
    }
}

void CDlgMessageBox::SetTextId(std::uint32_t idText) {
    m_staText.SetWindowTextA(Str(idText));
}

// Enabling is what makes the field appear: once Present returns, ShowMsgBox shows the fields that
// are enabled, hides the rest and gives the focus to the first one open.
void CDlgMessageBox::OpenInput1() {
    m_edtInput1.EnableWindow(true);
}

// Undoes what the previous kind did to the controls, such as the Cancel button kind 31 hides or
// the fields other kinds open. It has to run before Present, which only opens what the new kind
// needs.
void CDlgMessageBox::ResetControls() {
    m_edtInput2.EnableWindow(false);
    m_edtInput1.SetWindowTextA("");
    m_edtInput1.EnableWindow(false);
    WipeSecret();
    m_edtSecret.EnableWindow(false);
    m_btnSpare.ShowWindow(0);
    m_btnOk.SetBackGroundAni("Public_Confirm_Button");
    m_btnCancel.SetBackGroundAni("Public_Cancel_Button");
    m_btnOk.ShowWindow(5);
    m_btnCancel.ShowWindow(5);
    m_staHint.SetWindowTextA("");
}

// Returns 1 once the question is up, and 0 when a waiting one refuses it or Present finds nothing
// to ask about. The order is fixed: show, reset, store the parameters, present, then show the
// opened fields.
int CDlgMessageBox::ShowMsgBox(SMsgBoxParam param) {
    if (IsWindowVisible() && m_bFilled) {
        if (m_nKind == MSGBOX_TRADE || m_nKind == MSGBOX_EXP_ITEM) {
            // The hint names the waiting question: it comes up to be
            // answered, unchanged.
            BringWindowToTop();
            g_objChatMsgList.AddMsg(
                Str(m_nKind == MSGBOX_TRADE ? TXT_TRADE_BUSY : TXT_EXP_ITEM_BUSY), kChatHintChannel,
                CHAT_COLOUR_RED, 0, 0);
            return 0;
        }
        // The question being replaced still gets its follow-up: this is the command RunOk posts
        // for the kind, here without ClearTaskTarget.
        if (m_nKind == MSGBOX_LINK_TARGET)
            PostMainDlgCmd(UICMD_TEAM_CONFIRM, 0);
    }
    // The item waiting for a kind-58 answer leaves with the question.
    if (IsWindowVisible() && m_nKind == MSGBOX_EXP_ITEM)
        ReleasePendingItem();
    // The box is shown before it is filled because OnShown clears m_bFilled and the typed amounts;
    // showing it afterwards would mark the new question as missing.
    if (!IsWindowVisible())
        ShowDialog(5);
    // A question waits for the player's answer: nothing shown before it may
    // cover its buttons.
    BringWindowToTop();
    ResetControls();
    // For these two ranges the caller's text goes in first. Present may still replace it: kind 76,
    // for example, has a row in kKindTexts and ends up with text 200341.
    if (((param.nKind >= 72 && param.nKind <= 90) || (param.nKind >= 114 && param.nKind <= 130)) &&
        param.pszText && *param.pszText)
        m_staText.SetWindowTextA(param.pszText);
    m_nParam2 = param.nParam2;
    m_nParam1 = param.nParam1;
    m_nParam3 = param.nParam3;
    m_nAnswerTo = param.nAnswerTo;
    // Must be set before Present runs: if that fails, the box is hidden, and OnHidden looks at
    // m_nKind to decide whether a pending item has to be released.
    m_nKind = param.nKind;
    // Restores the usual format, since notices and kinds 40 and 120 switch it to 0 and the setting
    // would otherwise carry over to the next question.
    m_staText.SetFontFormat(1);
    bool bFailed = false;
    Present(param, bFailed);
    if (bFailed) {
        ShowDialog(0);
        return 0;
    }
    // A field shows while its kind opens it: a plain question shows none.
    for (CMyYvEdit* pField : {&m_edtInput1, &m_edtInput2, &m_edtSecret})
        pField->ShowWindow(pField->IsWindowEnabled() ? 5 : 0);
    // The field the kind opens takes what the player types (the first of
    // two).
    if (m_edtInput1.IsWindowEnabled())
        m_edtInput1.SetFocus();
    else if (m_edtSecret.IsWindowEnabled())
        m_edtSecret.SetFocus();
    // Set last, so only a fully presented trade or experience item question can turn away later
    // ones.
    m_bFilled = true;
    return 1;
}

// Tries the switch first, then the friend kinds, then kKindTexts, and at last the caller's own
// text. bFailed is set only for kind 60 and the experience item question, when the thing asked
// about cannot be found, and makes ShowMsgBox close the box.
void CDlgMessageBox::Present(const SMsgBoxParam& param, bool& bFailed) {
    IMsgBoxHost* host = MsgBoxHost();
    const int nKind = param.nKind;
    const char* text = param.pszText;
    if (IsNameKind(nKind))
        VornStrCopy(m_szName, text ? text : "", sizeof m_szName);
    char sz[1024];
    switch (nKind) {
    case 0:
    case 1:
        SafeFormat(sz, "%s %s %s", m_szName, Str(nKind == 0 ? 10000 : 10002), Str(10001));
        m_staText.SetWindowTextA(sz);
        return;
    case 3:
        SetFormatted<1024>(m_staText, 200491, m_szName);
        return;
    case 4:
        SetFormatted<1024>(m_staText, 200492, host->GetSynPromptText(), m_szName);
        return;
    case 60:
        // PresentCrystalUse only ever sets this flag to true, so it is cleared first; otherwise a
        // usable earlier question would let OK send for a refused one.
        m_bCrystalUsable = false;
        if (!PresentCrystalUse())
            bFailed = true;
        return;
    case 94:
    case 95:
        PresentExamSummary(nKind == 94 ? 1 : 2);
        return;
    case 211:
        // An nParam1 of 500 shows 500 and 5000. The LL makes the product 64 bits wide, so
        // 300000000 shows 3000000000 instead of overflowing.
        SetFormatted<1024>(m_staText, 251095, param.nParam1, param.nParam1 * 10LL);
        return;
    case 9:
        OpenInput1();
        // The 299999 boundary is the one RunOk uses to pick the minimum donation, so the text and
        // the check have to change together.
        SetTextId(host->GetLegionValue() > 299999 ? 250272 : 250271);
        return;
    case 10:
    case 37:
        // These kinds offer two amounts of which one is used; RunOk looks at the second field
        // first.
        OpenInput1();
        m_edtInput2.EnableWindow(true);
        SetTextId(nKind == 10 ? 10353 : 250070);
        if (nKind == 10)
            m_edtInput2.SetNumberRange(0, 99999999);
        return;
    case 31:
        SetFormatted<1024>(m_staText, 250057, text ? text : "");
        // Leaves OK as the only button; Show tests the visibility of Cancel before drawing it.
        m_btnCancel.ShowWindow(0);
        return;
    case 36:
        SetFormatted<1024>(m_staText, 250069, m_szName);
        return;
    case MSGBOX_NOTICE:
    case MSGBOX_LINK_TARGET: {
        if (!text)
            return;
        // ConvertText works on the buffer itself, so the caller's constant text is copied first.
        // The buffer limits what is shown to 255 bytes.
        char buf[256];
        VornStrCopy(buf, text, sizeof buf);
        ConvertText(buf, 0);
        m_staText.SetWindowTextA(buf);
        if (nKind == MSGBOX_NOTICE)
            m_staText.SetFontFormat(0);
        return;
    }
    case 40:
        // Left blank on purpose: Show writes the name and the remaining time of this kind on each
        // draw.
        m_staText.SetWindowTextA("");
        m_staText.SetFontFormat(0);
        return;
    case 43:
        SafeFormat(sz, "%s%s", Str(10043), Str(10476));
        m_staText.SetWindowTextA(sz);
        // Kind 43 alone opens the secret field. As the number fields stay disabled, ShowMsgBox
        // gives it the focus.
        m_edtSecret.EnableWindow(true);
        return;
    case 44:
        SetFormatted<1024>(m_staText, 250142,
                           GroupedNumber(static_cast<unsigned long long>(host->GetBusinessFunds())),
                           host->GetBusinessName());
        return;
    case 45:
        SetFormatted<1024>(m_staText, 250143, GroupedNumber(host->GetBusinessGiveUpValue()));
        return;
    case 46:
        SetFormatted<1024>(
            m_staText, 250144,
            GroupedNumber(static_cast<unsigned long long>(host->GetBusinessFundsInEmoney())),
            GroupedNumber(static_cast<unsigned long long>(host->GetBusinessFunds())));
        return;
    case 47:
        SetFormatted<1024>(m_staText, 250145, GroupedNumber(host->GetBusinessValue()));
        return;
    case 48:
    case 49:
    case 50:
    case 51:
    case 52: {
        // Indexed by distance from kind 48, so kind 50 takes kTexts[2], which is 250161. The case
        // labels must stay consecutive and in step with the table.
        static const std::uint32_t kTexts[] = {250146, 250160, 250161, 250162, 250163};
        OpenInput1();
        SetTextId(kTexts[nKind - 48]);
        return;
    }
    case 53:
    case 54:
        SetFormatted<1024>(m_staText, nKind == 53 ? 250181 : 250180, param.nParam1,
                           text ? text : "");
        return;
    case MSGBOX_EXP_ITEM:
        if (!PresentExpItem())
            bFailed = true;
        return;
    case 70:
    case 71:
        SafeFormat(sz, "%s\n%s", Str(nKind == 70 ? 250341 : 250343),
                   Str(nKind == 70 ? 250342 : 250344));
        m_staText.SetWindowTextA(sz);
        return;
    case 77:
        OpenInput1();
        SetTextId(200347);
        return;
    case 55:
        SafeFormat(sz, "%s\n%s", host->GetPublishText(), Str(TXT_PUBLISH_NOTICE));
        m_staText.SetWindowTextA(sz);
        return;
    case 100:
        SetFormatted<1024>(m_staText, 150054, m_szName);
        return;
    case 201:
        SetTextId(host->IsSoleTeamLeader() ? 251002 : 251001);
        return;
    case 120:
        // The expel question names the member: it reads from the left, as
        // the notices do.
        if (text && *text)
            m_staText.SetWindowTextA(text);
        m_staText.SetFontFormat(0);
        return;
    default:
        break;
    }
    if (const SFriendKind* row = FindKind(kFriendKinds, nKind)) {
        std::string name;
        // The requester's id is kept with the question, so the answer goes to the one whose name
        // is shown even if the host's pending request changes meanwhile. It stays 0 when nobody is
        // pending, and then no answer is sent.
        m_idFriend = 0;
        if (host->GetPendingFriend(m_idFriend, name))
            VornStrCopy(m_szName, name.c_str(), sizeof m_szName);
        else
            m_szName[0] = 0;
        SetFormatted<1024>(m_staText, row->idShown, m_szName);
        return;
    }
    if (const SKindText* row = FindKind(kKindTexts, nKind)) {
        SetTextId(row->idText);
        return;
    }
    if (text && *text)
        m_staText.SetWindowTextA(text);
}

// Returns false only when the item or its Phantling no longer exists, which closes the box. A use
// that is not allowed still returns true: the box stays up and shows the reason in place of the
// question.
bool CDlgMessageBox::PresentExpItem() {
    IMsgBoxHost* host = MsgBoxHost();
    const SExpItemUse use = host->GetExpItemUse();
    if (!use.bItemFound)
        return false;
    const char* item = use.strItemName.c_str();
    char sz[1024];
    const bool crystal = use.dwItemType == kExpCrystalType;
    if (use.dwItemType != kExpBallType && !crystal)
        return true;
    std::string name;
    int level = 0;
    int uses = 0;
    // A crystal is treated as meant for a Phantling whatever nTargetKind says.
    const bool phantling = crystal || use.nTargetKind == 1;
    if (phantling) {
        const SMsgBoxPhantling p = host->GetPhantling(use.idTarget);
        if (!p.bFound)
            return false;
        name = p.strName.substr(0, 64);
        level = p.nLevel;
        uses = p.nExpItemUses;
        // The first matching reason is shown: level limit, then distance to the hero, then use
        // count. With a hero at level 40, a Phantling at 43 is refused and one at 42 passes. A
        // crystal is refused from 2 uses on, the other item from 5. Passing them jumps over the
        // hero's checks below, and RunOk repeats the same limits.
        if (level >= host->GetPhantlingLevelLimit())
            SafeFormat(sz, Str(160461), name, host->GetPhantlingLevelLimit(), item);
        else if (level >= host->GetHeroLevel() + 3)
            SafeFormat(sz, Str(160484), name, 3, item);
        else if (uses >= (crystal ? 2 : 5))
            crystal ? SafeFormat(sz, "%s", Str(160419)) : SafeFormat(sz, Str(160386), name, item);
        else
            goto level_text;
        // The item is given back as soon as the use is refused, though the box stays open with the
        // reason. OK then sends nothing, because RunOk tests the same limits again.
        ReleasePendingItem();
        m_staText.SetWindowTextA(sz);
        return true;
    }
    // The hero is named by a fixed text; the checks below are the hero's own counterparts of the
    // Phantling limits above.
    name = Str(250229);
    if (host->GetHeroLevel() >= host->GetHeroLevelLimit()) {
        SafeFormat(sz, Str(160461), name, host->GetHeroLevelLimit(), item);
        ReleasePendingItem();
        m_staText.SetWindowTextA(sz);
        return true;
    }
    if (use.nHeroUseCount >= 10) {
        SafeFormat(sz, Str(250227), name, item);
        ReleasePendingItem();
        m_staText.SetWindowTextA(sz);
        return true;
    }
level_text:
    if (crystal) {
        SafeFormat(sz, Str(160420), name);
    } else {
        // The level after use is split into whole levels and a percentage: 57.25 shows 57 and
        // 25.0. From 255 on, the text shows 255 without a fraction. A hero with 5 or more uses
        // already made gets the different text 250230.
        const int whole = static_cast<int>(use.dLevelAfter);
        if (whole >= 255)
            SafeFormat(sz, Str(250228), name, item, 255);
        else
            SafeFormat(sz, Str(!phantling && use.nHeroUseCount >= 5 ? 250230 : 250231), name, item,
                       whole, (use.dLevelAfter - whole) * 100.0);
    }
    m_staText.SetWindowTextA(sz);
    return true;
}

// Show calls this on each draw with the current limit, so the amount also drops when the funds do.
// With a limit of 5000, a typed 7000 is rewritten as 5000, the caret goes to the end and m_nInput1
// follows. The narrowing cannot exceed the range at the top, as the limit is below an amount that
// BoxAmount has already bounded.
void CDlgMessageBox::HoldAtLimit(std::int64_t i64Limit) {
    if (m_nInput1 <= i64Limit)
        return;
    m_edtInput1.SetWindowTextA(GroupedSignedNumber(i64Limit).c_str());
    const int len = static_cast<int>(m_edtInput1.GetWindowText().size());
    m_edtInput1.SetSel(len, len);
    m_nInput1 = static_cast<int>(i64Limit);
}

// Draws the box and also does its per-frame work: the timeout, the amount limits and the
// countdown. Returns 0 without doing any of this while the box is hidden.
int CDlgMessageBox::Show() {
    if (!IsWindowVisible())
        return 0;
    CMyYvDialog::Show();
    IMsgBoxHost* host = MsgBoxHost();
    RECT rc;
    GetWindowRect(rc);
    CAni* ani = GameDataSetQuery()->GetDataAni(
        "ani/Control.Ani", m_nKind == 3 || m_nKind == 4 ? "corps" : "Public_BG01", 1);
    // Without its frame picture the box still stands on the panel the
    // manager fills: its buttons, text and timers go on, or a trade request
    // would never hide and would refuse every later question.
    CMyPicture* pic = ani ? ani->GetFrame(0) : nullptr;
    if (pic != nullptr && (m_nKind == 3 || m_nKind == 4)) {
        // The frame of kinds 3 and 4 is drawn at its own size, 5 pixels up and left of the window;
        // the other kinds stretch theirs over the window's rectangle.
        pic->Show(rc.left - 5, rc.top - 5);
    } else if (pic != nullptr) {
        const CMySize size = pic->GetSize();
        const CMyRect src{0, 0, size.cx, size.cy};
        pic->ShowEx(rc.left, rc.top, &src, rc.right - rc.left, rc.bottom - rc.top);
    }
    m_btnOk.Show();
    if (m_btnCancel.IsWindowVisible())
        m_btnCancel.Show();
    m_staText.Show();
    switch (m_nKind) {
    case 0:
    case 1:
        // The unsigned subtraction gives the right elapsed time even when timeGetTime wraps past
        // zero. A timeout only hides the box: neither RunOk nor OnCancel runs, so no answer is
        // sent from here.
        if (timeGetTime() - m_dwShowTick > kTimedHideMs)
            ShowDialog(0);
        break;
    case 9:
    case 77:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52: {
        std::int64_t limit = 0;
        // The order of the tests matters: kind 9 is taken out first, so the later comparison with
        // 50 stands for kinds 49 and 50 only, and kinds 51 and 52 are left for the deposit.
        if (m_nKind == 9 || m_nKind == 77)
            limit = static_cast<std::int64_t>(host->GetHeroMoney());
        else if (m_nKind == 48)
            limit = host->GetLegionFunds();
        else if (m_nKind <= 50)
            limit = host->GetBusinessIncome();
        else
            limit = host->GetBusinessDeposit();
        HoldAtLimit(limit);
        m_staLabel1.Show();
        m_edtInput1.Show();
        break;
    }
    case 10:
    case 37:
        m_staLabel1.Show();
        m_staLabel2.Show();
        m_edtInput1.Show();
        m_edtInput2.Show();
        break;
    case 40: {
        // The timed item's remaining time, rebuilt every frame.
        SItemTypeInfo info;
        // With an unknown item type the text stays blank, as Present left it.
        if (!GetItemTypeInfo(static_cast<std::uint32_t>(m_nParam1), info, "CDlgMessageBox"))
            break;
        std::int64_t left = host->GetTimedItemSeconds(static_cast<std::uint32_t>(m_nParam1));
        // An item that has run out shows zero time rather than negative parts.
        if (left < 0)
            left = 0;
        char name[256];
        char time[256];
        char text[520];
        SafeFormat(name, Str(250099), info.szName);
        // 3725 seconds become 1 hour, 2 minutes and 5 seconds.
        SafeFormat(time, Str(250100), static_cast<int>(left / 3600),
                   static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
        SafeFormat(text, "%s\n%s", name, time);
        m_staText.SetWindowTextA(text);
        break;
    }
    case 43:
        m_edtSecret.Show();
        break;
    default:
        break;
    }
    return 1;
}

// Keeps m_nInput1 in step with the field, for HoldAtLimit and for the kinds whose OK uses the
// stored amount. In kind 10 the two fields are alternatives, so typing here empties the other;
// kind 37 leaves it alone.
void CDlgMessageBox::OnInput1Changed() {
    if (m_nKind == 10)
        m_edtInput2.SetWindowTextA("");
    m_nInput1 = BoxAmount(m_edtInput1.GetNumber());
}

void CDlgMessageBox::OnInput2Changed() {
    if (m_nKind == 10)
        m_edtInput1.SetWindowTextA("");
    m_nInput2 = BoxAmount(m_edtInput2.GetNumber());
}

// Reached from the button, from IDOK and from Enter in a field. The box normally hides only after
// RunOk agrees; the bHideFirst kinds reverse this and ignore the result.
void CDlgMessageBox::OnOK() {
    const SWindowAnswer* pWindow = FindKind(kWindowAnswers, m_nKind);
    if (pWindow && pWindow->bHideFirst) {
        ShowDialog(0);
        RunOk();
        return;
    }
    if (RunOk())
        ShowDialog(0);
}

// Carries out the OK of the stored kind and returns whether the box may hide. False keeps it open,
// either to correct an entry or because another question has just been put into this same box.
// Kinds without a case fall through to the friend, window and command tables in that order, and a
// kind found nowhere simply closes.
bool CDlgMessageBox::RunOk() {
    IMsgBoxHost* host = MsgBoxHost();
    switch (m_nKind) {
    case 0:
        // With a trade window already open, OK closes the question without answering the request.
        if (!host->IsTradeWindowVisible()) {
            host->PlayEffectSound(50005);
            AnswerTradeRequest(TRADE_ACCEPT);
        }
        return true;
    case 9: {
        // The amount is read whole: a 32-bit read of a long entry would wrap
        // into a small amount that passes.
        const std::int64_t amount = m_edtInput1.GetNumber();
        // A legion value of 300000 or more asks for at least 10000, a lower one for at least 1000.
        // The same number then selects the text of the notice.
        const int minimum = host->GetLegionValue() > 299999 ? 10000 : 1000;
        if (amount < minimum) {
            const std::string text = Str(minimum == 10000 ? TXT_MIN_10000 : TXT_MIN_1000);
            SMsgBoxParam p;
            p.nKind = MSGBOX_NOTICE;
            p.pszText = text.c_str();
            // The notice takes over this very box, so false must follow: returning true would make
            // OnOK hide the notice immediately.
            ShowMsgBox(p);
            return false;
        }
        // The donation record carries 32 bits: more is never sent.
        if (amount <= static_cast<std::int64_t>(UINT32_MAX) &&
            static_cast<std::uint64_t>(amount) <= host->GetHeroMoney())
            PostMainDlgCmd(UICMD_SYN_APPLY, static_cast<int>(static_cast<std::uint32_t>(amount)));
        m_edtInput1.SetWindowTextA("");
        return true;
    }
    case 10:
    case 37:
        // When both amounts are above zero, only the second is posted. With neither, the hint
        // appears and the question stays open.
        if (m_nInput2 > 0)
            PostMainDlgCmd(m_nKind == 10 ? UICMD_BOOTH_ADD_ITEM_LONG
                                         : UICMD_BOOTH_ADD_PHANTLING_LONG,
                           m_nInput2);
        else if (m_nInput1 > 0)
            PostMainDlgCmd(m_nKind == 10 ? UICMD_BOOTH_ADD_ITEM : UICMD_BOOTH_ADD_PHANTLING,
                           m_nInput1);
        else {
            RedHint(TXT_NO_AMOUNT, CHAT_CHANNEL_SYSTEM);
            return false;
        }
        m_edtInput1.SetWindowTextA("");
        m_edtInput2.SetWindowTextA("");
        return true;
    case MSGBOX_LINK_TARGET:
        host->ClearTaskTarget();
        PostMainDlgCmd(UICMD_TEAM_CONFIRM, 0);
        return true;
    case 42: {
        // The confirmation leads on to the secret number question in the same box; false keeps
        // OnOK from hiding it.
        SMsgBoxParam p;
        p.nKind = 43;
        ShowMsgBox(p);
        return false;
    }
    case 43: {
        char buf[17] = {};
        m_edtSecret.GetWindowTextA(buf, sizeof buf);
        if (!buf[0])
            return false;
        char* end = nullptr;
        // strtoull reports overflow through errno but does not clear it on success, so an old
        // value would look like a failure. The end pointer catches stray characters: in "12a" it
        // stops at the letter, and the entry is rejected.
        errno = 0;
        const unsigned long long v = std::strtoull(buf, &end, 10);
        const bool ok = errno == 0 && end && *end == '\0' && v <= 0xFFFFFFFFull;
        Wipe(buf, sizeof buf);
        if (!ok) {
            // Not a number the server could take: the field empties and the
            // question stays, as for an empty field.
            WipeSecret();
            return false;
        }
        // The number travels as a 32-bit pattern in an int: 4294967295 is posted as -1, so the
        // command's receiver has to read it back as unsigned.
        PostMainDlgCmd(UICMD_DELETE_SETTINGS, static_cast<int>(static_cast<std::uint32_t>(v)));
        WipeSecret();
        return true;
    }
    case 44:
    case 45:
    case 46:
    case 47: {
        CMsgBoothRent msg;
        const std::uint32_t id = host->GetBusinessId();
        bool built = false;
        if (m_nKind == 44)
            built = msg.Create(id, 4, 0, static_cast<std::uint64_t>(host->GetBusinessFunds()));
        else if (m_nKind == 45)
            built = msg.Create(id, 5, 0, 0);
        else if (m_nKind == 46)
            built =
                msg.Create(id, 3, 1, static_cast<std::uint64_t>(host->GetBusinessFundsInEmoney()));
        else
            built = msg.Create(id, 6, 0, 0);
        // If Create fails, nothing is sent, yet the box still closes; the other messages built in
        // this method follow the same pattern.
        if (built)
            msg.Send();
        return true;
    }
    case MSGBOX_EXP_ITEM: {
        // The state is read again because it may have changed while the question was open. If the
        // item is gone or a limit is now reached, the box closes and nothing is sent.
        const SExpItemUse use = host->GetExpItemUse();
        if (!use.bItemFound)
            return true;
        const int heroLevel = host->GetHeroLevel();
        if (use.dwItemType == kExpCrystalType) {
            const SMsgBoxPhantling p = host->GetPhantling(use.idTarget);
            if (!p.bFound || p.nExpItemUses >= 2 || p.nLevel >= host->GetPhantlingLevelLimit() ||
                p.nLevel >= heroLevel + 3)
                return true;
            CMsgExpBall msg;
            if (msg.Create(use.idTarget, 11, use.idItem))
                msg.Send();
            // Hiding the box releases the item once more through OnHidden, so the host has to
            // accept a repeated release.
            ReleasePendingItem();
            host->PlayEffectSound(50008);
            return true;
        }
        if (use.dwItemType != kExpBallType)
            return true;
        // Tested after the crystal branch, so this status bit holds back only the other item, for
        // the hero and for a Phantling alike.
        if (host->GetHeroStatusWord0() & 0x400) {
            RedHint(150142, CHAT_CHANNEL_SYSTEM);
            return true;
        }
        if (use.nTargetKind == 1) {
            const SMsgBoxPhantling p = host->GetPhantling(use.idTarget);
            if (!p.bFound || p.nExpItemUses >= 5 || p.nLevel >= host->GetPhantlingLevelLimit() ||
                p.nLevel >= heroLevel + 3)
                return true;
            CMsgExpBall msg;
            if (msg.Create(use.idTarget, 2, use.idItem))
                msg.Send();
        } else {
            if (use.nHeroUseCount >= 10 || heroLevel >= host->GetHeroLevelLimit())
                return true;
            CMsgExpBall msg;
            if (msg.Create(use.idTarget, 1, use.idItem))
                msg.Send();
        }
        ReleasePendingItem();
        return true;
    }
    case 1:
        host->AcceptTeamApply();
        return true;
    case 2:
        PostMainDlgCmd(29, 0);
        if (host->GetHeroStatusWord0() & STATUS_TEAM_INVITE_HELD)
            RedHint(TXT_TEAM_INVITE_HELD, kChatHintChannel);
        return true;
    case 8:
        host->SendLegionRequest();
        return true;
    case 55:
        host->SubmitPublishText();
        return true;
    case 76:
        host->LeaveFamily();
        return true;
    case 77: {
        // The amount is read whole; the hero's request refuses what its
        // 32-bit field cannot carry rather than sending the low half.
        const std::int64_t amount = m_edtInput1.GetNumber();
        // The test for a positive amount comes first, so a negative one is never cast to a huge
        // unsigned value.
        if (amount > 0 && static_cast<std::uint64_t>(amount) <= host->GetHeroMoney())
            host->DonateFamilyMoney(static_cast<std::uint64_t>(amount));
        m_edtInput1.SetWindowTextA("");
        return true;
    }
    case 93:
        host->SendExamCode4();
        return true;
    case 100:
        host->AddNameFilter(m_szName);
        return true;
    case 101:
        host->AnswerLegionApplicant(true);
        return true;
    case 110:
    case 111:
    case 112: {
        CMsgPhantlingGrowth msg;
        if (msg.Create(m_nKind == 112 ? 1 : 0, static_cast<std::uint32_t>(m_nParam1)))
            msg.Send();
        return true;
    }
    case 116:
    case 119:
        host->AnswerStudent(m_nKind == 119, true);
        return true;
    case MSGBOX_CLIENT_UPDATE:
        if (!host->StartClientUpdate())
            LogMsg("client update: no update starter, nothing downloaded");
        return true;
    case MSGBOX_TRAIN_GOTO:
        // The question may outlast the stay on the training map; outside it, OK only closes the
        // box.
        if (host->IsInTrainingMap())
            host->TrainingTeleport(static_cast<std::uint32_t>(m_nParam1), 0);
        return true;
    case MSGBOX_TRAIN_MODE:
        if (host->IsInTrainingMap())
            host->TrainingTeleport(0, m_nParam1);
        return true;
    case MSGBOX_TRAIN_LEAVE:
        host->QuitTrainingGround();
        return true;
    case 60:
        // The flag is true only if PresentCrystalUse got past its refusals, so OK on a refusal
        // text sends nothing. The target is read again from the host when the message is built.
        if (m_bCrystalUsable) {
            const SCrystalUse use = host->GetCrystalUse();
            CMsgExpBall msg;
            if (msg.Create(use.idTarget, use.bHero ? 5 : 6, 0))
                msg.Send();
        }
        return true;
    case 3:
        host->AcceptSynApply();
        return true;
    case 4:
        host->AcceptSynInvite();
        return true;
    case 200: {
        // Only place 2 sends the team action. Place 0 gets hint 100097 and any other place gets
        // 100098.
        const int nPlace = host->GetTeamPlace();
        if (nPlace == 2)
            host->SendTeamAction(7, static_cast<std::uint32_t>(m_nParam1));
        else
            RedHint(nPlace == 0 ? 100097 : 100098, kChatHintChannel);
        return true;
    }
    case 225:
        host->SendTeamAction(25, static_cast<std::uint32_t>(m_nParam1));
        return true;
    case 211:
        host->SendBoothPrice(m_nParam1);
        return true;
    case 230:
    case 4000:
        host->PlacePhantling(static_cast<std::uint32_t>(m_nParam1), m_nKind == 4000, m_nParam2);
        return true;
    case 235:
    case 236:
        host->BuyFromBooth(m_nKind == 236, m_nParam1, m_nParam2, m_nParam3);
        return true;
    case MSGBOX_PHL_BATTLE_ASK:
        host->UsePhantlingInBattle(static_cast<std::uint32_t>(m_nParam1));
        return true;
    case 201:
        host->LeaveTeam();
        return true;
    case 240:
    case 241: {
        // An empty slot has nothing to recall: no record about Phantling 0.
        const std::uint32_t id = host->TakeSafeguardPhantling(m_nKind - 240);
        if (id != 0) {
            CMsgPhantlingAction msg;
            if (msg.Create(id, m_nKind == 240 ? 11 : 13))
                msg.Send();
        }
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
        return true;
    }
    case 1001:
        AnswerBattleInvite(true);
        return true;
    case 2009:
        PostCmdToMainWnd(UICMD_EXCHANGE_PUT_ITEM, m_nParam1);
        return true;
    case 70:
    case 71: {
        CMsgSecurityCode msg;
        if (msg.Create(5))
            msg.Send();
        return true;
    }
    case 2003: {
        const std::uint32_t type = host->GetBagItemType(static_cast<std::uint32_t>(m_nParam1));
        // A type of 0 means there is no item to work on, so a hint replaces the message.
        if (type == 0) {
            RedHint(160224, kChatHintChannel);
            return true;
        }
        // Only the last three digits of the item type are sent: 410123 gives 123, which always
        // fits the 16-bit field.
        CMsgWeaponMastery msg;
        if (msg.Create(3, static_cast<std::uint16_t>(type % 1000), 0,
                       static_cast<std::uint32_t>(m_nParam1)))
            msg.Send();
        return true;
    }
    case 2004: {
        CMsgWeaponMastery msg;
        if (msg.Create(2, static_cast<std::uint16_t>(m_nParam1), 0, 0))
            msg.Send();
        return true;
    }
    default:
        break;
    }
    // Accepts only for a known requester who is not a friend already; otherwise the box closes
    // without an answer.
    if (FindKind(kFriendKinds, m_nKind)) {
        if (m_idFriend != 0 && !host->IsFriend(m_idFriend))
            host->AnswerFriendRequest(m_idFriend, true);
        return true;
    }
    if (const SWindowAnswer* row = FindKind(kWindowAnswers, m_nKind)) {
        if (row->bOk)
            host->AnswerWindow(m_nAnswerTo != 0 ? m_nAnswerTo : row->nDialog, m_nKind, true,
                               m_nParam1);
        return true;
    }
    if (const SOkCmd* row = FindKind(kOkCmds, m_nKind))
        PostMainDlgCmd(row->nCmd, row->cArg == 'P' ? m_nParam1 : row->cArg == 'N' ? m_nInput1 : 0);
    return true;
}

// Sends the refusal where the kind has one and then always hides the box; unlike OnOK, there is no
// way to keep it open. Kinds with no entry here or in the tables close silently.
void CDlgMessageBox::OnCancel() {
    IMsgBoxHost* host = MsgBoxHost();
    switch (m_nKind) {
    case 0:
        if (!host->IsTradeWindowVisible()) {
            host->PlayEffectSound(50006);
            AnswerTradeRequest(TRADE_REFUSE);
        }
        break;
    case MSGBOX_LINK_TARGET:
        host->PendingTargetStep();
        break;
    case 1001:
        AnswerBattleInvite(false);
        break;
    case 101:
        host->AnswerLegionApplicant(false);
        break;
    case 116:
    case 119:
        host->AnswerStudent(m_nKind == 119, false);
        break;
    default:
        if (const SWindowAnswer* row = FindKind(kWindowAnswers, m_nKind); row && row->bCancel) {
            host->AnswerWindow(m_nAnswerTo != 0 ? m_nAnswerTo : row->nDialog, m_nKind, false,
                               m_nParam1);
            break;
        }
        if (const SFriendKind* row = FindKind(kFriendKinds, m_nKind)) {
            // When the two have become friends in the meantime, a hint says so and no refusal goes
            // out. Otherwise the refusal hint names the requester, and the answer is sent only if
            // an id was stored.
            if (m_idFriend != 0 && host->IsFriend(m_idFriend)) {
                RedHint(TXT_ALREADY_FRIEND, kChatHintChannel);
            } else {
                char sz[1024];
                SafeFormat(sz, Str(row->idRefused), m_szName);
                g_objChatMsgList.AddMsg(sz, kChatHintChannel, CHAT_COLOUR_RED, 0, 0);
                if (m_idFriend != 0)
                    host->AnswerFriendRequest(m_idFriend, false);
            }
            break;
        }
        if (const SOkCmd* row = FindKind(kCancelCmds, m_nKind))
            PostMainDlgCmd(row->nCmd, 0);
        break;
    }
    // Runs after the answer, so a question raised in this box while answering a Cancel would be
    // hidden again here.
    ShowDialog(0);
}

void CDlgMessageBox::AnswerTradeRequest(int nAction) {
    // The answer goes to the player who asked; with no one asking there is
    // nothing to answer.
    const std::uint32_t idRequester = MsgBoxHost()->GetTradeRequester();
    if (idRequester == 0) {
        LogMsg("trade request: no requester to answer");
        return;
    }
    CMsgTrade msg;
    if (msg.Create(idRequester, nAction))
        msg.Send();
}

// Shared by OK and Cancel of kind 1001, so both play their sound before the host gets the answer.
void CDlgMessageBox::AnswerBattleInvite(bool bAccept) {
    IMsgBoxHost* host = MsgBoxHost();
    host->PlayEffectSound(bAccept ? 50002 : 50003);
    host->AnswerBattleInvite(bAccept);
}

void CDlgMessageBox::PresentExamSummary(int nExam) {
    const SExamSummary exam = MsgBoxHost()->GetExamSummary(nExam);
    // Whole seconds since the start, which must come from the same timeGetTime clock. The unsigned
    // difference stays right when that clock wraps.
    const unsigned nSince = (timeGetTime() - exam.dwStart) / 1000;
    char line[512];
    std::string text;
    // Appends whatever line holds at that moment, with a break before each line but the first.
    // Each SafeFormat into line therefore needs its own add() before the next one overwrites it.
    auto add = [&text, &line] {
        if (!text.empty())
            text += '\n';
        text += line;
    };
    if (nExam == 1) {
        SafeFormat(line, Str(250363), nSince / 3600, nSince / 60 % 60, nSince % 60);
        add();
        SafeFormat(line, Str(250364), exam.nSteps5);
        add();
        SafeFormat(line, Str(250365), exam.nSteps15);
        add();
        // The share of nSteps15 in nSteps5 as a percentage: 4 of 10 gives 40.0. A zero divisor is
        // shown as 0.0.
        SafeFormat(line, Str(250366),
                   exam.nSteps5 == 0 ? 0.0 : exam.nSteps15 * 100.0 / exam.nSteps5);
        add();
        // Counts 15 seconds for each nSteps15 and 5 for each nSteps5: 4 and 10 give 110 seconds,
        // shown as 0, 1 and 50. The LL factors keep the sum in 64 bits.
        const long long nTotal = exam.nSteps15 * 15LL + exam.nSteps5 * 5LL;
        SafeFormat(line, Str(250367), nTotal / 3600, nTotal / 60 % 60, nTotal % 60);
        add();
    } else {
        // A score of 72 already gets text 250374; 71 and below get 250375.
        SafeFormat(line, Str(250368), exam.nScore, Str(exam.nScore < 72 ? 250375 : 250374));
        add();
        // This summary has no hours, so the minutes run on: 3725 seconds show as 62 and 5.
        SafeFormat(line, Str(250369), nSince / 60, nSince % 60);
        add();
        SafeFormat(line, Str(250370), exam.nCount);
        add();
        SafeFormat(line, Str(250371), exam.i64Value);
        add();
    }
    m_staText.SetWindowTextA(text.c_str());
}

// Returns false only when the target is gone, which closes the box. Each refusal returns true with
// its reason shown and leaves m_bCrystalUsable false, so that OK does nothing.
bool CDlgMessageBox::PresentCrystalUse() {
    const SCrystalUse use = MsgBoxHost()->GetCrystalUse();
    if (!use.bTargetFound)
        return false;
    char sz[1024];
    // Besides blanking the text, this keeps the kind within 1 to 3 for the text id computed next,
    // where kind 2 gives 250302.
    if (!use.bRuleFound || use.nCrystalKind < 1 || use.nCrystalKind > 3) {
        m_staText.SetWindowTextA("");
        return true;
    }
    const char* crystal = Str(250300 + static_cast<std::uint32_t>(use.nCrystalKind));
    if (use.nHeld < use.nNeeded) {
        SafeFormat(sz, Str(250304), use.nNeeded, crystal);
        m_staText.SetWindowTextA(sz);
        return true;
    }
    // Kind 3 is exempt from the minimum of 30. The text states what is still lacking: an nExp of
    // 12 shows 18.
    if (use.nExp < 30 && use.nCrystalKind != 3) {
        if (use.bHero)
            SafeFormat(sz, Str(250293), 30 - use.nExp);
        else
            SafeFormat(sz, Str(250294), use.strPhantlingName, 30 - use.nExp);
        m_staText.SetWindowTextA(sz);
        return true;
    }
    // Kind 3 may be used 10 times and the others 3 times; reaching the number is already a
    // refusal.
    const int nLimit = use.nCrystalKind == 3 ? 10 : 3;
    if (use.nUses >= nLimit) {
        if (use.bHero)
            SetTextId(250299);
        else {
            SafeFormat(sz, Str(250300), use.strPhantlingName);
            m_staText.SetWindowTextA(sz);
        }
        return true;
    }
    // From here on OK sends the message, whichever of the texts below is chosen.
    m_bCrystalUsable = true;
    if (use.bHero) {
        if (use.dHeroLevel >= 255) {
            SetTextId(250295);
            return true;
        }
        // Splits the level as PresentExpItem does: 120.5 shows 120 and 50.0. A level of 255 or
        // more has already returned above with a text of its own.
        const int nLevel = static_cast<int>(use.dHeroLevel);
        SafeFormat(sz, Str(250296), crystal, use.nNeeded, nLevel,
                   (use.dHeroLevel - nLevel) * 100.0);
    } else if (use.nPhantlingLevel >= use.nHeroLevel + 10) {
        SafeFormat(sz, Str(250297), use.strPhantlingName);
    } else {
        SafeFormat(sz, Str(250298), crystal, use.nNeeded, use.strPhantlingName,
                   use.nPhantlingLevel);
    }
    m_staText.SetWindowTextA(sz);
    return true;
}
