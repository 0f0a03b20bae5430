#include "feature/FlowerRank.h"

#include "foundation/VornCommon.h"

#include <algorithm>
#include <cstring>

CFlowerRank::CFlowerRank() = default;

CFlowerRank::~CFlowerRank() = default;

void CFlowerRank::Reset() {
    m_vecReceiver.clear();
}

namespace {

long long Total(const SFlowerReceiver& r) {
    long long n = 0;
    for (int c : r.nCount)
        n += c;
    return n;
}

} // namespace

void CFlowerRank::AddReceiver(std::uint32_t id, const char* pszName, int nKind0, int nKind1,
                              int nKind2, int nKind3) {
    if (!pszName || !*pszName)
        return;
    char szName[sizeof SFlowerReceiver{}.szName] = {};
    VornStrCopy(szName, pszName, sizeof szName);
    const int add[4] = {nKind0, nKind1, nKind2, nKind3};
    auto it =
        std::find_if(m_vecReceiver.begin(), m_vecReceiver.end(),
                     [&](const SFlowerReceiver& r) { return std::strcmp(r.szName, szName) == 0; });
    if (it == m_vecReceiver.end()) {
        SFlowerReceiver r;
        r.id = id;
        std::memcpy(r.szName, szName, sizeof r.szName);
        m_vecReceiver.push_back(r);
        it = m_vecReceiver.end() - 1;
    }
    for (int k = 0; k < 4; ++k)
        it->nCount[k] =
            static_cast<int>(static_cast<unsigned>(it->nCount[k]) + static_cast<unsigned>(add[k]));
    std::stable_sort(
        m_vecReceiver.begin(), m_vecReceiver.end(),
        [](const SFlowerReceiver& a, const SFlowerReceiver& b) { return Total(a) > Total(b); });
}

const SFlowerReceiver* CFlowerRank::GetReceiver(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetReceiverAmount())
        return nullptr;
    return &m_vecReceiver[static_cast<std::size_t>(nIndex)];
}
