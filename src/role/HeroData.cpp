// The small pieces of hero state that the game windows and message handlers
// keep in the hero and read back: booth business, the publishing board,
// titles, timed double experience, the name cache, the HP/MP reserve, the
// repeated-talk guard and single values.
#include "feature/ChatMsgList.h"
#include "feature/HeroFeatures.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "feature/Safeguard.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgExpReturn.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemUpgrade.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgTitle.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "role/RoleGuard.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace {

// Two talk flags exist: RecordTalk raises index 0 for repeated long lines and index 1 for a long
// stay on one cell.
constexpr int TF_MAX = 2;

constexpr std::uint32_t TEXTID_PUBLISH_NO_CURRENCY = 250195;
constexpr std::uint32_t TEXTID_PUBLISH_TOO_LONG = 250196;
constexpr std::int64_t PUBLISH_COST = 5;
// Counted in bytes by strlen without the terminator: 40 bytes pass, 41 are refused.
constexpr std::size_t PUBLISH_TEXT_MAX = 40;
// Compared with "less than", so 255 bytes is the longest text that SetChannel2112Text accepts.
constexpr std::size_t CHANNEL2112_TEXT_LIMIT = 256;

constexpr int AUTORUN_EVENT_STOP = 5;

constexpr DWORD ROLE_NAME_QUERY_INTERVAL = 5000;

// The talk guard: five equal long lines to five receivers, or a long stay on
// one cell.
constexpr std::size_t TALK_LINE_AMOUNT = 5;
// A line counts as long when it exceeds this, so from 80 bytes on.
constexpr std::size_t TALK_LINE_LONG = 79;
// The test is "greater than", so the stay counts from 900000 ms, which is 15 minutes.
constexpr DWORD TALK_STAY_MS = 899999;

constexpr int TRAINING_MAP_DOC = 9999;
constexpr int MAPFLAG_2000 = 0x2000;

// A plain function, so that ResetWindowData can hand it over as a callback. It reads the global
// hero and not a passed object, and so do the two Phantling helpers below.
bool HeroOwnsObject(OBJID id) {
    return g_objHero.IsInIdList(id);
}

const CPhantling* FindOwnPhantling(std::uint32_t id) {
    return g_objHero.GetPhantling(id);
}

// Builds a new list on each call, so a list handed out earlier does not follow later changes to
// the hero's Phantlings.
std::vector<const CPhantling*> ListOwnPhantlings() {
    std::vector<const CPhantling*> list;
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        list.push_back(g_objHero.GetPhantlingByIndex(i));
    return list;
}

// The hero's values that the appointment effect texts quote.
class CAppointHeroValues : public CPhantlingAppoint::IHeroValues {
public:
    int GetBaseMaxLife() override { return g_objHero.GetBaseMaxLife(); }
    int GetBaseMaxMana() override { return g_objHero.GetBaseMaxMana(); }
    int GetProfessionGroup() override {
        // The group is the tens digit of the profession: 135 % 100 is 35, and 35 / 10 gives 3.
        return static_cast<int>(g_objHero.GetProfession() % 100 / 10);
    }
    int GetLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
};
// ResetWindowData passes on the address of this object, so it has to live as long as the program.
// It holds no values itself; each getter asks the hero at the time of the call.
CAppointHeroValues g_objAppointHeroValues;

// What the task tracker reads of the hero.
class CHeroTaskHost : public CTaskTrack::IHost {
public:
    int GetLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    int GetProfession() override { return static_cast<int>(g_objHero.GetProfession()); }
    int GetItemTypeAmount(std::uint32_t idType) override {
        return g_objHero.GetItemTypeAmount(idType);
    }
    const CTaskDialogList* GetDialogList() override { return &g_objHero.GetTaskDialogList(); }
};
CHeroTaskHost g_objHeroTaskHost;

// Window requests.
constexpr int ACTION_WINDOW_95 = 95;
constexpr int ACTION_WINDOW_142 = 142;
constexpr std::uint32_t TEXTID_ACTION142_NO_MONEY = 100037;
constexpr int NPC_EVENT_REQUEST = 3;

// Phantling walking.
constexpr std::uint32_t TEXTID_PHANTLING_MOUNTED = 251395;
constexpr std::uint32_t TEXTID_PHANTLING_LEVEL_HIGH = 160351;
constexpr std::uint32_t PHANTLING_WALK_LEVEL_LEAD = 5;

// Item look-ups.
constexpr std::uint32_t ITEMTYPE_8003030 = 8003030;

// The level-experience table covers these levels.
constexpr std::uint32_t LEVEL_EXP_FIRST = 1;
constexpr std::uint32_t LEVEL_EXP_LAST = 254;

// Appointment positions whose holders raise the hero's maxima.
constexpr int APPOINT_POSITION_LIFE = 2;
constexpr int APPOINT_POSITION_MANA = 3;
constexpr std::uint32_t PROFESSION_GROUP_HOLDER_LIMIT = 3;

bool BattleActive() {
    return RoleBattleView().IsActive();
}

