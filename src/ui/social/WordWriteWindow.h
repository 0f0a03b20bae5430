#pragma once
// What the two word-writing windows (to a friend, to any player) share: the
// title, the receiver line, the edit and the send, emotion, help and close
// buttons; the emotion picker that follows the window; opening for a
// receiver; and keeping the server's offer to leave a refused private line as
// a word while the player is asked. What sending does and how a picked
// emotion goes into the text stay with each window.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"

#include <string>

class CWordWriteWindow : public CMyYvDialog {
public:
    static constexpr unsigned OWNER = 130;
    // The longest word, in bytes.
    static constexpr int TEXT_LIMIT = 255;

    // The shared controls' ids in a window.
    struct SIds {
        unsigned nTitle;
        unsigned nReceiver;
        unsigned nEdit;
        unsigned nSend;
        unsigned nEmotion;
        unsigned nHelp;
        unsigned nClose;
    };

    virtual void OnSend() = 0;
    // A picked emotion goes into the edit while it has room.
    virtual void OnEmotion(int nEmotion) = 0;

    const std::string& GetReceiver() const { return m_strReceiver; }
    CMyYvEdit& GetEdit() { return m_edtText; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnMove(int x, int y) override;

protected:
    CWordWriteWindow(unsigned nIdd, const SIds& ids) : CMyYvDialog(nIdd), m_ids(ids) {}

    // Shows the window for the receiver (cut to whole characters) with the
    // receiver line and an empty edit that takes the keys; false, and
    // nothing shown, for no name.
    bool OpenFor(const char* pszName);
    // Keeps the offered receiver and text, cut to whole characters; false,
    // and nothing kept, when either is missing.
    bool KeepOffer(const char* pszName, const char* pszText);
    // The shared message box asks the question of that kind.
    static void Ask(int nKind);

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staReceiver;
    CMyYvEdit m_edtText;
    CMyYvButton m_btnSend;
    CMyYvButton m_btnEmotion;
    std::string m_strReceiver;
    std::string m_strOfferName;
    std::string m_strOfferText;

private:
    void OnHidden() override;

    SIds m_ids;
};
