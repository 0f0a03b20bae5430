#pragma once
// The floating button layer (dialog 102) over the main dialog: the grave
// button of a battle, the small card button, the exam button, the safeguard buttons with
// their portraits, the special region's warning and the advice, command and
// update buttons. The main dialog's commands show, hide and place them; the
// grave button carries the soul effect of the grave's count.
#include "gamemap/GamemapTypes.h" // RECT
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/MyYvLists.h"

#include <array>
#include <string>

class CDlgGameInterface;

// Where the suggestion button's page is set: a web address that must pass
// the web link gate; empty (the default) opens nothing.
constexpr const char* SUGGESTION_SETUP_FILE = "ini/GameSetup.ini";
constexpr const char* SUGGESTION_SECTION = "Suggestion";
constexpr const char* SUGGESTION_KEY = "Url";

constexpr unsigned DLG_MAIN_BUTTONS = 102;

// The layer's controls the main dialog drives.
enum : unsigned {
    MAINBTN_ADVICE = 1801,
    MAINBTN_EXAM = 3186,
    MAINBTN_LEAVE_TEAM = 3141,
    MAINBTN_SMALL_CARD = 3287,
    MAINBTN_GRAVE = 3464,
    MAINBTN_PROGRESS = 3514,
    MAINBTN_PROTECT_1 = 3516,
    MAINBTN_PORTRAIT_1 = 3517,
    MAINBTN_PORTRAIT_2 = 3518,
    MAINBTN_PROTECT_2 = 3519,
    MAINBTN_RECALL_1 = 3521,
    MAINBTN_RECALL_2 = 3522,
    MAINBTN_WARNING = 3568,
    MAINBTN_UPDATE = 3576,
    MAINBTN_COMMAND = 3608,
    MAINBTN_BIG_CARD = 3569,
    MAINBTN_REMOTE_STALL = 3215,
    MAINBTN_BUFF_HINT = 1802,
    MAINBTN_PIGEON_QUERY = 1898,
    // Toggles the news list.
    MAINBTN_NEWS = 1803,
    // The notice line of the publishing board stands at the pigeon label.
    MAINBTN_PIGEON_LABEL = 1955,
    // The equipment-wear icon.
    MAINBTN_DURABILITY = 3683,
    // The handle with which the player drags the chat window taller.
    MAINBTN_CHAT_SIZE = 1900,
    // The auction notice's two controls (the link line and the notice
    // text's place); the layer's own ids, placed by our layout file.
    MAINBTN_AUCTION_LINK = 3691,
    MAINBTN_AUCTION_TEXT = 3692,
    // The hug button, bound to no control of the layer.
    MAINBTN_HUG = 3648,
    // Copies the news for the chat, bound to no control of the layer.
    MAINBTN_COPY_NEWS = 1804,
};