// Sends the action and sets the follow flag at once, without waiting for an answer, so that the
// next check of m_bFollowing already sees the new state. An action other than WALK clears the
// flag.
void SendPhantlingAction(CPhantling& phantling, int nAction) {
    CMsgPhantlingAction msg;
    if (msg.Create(phantling.GetID(), nAction))
        msg.Send();
    phantling.m_bFollowing = nAction == PHANTLINGACTION_WALK ? 1 : 0;
}

// Only one Phantling walks beside the hero: the first other one that does
// stops before another starts.
void StartWalking(CPhantling& phantling) {
    // The stop request goes out before the walk request, which keeps the order of messages. The
    // Phantling to be started is left out of the search, so it is not stopped by its own start.
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        CPhantling* other = g_objHero.GetPhantlingByIndex(i);
        if (other != nullptr && other != &phantling && other->m_bFollowing) {
            SendPhantlingAction(*other, PHANTLINGACTION_STOP_WALK);
            break;
        }
    }
    SendPhantlingAction(phantling, PHANTLINGACTION_WALK);
}

// max x 1000 / (bonus + 1000), without the 32-bit overflow of the product;
// a bonus of -1000 leaves nothing to divide by.
int WithoutAppointBonus(int nMax, int nBonus) {
    // The bonus is in thousandths and the maximum already contains it, so this reverses the raise:
    // with a maximum of 1100 and a bonus of 100, 1100 * 1000 / 1100 gives 1000. The bonus is
    // widened before the addition, because a value near the int limit would overflow.
    const std::int64_t divisor = static_cast<std::int64_t>(nBonus) + 1000;
    if (divisor == 0) {
        LogMsg("appointment bonus %d leaves no base maximum", nBonus);
        return 0;
    }
    const std::int64_t value = static_cast<std::int64_t>(nMax) * 1000 / divisor;
    // A bonus close to -1000 leaves a tiny divisor: a maximum of 3000000 with bonus -999 gives
    // 3000000000, which no longer fits an int and is clamped.
    return rolebase::ClampToInt(value);
}

} // namespace

// Puts the window state back to its start values, so that nothing from one connection's character
// shows up under the next. For the global hero it also connects the feature objects with the
// callbacks at the top; calling it again just sets the same callbacks once more.
void CHero::ResetWindowData() {
    ClearPublishRecords();
    ClearPublishNotices();
    ClearTitles();
    SetLastAttacker(0, 0);
    m_mapFamilyName.clear();
    m_strPublishText = "";
    SetLastTarget(0, 0);
    ClearIdList();
    ClearOwnedList();
    // The family id belongs to the connection's character.
    m_idHeroFamily = 0;
    m_idCursorItem = 0;
    m_bCursorItemLock = 0;
    m_bAwayChoice = 0;
    m_bCoachSearch = 0;
    // What the last connection's own data and action records kept.
    m_mapOwnData.clear();
    m_markLeader = SCellMark{};
    m_markSecond = SCellMark{};
    m_idWindowNpc = 0;
    m_idGiveTarget = 0;
    m_bDataRequested = 0;
    m_posAwayTrain = POINT{0, 0};
    m_idSeekMap = 0;
    m_nTwoValues[0] = m_nTwoValues[1] = 0;
    m_tmItemTick.Stop();
    // The callbacks answer from g_objHero, so another CHero must not install them.
    if (this == &g_objHero) {
        SetHeroOwnedTest(HeroOwnsObject);
        m_pFeatures->objPhantlingAppoint.SetOwnPhantlingFinder(FindOwnPhantling);
        m_pFeatures->objPhantlingAppoint.SetHeroValues(&g_objAppointHeroValues);
        m_pFeatures->objPhantlingAppoint.SetOwnPhantlingLister(ListOwnPhantlings);
        if (m_pSafeguard != nullptr)
            m_pSafeguard->SetOwnPhantlingLister(ListOwnPhantlings);
        m_pFeatures->objPhantlingRefine.SetOwnPhantlingFinder(FindOwnPhantling);
    }
}

// Passing false detaches the tracker by giving it a null host. The host is one static object, so
// installing it repeatedly creates nothing new.
void CHero::InstallTaskHost(bool bInstall) {
    m_pFeatures->objTaskTrack.SetHost(bInstall ? &g_objHeroTaskHost : nullptr);
}

