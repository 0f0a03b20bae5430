#pragma once
// The publishing board (dialog 343): the players' notices in a queue and
// those already published. The rows of the command table tell it when the
// server answered: a list page arrived, an urgent request or a notice was
// accepted, a notice went. It keeps its view (mode) and page and asks the
// server for pages with the publishing board message.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgPublishBoard : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 343;
    static constexpr unsigned OWNER = 130;

    // The views: a page of the queue, the hero's unpublished notices, the
    // published ones, the hero's published ones, the overview.
    enum EMode {
        MODE_QUEUE = 0,
        MODE_MINE = 1,
        MODE_PUBLISHED = 2,
        MODE_MY_PUBLISHED = 3,
        MODE_OVERVIEW = 4
    };

    CDlgPublishBoard() : CMyYvDialog(IDD) {}

    // Refills the rows for the current view; nothing while hidden.
    void Refresh() override;
    // A list page arrived: the page it holds, then the rows.
    void SetPage(std::uint32_t dwPage);
    // A new published notice: the server views are asked again, the own
    // views refilled; only while shown.
    void Reload();
    // An urgent request was accepted: back to the overview's first page.
    void OnUrgentReply();
    // A notice was accepted: the first page of the current queue view.
    void OnPublishReply();

    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }
    std::uint32_t GetPage() const { return m_dwPage; }

private:
    // Asks the server for a page (action 1 the queue, 2 the hero's own).
    static void Request(std::uint8_t ucAction, std::uint32_t dwPage);

    int m_nMode = MODE_OVERVIEW;
    std::uint32_t m_dwPage = 0;
};
