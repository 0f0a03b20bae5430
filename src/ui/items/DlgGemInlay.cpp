#include "ui/items/DlgGemInlay.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"

#include <string>

namespace {

// A gem byte: 0 the item has no such slot, 255 the slot is open, anything
// else the gem it holds (its item type is 8001000 plus the byte).
constexpr std::uint8_t GEM_SLOT_OPEN = 255;
constexpr std::uint8_t GEM_SLOT_NONE = 0;
constexpr std::uint32_t GEM_TYPE_FIRST = 8001000;
constexpr std::uint32_t TEXT_GEM_NONE_TO_TAKE = 200891;
constexpr std::uint32_t TEXT_GEM_TAKEN = 200893;
constexpr int SOUND_GEM_REFUSED = 40001;
constexpr int SOUND_GEM_TAKEN = 40004;

bool GemHeld(std::uint8_t uc) {
    return uc != GEM_SLOT_NONE && uc != GEM_SLOT_OPEN;
}

void GemLine(std::uint32_t idText, const char* pszItem, int idSound) {
    char szText[256];
    SafeFormat(szText, CHero::DataSetText(idText), pszItem);
    g_objChatMsgList.AddMsg(szText, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    if (IMsgBoxHost* host = MsgBoxHost())
        host->PlayEffectSound(idSound);
}

} // namespace

void CDlgGemInlay::ResetInlay() {
    m_idItem = 0;
    m_nSelectedSlot = 0;
}

void CDlgGemInlay::ConfirmRemove() {
    const CItem* pItem = g_objHero.FindBagItem(m_idItem);
    if (pItem == nullptr)
        return;
    const std::uint8_t* gems = pItem->m_ucGem;
    if (gems[0] == GEM_SLOT_OPEN && gems[1] == GEM_SLOT_OPEN) {
        GemLine(TEXT_GEM_NONE_TO_TAKE, pItem->m_szName, SOUND_GEM_REFUSED);
        return;
    }
    int nSlot = 0;
    if (GemHeld(gems[0]) && GemHeld(gems[1]))
        nSlot = m_nSelectedSlot;
    else if (GemHeld(gems[0]))
        nSlot = 1;
    else if (GemHeld(gems[1]))
        nSlot = 2;
    if (nSlot == 0)
        return;
    const std::uint32_t idItem = m_idItem;
    g_objHero.TakeOutGem(idItem, GEM_TYPE_FIRST + gems[nSlot - 1], nSlot);
    // The line names the item as it was before the take-out.
    const std::string name = pItem->m_szName;
    ResetInlay();
    GemLine(TEXT_GEM_TAKEN, name.c_str(), SOUND_GEM_TAKEN);
}