// An offset that was not stored reads as 0, the same as a stored 0. The search by find adds no
// entry, which operator[] would do.
std::uint64_t CHero::GetOwnDataValue(int nOffset) const {
    const auto it = m_mapOwnData.find(nOffset);
    return it == m_mapOwnData.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------
// Business

void CHeroBusiness::SetBusinessInfo(std::uint32_t idBusiness, std::uint32_t dwValue,
                                    std::uint32_t dwGiveUp, std::uint64_t u64Funds,
                                    std::uint64_t u64Amount, std::uint64_t u64Amount2,
                                    std::uint32_t idOwner, std::uint16_t usKind,
                                    const char* pszName) {
    // Replaces the whole business record in one go; income and deposit arrive separately through
    // SetBusinessIncome. The 64-bit amounts come in unsigned and are kept signed, the form in
    // which GetBusinessFundsInEmoney passes the funds on.
    m_idBusiness = idBusiness;
    m_dwBusinessValue = dwValue;
    m_dwBusinessGiveUp = dwGiveUp;
    m_i64BusinessFunds = static_cast<std::int64_t>(u64Funds);
    m_i64BusinessAmount = static_cast<std::int64_t>(u64Amount);
    m_i64BusinessAmount2 = static_cast<std::int64_t>(u64Amount2);
    m_idBusinessOwner = idOwner;
    m_usBusinessKind = usKind;
    // A null name is stored as an empty one, so the previous business's name does not remain.
    m_strBusinessName = pszName ? pszName : "";
}

void CHeroBusiness::SetBusinessIncome(std::uint64_t u64Income, std::uint64_t u64Deposit) {
    m_i64BusinessIncome = static_cast<std::int64_t>(u64Income);
    m_i64BusinessDeposit = static_cast<std::int64_t>(u64Deposit);
}

// Converted anew on each call, so there is no second figure to keep in step with the funds.
std::int64_t CHeroBusiness::GetBusinessFundsInEmoney() const {
    return MoneyToEmoney(m_i64BusinessFunds);
}

void CHeroBusiness::ClearBusinessInfo() {
    m_idBusiness = 0;
    m_dwBusinessValue = 0;
    m_dwBusinessGiveUp = 0;
    m_i64BusinessFunds = 0;
    m_i64BusinessAmount = 0;
    m_idBusinessOwner = 0;
    m_usBusinessKind = 0;
    m_strBusinessName = "";
}

// Income and deposit have their own setter and therefore their own clear; ClearBusinessInfo does
// not touch them.
void CHeroBusiness::ClearBusinessIncome() {
    m_i64BusinessIncome = 0;
    m_i64BusinessDeposit = 0;
}

// ---------------------------------------------------------------------------
// Publishing board

void CHeroPublishBoard::SetPublishText(const char* pszText) {
    // Null keeps the text already stored, while an empty string replaces it.
    if (pszText != nullptr)
        m_strPublishText = pszText;
}

// Checks the balance first and the length second; either failure shows the player a line and sends
// nothing. The stored text stays as it is in every case, so the player can try again. The cost is
// compared here but not deducted from the hero's balance.
void CHeroPublishBoard::SubmitPublishText() {
    if (static_cast<std::int64_t>(Self().m_u64Emoney) < PUBLISH_COST) {
        Self().AddSystemLine(TEXTID_PUBLISH_NO_CURRENCY, CHAT_CHANNEL_SYSTEM);
        return;
    }
    const char* text = m_strPublishText;
    if (std::strlen(text) > PUBLISH_TEXT_MAX) {
        Self().AddSystemLine(TEXTID_PUBLISH_TOO_LONG, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    CMsgPublishBoard msg;
    if (msg.Create(PUBLISHACT_PUBLISH, 0, text))
        msg.Send();
}

// Takes ownership of the record. If the list is full, the record is destroyed on return. A null
// pointer never enters the list, and RemovePublishRecord relies on that when it reads through each
// entry without a test.
void CHeroPublishBoard::AddPublishRecord(std::unique_ptr<SPublishRecord> pRecord) {
    if (pRecord && ListHasRoom(m_vecPublishRecord.size(), "publish records"))
        m_vecPublishRecord.push_back(std::move(pRecord));
}

// The first value of a record serves as its id. One matching record is removed, the earliest; an
// unknown id changes nothing.
void CHeroPublishBoard::RemovePublishRecord(std::uint32_t id) {
    auto it = std::find_if(m_vecPublishRecord.begin(), m_vecPublishRecord.end(),
                           [id](const auto& p) { return p->dwValue[0] == id; });
    if (it != m_vecPublishRecord.end())
        m_vecPublishRecord.erase(it);
}

void CHeroPublishBoard::ClearPublishRecords() {
    m_vecPublishRecord.clear();
}

// The board keeps ownership, so the pointer is good until that record is removed or the list is
// cleared. Adding other records does not move it, because the list holds pointers and not the
// records themselves.
const CHeroPublishBoard::SPublishRecord* CHeroPublishBoard::GetPublishId(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetPublishIdAmount())
        return nullptr;
    return m_vecPublishRecord[static_cast<std::size_t>(nIndex)].get();
}

// Title and content are stored as a pair under one index, so a notice that lacks either one is
// dropped whole.
void CHeroPublishBoard::AddPublishNotice(const char* pszTitle, const char* pszContent) {
    if (pszTitle == nullptr || pszContent == nullptr ||
        !ListHasRoom(m_vecPublishNotice.size(), "publish notices"))
        return;
    m_vecPublishNotice.emplace_back(CVornString(pszTitle), CVornString(pszContent));
}

// The test is needed because pop_back on an empty vector is undefined behaviour.
void CHeroPublishBoard::RemoveLastPublishNotice() {
    if (!m_vecPublishNotice.empty())
        m_vecPublishNotice.pop_back();
}

// The text belongs to the stored notice, so a caller must not hold on to it once the notice list
// changes. An index out of range gives null.
const char* CHeroPublishBoard::GetPublishTitle(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetPublishCount())
        return nullptr;
    return m_vecPublishNotice[static_cast<std::size_t>(nIndex)].first;
}

const char* CHeroPublishBoard::GetPublishContent(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetPublishCount())
        return nullptr;
    return m_vecPublishNotice[static_cast<std::size_t>(nIndex)].second;
}

