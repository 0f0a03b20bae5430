#include "ui/chat/VentickSink.h"

#include <strings.h>

namespace {

// The three kinds that keep a single icon whatever its name.
bool IsSingleIconKind(int nKind) {
    return nKind == NOTIFY_KIND_SYN_ORDERS || nKind == NOTIFY_KIND_FRIEND_WORDS ||
           nKind == NOTIFY_KIND_LEFT_WORD;
}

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
    return m_listIcons.front();
}

void CVentickSink::RemoveNotify(const char* pszName, int nKind) {
    const char* pszKey = pszName ? pszName : "";
    for (auto it = m_listIcons.begin(); it != m_listIcons.end(); ++it) {
        if (it->nKind != nKind)
            continue;
        if (IsSingleIconKind(nKind) || SameSinkName(it->strName, pszKey)) {
            m_listIcons.erase(it);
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
