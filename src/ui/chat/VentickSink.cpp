#include "ui/chat/VentickSink.h"

#include "time/TimeSource.h"

#include <strings.h>

namespace {

// The three kinds that keep a single icon whatever its name.
bool IsSingleIconKind(int nKind) {
    return nKind == NOTIFY_KIND_SYN_ORDERS || nKind == NOTIFY_KIND_FRIEND_WORDS ||
           nKind == NOTIFY_KIND_LEFT_WORD;
}

constexpr std::size_t SHOWN_ICONS = 5;
constexpr int ICON_STEP = 32;
constexpr DWORD ICON_CLICK_MS = 999;

bool SameSinkName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

} // namespace

SNotifyIcon& CVentickSink::AddNotify(const char* pszName, std::uint32_t dwFace, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    if (SNotifyIcon* pIcon = FindNotify(pszKey, nKind)) {
        if (!IsSingleIconKind(nKind)) {
            pIcon->bBlinking = true;
            pIcon->nFrameFlag = 1;
        }
        return *pIcon;
    }
    SNotifyIcon icon;
    icon.strName = pszKey;
    icon.dwFace = dwFace;
    icon.nKind = nKind;
    m_listIcons.push_front(icon);
    LayoutIcons(m_nButton[0], m_nButton[1], m_nButton[2], m_nButton[3]);
    return m_listIcons.front();
}

void CVentickSink::LayoutIcons(int nLeft, int nTop, int nRight, int nBottom) {
    m_nButton[0] = nLeft;
    m_nButton[1] = nTop;
    m_nButton[2] = nRight;
    m_nButton[3] = nBottom;
    std::size_t i = 0;
    for (SNotifyIcon& icon : m_listIcons) {
        if (i < SHOWN_ICONS && nRight > nLeft) {
            const int nShift = static_cast<int>(i) * ICON_STEP;
            icon.nLeft = nRight + 3 + nShift;
            icon.nRight = nRight + 32 + nShift;
            icon.nTop = (nTop + nBottom) / 2 - 16;
            icon.nBottom = nTop + 32;
        } else {
            icon.nLeft = icon.nTop = icon.nRight = icon.nBottom = 0;
        }
        ++i;
    }
}

bool CVentickSink::OpenIconAt(int x, int y) {
    std::size_t i = 0;
    for (auto it = m_listIcons.begin(); it != m_listIcons.end() && i < SHOWN_ICONS; ++it, ++i) {
        if (x < it->nLeft || x >= it->nRight || y < it->nTop || y >= it->nBottom)
            continue;
        // The first click of a second only arms the icon; one more within
        // it opens it, later ones do nothing.
        const DWORD now = timeGetTime();
        if (now - it->dwLastClick > ICON_CLICK_MS) {
            it->dwLastClick = now;
            it->nClickCount = 0;
            return true;
        }
        if (it->nClickCount++ != 0)
            return true;
        const SNotifyIcon icon = *it;
        if (it->nKind == NOTIFY_KIND_FRIEND_WORDS || it->nKind == NOTIFY_KIND_LEFT_WORD) {
            // The clicked icon itself goes, whichever sender it names.
            m_listIcons.erase(it);
            LayoutIcons(m_nButton[0], m_nButton[1], m_nButton[2], m_nButton[3]);
        } else if (it->nKind != NOTIFY_KIND_SYN_ORDERS) {
            it->bBlinking = false;
        }
        if (m_fnOpen)
            m_fnOpen(icon);
        return true;
    }
    return false;
}

void CVentickSink::RemoveNotify(const char* pszName, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    for (auto it = m_listIcons.begin(); it != m_listIcons.end(); ++it) {
        if (it->nKind != nKind)
            continue;
        if (IsSingleIconKind(nKind) || SameSinkName(it->strName, pszKey)) {
            m_listIcons.erase(it);
            LayoutIcons(m_nButton[0], m_nButton[1], m_nButton[2], m_nButton[3]);
            return;
        }
    }
}

SNotifyIcon* CVentickSink::FindNotify(const char* pszName, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    for (SNotifyIcon& icon : m_listIcons)
        if (icon.nKind == nKind && SameSinkName(icon.strName, pszKey))
            return &icon;
    return nullptr;
}

void CVentickSink::SetPrivateIconFrame(const char* pszName, int nValue) {
    if (SNotifyIcon* pIcon = FindNotify(pszName, 0))
        pIcon->nFrameFlag = nValue;
}

CVentickSink& VentickSink() {
    static CVentickSink sink;
    return sink;
}