// A text that is too long is refused and not cut, and the earlier text then stays in place.
void CHeroPublishBoard::SetChannel2112Text(const char* pszText) {
    if (pszText != nullptr && std::strlen(pszText) < CHANNEL2112_TEXT_LIMIT)
        m_strChannel2112Text = pszText;
}

// ---------------------------------------------------------------------------
// Titles

void CHeroTitles::SetTitles(std::uint32_t dwMask, std::uint32_t dwValue) {
    // Each set bit of the mask becomes a title whose id is the bit number: mask 5 gives titles 0
    // and 2, both with the same value. The old set is dropped first, so a mask of 0 leaves no
    // titles.
    m_mapTitle.clear();
    for (std::uint32_t c = 0; c < 32; ++c)
        if (dwMask & (1u << c))
            m_mapTitle[c] = dwValue;
}

// Steps through the map from its start, since a map has no direct index. An index out of range
// gives 0, but bit 0 also yields title id 0, so callers need GetTitleAmount to tell the two apart.
std::uint32_t CHeroTitles::GetTitleByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetTitleAmount())
        return 0;
    auto it = m_mapTitle.begin();
    std::advance(it, nIndex);
    return it->first;
}

std::uint32_t CHeroTitles::GetTitleValue(std::uint32_t idTitle) const {
    auto it = m_mapTitle.find(idTitle);
    return it == m_mapTitle.end() ? 0 : it->second;
}

// Stops at 0, because the unsigned values would wrap: 3 less 5 becomes 0 and not a number near
// four billion. A title that reaches 0 stays in the map and still counts in GetTitleAmount.
void CHeroTitles::DecreaseTitleValues(std::uint32_t a) {
    if (a == 0)
        return;
    for (auto& [idTitle, value] : m_mapTitle)
        value = value < a ? 0 : value - a;
}

// Asks once until ClearTitles resets the flag. The flag is set only after Send succeeds, so a
// failed request can be repeated by the next call.
void CHeroTitles::QueryTitleList() {
    if (m_bTitleQueried)
        return;
    CMsgTitle msg;
    if (msg.Create(Self().GetID(), 0, TITLEACT_QUERY_OWNED) && msg.Send())
        m_bTitleQueried = 1;
}

// The flag goes with the map: if it stayed set, QueryTitleList would not ask again and the list
// could remain empty.
void CHeroTitles::ClearTitles() {
    m_mapTitle.clear();
    m_bTitleQueried = 0;
}

// ---------------------------------------------------------------------------
// Double experience

void CHeroTitles::SetDblExpEnd(std::uint32_t id, std::int64_t nSeconds) {
    // The end is stored as a wall-clock second and not as a remaining time, so nothing has to
    // count down. Set to 600 seconds at time 1000, it ends at 1600, and GetDblExpRemain gives 150
    // at time 1450.
    const std::int64_t end = static_cast<std::int64_t>(plat::clock::WallTime()) + nSeconds;
    // The room check applies to new ids alone; an id already in the map can still get a new end
    // when the list is full.
    if (m_mapDblExpEnd.count(id) == 0 && !ListHasRoom(m_mapDblExpEnd.size(), "double experience"))
        return;
    // The icon command is posted when the id is first inserted. A later call for the same id just
    // moves its end and leaves before the post, so no second icon is requested.
    auto [it, inserted] = m_mapDblExpEnd.try_emplace(id, end);
    if (!inserted) {
        it->second = end;
        return;
    }
    PostCmdToMainWnd(UICMD_STATUS_ICON_ADD, static_cast<int>(id));
}

// Gives 0 for an unknown id as well as for an expired one; the remaining time is never negative.
std::int64_t CHeroTitles::GetDblExpRemain(std::uint32_t id) const {
    auto it = m_mapDblExpEnd.find(id);
    if (it == m_mapDblExpEnd.end())
        return 0;
    const std::int64_t remain = it->second - static_cast<std::int64_t>(plat::clock::WallTime());
    return remain > 0 ? remain : 0;
}

// ---------------------------------------------------------------------------
// Name cache

bool CHero::GetRoleName(std::uint16_t usId, char* pszBuffer, std::size_t nSize) {
    // Answers from the cache alone. On a miss it may send a query and returns false with the
    // buffer untouched; the name becomes available once SetRoleName has stored it, so callers have
    // to ask again later.
    auto it = m_mapRoleName.find(usId);
    if (it != m_mapRoleName.end()) {
        VornStrCopy(pszBuffer, it->second.c_str(), nSize);
        return true;
    }
    const DWORD now = GetTickCount();
    // One tick is shared by all ids, so after a query for one id a miss for another sends nothing
    // until more than five seconds have passed. The unsigned subtraction stays right when the tick
    // counter wraps: 0x00000100 - 0xFFFFFF00 gives 512.
    if (now - m_dwRoleNameQueryTick > ROLE_NAME_QUERY_INTERVAL) {
        CMsgName msg;
        if (msg.Create(NAMEACT_QUERY_PREFIX, nullptr, usId))
            msg.Send();
        m_dwRoleNameQueryTick = now;
    }
    return false;
}

