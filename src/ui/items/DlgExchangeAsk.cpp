#include "ui/items/DlgExchangeAsk.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "role/Hero.h"

namespace {

constexpr std::uint32_t EXCHANGEASK_TEXT_NOT_IN_BAG = 100031;

} // namespace

void CDlgExchangeAsk::PutInItem(std::uint32_t idItem) {
    CMyYvItemGrid* pBag = m_pBagGrid;
    if (pBag != nullptr && m_idItem != 0)
        pBag->RemovePutInItem(static_cast<int>(m_idItem));
    if (idItem == 0) {
        m_idItem = 0;
        Refresh();
        return;
    }
    if (g_objHero.FindBagItem(idItem) == nullptr) {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(EXCHANGEASK_TEXT_NOT_IN_BAG),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        return;
    }
    m_idItem = idItem;
    if (pBag != nullptr)
        pBag->AddPutInItem(static_cast<int>(idItem));
    Refresh();
}
