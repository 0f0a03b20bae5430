#pragma once
// The friend detail (dialog 442): name, level, legion and its position,
// family, combat power, face and nobility badge of one online friend, asked
// from the server as it opens, and a private chat with that friend.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

enum : unsigned {
    FRIENDINFO_IDC_TITLE = 3249,
    FRIENDINFO_IDC_NAME = 3226,
    FRIENDINFO_IDC_LEVEL = 3227,
    FRIENDINFO_IDC_LEGION = 3228,
    FRIENDINFO_IDC_POSITION = 3231,
    FRIENDINFO_IDC_FAMILY = 3232,
    FRIENDINFO_IDC_POWER = 3233,
    FRIENDINFO_IDC_RANK = 3237,
    FRIENDINFO_IDC_FACE = 3234,
    FRIENDINFO_IDC_STATE = 3235,
    FRIENDINFO_IDC_CHAT = 3236,
    FRIENDINFO_IDC_OK = 3252,
    FRIENDINFO_IDC_CANCEL = 3253,
    FRIENDINFO_IDC_CLOSE = 3251,
    FRIENDINFO_IDC_HELP = 3250,
};

class CDlgFriendInfo : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFriendInfo;
    static constexpr unsigned OWNER = IDD_CDlgFriend;

    CDlgFriendInfo() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // The lines of the shown friend once the server's answer is there; a
    // friend no longer listed closes the window.
    void Refresh() override;

    // Shows the friend and asks the server for the rest.
    void Open(std::uint32_t idFriend);
    void OnChat();

    std::uint32_t GetFriendId() const { return m_idFriend; }
    const std::string& GetLine(unsigned idCtrl) const;
    const CMyYvImage& GetFace() const { return m_imgFace; }
    const CMyYvImage& GetRank() const { return m_imgRank; }

private:
    void OnHidden() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staName;
    CMyYvStatic m_staLevel;
    CMyYvStatic m_staLegion;
    CMyYvStatic m_staPosition;
    CMyYvStatic m_staFamily;
    CMyYvStatic m_staPower;
    CMyYvImage m_imgRank;
    CMyYvImage m_imgFace;
    CMyYvButton m_btnState;
    CMyYvButton m_btnChat;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
    std::uint32_t m_idFriend = 0;
};
