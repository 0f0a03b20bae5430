// The players' public standing: flower gifts (type 1150) and the publishing
// board (2050) with its list (2051).
#include "feature/RoleSex.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/FlowerGift.h"
#include "role/Hero.h"

#include <memory>

namespace {

constexpr int FLOWERACT_GIFT = 0;
constexpr int FLOWERACT_COUNTS = 1;
constexpr std::size_t FLOWER_LINE_SIZE = 256;

constexpr std::uint32_t TEXT_PUBLISH_SENT = 250208;
constexpr std::uint32_t TEXT_PUBLISH_SLOT_TAKEN = 250210;
constexpr std::uint32_t TEXT_PUBLISH_QUEUED = 250209;
constexpr std::size_t PUBLISH_NOTICE_SIZE = 512;

// The value is passed twice, so the text may show it in up to two places.
void SetPublishNotice(std::uint32_t idText, std::uint32_t dwValue) {
    char szText[PUBLISH_NOTICE_SIZE];
    SafeFormatN(szText, sizeof szText, CHero::DataSetText(idText), dwValue, dwValue);
    g_objHero.SetChannel2112Text(szText);
}

} // namespace

void HandleFlower(const CMsgFlower& msg) {
    char szLine[FLOWER_LINE_SIZE];
    // The gift line is handed to the hero whole, whatever the hero's sex.
    if (msg.GetAction() == FLOWERACT_GIFT) {
        msg.GetString(0, szLine, sizeof szLine);
        g_objHero.OnFlowerGift(szLine);
        return;
    }
    if (msg.GetAction() != FLOWERACT_COUNTS)
        return;
    // A male hero only gets the show flag and its command. A female hero takes the counts from the
    // first string, and only if the record has one.
    if (g_objHero.GetSex() == SEX_MALE) {
        g_objHero.SetFlowerShow(1);
        PostCmdToMainWnd(UICMD_FLOWER_SHOW, 0);
    } else if (g_objHero.GetSex() == SEX_FEMALE && msg.GetStringCount() > 0) {
        msg.GetString(0, szLine, sizeof szLine);
        g_objHero.SetFlowerCounts(szLine);
    }
}

// The first three actions set the channel text before posting, so the text is in place when the
// windows handle the commands.
void HandlePublishBoard(const CMsgPublishBoard& msg) {
    const std::uint32_t dwValue = msg.GetValue();
    switch (msg.GetAction()) {
    case PUBLISHACT_PUBLISH:
        SetPublishNotice(TEXT_PUBLISH_SENT, dwValue);
        PostCmdToMainWnd(UICMD_PUBLISH_SEND_REPLY, 0);
        PostCmdToMainWnd(UICMD_PUBLISH_ASK, 0);
        break;
    case PUBLISHACT_SLOT_TAKEN:
        // This text takes no value, so it is set directly without formatting.
        g_objHero.SetChannel2112Text(CHero::DataSetText(TEXT_PUBLISH_SLOT_TAKEN));
        PostCmdToMainWnd(UICMD_PUBLISH_SEND_URGENT, 0);
        PostCmdToMainWnd(UICMD_PUBLISH_ASK, 0);
        break;
    case PUBLISHACT_QUEUED:
        // The shown number is one higher than the record's value: 0 is shown as 1.
        SetPublishNotice(TEXT_PUBLISH_QUEUED, dwValue + 1);
        PostCmdToMainWnd(UICMD_PUBLISH_SEND_URGENT, 0);
        PostCmdToMainWnd(UICMD_PUBLISH_ASK, 0);
        break;
    case PUBLISHACT_REMOVED:
        // A nonzero value names the record to remove; 0 names none, and the last notice is removed
        // instead.
        if (dwValue != 0)
            g_objHero.RemovePublishRecord(dwValue);
        else
            g_objHero.RemoveLastPublishNotice();
        PostCmdToMainWnd(UICMD_PUBLISH_BOARD_REFRESH, 0);
        break;
    default:
        break;
    }
}

void HandlePublishList(const CMsgPublishList& msg) {
    // A nonzero keep value adds the entries to the records already held, so a list can arrive in
    // several parts. Zero starts a new list.
    if (msg.GetKeep() == 0)
        g_objHero.ClearPublishRecords();
    const int nCount = msg.GetEntryCount();
    for (int i = 0; i < nCount; ++i) {
        SPublishListEntry entry;
        // The first entry that cannot be read ends the loop; those added before it stay.
        if (!msg.GetEntry(i, entry))
            break;
        // Each entry needs a record of its own, because ownership moves to the hero at the end of
        // the pass.
        auto pRecord = std::make_unique<CHero::SPublishRecord>();
        pRecord->dwValue[0] = entry.dwValueA;
        pRecord->dwValue[1] = entry.dwValueB;
        pRecord->dwValue[2] = entry.dwValueC;
        pRecord->dwValue[3] = entry.dwValueD;
        pRecord->strText[0] = entry.szText1;
        pRecord->strText[1] = entry.szText2;
        g_objHero.AddPublishRecord(std::move(pRecord));
    }
    // Posted once after all entries are added, also for an empty list, so that a cleared board is
    // redrawn.
    PostCmdToMainWnd(UICMD_PUBLISH_LIST, static_cast<int>(msg.GetArgument()));
}
