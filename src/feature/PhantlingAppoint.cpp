#include "feature/PhantlingAppoint.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgPhantlingAppoint.h"
#include "roledata/RoleData.h"

#include <cstdio>
#include <cstdlib>

std::vector<int> ParseIntList(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty())
            out.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        start = end + 1;
    }
    return out;
}

CPhantlingAppoint::CPhantlingAppoint() = default;

CPhantlingAppoint::~CPhantlingAppoint() = default;

void CPhantlingAppoint::Reset() {
    m_mapHolder.clear();
    m_vecHolder.clear();
    m_vecText.clear();
    m_nShownPosition = 0;
}

void CPhantlingAppoint::QueryHolders() {
    m_vecHolder.clear();
    CMsgPhantlingAppoint msg;
    if (msg.CreatePage(APPOINTACT_HOLDERS, 0))
        msg.Send();
}

void CPhantlingAppoint::SetPositionTextKey(int nPosition) {
    m_nShownPosition = nPosition;
    m_vecText.clear();
    CMsgPhantlingAppoint msg;
    if (msg.CreatePosition(APPOINTACT_TEXTS, 0, nPosition))
        msg.Send();
}

int CPhantlingAppoint::GetPositionHolder(int nPosition, SAppointHolder& holder) const {
    auto it = m_mapHolder.find(nPosition);
    if (it == m_mapHolder.end())
        return 0;
    holder = it->second;
    return 1;
}

void CPhantlingAppoint::SetPositionHolder(int nPosition, const SAppointHolder& holder) {
    if (m_mapHolder.count(nPosition) == 0 && !ListHasRoom(m_mapHolder.size(), "position holders"))
        return;
    m_mapHolder[nPosition] = holder;
}

std::vector<int> CPhantlingAppoint::QueryPositionEffect(int nCode, std::uint32_t idType,
                                                        std::uint32_t nStars) {
    IRoleData* pEx = RoleDataExQuery();
    if (pEx == nullptr)
        return {};
    char szName[64];
    std::snprintf(szName, sizeof szName, "%d_%u_%u", nCode, idType, nStars);
    const CRoleRecord* pText = pEx->GetRecordByName(ROLETABLE_APPOINT_TEXT, szName);
    if (pText == nullptr)
        return {};
    return ParseIntList(pText->Text(0, pText->Size()));
}

int CPhantlingAppoint::GetHolderLimit(std::uint32_t idPhantling) const {
    const CPhantling* pPhantling = m_pfnFindOwn ? m_pfnFindOwn(idPhantling) : nullptr;
    if (pPhantling == nullptr)
        return 0;
    const std::vector<int> values = QueryPositionEffect(
        APPOINT_POSITION_HOLDER_LIMIT, pPhantling->m_idType, pPhantling->GetScore() / 100);
    return values.size() == 2 ? values[1] : 0;
}
