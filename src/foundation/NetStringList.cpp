/*
 * Packs strings into a bound record buffer and reads them back, walking the length bytes from
 * offset 1 on each call because no offsets are kept. Append finds its place through GetSize, so
 * count and lengths must stay in step. The class does not free the area.
 */
#include "foundation/NetStringList.h"

#include <cstring>

void CNetStringList::Bind(void* pBuffer, std::uint32_t nSize) {
    if (pBuffer == nullptr || nSize == 0) {
        m_pArea = nullptr;
        m_nSize = 0;
        return;
    }
    m_pArea = static_cast<std::uint8_t*>(pBuffer);
    m_nSize = nSize;
    std::memset(m_pArea, 0, m_nSize);
}

int CNetStringList::GetCount() const {
    return m_pArea ? m_pArea[0] : 0;
}

int CNetStringList::GetSize() const {
    if (!m_pArea)
        return 0;
    // Every length read from the area is checked against its size: the area
    // of a received record holds whatever the peer sent.
    std::uint32_t nPos = 1;
    for (int i = 0; i < m_pArea[0]; ++i) {
        if (nPos >= m_nSize)
            return static_cast<int>(m_nSize);
        std::uint32_t nLen = m_pArea[nPos];
        // nPos is below m_nSize here, so the subtraction cannot wrap. "ab" and an empty string
        // give 1 + 3 + 1 = 5.
        if (nLen + 1 > m_nSize - nPos)
            return static_cast<int>(m_nSize);
        nPos += nLen + 1;
    }
    return static_cast<int>(nPos > m_nSize ? m_nSize : nPos);
}

bool CNetStringList::Append(const char* pszText) {
    if (!m_pArea)
        return false;
    const char* pszSrc = pszText ? pszText : "";
    std::size_t nLen = strnlen(pszSrc, 256);
    if (nLen >= 256)
        return false;
    std::uint32_t nPos = static_cast<std::uint32_t>(GetSize());
    // For a malformed list GetSize gives the whole area, so this refuses to append.
    if (nPos > m_nSize || nLen + 1 > m_nSize - nPos)
        return false;
    if (m_pArea[0] == 255)
        return false;
    // The count rises only after every check, so a refused text leaves the area unchanged.
    ++m_pArea[0];
    m_pArea[nPos] = static_cast<std::uint8_t>(nLen);
    std::memcpy(m_pArea + nPos + 1, pszSrc, nLen);
    return true;
}

bool CNetStringList::GetString(int nIndex, char* pszDest, std::size_t nDestSize) const {
    if (!m_pArea || pszDest == nullptr)
        return false;
    std::memset(pszDest, 0, nDestSize);
    if (nIndex < 0 || nIndex >= m_pArea[0])
        return false;
    std::uint32_t nPos = 1;
    for (int i = 0;; ++i) {
        if (nPos >= m_nSize)
            return false;
        std::uint32_t nLen = m_pArea[nPos];
        if (nLen + 1 > m_nSize - nPos)
            return false;
        if (i == nIndex) {
            if (nLen >= nDestSize)
                return false;
            // The zeroing above supplies the terminator.
            std::memcpy(pszDest, m_pArea + nPos + 1, nLen);
            return true;
        }
        nPos += nLen + 1;
    }
}