void CHero::RequestName6() {
    CMsgName msg;
    if (msg.Create(NAMEACT_QUERY_HERO, nullptr, GetID()))
        msg.Send();
}

void CHero::SendName30(const char* pszText) {
    if (pszText == nullptr)
        return;
    CMsgName msg;
    if (msg.Create(NAMEACT_QUERY_CARD, pszText, 0))
        msg.Send();
}

// A later name replaces the earlier one. The 16-bit key limits the cache to 65536 entries without
// a separate check.
void CHero::SetRoleName(std::uint16_t usId, const char* pszText) {
    if (pszText != nullptr)
        m_mapRoleName[usId] = pszText;
}

// Id 0 stands for no family and is refused. The room check is skipped for known ids, so a family
// can still be renamed when the list is full.
void CHeroFamily::SetFamilyName(std::uint32_t idFamily, const char* pszName) {
    if (idFamily == 0 || pszName == nullptr)
        return;
    if (m_mapFamilyName.count(idFamily) == 0 &&
        !ListHasRoom(m_mapFamilyName.size(), "family names"))
        return;
    m_mapFamilyName[idFamily] = pszName;
}

// ---------------------------------------------------------------------------
// Reserve

int CHero::GetReserveLimit() const {
    // The limit is the level times a factor set by the reserve type: at level 100, types 1, 2 and
    // 3 give 20000, 50000 and 100000, and any other type gives 10000.
    int nFactor = 100;
    switch (m_nReserveType) {
    case 1:
        nFactor = 200;
        break;
    case 2:
        nFactor = 500;
        break;
    case 3:
        nFactor = 1000;
        break;
    default:
        break;
    }
    // A level from the server is any 32-bit value; the limit stays in range.
    const std::int64_t limit = static_cast<std::int64_t>(GetLevel()) * nFactor;
    // The product is formed in 64 bits and then capped: level 3000000 with factor 1000 gives
    // 3000000000, which is returned as 2147483647.
    return static_cast<int>(std::min<std::int64_t>(limit, std::numeric_limits<int>::max()));
}

// Types outside 1 to 3 share the default text, just as they share the default factor in
// GetReserveLimit.
std::uint32_t CHero::GetReserveTypeTextId(int nType) {
    switch (nType) {
    case 1:
        return 160353;
    case 2:
        return 160354;
    case 3:
        return 160355;
    default:
        return 160352;
    }
}

const char* CHero::GetReserveTypeText(int nType) const {
    return DataSetText(GetReserveTypeTextId(nType));
}

// ---------------------------------------------------------------------------
// Repeated-talk guard

void CHero::SetTalkFlag(int nType) {
    if (nType < 0 || nType >= TF_MAX) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR,
               "nType >=0 && nType<TF_MAX", __LINE__, "3DRole/Hero");
        return;
    }
    m_bTalkFlag[nType] = 1;
}

// Cell 0,0 marks a watch that has not begun. RecordTalk then sets both cell and time before it
// compares them, so the time written here is never measured against.
void CHero::ResetTalkGuard() {
    m_bTalkFlag[0] = m_bTalkFlag[1] = 0;
    m_posTalk = POINT{0, 0};
    m_dwTalkPosTime = 0xFFFFFFFF;
    m_vecTalkLine.clear();
}

// Called with each line the player sends. It keeps the last five lines, raises flag 0 if they are
// equal, long and go to five different receivers, then raises flag 1 if the hero has stood on one
// cell too long. A change of cell starts both watches again.
void CHero::RecordTalk(const char* pszText, const char* pszReceiver) {
    if (pszText == nullptr || pszReceiver == nullptr || pszText[0] == '\0')
        return;
    POINT pos{0, 0};
    GetCellPos(&pos);

    // Once the hero is in an active battle and no longer entering it, the watch is dropped, so
    // neither lines nor standing time from the battle count afterwards.
    if (RoleBattleView().IsActive() && !PlayerWorld().IsEnteringBattle()) {
        ResetTalkGuard();
        return;
    }
    const DWORD now = timeGetTime();
    if (m_posTalk.x == 0 && m_posTalk.y == 0) {
        m_posTalk = pos;
        m_dwTalkPosTime = now;
    }

    // Drops the oldest line before adding the new one, so the list never exceeds five and each new
    // line is judged with the four before it.
    if (m_vecTalkLine.size() >= TALK_LINE_AMOUNT)
        m_vecTalkLine.erase(m_vecTalkLine.begin());
    m_vecTalkLine.emplace_back(pszText, pszReceiver);

    if (m_vecTalkLine.size() == TALK_LINE_AMOUNT) {
        const std::string& first = m_vecTalkLine.front().first;
        const bool bSameLongText =
            std::all_of(m_vecTalkLine.begin(), m_vecTalkLine.end(), [&first](const auto& line) {
                return line.first.size() > TALK_LINE_LONG && line.first == first;
            });
        if (bSameLongText) {
            std::set<std::string> receivers;
            for (const auto& line : m_vecTalkLine)
                receivers.insert(line.second);
            // The set removes duplicates: receivers A, B, C, D, A leave four names, so no flag is
            // raised.
            if (receivers.size() == TALK_LINE_AMOUNT)
                SetTalkFlag(0);
        }
    }

    if (pos.x == m_posTalk.x && pos.y == m_posTalk.y) {
        if (now - m_dwTalkPosTime > TALK_STAY_MS)
            SetTalkFlag(1);
    } else {
        // A player who walks is no machine: the watch starts afresh here.
        m_posTalk = pos;
        // This runs after the repeat check, so it also clears a flag 0 raised earlier in the same
        // call. As the list restarts with the current line, five repeats count only when they were
        // all spoken on one cell.
        m_bTalkFlag[0] = m_bTalkFlag[1] = 0;
        m_vecTalkLine.clear();
        m_vecTalkLine.emplace_back(pszText, pszReceiver);
        m_dwTalkPosTime = now;
    }
}