class CDlgMainButtons : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_MAIN_BUTTONS;

    // The controls start hidden.
    CDlgMainButtons();
    CDlgMainButtons(const CDlgMainButtons&) = delete;
    CDlgMainButtons& operator=(const CDlgMainButtons&) = delete;

    void DoDataExchange() override;
    void MessageMap() override;
    // A right click never closes the layer; hiding it ends a drag.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The interface whose windows the buttons open.
    void SetInterface(CDlgGameInterface* pInterface) { m_pInterface = pInterface; }
    // The layer lies over the whole game view, under every window: a mouse
    // button message at a shown control of its own that no window covers
    // goes to that control (true); anywhere else it is left to the windows
    // and the world (false).
    bool RouteMouse(UINT msg, POINT pt);

    // The suggestion page (1801) from the settings, through the link gate.
    void OnSuggestion();
    // The news the layer last showed; 1805 opens its link through the gate.
    void SetNews(const std::string& strTitle, const std::string& strLink) {
        m_strNewsTitle = strTitle;
        m_strNewsLink = strLink;
    }
    void OnNewsLink();
    // The copy button (1804): the news is copied and the player asked (box
    // 108) whether to send it; the box's OK (UI command 159) sends the copy
    // as a news link line of the chat input.
    void OnCopyNews();
    void SendCopiedNews();
    // The guard portraits' tips (first guard 0, second 1): the shown name of
    // the hero's Phantling the safeguard record holds for the guard.
    void SetRecallTip(int nGuard);
    void ClearRecallTip(int nGuard);
    const std::string& GetRecallTip(int nGuard) const {
        return m_imgPortrait[static_cast<std::size_t>(nGuard != 0)].GetTip();
    }
    const std::string& GetCopiedNewsTitle() const { return m_strCopiedTitle; }

    // A control of the layer by its id; null for any other id.
    CYvCtrl* GetButton(unsigned nCtrlId) const;
    bool IsButtonShown(unsigned nCtrlId) const;
    // Shows or hides it; an id the layer lacks does nothing.
    void ShowButton(unsigned nCtrlId, bool bShow);
    // Its place in the main dialog's client coordinates (empty for an id the
    // layer lacks), and a new place.
    RECT GetButtonRect(unsigned nCtrlId) const;
    void MoveButton(unsigned nCtrlId, int x, int y, int nWidth, int nHeight);

    // The layer can never be closed by the GUI library's bulk closes.
    int OnCloseWindow(int /*nReason*/) override { return 0; }
    // Places the controls by the layout file (once it is loaded).
    void PlaceControls();
    // Draws the shown controls. The layer is the main dialog's own surface,
    // none of the GUI manager's windows: the main dialog draws it before
    // them, so every window shown covers what of it lies underneath.
    void DrawButtons();
    // The tip of the shown control of the layer under the cursor, when it
    // has one and no window covers it there; false when none was drawn.
    bool ShowTipAt(POINT cursor) const;
    // The main dialog's arrangements: the in-game one (the pigeon and the
    // suggestion shown, the battle and safeguard controls hidden), every
    // game button hidden when the in-game windows go, and the few that go
    // when the game is left for the login screen.
    void ShowInGameButtons();
    void HideAll();
    void HideOnLogout();
    // The news group of the layer: its first member shown, the news text,
    // the second button and the label hidden. None of the four is bound to
    // a control of the layer's resource, so nothing on screen changes.
    void ResetButtonGroup();
    // The group's first button, which only the game shows.
    void HideGroupButton() { m_btnGroupFirst.ShowWindow(0); }
    // Member 0 to 3 of the group (the button, the news text, the second
    // button, the label) is shown; false for any other index.
    bool IsGroupMemberShown(int nMember) const;

    // The chat-resize drag of the size handle: a press on the handle starts
    // it, the release ends it; each mouse move while it runs gives the
    // cursor's y, resizes the chat window by the distance since the last one
    // and returns that distance (0 while no drag runs).
    void BeginChatDrag(int y);
    void EndChatDrag() { m_bChatDrag = false; }
    int DragChatSize(int y);
    // The chat window's highest height, and the heights below which its
    // scroll bar and its line buttons go.
    static constexpr int CHAT_HEIGHT_MOST = 480;
    static constexpr int CHAT_HEIGHT_SCROLL = 115;
    static constexpr int CHAT_HEIGHT_BUTTONS = 100;
    static constexpr int CHAT_HEIGHT_LOW = 30;
    bool IsChatDragging() const { return m_bChatDrag; }

    // The battle's team leave (3141), the exam button (3186), the guards'
    // recalls (3521, 3522) and line-ups (3516, 3519), and the hug (3648).
    void OnLeaveTeam();
    void OnExam();
    void OnRecall(int nGuard);
    void OnProtect(int nGuard);
    void OnHug();

    // The soul on the grave button by the grave's count: "soul01" below 3,
    // "soul02" for 3 to 5, "soul03" above; the other two go.
    void UpdateGraveEffect(int nGraveCount);
    CMyYvImage& GraveButton() { return m_btnGrave; }

private:
    void OnHidden() override;

    static constexpr std::size_t kPlainButtons = 21;
    static const unsigned kPlainIds[kPlainButtons];

    CMyYvImage m_btnGrave;
    CMyYvImage m_imgDurability;
    std::array<CMyYvImage, 2> m_imgPortrait;
    std::array<CMyYvButton, kPlainButtons> m_btnPlain;
    CMyYvButton m_btnGroupFirst;
    CMyYvNewsText m_txtGroupNews;
    CMyYvButton m_btnGroupSecond;
    CMyYvStatic m_staGroupLabel;
    bool m_bChatDrag = false;
    int m_nLastDragY = 0;
    CDlgGameInterface* m_pInterface = nullptr;
    std::string m_strNewsTitle;
    std::string m_strNewsLink;
    std::string m_strCopiedTitle;
    std::string m_strCopiedLink;
    void ToggleWindow(unsigned nDialogId);
    // The chat window keeps its bottom edge and grows by -d.
    void ResizeChat(int d);
};
