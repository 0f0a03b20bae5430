#pragma once
// The flower received window (dialog 402): after a gift to the hero, who
// gave how many flowers of which kind, with buttons to thank, to kiss back
// and to start a private chat with the giver.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <functional>

class CDlgFlowerReceive : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFlowerReceive;
    static constexpr DWORD kTalkColour = 0xFFFFFF;
    static constexpr DWORD kTalkChannel = 2001;
    enum : unsigned {
        IDC_LINE = 3014,
        IDC_TITLE = 3015,
        IDC_THANK = 2857,
        IDC_KISS = 2858,
        IDC_CONTACT = 2991,
    };

    CDlgFlowerReceive() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // The hero's last gift: the background by kind and amount and the gift
    // line; nothing while hidden (UI 1104).
    void Refresh() override;

    // Starts a private line to a player in the chat input (installed by
    // the main dialog, which owns the chat input).
    void SetContactHandler(std::function<void(const char*)> fn) { m_fnContact = std::move(fn); }

    void OnThank();
    void OnKiss();
    void OnContact();

    // The background picture for a gift of a kind and amount.
    static const char* BackgroundOf(int nKind, int nAmount);

private:
    void Answer(std::uint32_t idText);

    CMyYvStatic m_staLine;
    CMyYvStatic m_staTitle;
    CMyYvButton m_btnThank;
    CMyYvButton m_btnKiss;
    CMyYvButton m_btnContact;
    std::function<void(const char*)> m_fnContact;
};