// ---------------------------------------------------------------------------
// Single values

void CHero::SetSyndicateRank(std::uint32_t nRank) {
    // The comparison must come before the base class call, which stores the new rank; afterwards
    // the two would be equal and the change would go unannounced.
    if (nRank != GetSyndicateRank())
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
    CPlayer::SetSyndicateRank(nRank);
}

void CHero::SetTimedValue(int a) {
    m_idKillTarget = static_cast<OBJID>(a);
    m_dwKillTargetTime = timeGetTime();
}

// Removes every entry equal to the id, so a duplicate cannot keep the object marked as owned.
void CHero::RemoveFromIdList(OBJID id) {
    m_vecOwnedId.erase(std::remove(m_vecOwnedId.begin(), m_vecOwnedId.end(), id),
                       m_vecOwnedId.end());
}

bool CHero::IsInIdList(OBJID id) const {
    return std::find(m_vecOwnedId.begin(), m_vecOwnedId.end(), id) != m_vecOwnedId.end();
}

void CHero::SetCountdown(int nMilliSecs, std::uint32_t dwValue) {
    m_tmCountdown.Start(nMilliSecs);
    m_dwCountdownValue = dwValue;
}

// The game clock of message 2063: one clock, kept with the hero's features,
// serves the mini-map, the map light and these two.
void CHero::SetCardCollectTimes(const std::uint8_t ucBytes[4], std::uint16_t b, std::uint16_t c,
                                std::uint16_t d) {
    // The zeros are what the clock receives when no bytes are given. Otherwise exactly four bytes
    // are read from the caller's array.
    std::uint8_t calendar[4] = {0, 0, 0, 0};
    if (ucBytes != nullptr)
        std::memcpy(calendar, ucBytes, sizeof calendar);
    GetGameClock().Set(calendar, b, c, d, timeGetTime());
}

// Despite its name, this tells whether the game clock reads daytime. It uses timeGetTime as
// SetCardCollectTimes does, and the two must share one tick source for the elapsed time to be
// right.
int CHero::IsOutsideCardCollectWindow() {
    return GetGameClock().IsDaytime(timeGetTime()) ? 1 : 0;
}

bool CHero::IsMapFlag2000() {
    IGamemap* map = GetGameMap();
    return map != nullptr && (map->GetMapType() & MAPFLAG_2000) != 0;
}

// The three values of a qi alchemy answer (message 1317 action 5): the item,
// its stage and its target, as the alchemy window reads them.
void CHero::SetQiValues(int a, int b, int c) {
    SetQiStatus(static_cast<OBJID>(a), b, static_cast<std::uint32_t>(c));
}

// Each output may be null, so a caller can ask for just the values it needs.
void CHero::GetQiValues(int* pA, int* pB, int* pC) const {
    if (pA)
        *pA = static_cast<int>(m_qiStatus.idItem);
    if (pB)
        *pB = m_qiStatus.nStage;
    if (pC)
        *pC = static_cast<int>(m_qiStatus.dwTarget);
}

namespace {
int PlayOnRole(OBJID id, const char* pszEffect) {
    CPlayer* role = PlayerWorld().FindPlayer(id, true);
    if (role == nullptr)
        return 0;
    role->AddEffect(pszEffect);
    return 1;
}
} // namespace

int CHero::PlayQiHole1(OBJID id) {
    return PlayOnRole(id, "qi_hole1");
}

int CHero::PlayQiHole2(OBJID id) {
    return PlayOnRole(id, "qi_hole2");
}

// The first member's id decides: without a team, or when the hero is that first member, the answer
// is false.
bool CHero::IsTeamFollower() {
    IPlayerWorld& world = PlayerWorld();
    return world.GetTeamMemberAmount() > 0 && world.GetTeamMemberId(0) != GetID();
}

