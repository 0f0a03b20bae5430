#pragma once
// The chat panel switch of the main dialog: the chat lines show either in
// the built-in chat window (dialog 312) or in the outside chat manager's
// window. The switch gives the chat line store the active panel's area,
// keeps the follow flag (the chat follows the newest line), and handles the
// chat windows' panel messages (WM_CHATPANEL, codes 100 to 111) that the
// main dialog hands on.
class CMyYvDialog;
class CDlgChat;

class CChatPanelSwitch {
public:
    // The windows the switch shows and hides, by dialog id (the main
    // interface's table); null while there is no interface.
    using WindowFinder = CMyYvDialog* (*)(void* pOwner, unsigned nDialogId);
    void SetWindowFinder(WindowFinder pfnFind, void* pOwner) {
        m_pfnFind = pfnFind;
        m_pOwner = pOwner;
    }
    // Whether the player drags the chat's size button: the scroll messages
    // wait meanwhile.
    using ResizeQuery = bool (*)(void* pOwner);
    void SetResizeQuery(ResizeQuery pfn) { m_pfnResizing = pfn; }

    // Shows (or hides) the chat window, the chat input on top, then Place.
    void ShowChat(bool bShow);
    // Gives the line store the active panel's area.
    void Place();
    // Panel message 100: the other panel, when the outside manager agrees.
    void Switch();
    // UI command 1358: the active panel follows the line store.
    void Refresh();
    // Each frame: the store draws into the outside manager's window while
    // that is active (the chat window draws the lines itself otherwise).
    void DrawLines();

    // A panel message: 101, 104 and 106 switch the channel display, the name
    // filter and the history viewer; 102 and 103 scroll the chat down and up
    // (not while resizing); 107 scrolls to a position in percent; 109 places
    // the panel again; 110 inverts following the newest line; 111 deletes
    // every line; 100 switches panels; 105, 108 and codes outside 100 to 111
    // do nothing.
    void OnPanelMessage(int nCode, int nArg);
    bool IsFollowing() const { return m_bFollow; }

private:
    void ToggleWindow(unsigned nDialogId);
    CMyYvDialog* Find(unsigned nDialogId) const;
    CDlgChat* ChatWindow() const;

    bool m_bFollow = true;
    WindowFinder m_pfnFind = nullptr;
    void* m_pOwner = nullptr;
    ResizeQuery m_pfnResizing = nullptr;
};
