#include "ui/social/DlgPublishBoard.h"

#include "network/msg/MsgPublishBoard.h"

namespace {

constexpr std::uint8_t PUBLISH_QUERY_QUEUE = 1;
constexpr std::uint8_t PUBLISH_QUERY_MINE = 2;

} // namespace

void CDlgPublishBoard::Request(std::uint8_t ucAction, std::uint32_t dwPage) {
    CMsgPublishBoard msg;
    if (msg.Create(ucAction, dwPage, nullptr))
        msg.Send();
}

void CDlgPublishBoard::Refresh() {
    if (!IsWindowVisible())
        return;
    CMyYvDialog::Refresh();
}

void CDlgPublishBoard::SetPage(std::uint32_t dwPage) {
    m_dwPage = dwPage;
    Refresh();
}

void CDlgPublishBoard::Reload() {
    if (!IsWindowVisible())
        return;
    switch (m_nMode) {
    case MODE_QUEUE:
    case MODE_OVERVIEW:
        Request(PUBLISH_QUERY_QUEUE, m_dwPage);
        break;
    case MODE_MINE:
        Request(PUBLISH_QUERY_MINE, m_dwPage);
        break;
    default:
        // The published views are the hero's own lists: refilled at once.
        CMyYvDialog::Refresh();
        break;
    }
}

void CDlgPublishBoard::OnUrgentReply() {
    if (!IsWindowVisible() || m_nMode == MODE_PUBLISHED || m_nMode == MODE_MY_PUBLISHED)
        return;
    m_nMode = MODE_OVERVIEW;
    Request(PUBLISH_QUERY_QUEUE, 0);
}

void CDlgPublishBoard::OnPublishReply() {
    if (!IsWindowVisible())
        return;
    if (m_nMode == MODE_QUEUE || m_nMode == MODE_OVERVIEW) {
        m_nMode = MODE_OVERVIEW;
        Request(PUBLISH_QUERY_QUEUE, 0);
    } else if (m_nMode == MODE_MINE) {
        Request(PUBLISH_QUERY_MINE, 0);
    }
}