// Works in two passes, so that no link is built while old ones still stand. Members that
// FindPlayer does not find are skipped.
void CHero::RefreshTeamFollowLinks() {
    IPlayerWorld& world = PlayerWorld();
    const int amount = world.GetTeamMemberAmount();
    for (int i = 0; i < amount; ++i)
        if (CPlayer* member = world.FindPlayer(world.GetTeamMemberId(i), true))
            member->ClearFollowLinks();
    for (int i = 0; i < amount; ++i)
        if (CPlayer* member = world.FindPlayer(world.GetTeamMemberId(i), true))
            member->UpdateFollowLink();
}

// Tries the hero's own companion first, then walks the other roles. A called Phantling is matched
// by its own shown id, any other role through its companion, and in that case the companion is
// returned and not its owner. Key 0 matches nothing.
CPlayer* CHero::FindCompanionByKey(std::uint32_t idKey) {
    if (idKey == 0)
        return nullptr;
    if (CPlayer* pOwn = GetCompanion(); pOwn != nullptr && pOwn->GetShownPhantlingId() == idKey)
        return pOwn;
    CPlayer* pFound = nullptr;
    ForEachPlayer(PlayerWorld(), [&](CPlayer& role) {
        if (role.GetRoleKind() == ROLEKIND_CALLED_PHANTLING) {
            if (role.GetShownPhantlingId() == idKey)
                pFound = &role;
        } else if (CPlayer* pCompanion = role.GetCompanion();
                   pCompanion != nullptr && pCompanion->GetShownPhantlingId() == idKey) {
            pFound = pCompanion;
        }
        return pFound == nullptr;
    });
    return pFound;
}

// An empty effect is turned into null, so callers need one test to see that there is none.
const char* CHero::GetFlowerEffect() const {
    const char* text = m_strFlowerEffect;
    return text[0] != '\0' ? text : nullptr;
}

bool CHero::IsInTrainingMap() {
    IGamemap* map = GetGameMap();
    return map != nullptr && map->GetMapDocId() == TRAINING_MAP_DOC;
}

void CHero::ApproachNpc(CRole* pNpc) {
    if (pNpc == nullptr)
        return;
    if (PlayerWorld().IsAutoRunning())
        PostCmdToMainWnd(UICMD_AUTORUN_EVENT, AUTORUN_EVENT_STOP);
    // The command holds the NPC's cell and direction as they are at this moment, along with its
    // id.
    CCommand cmd;
    cmd.iType = COMMAND_CHASE_B;
    cmd.idTarget = pNpc->GetID();
    pNpc->GetCellPos(&cmd.posCell);
    cmd.nDir = pNpc->GetDir();
    SetCommand(&cmd);
}

void CHero::GiveToTarget(int /*nKind*/, int /*nFlag*/, OBJID /*id*/, OBJID /*idTarget*/) {}

// ---------------------------------------------------------------------------
// Window requests

void CHero::SendAction95(std::uint32_t dwData) {
    SendActionHere(ACTION_WINDOW_95, dwData);
}

