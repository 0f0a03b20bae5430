#include "feature/Shop.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"

namespace {

constexpr std::uint32_t TEXT_NO_SHOP_OPEN = 100083;

} // namespace

CShop::CShop() = default;

CShop::~CShop() = default;

void CShop::Open(std::uint32_t idShop) {
    m_idShop = idShop;
    m_bOpen = true;
}

void CShop::Close() {
    m_idShop = 0;
    m_bOpen = false;
}

std::uint32_t CShop::GetShopId() const {
    if (m_bOpen)
        return m_idShop;
    g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_NO_SHOP_OPEN), CHAT_CHANNEL_SYSTEM,
                            CHAT_COLOUR_RED);
    return 0;
}
