/*
 * Reads a terrain effect file into pending infos and plays them against the time elapsed since the
 * manager was constructed. Loading parses the bytes into plain records, then puts a heap copy of
 * each on the pending list. Each Process call first sweeps out effects that are over, then turns
 * due infos into map effects, so an entry moves from the pending list to the running one and then
 * away. The list class owns managers and deletes each one whose Process reports it finished. A
 * manager needs its map and base point before its first Process call.
 */
#include "world/TerrainEffectManager.h"

#include "dataset/DataPath.h"
#include "foundation/BaseFunc.h"
#include "network/NetRecord.h"
#include "time/TimeSource.h"

#include <cstdio>
#include <new>

namespace {

constexpr std::size_t kCountSize = 4;
constexpr std::size_t kRecordSize = sizeof(TerrainEffectInfo);

// Reads at most TERRAIN_EFFECT_FILE_MAX bytes of an open file.
std::vector<unsigned char> ReadBounded(std::FILE* pFile, bool* pCut) {
    std::vector<unsigned char> data;
    unsigned char buf[4096];
    *pCut = false;
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, pFile);
        if (n == 0)
            break;
        // The size never passes the limit, so this cannot wrap below zero. A file of exactly the
        // limit leaves room 0 and then ends on an empty read, so it does not count as cut; one
        // byte more does.
        const std::size_t room = TERRAIN_EFFECT_FILE_MAX - data.size();
        if (n > room) {
            data.insert(data.end(), buf, buf + room);
            *pCut = true;
            break;
        }
        data.insert(data.end(), buf, buf + n);
    }
    return data;
}

// Accepts null, which the list's Process relies on for empty entries.
void DeleteManager(CTerrainEffectManager* pManager) {
    try {
        delete pManager;
    } catch (...) {
        // A manager that fails in its destructor is gone all the same.
    }
}

} // namespace

std::string TerrainEffectInfo::GetName() const {
    std::size_t n = 0;
    while (n < TERRAIN_EFFECT_NAME_SIZE && szName[n] != 0)
        ++n;
    return std::string(szName, n);
}

std::vector<TerrainEffectInfo> ParseTerrainEffectData(const unsigned char* pData, std::size_t nSize,
                                                      bool* pShort) {
    std::vector<TerrainEffectInfo> setInfo;
    if (pShort)
        *pShort = false;
    // The records lie in the file as the packed layout holds them.
    const CNetRecordReader reader(pData, nSize);
    std::int32_t nCount = 0;
    if (!reader.Read(0, nCount) || nCount <= 0)
        return setInfo;
    // The count was read, so the subtraction cannot wrap. The division drops a partial last
    // record: 300 bytes announcing 5 records give 296 / 144 = 2, so two are taken and the short
    // flag is set.
    const std::size_t nHeld = (nSize - kCountSize) / kRecordSize;
    std::size_t nTake = static_cast<std::size_t>(nCount);
    if (nTake > nHeld) {
        nTake = nHeld;
        if (pShort)
            *pShort = true;
    }
    // Reserves only after the count is bounded, so a huge announced count cannot ask for memory
    // the file does not justify.
    setInfo.reserve(nTake);
    for (std::size_t i = 0; i < nTake; ++i) {
        TerrainEffectInfo info{};
        reader.Read(kCountSize + i * kRecordSize, info);
        setInfo.push_back(info);
    }
    return setInfo;
}

// ---------------------------------------------------------------------------
// CTerrainEffectManager

CTerrainEffectManager::CTerrainEffectManager() : m_dwStartTime(timeGetTime()) {}

CTerrainEffectManager::~CTerrainEffectManager() {
    ReleaseEffects();
}

BOOL CTerrainEffectManager::LoadFile(const char* pszPath) {
    if (!pszPath)
        return 0;
    const std::string path = plat::data::FindDataFile(pszPath);
    std::FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
        return 0;
    bool bCut = false;
    const std::vector<unsigned char> data = ReadBounded(pFile, &bCut);
    std::fclose(pFile);
    if (bCut)
        LogMsg("terrain effect file %s is larger than %u bytes; the rest is not played", pszPath,
               static_cast<unsigned>(TERRAIN_EFFECT_FILE_MAX));
    bool bShort = false;
    const std::vector<TerrainEffectInfo> setRead =
        ParseTerrainEffectData(data.data(), data.size(), &bShort);
    if (bShort)
        LogMsg("terrain effect file %s announces %d records but holds %u", pszPath,
               CNetRecordReader(data.data(), data.size()).Get<std::int32_t>(0),
               static_cast<unsigned>(setRead.size()));
    // Appends to the pending list without clearing it, so a second load adds to the first. If
    // memory runs out, the infos queued so far stay and the load still counts as successful.
    for (const TerrainEffectInfo& read : setRead) {
        TerrainEffectInfo* pInfo = new (std::nothrow) TerrainEffectInfo(read);
        ASSERT(pInfo);
        if (!pInfo)
            break;
        // The file stores the x offset with the opposite sign.
        pInfo->nOffsetX =
            static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(pInfo->nOffsetX));
        try {
            m_setInfo.push_back(pInfo);
        } catch (...) {
            delete pInfo;
            break;
        }
    }
    return 1;
}

