/*
 * Keeps a role's attributes, legion and title texts, battle bonuses and follow links, and manages
 * the life of the roles it owns. Construction runs Reset, which also makes the protected-value
 * store on its first run; destruction breaks the follow links before it deletes the companions and
 * the attendant. Numbered attributes go through access tables, level fields through one shared
 * record lookup. A title text comes from the title table or from UpdateTitleText, which derives an
 * id from nine counters. Follow links are stored on both roles, and the link methods change the
 * two ends together.
 */
#include "role/Player.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/PlayerHeap.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "role/RoleGuard.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Text of a title entry and of a record title: a name at the start of the
// record.
constexpr std::size_t TITLE_NAME_OFFSET = TitleLayout::NAME;
constexpr std::size_t TITLE_NAME_SIZE = TitleLayout::NAME_SIZE;

// Level record: the seven 16-bit fields, then the seven 32-bit ones.
constexpr std::size_t LEVEL_U16_OFFSET = LevelRecordLayout::GAIN;
// Both sets use the same field numbers, but the step is 4 bytes here and 2 bytes in the 16-bit
// set.
constexpr std::size_t LEVEL_U32_OFFSET = LevelRecordLayout::SHARE;
constexpr int LEVEL_FIELD_AMOUNT = LevelRecordLayout::FIELDS;

// Legion ranks and their texts, searched from the top.
struct SRankText {
    std::uint32_t nRank;
    std::uint32_t idText;
};
// The ranks are not sorted; each occurs once, so the order of the rows does not change what a
// search finds.
constexpr SRankText SYN_RANK_TEXTS[] = {
    {0, 250290},   {100, 250273}, {200, 250274}, {420, 250275}, {490, 250276}, {511, 250277},
    {510, 250278}, {521, 250279}, {520, 250280}, {611, 250281}, {610, 250282}, {620, 250283},
    {690, 250284}, {850, 250285}, {890, 250286}, {920, 250287}, {990, 250288}, {1000, 250289},
    {590, 100122}, {980, 200476}, {880, 200477}, {840, 200478}, {680, 200479}, {210, 200730},
};
// The fallback for a role's own rank; the next one serves a rank asked for by number.
constexpr std::uint32_t TEXT_UNKNOWN_RANK_NAME = 100021;
constexpr std::uint32_t TEXT_RANK_ZERO = 250290;

// Only an exact rank matches: 210 finds its row, while 250 finds none and gives null, so the
// callers choose a fallback text.
const SRankText* FindRankText(std::uint32_t nRank) {
    for (const SRankText& entry : SYN_RANK_TEXTS)
        if (entry.nRank == nRank)
            return &entry;
    return nullptr;
}

// Copies a text into a field, keeping at most size - 1 bytes and never half
// a double-byte character; null is ignored.
template <std::size_t N> void CopyName(char (&szDest)[N], const char* pszSrc) {
    if (pszSrc == nullptr)
        return;
    // The whole field is cleared first, so no bytes of a longer earlier text stay behind a shorter
    // one.
    std::memset(szDest, 0, N);
    CopyDbcsText(szDest, pszSrc, static_cast<int>(N - 1));
}

} // namespace

// ---------------------------------------------------------------------------
// Life.

void* CPlayer::operator new(std::size_t nSize) noexcept {
    // The operator is noexcept, so when it returns null the language skips the constructor and the
    // new expression itself gives null.
    return PlayerHeapAlloc(nSize);
}

void CPlayer::operator delete(void* p) noexcept {
    if (p != nullptr)
        PlayerHeapFree(p);
}

bool CPlayer::IsValidPtr(const void* p) {
    return PlayerHeapIsValid(p);
}

// The class initialisers already give the members their values; Reset is still needed for the
// object type and the protected-value store.
CPlayer::CPlayer() : m_imgKo(QueryDefaultGamemap()) {
    Reset();
}

CPlayer::~CPlayer() {
    // Must come before the deletions: it walks the companion chain, and roles that live on must
    // not keep pointers to this one or its companions.
    ClearFollowLinks();
    m_pProtected.reset();
    DeleteOwned(m_pCompanion);
    DeleteOwned(m_pCompanion2);
    DeleteOwned(m_pCompanion3);
    DeleteOwned(m_pAttendant);
}

