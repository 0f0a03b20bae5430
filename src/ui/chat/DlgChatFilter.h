#pragma once
// The chat history viewer (dialog 313): copies the lines of the ticked
// channels out of the line store, pages them, whispers to or blocks the
// speaker under the cursor and appends them to the chat record file.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CChatLine;

struct SChatChannelBox {
    unsigned nCtrlId;
    const char* pszCaption;
    int nChannel;
};
// The record file, UTF-8 on disk: "聊天记录.txt".
constexpr const char* CHAT_RECORD_FILE = "\xe8\x81\x8a\xe5\xa4\xa9\xe8\xae\xb0\xe5\xbd\x95.txt";
constexpr int CHATFILTER_PAGE_STEP = 3;
// The chat tools carry their names in a title band, as their pictures
// would: the history viewer and the channel switches by the names the
// hot-key table gives them, the name filter by its own.
constexpr std::uint32_t TEXT_CHAT_HISTORY = 10331;
constexpr std::uint32_t TEXT_CHANNEL_SWITCHES = 10332;
constexpr std::uint32_t TEXT_NAME_FILTER = 900170;

class CDlgChatFilter : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChatFilter;
    static constexpr unsigned OWNER = 130;
    static constexpr int CHANNEL_PRIVATE = 2001;
    static constexpr int CHANNEL_TEAM = 2003;
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_REFRESH = 1601,
        IDC_BACK = 1639,
        IDC_FORWARD = 1640,
        IDC_BLOCK = 1641,
        IDC_EXPORT = 1642,
        IDC_HELP = 1643,
        IDC_CLOSE = 1644,
    };
    static const std::array<SChatChannelBox, 10> kBoxes;

    CDlgChatFilter();
    ~CDlgChatFilter() override;

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Shows the window, clears every box and ticks the private or the team
    // box for those two channels, then refreshes; any other channel leaves
    // the boxes clear and the list as it was.
    void ShowForChannel(int nChannel);
    bool IsChannelTicked(int nChannel) const;
    void SetChannelTicked(int nChannel, bool bTicked);
    bool IsPrivateTicked() const { return IsChannelTicked(CHANNEL_PRIVATE); }
    bool IsTeamTicked() const { return IsChannelTicked(CHANNEL_TEAM); }

    // Copies the ticked channels' lines and shows the newest page.
    void Refresh() override;
    void PageBack();
    void PageForward();
    void OnBlock();
    // Appends the list to the record file; false when nothing was written.
    bool Export(const char* pszFile = CHAT_RECORD_FILE);

    int GetListCount() const { return static_cast<int>(m_lines.size()); }
    const CChatLine* GetListLine(int nIndex) const;
    int GetFirstLine() const { return m_nFirst; }
    int GetVisibleCount() const { return m_nVisible; }
    const std::string& GetHoveredName() const { return m_strHovered; }
    void SetHoveredName(const std::string& name) { m_strHovered = name.substr(0, 32); }

private:
    void OnShown() override;

    void TakeTextArea();
    int RowsInArea() const;
    void CountVisible();

    std::array<CMyYvCheck, 10> m_chk;
    CMyYvStatic m_stcText;
    std::array<CMyYvButton, 7> m_btn;
    std::deque<std::unique_ptr<CChatLine>> m_lines;
    RECT m_rcText{};
    int m_nFirst = 0;
    int m_nVisible = 0;
    std::string m_strHovered;
    bool m_bShowingForChannel = false;
};

// The channel display switches (dialog 314): which talk channels the chat
// window shows.
class CDlgChatChannelShow : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChatChannelShow;
    static constexpr unsigned OWNER = 130;
    enum : unsigned { IDC_SAVE = 1646, IDC_CLOSE = 1656 };
    static const std::array<SChatChannelBox, 9> kBoxes;

    CDlgChatChannelShow() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();

    void OnSave();
    bool IsBoxTicked(int nChannel) const;
    void SetBoxTicked(int nChannel, bool bTicked);

private:
    void OnShown() override;

    std::array<CMyYvCheck, 9> m_chk;
    std::array<CMyYvButton, 2> m_btn;
};

// The name filter (dialog 239): the blocked speakers, fifteen a page.
class CDlgNameFilter : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgNameFilter;
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE = 15;
    enum : unsigned {
        IDC_LIST = 1695,
        IDC_DELETE = 1697,
        IDC_PREV = 1531,
        IDC_NEXT = 1532,
        IDC_CLOSE = 1696,
        IDC_NAME = 1700,
        IDC_ADD = 1698,
        IDC_HELP = 1667,
    };

    CDlgNameFilter() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();

    void Fill();
    void OnDelete();
    void OnNext();
    void OnPrevious();
    int GetPage() const { return m_nPage; }
    int GetRowCount() const;
    std::string GetRowText(int nRow) const;
    void SelectRow(int nRow);

private:
    void OnShown() override;

    CMyYvList m_lstNames;
    CMyYvEdit m_edtName;
    std::array<CMyYvButton, 6> m_btn;
    int m_nPage = 0;
};
