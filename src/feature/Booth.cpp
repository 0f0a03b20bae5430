#include "feature/Booth.h"

#include "dataset/GameDataSet.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgTalk.h"
#include "text/CodePage.h"

#include <algorithm>

CBooth::CBooth() = default;

CBooth::~CBooth() = default;

void CBooth::Open(std::uint32_t idBooth, std::uint32_t dwKey, int /*bSend*/) {
    m_bOpen = 1;
    m_idBooth = idBooth;
    m_dwValue = dwKey;
}

void CBooth::Close() {
    m_bOpen = 0;
    m_idBooth = 0;
    m_dwValue = 0;
    m_bTimer = 0;
    m_dwTimerHours = 0;
    m_vecItem.clear();
}

void CBooth::Put(std::uint32_t id, std::uint64_t price, int bSecondCurrency, bool bPhantling) {
    for (SBoothItem& item : m_vecItem) {
        if (item.id == id && (item.bPhantling != 0) == bPhantling) {
            item.price = price;
            item.bSecondCurrency = bSecondCurrency ? 1 : 0;
            return;
        }
    }
    if (!ListHasRoom(m_vecItem.size(), "booth"))
        return;
    m_vecItem.push_back(SBoothItem{id, price, static_cast<std::uint8_t>(bSecondCurrency ? 1 : 0),
                                   static_cast<std::uint8_t>(bPhantling ? 1 : 0)});
}

bool CBooth::Take(std::uint32_t id, bool bPhantling) {
    const auto it = std::find_if(m_vecItem.begin(), m_vecItem.end(), [&](const SBoothItem& item) {
        return item.id == id && (item.bPhantling != 0) == bPhantling;
    });
    if (it == m_vecItem.end())
        return false;
    m_vecItem.erase(it);
    return true;
}

// Asks the server to put the entry up on this booth.
void CBooth::SendAdd(std::uint32_t id, int nKind, std::uint32_t dwPriceLow,
                     std::uint32_t dwPriceHigh) const {
    CMsgBooth msg;
    if (msg.Create(BOOTHACT_ADDED, m_idBooth, id, nKind, dwPriceLow, dwPriceHigh, 0, 0, m_dwValue))
        msg.Send();
}

void CBooth::AddItem(std::uint32_t id, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                     int bSend, int bSecondCurrency) {
    Put(id, static_cast<std::uint64_t>(dwPriceHigh) << 32 | dwPriceLow, bSecondCurrency, false);
    if (bSend)
        SendAdd(id, bSecondCurrency ? BOOTHKIND_ITEM_SECOND : BOOTHKIND_ITEM, dwPriceLow,
                dwPriceHigh);
}

void CBooth::AddPhantling(std::uint32_t id, std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                          int bSend, int bSecondCurrency) {
    Put(id, static_cast<std::uint64_t>(dwPriceHigh) << 32 | dwPriceLow, bSecondCurrency, true);
    if (bSend)
        SendAdd(id, bSecondCurrency ? BOOTHKIND_PHANTLING_SECOND : BOOTHKIND_PHANTLING, dwPriceLow,
                dwPriceHigh);
}

bool CBooth::DelItem(std::uint32_t id, int /*bSend*/) {
    return Take(id, false);
}

bool CBooth::DelPhantling(std::uint32_t id, int /*bSend*/) {
    return Take(id, true);
}

void CBooth::OnItemSold(std::uint32_t id, int /*nKind*/, std::uint64_t /*u64Price*/) {
    Take(id, false);
}

void CBooth::OnPhantlingSold(std::uint32_t id, int /*nKind*/, std::uint64_t /*u64Price*/) {
    Take(id, true);
}

namespace {
constexpr std::size_t kCryMaxBytes = 64;
constexpr std::uint32_t kCryReceiverText = 100026;
constexpr std::uint32_t kCryColour = 0xffffff;
constexpr std::uint16_t kCryChannel = 2104;
} // namespace

void CBooth::SetCryText(const char* pszText, const char* pszSpeaker) {
    const std::string text = pszText != nullptr ? pszText : "";
    std::size_t n = 0;
    while (n < text.size()) {
        const std::size_t step = IsDBCSLeadByte(text[n]) && n + 1 < text.size() ? 2 : 1;
        if (n + step > kCryMaxBytes)
            break;
        n += step;
    }
    m_strCry = text.substr(0, n);
    CMsgTalk msg;
    if (msg.Create(pszSpeaker, GameDataSetQuery()->GetStr(kCryReceiverText), m_strCry.c_str(),
                   nullptr, kCryColour, kCryChannel, 0, 0))
        msg.Send();
}