void CPlayer::DeleteOwned(CPlayer*& pRole) {
    // The owner's pointer is null before the destructor runs, so nothing called from there can
    // reach the dying role through it.
    CPlayer* p = std::exchange(pRole, nullptr);
    if (p == nullptr)
        return;
    // An owned role is always a block of the private heap; anything else was
    // never ours to delete.
    IF_NOT(IsValidPtr(p)) return;
    delete p;
}

void CPlayer::Reset() {
    // Only the player part is reset here: the role base keeps its state.
    VornStrCopy(m_szBoothCry, "", sizeof m_szBoothCry);

    // The attributes, from the mate's name through the half-word attributes.
    std::memset(m_szMate, 0, sizeof m_szMate);
    std::memset(m_szTitle, 0, sizeof m_szTitle);
    std::memset(m_szRecordTitle, 0, sizeof m_szRecordTitle);
    m_idTitle = 0;
    m_idRecordTitle = 0;
    m_nProfession = 0;
    m_nLevel = 0;
    m_nRebirth = 0;
    m_i64Exp = 0;
    m_nAttr11 = 0;
    m_idSyndicate = 0;
    m_nSynRank = 0;
    m_nSynContribution = 0;
    m_nSynPairA = 0;
    m_nSynPairB = 0;
    m_bSynFlag = 0;
    std::memset(m_szSynLeader, 0, sizeof m_szSynLeader);
    std::memset(m_szSynName2, 0, sizeof m_szSynName2);
    m_i64SynFunds = 0;
    m_nSynMembers = 0;
    m_nKoCount = 0;
    m_nFrameMark = 0;
    m_nMarkerValue = 0;
    m_vecExtraValue.clear();
    m_usRelationKey[0] = 0;
    m_usRelationKey[1] = 0;
    m_idFamily = 0;
    m_ucFamilyRank = 0;
    m_ucNobility = 0;
    std::fill(std::begin(m_title), std::end(m_title), std::uint16_t{0});
    m_nCoach = 0;
    m_nMaxLife = 0;
    m_nMaxMana = 0;
    m_nAttr118 = m_nAttr119 = m_nAttr120 = m_nAttr121 = m_nAttr125 = 0;
    m_nAttr122 = m_nAttr123 = m_nAttr124 = 0;
    m_nAttr43 = m_nAttr44 = m_nAttr45 = m_nAttr46 = m_nAttr47 = 0;
    m_usAttr36 = m_usAttr37 = m_usAttr38 = m_usAttr39 = 0;
    m_usAttr40 = m_usAttr41 = m_usAttr42 = 0;

    // Overwrites the type on every reset, so a derived role with another object type has to set
    // its own after this call.
    m_nObjType = OBJTYPE_PLAYER;
    m_dwBoothCryTime = 0;

    // Only the first reset makes the store; later ones keep it together with the values in it.
    if (!m_pProtected)
        m_pProtected.reset(FDword::Create(GetDayOfMonth(), PROTECTED_VALUE_AMOUNT));

    // Owned roles are forgotten, not deleted.
    m_pCompanion = m_pCompanion2 = m_pCompanion3 = nullptr;
    m_pAttendant = nullptr;
    m_nTeamSize = 0;
    m_bShowTeam = 1;
    m_nCompanionChange = 0;
    m_dwCompanionTime = 0;
    m_idCompanionType = 0;
    m_posCompanion = POINT{0, 0};
    m_nCompanionAction = 0;
    m_usCompanionLook = 0;
    m_dwCompanionDeadline = 0;
    m_szCompanionName[0] = '\0';

    m_dwCoachTime = 0;
    m_bCoachPending = 0;
    m_bMountPending = 0;
    m_dwMountTime = 0;
    m_nMountPending = 0;
    m_bPosePending = 0;
    m_dwPoseTime = 0;
    m_idAttendTarget = 0;
    m_idAttendShown = 0;
    m_nAttendParam = 0;
    m_dwAttendTime = 0;
    m_nAttendLook = 0;
    m_mapCodeValue.clear();
    m_mapRecordValue.clear();
    m_nFace = 0;
    m_idShownPhantling = 0;
    m_bAttendAsked = 0;
    m_ucBattleMark = 0;
    m_nObserveValue = 0;
    m_idCallOwner = 0;
    // The roles on the other ends of the follow links let go too: none of
    // them may keep pointing at this one.
    UnlinkFollow();
    m_dwFollowCheck = 0;
    m_bJumpPending = 0;
    m_posJumpPending = POINT{0, 0};
    m_dwJumpPendingTime = 0;

    m_bPoseHeld = 0;
    m_usOrigin = 0;
    m_idBossRole = 0;
    m_nBossResult = 0;
    // Some defaults are not zero: 1 here and for m_bShowTeam, 255 for m_ucSelectRule. The class
    // initialisers hold the same values, so change both places together.
    m_bFlag113 = 1;
    m_ucSelectRule = 255;
    m_bCalvaria = 0;
}

