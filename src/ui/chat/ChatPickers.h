#pragma once
// The four small windows of the chat input bar: the saved-name drop list
// (148), the emotion picker (274), the action picker (315) and the channel
// picker (174). The bar opens them from its buttons.
#include "feature/ChatText.h"
#include "roledata/RoleData.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The message the drop list sends the chat input: a row was chosen (second
// parameter), the first nonzero when the list closes with it.
constexpr UINT CHATINPUT_MSG_NAME_ROW = 336;
constexpr std::uint32_t CHATDROP_NAME_COLOUR = 0xffff00;
// The chat input lets the list grow to this many names; the settings keep
// only the first sixteen.
constexpr int CHATDROP_NAMES_MAX = 18;

class CDlgChatDropList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChatDropList;
    static constexpr unsigned OWNER = IDD_CDlgChatInput;
    static constexpr unsigned IDC_LIST = 1099;

    CDlgChatDropList() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Ignores an empty name and one already saved (exact bytes).
    void AddSavedName(const char* pszName);
    // Ignores a row outside the names.
    void RemoveSavedName(int nRow);
    // The row of the name, or -1.
    int FindSavedName(const std::string& name) const;
    const std::vector<std::string>& GetSavedNames() const { return m_names; }
    // What the settings read: replaces the names and the rows.
    void SetSavedNames(const std::vector<std::string>& names);
    std::string GetRowText(int nRow) const;
    int GetRowCount() const { return m_lstNames.GetCount(); }

private:
    void FillList();

    CMyYvList m_lstNames;
    std::vector<std::string> m_names;
};

// The picture set of the emotions: "ICON<n>" sections, each animated.
constexpr const char* EMOTION_ICON_FILE = CHAT_EMOTION_FILE;
constexpr int EMOTION_PAGE = 32;
constexpr int EMOTION_ROW = 8;
constexpr int ACTION_PAGE = 24;
constexpr int ACTION_ROW = 6;
constexpr int PICKER_ROW_HEIGHT = 20;
constexpr DWORD ACTION_NAME_COLOUR = 0xffff8000;
// The role-data record of an action (ChatActionLayout).
constexpr std::size_t ACTION_NAME_BYTES = ChatActionLayout::NAME_SIZE;
constexpr std::size_t ACTION_CODE_OFFSET = ChatActionLayout::CODE;

enum : unsigned {
    PICKER_IDC_HELP = 1719,
    PICKER_IDC_CLOSE = 1720,
    PICKER_IDC_PREV = 1721,
    PICKER_IDC_NEXT = 1722,
};

// The paging both pickers share: a first index and the count on the page.
class CPickerPages {
public:
    explicit CPickerPages(int nPage) : m_nPage(nPage) {}
    void Reset(int nTotal);
    // The data set may have changed since the page was set: the same page
    // counted again, the first when the page is gone.
    void Recount(int nTotal);
    // False (nothing changes) at the first or last page.
    bool Previous(int nTotal);
    bool Next(int nTotal);
    int GetFirst() const { return m_nFirst; }
    int GetCount() const { return m_nCount; }

private:
    void Count(int nTotal);
    int m_nPage;
    int m_nFirst = 0;
    int m_nCount = 0;
};

// What the emotion and the action pickers share: the help, close, previous
// and next buttons, the pages of cells counted from the data set, the gap
// around each cell worked out from the window's width at set-up, and a press
// on no button handed to the window's OnPress.
class CPagedPicker : public CMyYvDialog {
public:
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The window, then its page of cells over it.
    int Show() override;

    // A press at a screen point: the cell under it.
    virtual void OnPress(POINT pt) = 0;
    void OnPrevious() { m_pages.Previous(Amount()); }
    void OnNext() { m_pages.Next(Amount()); }
    int GetFirst() const { return m_pages.GetFirst(); }
    int GetPageCount() const { return m_pages.GetCount(); }
    int GetGap() const { return m_nGap; }

protected:
    CPagedPicker(unsigned nIdd, int nPage) : CMyYvDialog(nIdd), m_pages(nPage) {}
    // How many cells the data set holds.
    virtual int Amount() const = 0;
    // The gap around each cell in a window that wide (at least 0).
    virtual int GapFor(int nWidth) const = 0;
    // Draws the shown page's cells in the window's screen rectangle.
    virtual void DrawPage(const RECT& rc) = 0;

    CPickerPages m_pages;
    int m_nGap = 0;

private:
    void OnShown() override;

    std::array<CMyYvButton, 4> m_btn;
};

class CDlgEmotionPicker : public CPagedPicker {
public:
    static constexpr unsigned IDD = IDD_CDlgEmotionPicker;
    static constexpr unsigned OWNER = IDD_CDlgChatInput;

    CDlgEmotionPicker() : CPagedPicker(IDD, EMOTION_PAGE) {}

    void MessageMap() override;

    // The window that takes the chosen emotion; a hidden picker has none.
    void SetPickOwner(CYvDialog* pOwner) { m_pOwner = pOwner; }
    CYvDialog* GetPickOwner() const { return m_pOwner; }
    // The emotions of the data set: the "ICON<n>" sections from 0 on.
    static int GetEmotionAmount();
    // The emotion under the point goes to the owner.
    void OnPress(POINT pt) override;

protected:
    int Amount() const override { return GetEmotionAmount(); }
    int GapFor(int nWidth) const override { return static_cast<int>((nWidth * 0.125 - 20) * 0.5); }
    void DrawPage(const RECT& rc) override;

private:
    void OnHidden() override;

    CYvDialog* m_pOwner = nullptr;
};

class CDlgActionPicker : public CPagedPicker {
public:
    static constexpr unsigned IDD = IDD_CDlgActionPicker;
    static constexpr unsigned OWNER = IDD_CDlgChatInput;

    CDlgActionPicker() : CPagedPicker(IDD, ACTION_PAGE) {}

    static int GetActionAmount();
    void OnPress(POINT pt) override;

protected:
    int Amount() const override { return GetActionAmount(); }
    int GapFor(int nWidth) const override { return static_cast<int>((nWidth / 6 - 40) * 0.5); }
    void DrawPage(const RECT& rc) override;
};

struct SChatChannelButton {
    unsigned nCtrlId;
    const char* pszCaption;
    int nCode;
};
constexpr SChatChannelButton kChatChannelButtons[] = {
    {1182, "Public", 5001}, {1183, "Whisper", 5002}, {1184, "Team", 5003},
    {1546, "Legion", 5004}, {1547, "Friends", 5005}, {1185, "Mentor", 5007},
    {1550, "Letter", 5008}, {1549, "Mate", 5009},    {1551, "Family", 5010},
    {1552, "World", 5011},
};

class CDlgChatChannel : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChatChannel;
    static constexpr unsigned OWNER = IDD_CDlgChatInput;

    CDlgChatChannel() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    void SetPickOwner(CYvDialog* pOwner) { m_pOwner = pOwner; }
    // Sends the code to the owner and hides the picker.
    void OnChannel(int nCode);

private:
    std::array<CMyYvButton, std::size(kChatChannelButtons)> m_btn;
    CYvDialog* m_pOwner = nullptr;
};
