#pragma once
// The chat panel switch of the main dialog: which chat panel is up, the
// redraw of that panel when the chat list changed, and the chat windows'
// panel messages (WM_CHATPANEL, codes 100 to 111) that the main dialog hands
// on.
class CMyYvDialog;

class CChatPanelSwitch {
public:
    // The windows the panel messages show and hide, by dialog id (the main
    // interface's table); null while there is no interface.
    using WindowFinder = CMyYvDialog* (*)(void* pOwner, unsigned nDialogId);
    void SetWindowFinder(WindowFinder pfnFind, void* pOwner) {
        m_pfnFind = pfnFind;
        m_pOwner = pOwner;
    }

    void Select(int nPanel) { m_nPanel = nPanel; }
    int GetPanel() const { return m_nPanel; }
    // The selected panel reads the chat list again.
    void Refresh() { ++m_nRefreshes; }
    unsigned GetRefreshCount() const { return m_nRefreshes; }

    // A panel message: 101, 104 and 106 switch the channel display, the name
    // filter and the history viewer; 102 and 103 scroll the chat down and up,
    // 107 scrolls to a position in percent, 110 inverts following the newest
    // line, 111 deletes every line, 109 places the panel again (a refresh);
    // 100 (the outside manager's switch), 105 and 108 change nothing here;
    // codes outside 100 to 111 do nothing.
    void OnPanelMessage(int nCode, int nArg);
    bool IsFollowing() const { return m_bFollow; }
    // The first chat line shown (0: the oldest), as the scroll messages
    // leave it.
    int GetFirstLine() const { return m_nFirstLine; }

private:
    void ToggleWindow(unsigned nDialogId);

    int m_nPanel = 0;
    unsigned m_nRefreshes = 0;
    bool m_bFollow = true;
    int m_nFirstLine = 0;
    WindowFinder m_pfnFind = nullptr;
    void* m_pOwner = nullptr;
};