// A companion adds no state; the work is done by the CPlayer destructor, which unlinks it and
// deletes the roles it owns in turn.
CCompanion::~CCompanion() = default;

// ---------------------------------------------------------------------------
// Attributes.

void CPlayer::SetExtraValue(std::uint32_t dwValue, int nIndex) {
    // A carrier names a few; an index the records never send is refused.
    constexpr int kMaxExtraValues = 8;
    if (nIndex < 0 || nIndex >= kMaxExtraValues)
        return;
    const auto at = static_cast<std::size_t>(nIndex);
    // Setting index 3 on an empty list makes four entries, with 0 to 2 reading as 0; a smaller
    // index later never shrinks the list.
    if (m_vecExtraValue.size() <= at)
        m_vecExtraValue.resize(at + 1, 0);
    m_vecExtraValue[at] = dwValue;
}

std::uint32_t CPlayer::GetExtraValue(int nIndex) const {
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecExtraValue.size()
               ? m_vecExtraValue[static_cast<std::size_t>(nIndex)]
               : 0;
}

// The value is stored whether or not the role has a view; the view is told only when there is one.
void CPlayer::SetLife(int nLife) {
    m_life.Set(nLife);
    if (m_pView != nullptr)
        m_pView->SetVariable(VIEWVAR_LIFE, nLife);
}

// The view gets the plain maximum, without the battle bonus that GetMaxLife may add.
void CPlayer::SetMaxLife(int nMaxLife) {
    m_nMaxLife = nMaxLife;
    if (m_pView != nullptr)
        m_pView->SetVariable(VIEWVAR_MAX_LIFE, nMaxLife);
}

int CPlayer::GetMaxLife() {
    // The test asks about the battle view, not about this role, so a bonus counts for whichever
    // role holds one while the view is active. The sum is made in 64 bits so that it cannot
    // overflow before it is clamped.
    if (RoleBattleView().IsActive())
        return rolebase::ClampToInt(static_cast<long long>(m_nMaxLife) + m_nBattleLifeBonus);
    return m_nMaxLife;
}