void CHero::SendAction142(std::uint32_t dwData) {
    // Having exactly the required amount is enough. The balance is compared but not reduced here.
    if (m_u64Money < LOOK_CHANGE_MONEY) {
        AddSystemLine(TEXTID_ACTION142_NO_MONEY, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    SendBareAction(ACTION_WINDOW_142, dwData);
}

void CHero::SendNpcRequest3(OBJID id) {
    if (id == 0)
        return; // no NPC chosen
    CMsgNpc msg;
    if (msg.Create(NPC_EVENT_REQUEST, id, 0u, 0))
        msg.Send();
}

void CHero::SendItemAction4(std::uint32_t a, OBJID idItem) {
    CMsgItem msg;
    if (msg.Create(idItem, 1, a, 0, ITEMACT_USE))
        msg.Send();
}

void CHero::RequestCardList() {
    CMsgExpReturn msg;
    if (msg.Create(EXPRETURN_LIST, 1, 0, 0))
        msg.Send();
}

bool CHero::SendCard21(std::uint32_t a) {
    CMsgExpReturn msg;
    return msg.Create(EXPRETURN_TAKE, 1, GetID(), a) && msg.Send();
}

// Uses the same take action as SendCard21; the second argument, 1 there and 2 here, tells the
// requests apart.
void CHero::SendCard22(std::uint32_t a, std::uint32_t b) {
    CMsgExpReturn msg;
    if (msg.Create(EXPRETURN_TAKE, 2, a, b))
        msg.Send();
}

void CHero::SendUpgrade7(OBJID idItem) {
    CMsgItemUpgrade msg;
    if (msg.Create(ITEMUPGRADE_EXCHANGE, idItem, idItem))
        msg.Send();
}

void CHero::SendExpBall9() {
    CMsgExpBall msg;
    if (msg.Create(0, EXPBALL_USE, 0))
        msg.Send();
}

void CHero::SendAwayTrainingChoice(int nChoice) {
    int nAction = 0;
    // Only 1 and 0 are valid choices; any other value leaves without a message.
    if (nChoice == 1)
        nAction = AWAYTRAINING_ACCEPT;
    else if (nChoice == 0)
        nAction = AWAYTRAINING_DECLINE;
    else
        return;
    CMsgAwayTraining msg;
    if (msg.Create(nAction))
        msg.Send();
    // Only accepting sets the flag; declining leaves it as it was, and ResetWindowData clears it.
    if (nChoice == 1)
        m_bAwayChoice = 1;
}

// ---------------------------------------------------------------------------
// Phantling walking

void CHero::WalkPhantling(OBJID id) {
    if (id == 0 || BattleActive())
        return;
    if (IsSpecialMount()) {
        AddSystemLine(TEXTID_PHANTLING_MOUNTED, CHAT_CHANNEL_SYSTEM);
        return;
    }
    CPhantling* pPhantling = GetPhantling(id);
    if (pPhantling == nullptr)
        return;
    // The Phantling may be up to five levels above the hero: at hero level 100, level 105 may walk
    // and 106 may not. The 64-bit sum keeps a very high hero level from wrapping around to a small
    // number.
    if (static_cast<std::uint64_t>(pPhantling->m_nLevel) >
        static_cast<std::uint64_t>(GetLevel()) + PHANTLING_WALK_LEVEL_LEAD) {
        AddSystemLine(TEXTID_PHANTLING_LEVEL_HIGH, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (pPhantling->m_bFollowing)
        SendPhantlingAction(*pPhantling, PHANTLINGACTION_STOP_WALK);
    else
        StartWalking(*pPhantling);
}

// Mode 0 switches between walking and stopping, 1 only starts and 2 only stops. The result 1 means
// that the Phantling was found outside battle, not that a request was sent: mode 2 on one that
// does not follow also returns 1.
int CHero::TogglePetFollow(OBJID id, int nMode) {
    if (BattleActive())
        return 0;
    CPhantling* pPhantling = GetPhantling(id);
    if (pPhantling == nullptr)
        return 0;
    if (!pPhantling->m_bFollowing) {
        // The move lock blocks starting alone; a Phantling that already follows can be stopped
        // while the lock is on.
        if (IsMoveLocked()) {
            AddSystemLine(TEXTID_PHANTLING_MOUNTED, CHAT_CHANNEL_SYSTEM);
            return 1;
        }
        if (nMode == 0 || nMode == 1)
            StartWalking(*pPhantling);
    } else if (nMode == 0 || nMode == 2) {
        SendPhantlingAction(*pPhantling, PHANTLINGACTION_STOP_WALK);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Items

void CHero::SetCursorItem(OBJID idItem) {
    m_idCursorItem = idItem;
    // The lock follows from the id, so setting item 0 releases it.
    m_bCursorItemLock = idItem != 0 ? 1 : 0;
}

OBJID CHero::FindBagItemOfType8003030() const {
    for (int i = 0; i < GetItemAmount(); ++i) {
        const CItem* pItem = GetItemByIndex(i);
        if (pItem != nullptr && pItem->GetType() == ITEMTYPE_8003030)
            return pItem->GetID();
    }
    return 0;
}

// A stored experience of 0 serves as a wildcard and accepts the first crystal in the bag; any
// other value has to match exactly. The result is 0 when nothing fits.
OBJID CHero::FindExpCrystal(std::uint32_t dwStoredExp) const {
    for (int i = 0; i < GetItemAmount(); ++i) {
        const CItem* pItem = GetItemByIndex(i);
        if (pItem != nullptr && pItem->IsExpCrystal() &&
            (dwStoredExp == 0 || pItem->GetStoredExp() == dwStoredExp))
            return pItem->GetID();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Level and maxima

std::uint64_t CHero::GetNextLevelExp() const {
    const std::uint32_t nLevel = GetLevel();
    // Levels outside 1 to 254 return 0 before the table is consulted.
    if (nLevel < LEVEL_EXP_FIRST || nLevel > LEVEL_EXP_LAST)
        return 0;
    return LevelExpOf(nLevel);
}

// The stored maximum includes the life position's bonus, so it is divided out again here;
// GetBaseMaxMana does the same with the mana position.
int CHero::GetBaseMaxLife() {
    return WithoutAppointBonus(GetMaxLife(), GetAppointBonus(APPOINT_POSITION_LIFE));
}

int CHero::GetBaseMaxMana() {
    return WithoutAppointBonus(GetMaxMana(), GetAppointBonus(APPOINT_POSITION_MANA));
}

// Gives a limit only if the profession's tens digit is 3, as in 132, and the position has a
// holder; otherwise the result is 0. The holder record is read only after GetPositionHolder
// succeeds.
int CHero::GetHolderLimitAt113() const {
    if (GetProfession() % 100 / 10 != PROFESSION_GROUP_HOLDER_LIMIT)
        return 0;
    SAppointRecord holder;
    if (!m_pFeatures->objPhantlingAppoint.GetPositionHolder(APPOINT_POSITION_HOLDER_LIMIT, holder))
        return 0;
    return m_pFeatures->objPhantlingAppoint.GetHolderLimit(holder.idPhantling);
}

// The setting is kept in two places, the global flag and the battle view, so it must be changed
// through here for both to agree.
void CHero::SetShowAllNames(bool bShow) {
    g_bShowAllNames = bShow;
    RoleBattleView().SetShowAllNames(bShow);
}
