/*
 * Shows one friend's details, which arrive from the server after the window is already open. Open
 * stores the id, shows the window and sends the queries; Refresh then fills the lines once the
 * detail held by the friend list carries the same id. That detail is a single slot shared by all
 * friends, so both Refresh and OnChat compare its id with m_idFriend before using it. Hiding the
 * window resets the id to 0.
 */
#include "ui/social/DlgFriendInfo.h"

#include "chatext/ChatExt.h"
#include "feature/FriendList.h"
#include "feature/Nobility.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/social/SynRank.h"

namespace {

constexpr std::uint32_t TEXT_DETAIL_NAME = 201051;
constexpr std::uint32_t TEXT_DETAIL_LEVEL = 201052;
constexpr std::uint32_t TEXT_DETAIL_LEGION = 201053;
constexpr std::uint32_t TEXT_DETAIL_POSITION = 201054;
constexpr std::uint32_t TEXT_DETAIL_FAMILY = 201055;
constexpr std::uint32_t TEXT_DETAIL_POWER = 201056;
constexpr std::uint32_t TEXT_DETAIL_STATE = 201057;
constexpr int DETAIL_PICTURE_FACE = 2;

CFriendList& DetailFriends() {
    return g_objHero.GetFriendList();
}

// Arguments are taken by value, so the name arrays of the detail arrive as plain character
// pointers.
template <class... Args> void DetailLine(CMyYvStatic& sta, std::uint32_t idText, Args... args) {
    char szLine[256];
    // Names and legion texts come from the server: arguments, never the
    // format.
    SafeFormat(szLine, CHero::DataSetText(idText), args...);
    sta.SetWindowTextA(szLine);
}

} // namespace

void CDlgFriendInfo::DoDataExchange() {
    BindFrame(m_frame, FRIENDINFO_IDC_TITLE, FRIENDINFO_IDC_HELP, FRIENDINFO_IDC_CLOSE);
    DDX_Control(FRIENDINFO_IDC_NAME, m_staName);
    DDX_Control(FRIENDINFO_IDC_LEVEL, m_staLevel);
    DDX_Control(FRIENDINFO_IDC_LEGION, m_staLegion);
    DDX_Control(FRIENDINFO_IDC_POSITION, m_staPosition);
    DDX_Control(FRIENDINFO_IDC_FAMILY, m_staFamily);
    DDX_Control(FRIENDINFO_IDC_POWER, m_staPower);
    DDX_Control(FRIENDINFO_IDC_RANK, m_imgRank);
    DDX_Control(FRIENDINFO_IDC_FACE, m_imgFace);
    DDX_Control(FRIENDINFO_IDC_STATE, m_btnState);
    DDX_Control(FRIENDINFO_IDC_CHAT, m_btnChat);
    DDX_Control(FRIENDINFO_IDC_OK, m_btnOk);
    DDX_Control(FRIENDINFO_IDC_CANCEL, m_btnCancel);
}

void CDlgFriendInfo::MessageMap() {
    PushMsgMap(WM_COMMAND, FRIENDINFO_IDC_STATE, [] { ShowSystemTextById(TEXT_DETAIL_STATE); });
    PushMsgMap(WM_COMMAND, FRIENDINFO_IDC_CHAT, [this] { OnChat(); });
    // Both buttons simply close: the window edits nothing that would need saving or undoing.
    for (unsigned id : {FRIENDINFO_IDC_OK, FRIENDINFO_IDC_CANCEL})
        MapCloseButton(id);
}

int CDlgFriendInfo::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staName, m_staLevel, m_staLegion, m_staPosition, m_staFamily, m_staPower,
             m_imgRank, m_imgFace, m_btnState, m_btnChat, m_btnOk, m_btnCancel);
    m_imgFace.InitPicture(nullptr, DETAIL_PICTURE_FACE, 0, 0);
    // The face is a picture only: it takes no clicks or drags.
    m_imgFace.EnableWindow(false);
    return 1;
}

void CDlgFriendInfo::OnHidden() {
    m_idFriend = 0;
}

const std::string& CDlgFriendInfo::GetLine(unsigned idCtrl) const {
    return GetCtrl(idCtrl)->GetWindowText();
}

void CDlgFriendInfo::Open(std::uint32_t idFriend) {
    // The badge needs the friend's rank: asked once, it comes back with UI
    // command 1370, which refreshes this window.
    int nRank = 0;
    g_objHero.GetNobility().GetRoleRank(idFriend, nRank, g_objHero.GetID());
    // Set before Refresh runs, which looks up this id and closes the window if it is not in the
    // friend list.
    m_idFriend = idFriend;
    ShowDialog(5);
    Refresh();
    // Asked last: the Refresh above can only show a detail already held, and the lines for a new
    // friend wait for this answer.
    DetailFriends().QueryFriendState(idFriend);
}

void CDlgFriendInfo::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // Also covers a friend deleted while the window is open: the next refresh closes it.
    if (DetailFriends().GetFriend(m_idFriend) == nullptr) {
        ShowDialog(0);
        return;
    }
    const SFriendDetail& detail = DetailFriends().GetDetail();
    // The slot may still hold the friend viewed before. If it holds id 7 while the window is open
    // for 9, the lines stay as they are until the detail for 9 is there.
    if (detail.id != m_idFriend)
        return;
    // A look of 0 gives no face to load, so the picture already set remains.
    if (detail.dwLook != 0) {
        m_imgFace.ClearPicture();
        m_imgFace.SetPicture(uibase::FaceSection(detail.dwLook).c_str(), 0, false);
    }
    DetailLine(m_staName, TEXT_DETAIL_NAME, detail.szName);
    DetailLine(m_staLevel, TEXT_DETAIL_LEVEL, static_cast<unsigned>(detail.ucType));
    DetailLine(m_staLegion, TEXT_DETAIL_LEGION, detail.szName2);
    // The title is a temporary string, but it lives until the whole call ends, so the pointer
    // stays valid while the line is formatted.
    DetailLine(m_staPosition, TEXT_DETAIL_POSITION, GetSynRankTitle(detail.dwValue[0]).c_str());
    DetailLine(m_staFamily, TEXT_DETAIL_FAMILY, detail.szText);
    DetailLine(m_staPower, TEXT_DETAIL_POWER, detail.dwValue[1]);
    CDlgNobleDonate::ShowNobilityRank(m_idFriend, detail.dwLook, m_imgRank);
}

void CDlgFriendInfo::OnChat() {
    const SFriendDetail& detail = DetailFriends().GetDetail();
    // Until the answer for this friend is there, the button does nothing, as the name and look
    // would belong to someone else.
    if (m_idFriend == 0 || detail.id != m_idFriend)
        return;
    // Hiding forgets the friend: the detail still holds the name and look.
    ShowDialog(0);
    if (IChatMgr* pChat = ChaterInfoMgrQuery())
        pChat->OpenChat(detail.szName, detail.dwLook, 0, nullptr, 0);
}