namespace {

// The attributes by their type number (from 1): how each is read and set.
// The first two read the greatest life and mana but set the current ones;
// the rest of the first list read as their low 16 bits.
struct SAttribAccess {
    // The rows point at virtual methods, so a call through them still reaches a derived class's
    // override.
    int (CPlayer::*pGet)();
    void (CPlayer::*pSet)(int);
    bool bLow16;
};
// The row of an attribute read and set by its number.
#define PLAYER_ATTR_ROW(n, low)                                                                    \
    { &CPlayer::GetAttr##n, &CPlayer::SetAttr##n, low }
// clang-format off
constexpr SAttribAccess ATTRIB_BY_TYPE[] = {
    {&CPlayer::GetMaxLife, &CPlayer::SetLife, false},
    {&CPlayer::GetMaxManaRaw, &CPlayer::SetMana, false},
    PLAYER_ATTR_ROW(118, true), PLAYER_ATTR_ROW(119, true), PLAYER_ATTR_ROW(120, true),
    PLAYER_ATTR_ROW(121, true), PLAYER_ATTR_ROW(125, true), PLAYER_ATTR_ROW(122, true)};
// A row's position is its type number less one, so a row put in the middle would renumber all
// those after it.
constexpr SAttribAccess ATTRIB2_BY_TYPE[] = {
    PLAYER_ATTR_ROW(36, false), PLAYER_ATTR_ROW(37, false), PLAYER_ATTR_ROW(38, false),
    PLAYER_ATTR_ROW(39, false), PLAYER_ATTR_ROW(40, false), PLAYER_ATTR_ROW(41, false),
    PLAYER_ATTR_ROW(42, false)};
// clang-format on
#undef PLAYER_ATTR_ROW

template <std::size_t N>
const SAttribAccess* AttribAccess(const SAttribAccess (&table)[N], int nType) {
    // Type 0 has to fail the first test: it would pass the second and index the entry before the
    // table.
    if (nType < 1 || static_cast<std::size_t>(nType) > N)
        return nullptr;
    return &table[nType - 1];
}

int GetAttribIn(CPlayer& role, const SAttribAccess* pAccess) {
    if (!pAccess)
        return 0;
    const int nValue = (role.*(pAccess->pGet))();
    // With the mask, a stored -1 reads as 65535.
    return pAccess->bLow16 ? nValue & 0xffff : nValue;
}

void SetAttribIn(CPlayer& role, const SAttribAccess* pAccess, int nValue) {
    if (pAccess)
        (role.*(pAccess->pSet))(nValue);
}

} // namespace

// Types 1 and 2 do not read back what was set: after setting type 1 to 300 the life is 300, but
// reading type 1 still gives the maximum life.
int CPlayer::GetAttribByType(int nType) {
    return GetAttribIn(*this, AttribAccess(ATTRIB_BY_TYPE, nType));
}

void CPlayer::SetAttribByType(int nType, int nValue) {
    SetAttribIn(*this, AttribAccess(ATTRIB_BY_TYPE, nType), nValue);
}

int CPlayer::GetAttrib2ByType(int nType) {
    return GetAttribIn(*this, AttribAccess(ATTRIB2_BY_TYPE, nType));
}

// The setters behind these types keep 16 bits, so 70000 is stored as 4464.
void CPlayer::SetAttrib2ByType(int nType, int nValue) {
    SetAttribIn(*this, AttribAccess(ATTRIB2_BY_TYPE, nType), nValue);
}

// Looked up on each call, so a changed level or profession takes effect without any cached record
// to refresh.
const CRoleRecord* CPlayer::GetLevelRecord() {
    return RoleDataExQuery()->GetRecord(ROLETABLE_LEVEL_RECORD, RoleKey(m_nLevel, m_nProfession));
}

namespace {

// The level record for field nType (1 to 7) when there is a place for the
// value; null otherwise.
const CRoleRecord* LevelFieldRecord(CPlayer& role, int nType, const void* pValue) {
    // The type is checked before the callers turn it into an offset; a type outside the range
    // would read beyond the field set.
    if (nType < 1 || nType > LEVEL_FIELD_AMOUNT || pValue == nullptr)
        return nullptr;
    return role.GetLevelRecord();
}

} // namespace

// Type 1 is the first field, so type 3 is read 4 bytes after the start of the 16-bit set.
int CPlayer::GetLevelValue(int nType, std::uint16_t* pValue) {
    const CRoleRecord* pRecord = LevelFieldRecord(*this, nType, pValue);
    if (pRecord == nullptr)
        return 0;
    *pValue = pRecord->U16(LEVEL_U16_OFFSET + 2 * static_cast<std::size_t>(nType - 1));
    return 1;
}

// Same numbering as GetLevelValue with 4-byte steps: type 3 is read 8 bytes after the start of the
// 32-bit set.
int CPlayer::GetLevelValue32(int nType, std::uint32_t* pValue) {
    const CRoleRecord* pRecord = LevelFieldRecord(*this, nType, pValue);
    if (pRecord == nullptr)
        return 0;
    *pValue = pRecord->U32(LEVEL_U32_OFFSET + 4 * static_cast<std::size_t>(nType - 1));
    return 1;
}

// The counter rises even when the cell is the same as before. It wraps, so callers should compare
// two readings for being different, not for which is larger.
void CPlayer::SetSyncPos(int x, int y) {
    m_syncX.Set(x);
    m_syncY.Set(y);
    ++m_nSyncStores;
}

// Each bound belongs to the lower stage: level 70 gives 0, 71 gives 1, 200 gives 4 and 201 gives
// 5.
int CPlayer::GetLevelStage() const {
    if (m_nLevel <= 70)
        return 0;
    if (m_nLevel <= 130)
        return 1;
    if (m_nLevel <= 150)
        return 2;
    if (m_nLevel <= 180)
        return 3;
    if (m_nLevel <= 200)
        return 4;
    return 5;
}

// ---------------------------------------------------------------------------
// Legion.

void CPlayer::SetSyndicateLeaderName(const char* pszName) {
    CopyName(m_szSynLeader, pszName);
}

void CPlayer::SetSynName2(const char* pszName) {
    CopyName(m_szSynName2, pszName);
}

void CPlayer::SetSyndicateFunds(std::uint32_t dwLow, std::uint32_t dwHigh) {
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 5 give 4294967301.
    m_i64SynFunds = static_cast<std::int64_t>((static_cast<std::uint64_t>(dwHigh) << 32) | dwLow);
}

void CPlayer::ClearSyndicate() {
    m_idSyndicate = 0;
    m_nSynRank = 0;
    m_nSynContribution = 0;
    m_i64SynFunds = 0;
    m_nSynMembers = 0;
    m_szSynLeader[0] = '\0';
    m_szSynName2[0] = '\0';
}

const char* CPlayer::GetSyndicateName() const {
    if (m_idSyndicate == 0)
        return "";
    // A name the cache does not know comes back as null and is turned into an empty text, so
    // callers need no null check.
    const char* pszName = PlayerWorld().GetSyndicateName(m_idSyndicate);
    return pszName != nullptr ? pszName : "";
}

// For an unknown rank such as 250 this gives text 100021, while SyndicateRankText gives text
// 250290.
const char* CPlayer::GetSyndicateRankName() const {
    const SRankText* pEntry = FindRankText(m_nSynRank);
    return GameDataSetQuery()->GetStr(pEntry ? pEntry->idText : TEXT_UNKNOWN_RANK_NAME);
}

void CPlayer::GetSyndicateRankText(std::uint32_t nRank, CVornString& strText) {
    strText = SyndicateRankText(nRank);
}

const char* CPlayer::SyndicateRankText(std::uint32_t nRank) {
    const SRankText* pEntry = FindRankText(nRank);
    const char* text = GameDataSetQuery()->GetStr(pEntry ? pEntry->idText : TEXT_RANK_ZERO);
    return text ? text : "";
}

// ---------------------------------------------------------------------------
// Titles.

void CPlayer::LookupTitle(std::uint32_t nEntry, char* pszBuffer, std::size_t nSize) {
    if (pszBuffer == nullptr || nSize == 0)
        return;
    // Cleared before the lookup, so a missing record leaves an empty text and not the previous
    // title.
    std::memset(pszBuffer, 0, nSize);
    const CRoleRecord* pRecord =
        RoleDataQuery()->NeedRecord(ROLETABLE_TITLE, nEntry, "title", "CPlayer::LookupTitle");
    if (pRecord == nullptr)
        return;
    VornStrCopy(pszBuffer, pRecord->Text(TITLE_NAME_OFFSET, TITLE_NAME_SIZE).c_str(), nSize);
}

void CPlayer::SetTitle(std::uint32_t idTitle) {
    // Setting the id the role already has does nothing, so it cannot be used to refresh the text.
    if (idTitle == m_idTitle)
        return;
    m_idTitle = idTitle;
    if (idTitle == TITLE_NONE) {
        m_szTitle[0] = '\0';
    } else if (idTitle < TITLE_FROM_RECORD) {
        LookupTitle(idTitle - 1, m_szTitle, sizeof m_szTitle);
    } else if (idTitle == TITLE_FROM_RECORD) {
        UpdateTitleText();
        if (m_szRecordTitle[0] != '\0')
            VornStrCopy(m_szTitle, m_szRecordTitle, sizeof m_szTitle);
    } else {
        // An id above 255 is not kept: 300 is stored as TITLE_NONE with an empty text.
        m_idTitle = TITLE_NONE;
        m_szTitle[0] = '\0';
    }
}

const char* CPlayer::GetTitleName() {
    // A text once found is kept, so the lookup and the message are not repeated; while none is
    // found, each call looks again.
    if (m_idTitle != TITLE_NONE && m_szTitle[0] == '\0') {
        LookupTitle(m_idTitle, m_szTitle, sizeof m_szTitle);
        if (m_szTitle[0] != '\0')
            PostCmdToMainWnd(UICMD_BATTLE_ROLE_UPDATE, static_cast<int>(GetID()));
    }
    return m_szTitle;
}

void CPlayer::SetTitleRecord(const std::uint16_t* pRecord) {
    if (pRecord == nullptr)
        return;
    // Copies nine 16-bit counters, 18 bytes, so the caller's array must hold at least that many.
    std::memcpy(m_title, pRecord, sizeof m_title);
    // While a record title is present, new counters alone do not change it; UpdateTitleText has to
    // be called for that.
    if (m_szRecordTitle[0] == '\0')
        UpdateTitleText();
}

void CPlayer::UpdateTitleText() {
    struct SPair {
        int nCategory;
        int nCount;
    } pairs[TITLE_CATEGORY_AMOUNT];
    // Each counter is paired with its category, numbered from 1, because sorting loses the
    // position in m_title.
    for (int i = 0; i < TITLE_CATEGORY_AMOUNT; ++i)
        pairs[i] = {i + 1, m_title[i]};

    // Highest counter first; among equal counters the higher category.
    for (int i = 0; i < TITLE_CATEGORY_AMOUNT - 1; ++i)
        for (int j = i + 1; j < TITLE_CATEGORY_AMOUNT; ++j)
            if (pairs[j].nCount > pairs[i].nCount)
                std::swap(pairs[i], pairs[j]);
    // The tie order decides who counts: with categories 1 to 4 all at 1000 the top three are 4, 3
    // and 2, which gives title 234.
    for (int i = 0; i < TITLE_CATEGORY_AMOUNT - 1; ++i)
        for (int j = i + 1; j < TITLE_CATEGORY_AMOUNT; ++j)
            if (pairs[j].nCount == pairs[i].nCount && pairs[j].nCategory > pairs[i].nCategory)
                std::swap(pairs[i], pairs[j]);

    std::uint32_t idTitle = 0;
    // The strongest rule is tried first, since three counters of 1000 would also meet the two
    // rules below. The categories become the digits of the id in rising order: 5, 1 and 3 give
    // 135.
    if (pairs[0].nCount >= 1000 && pairs[1].nCount >= 1000 && pairs[2].nCount >= 1000) {
        int c[3] = {pairs[0].nCategory, pairs[1].nCategory, pairs[2].nCategory};
        std::sort(std::begin(c), std::end(c));
        idTitle = static_cast<std::uint32_t>(100 * c[0] + 10 * c[1] + c[2]);
    } else if (pairs[0].nCount >= 500 && pairs[1].nCount >= 500) {
        // Two categories of at least 500 make a two-digit id, the smaller first: 7 and 2 give 27.
        int a = std::min(pairs[0].nCategory, pairs[1].nCategory);
        int b = std::max(pairs[0].nCategory, pairs[1].nCategory);
        idTitle = static_cast<std::uint32_t>(10 * a + b);
    } else if (pairs[0].nCount >= 200) {
        idTitle = static_cast<std::uint32_t>(pairs[0].nCategory);
    } else {
        // With no counter at 200 the earlier record title and its id stay as they are, and no
        // message is posted.
        return;
    }

    m_idRecordTitle = idTitle;
    std::memset(m_szRecordTitle, 0, sizeof m_szRecordTitle);
    const CRoleRecord* pRecord = RoleDataQuery()->NeedRecord(ROLETABLE_RECORD_TITLE, idTitle,
                                                             "recordtitle", "CPlayer title record");
    if (pRecord != nullptr) {
        VornStrCopy(m_szRecordTitle, pRecord->Text(TITLE_NAME_OFFSET, TITLE_NAME_SIZE).c_str(),
                    sizeof m_szRecordTitle);
        // While the hero wears the record title but has no text for it yet,
        // the new record title becomes this role's title text.
        CPlayer* pHero = PlayerWorld().GetHero();
        if (pHero != nullptr && pHero->GetTitle() == TITLE_FROM_RECORD &&
            pHero->GetTitleName()[0] == '\0')
            VornStrCopy(m_szTitle, m_szRecordTitle, sizeof m_szTitle);
    }
    // Posted even when the id has no record, because the stored id and text were already replaced.
    PostCmdToMainWnd(UICMD_HERO_INFO_CHANGED, 0);
}

// ---------------------------------------------------------------------------
// Other texts and the battle bonuses.

void CPlayer::SetMateName(const char* pszName) {
    // A refused name leaves the old one in place.
    if (pszName == nullptr || std::strlen(pszName) > sizeof m_szMate)
        return;
    CopyName(m_szMate, pszName);
}

void CPlayer::SetBoothCry(const char* pszText) {
    CopyName(m_szBoothCry, pszText);
}

void CPlayer::AddBattleLifeBonus(int n) {
    // Added in 64 bits, so the sum cannot overflow before the clamp.
    m_nBattleLifeBonus = rolebase::ClampToInt(static_cast<long long>(m_nBattleLifeBonus) + n);
}

void CPlayer::SetBattleMaxLife(int nValue) {
    // With a maximum life of 1000, a value of 1500 stores a bonus of 500. The bonus is not worked
    // out again when the maximum changes later.
    m_nBattleLifeBonus = rolebase::ClampToInt(static_cast<long long>(nValue) - m_nMaxLife);
}

void CPlayer::AddBattleManaBonus(int n) {
    m_nBattleManaBonus = rolebase::ClampToInt(static_cast<long long>(m_nBattleManaBonus) + n);
}

void CPlayer::SetBattleManaBonus(int n) {
    // Keeps the maximum plus the bonus from going below 0: with a maximum of 500, a bonus of -800
    // is stored as -500.
    if (static_cast<std::int64_t>(m_nMaxMana) + n < 0)
        m_nBattleManaBonus = rolebase::ClampToInt(-static_cast<long long>(m_nMaxMana));
    else
        m_nBattleManaBonus = n;
}

// ---------------------------------------------------------------------------
// Follow links.

void CPlayer::AddFollower(CPlayer* pRole) {
    // A role following itself would be its own leader, so that is refused along with null.
    if (pRole == nullptr || pRole == this)
        return;
    // The old leader must be left before m_pLeader is overwritten, or it would keep listing a role
    // that no longer follows it.
    if (pRole->m_pLeader != this)
        pRole->ClearLeader();
    pRole->m_pLeader = this;
    // The list holds a role at most once, so the single erase in RemoveFollower is enough to take
    // it out.
    if (std::find(m_vecFollower.begin(), m_vecFollower.end(), pRole) == m_vecFollower.end())
        m_vecFollower.push_back(pRole);
}

void CPlayer::RemoveFollower(CPlayer* pRole) {
    auto it = std::find(m_vecFollower.begin(), m_vecFollower.end(), pRole);
    if (it != m_vecFollower.end())
        m_vecFollower.erase(it);
    // The back pointer is cleared only when it names this role, so a link to another leader is not
    // broken.
    if (pRole != nullptr && pRole->m_pLeader == this)
        pRole->m_pLeader = nullptr;
}

void CPlayer::ClearLeader() {
    // RemoveFollower runs on the leader and clears this role's m_pLeader as well as the list
    // entry.
    if (m_pLeader != nullptr)
        m_pLeader->RemoveFollower(this);
    m_pLeader = nullptr;
}

void CPlayer::UnlinkFollow() {
    ClearLeader();
    // The back pointers are cleared directly: calling ClearLeader on each follower would erase
    // from this list while the loop walks it.
    for (CPlayer* pFollower : m_vecFollower)
        if (pFollower != nullptr && pFollower->m_pLeader == this)
            pFollower->m_pLeader = nullptr;
    m_vecFollower.clear();
}

void CPlayer::ClearFollowLinks() {
    // The companion chain is walked with a bound so a role listed as its own
    // companion cannot loop.
    CPlayer* pRole = this;
    for (int nDepth = 0; pRole != nullptr && nDepth < 64; ++nDepth) {
        pRole->UnlinkFollow();
        // Only the first companion is followed down the chain; the second and third unlink
        // themselves when their own destructors run.
        pRole = pRole->m_pCompanion;
    }
}
