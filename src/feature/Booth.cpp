#include "feature/Booth.h"

#include <algorithm>

CBooth::CBooth() = default;

CBooth::~CBooth() = default;

void CBooth::Open(std::uint32_t idBooth, std::uint32_t dwValue, int /*bSend*/) {
    m_bOpen = 1;
    m_idBooth = idBooth;
    m_dwValue = dwValue;
}

void CBooth::Close() {
    m_bOpen = 0;
    m_idBooth = 0;
    m_dwValue = 0;
    m_vecItem.clear();
}

void CBooth::AddItem(std::uint32_t id, std::uint32_t price, int /*nReserved*/, int /*bSend*/,
                     int /*nFlag*/) {
    for (SBoothItem& item : m_vecItem) {
        if (item.id == id) {
            item.price = price;
            return;
        }
    }
    m_vecItem.push_back(SBoothItem{id, price});
}

bool CBooth::DelItem(std::uint32_t id, int /*bSend*/) {
    const auto it = std::find_if(m_vecItem.begin(), m_vecItem.end(),
                                 [id](const SBoothItem& item) { return item.id == id; });
    if (it == m_vecItem.end())
        return false;
    m_vecItem.erase(it);
    return true;
}
