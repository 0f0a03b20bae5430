#include "feature/PhantlingAppoint.h"

CPhantlingAppoint::CPhantlingAppoint() = default;

CPhantlingAppoint::~CPhantlingAppoint() = default;

void CPhantlingAppoint::Reset() {
    m_mapHolder.clear();
}

int CPhantlingAppoint::GetPositionHolder(int nPosition, SAppointHolder& holder) const {
    auto it = m_mapHolder.find(nPosition);
    if (it == m_mapHolder.end())
        return 0;
    holder = it->second;
    return 1;
}

void CPhantlingAppoint::SetPositionHolder(int nPosition, const SAppointHolder& holder) {
    m_mapHolder[nPosition] = holder;
}