BOOL CTerrainEffectManager::Process() {
    // Without a map the manager counts as finished, so an owning list deletes it on its next pass.
    IGamemap* pMap = GetMap();
    if (!pMap)
        return 1;

    // Runs backwards so that an erase shifts only entries already visited. It comes before the
    // test for an empty pending list, so the end of the last effect is noticed in the same call.
    for (std::size_t i = m_setEffect.size(); i-- > 0;) {
        IMapEffect* pEffect = m_setEffect[i];
        if (!pEffect || pEffect->IsOver()) {
            if (pEffect)
                pEffect->Release();
            m_setEffect.erase(m_setEffect.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    if (m_setInfo.empty())
        return m_setEffect.empty() ? 1 : 0;

    // Unsigned subtraction stays right when the clock wraps: a start of 0xFFFFFF00 and a time of
    // 0x100 give 512 ms.
    const DWORD dwElapsed = timeGetTime() - m_dwStartTime;
    for (std::size_t i = m_setInfo.size(); i-- > 0;) {
        TerrainEffectInfo* pInfo = m_setInfo[i];
        // A fresh random part at every check; a negative range counts as none.
        const unsigned nRandom =
            pInfo->nRandomDelay > 0 ? RandomBelow(static_cast<unsigned>(pInfo->nRandomDelay), false)
                                    : 0;
        // Added in 64 bits so that two large delays cannot overflow. With a delay of 500 the
        // effect never starts before 500 ms; after that each call rolls again, so the real start
        // also depends on how often Process runs. A negative sum is due at once.
        const long long llDue = static_cast<long long>(pInfo->nDelay) + nRandom;
        if (static_cast<long long>(dwElapsed) < llDue)
            continue;
        // Added as unsigned because offsets come from the file: an extreme value wraps instead of
        // overflowing a signed int.
        const POINT pos{static_cast<int>(static_cast<std::uint32_t>(m_nBaseX) +
                                         static_cast<std::uint32_t>(pInfo->nOffsetX)),
                        static_cast<int>(static_cast<std::uint32_t>(m_nBaseY) +
                                         static_cast<std::uint32_t>(pInfo->nOffsetY))};
        const std::string name = pInfo->GetName();
        IMapEffect* pEffect = pMap->AddEffect(&pos, name.c_str(), 0, -1);
        if (pEffect) {
            try {
                m_setEffect.push_back(pEffect);
            } catch (...) {
                // An effect that cannot be recorded is given back at once, since nothing would
                // release it later.
                pEffect->Release();
            }
        }
        // The info goes even when the map returned no effect, so a failed start is not tried
        // again.
        delete pInfo;
        m_setInfo.erase(m_setInfo.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Not finished even if the last info was just started; only a later call that finds both lists
    // empty reports the end.
    return 0;
}

void CTerrainEffectManager::ReleaseEffects() {
    for (IMapEffect* pEffect : m_setEffect)
        if (pEffect)
            pEffect->Release();
    m_setEffect.clear();
    for (TerrainEffectInfo* pInfo : m_setInfo)
        delete pInfo;
    m_setInfo.clear();
}

// The pointer holds only until Process starts that info or ReleaseEffects runs.
const TerrainEffectInfo* CTerrainEffectManager::GetPendingInfo(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetPendingAmount())
        return nullptr;
    return m_setInfo[static_cast<std::size_t>(nIndex)];
}

// Delays count from the construction here, so loading time is part of them. The base point is
// still 0, 0 on return and must be set before the first Process, which may already place effects.
CTerrainEffectManager* CreateTerrainEffectManager(const char* pszPath, IGamemap* pMap) {
    CTerrainEffectManager* pUnit = new (std::nothrow) CTerrainEffectManager;
    ASSERT(pUnit);
    if (!pUnit)
        return nullptr;
    if (!pUnit->LoadFile(pszPath)) {
        DeleteManager(pUnit);
        return nullptr;
    }
    pUnit->SetMap(pMap);
    return pUnit;
}

// ---------------------------------------------------------------------------
// CTerrainEffectList

CTerrainEffectList::~CTerrainEffectList() {
    Clear();
}

void CTerrainEffectList::Add(CTerrainEffectManager* pManager) {
    if (!pManager)
        return;
    try {
        m_setManager.push_back(pManager);
    } catch (...) {
        // Ownership passes even when the list cannot grow, so the caller must not touch the
        // pointer after Add.
        DeleteManager(pManager);
    }
}

void CTerrainEffectList::Process() {
    for (std::size_t i = m_setManager.size(); i-- > 0;) {
        CTerrainEffectManager* pManager = m_setManager[i];
        if (!pManager || pManager->Process()) {
            DeleteManager(pManager);
            m_setManager.erase(m_setManager.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CTerrainEffectList::Clear() {
    for (CTerrainEffectManager* pManager : m_setManager)
        DeleteManager(pManager);
    m_setManager.clear();
}
