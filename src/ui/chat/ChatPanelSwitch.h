#pragma once
// The chat panel switch of the main dialog: which chat panel is up, and the
// redraw of that panel when the chat list changed.
class CChatPanelSwitch {
public:
    void Select(int nPanel) { m_nPanel = nPanel; }
    int GetPanel() const { return m_nPanel; }
    // The selected panel reads the chat list again.
    void Refresh() { ++m_nRefreshes; }
    unsigned GetRefreshCount() const { return m_nRefreshes; }

private:
    int m_nPanel = 0;
    unsigned m_nRefreshes = 0;
};
