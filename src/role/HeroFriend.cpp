// The hero's courtship and marriage requests: both ask the server for an
// interaction between the hero and a player in view, at the hero's cell.
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "network/msg/MsgInteract.h"

namespace {

constexpr std::uint32_t TEXT_COURT_NOT_MALE = 250066;
constexpr std::uint32_t TEXT_COURT_NOT_FEMALE = 250067;
constexpr std::uint32_t TEXT_COURT_TOO_YOUNG = 250068;
constexpr int COURT_LEVEL = 20;
constexpr int SEX_MALE = 1;
constexpr int SEX_FEMALE = 2;

// Where the soft assertions of these requests say they stand; the log
// readers know them by these places.
constexpr const char* ASSERT_SOURCE = "3DRole/HeroFriend";
constexpr int ASSERT_LINE_COURT = 52;
constexpr int ASSERT_LINE_MARRY = 67;

} // namespace

void CHero::Court(CPlayer* pTarget) {
    if (pTarget == nullptr)
        return;
    if (GetSex() != SEX_MALE) {
        AddSystemLine(TEXT_COURT_NOT_MALE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (pTarget->GetSex() != SEX_FEMALE) {
        AddSystemLine(TEXT_COURT_NOT_FEMALE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (GetLevel() < COURT_LEVEL) {
        AddSystemLine(TEXT_COURT_TOO_YOUNG, CHAT_CHANNEL_SYSTEM);
        return;
    }
    POINT cell{};
    GetCellPos(&cell);
    CMsgInteract msg;
    // A record without both ids would ask the server about nobody: it stays.
    if (!msg.Create(INTERACT_COURT, GetID(), pTarget->GetID(), cell.x, cell.y)) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(msg.Create(INTERACT_COURT, this->GetID(), "
                               "pTarget->GetID(), posHero.x, posHero.y)) in %d line of "
                               "%s" BRISEL_LOG_STAR,
               ASSERT_LINE_COURT, ASSERT_SOURCE);
        return;
    }
    msg.Send();
}

void CHero::Marry(CPlayer* pTarget) {
    if (pTarget == nullptr)
        return;
    POINT cell{};
    GetCellPos(&cell);
    CMsgInteract msg;
    if (!msg.Create(INTERACT_MARRY, GetID(), pTarget->GetID(), cell.x, cell.y)) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(msg.Create(INTERACT_MARRY, this->GetID(), "
                               "pTarget->GetID(), posHero.x, posHero.y)) in %d line of "
                               "%s" BRISEL_LOG_STAR,
               ASSERT_LINE_MARRY, ASSERT_SOURCE);
        return;
    }
    msg.Send();
}
