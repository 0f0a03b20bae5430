// What the status words of a player role switch, and the checks other code
// asks of a role about itself and the hero.
#include "feature/RoleSex.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "time/TimeSource.h"

#include <cstring>
#include <string>

namespace {

constexpr DWORD STATUS_NAME_TIME = 0x800;
constexpr DWORD STATUS_EXP_DIPLOID = 0x400000;
// This and the next status are two-bit masks sharing the top bit, so that bit alone matches
// neither. A word holding 0x80180000 matches both.
constexpr DWORD STATUS_ACTION_460 = 0x80080000;
constexpr DWORD STATUS_ACTION_465 = 0x80100000;
constexpr DWORD STATUS_PLACED_EFFECT = 0x20000;

constexpr DWORD STATUS2_CURSE = 0x1;
constexpr DWORD STATUS2_BLESS = 0x2;

// Body types of a role in a special region, by sex.
constexpr int BODY_REGION_MALE = 98;
constexpr int BODY_REGION_FEMALE = 99;
constexpr int VIEWVAR_BODY = 3;

// Status effect table record: the mask, then the body effect's and the info
// effect's names.
constexpr std::size_t STATUS_EFFECT_MASK = StatusEffectLayout::MASK;
constexpr std::size_t STATUS_EFFECT_NAME = StatusEffectLayout::BODY;
constexpr std::size_t STATUS_EFFECT_NAME2 = StatusEffectLayout::INFO;
constexpr std::size_t STATUS_EFFECT_NAME_SIZE = StatusEffectLayout::NAME_SIZE;

// The game-master tag in a role's name.
constexpr const char* GAME_MASTER_TAG = "[QX]";

// Tells whether every bit of the mask is set, not just one of them: 0x80000000 against 0x80080000
// gives false. A zero mask would always match.
bool Has(DWORD dwFlags, DWORD dwMask) {
    return (dwFlags & dwMask) == dwMask;
}

} // namespace

// Acts on the differences between the stored word and the new one, and stores the new one last.
// Most steps fire only on a change, so a word repeating the same bits does not restart them; the
// bit-5 and name-time steps run whenever their bit is present.
void CPlayer::SetStatus(DWORD dwFlags) {
    // "was" is the stored word, "is" the new one; each status counts only
    // with all its bits.
    auto was = [this](DWORD mask) { return TestStatus(mask, 0); };
    auto is = [dwFlags](DWORD mask) { return Has(dwFlags, mask); };
    IPlayerWorld& world = PlayerWorld();

    if (is(ROLESTATUS_SPECIAL_REGION) && !was(ROLESTATUS_SPECIAL_REGION)) {
        world.OnSpecialRegionLeft();
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
        PostCmdToMainWnd(UICMD_DANGER_EFFECT, 0);
        if (m_pView) {
            // The body variable is set only on entry and only for the two known sexes; a role of
            // another sex keeps the body it shows.
            if (m_nSex == SEX_MALE)
                m_pView->SetVariable(VIEWVAR_BODY, BODY_REGION_MALE);
            else if (m_nSex == SEX_FEMALE)
                m_pView->SetVariable(VIEWVAR_BODY, BODY_REGION_FEMALE);
        }
    }

    // Has to run before the word is stored, since it also reads the old bits through TestStatus.
    ApplyStatusEffects(dwFlags);

    // Each colour is checked by itself: losing either one clears the count, even if the other
    // stays on.
    for (DWORD ko : {STATUS_KO_RED, STATUS_KO_GREEN})
        if (!is(ko) && was(ko))
            m_nKoCount = 0;

    if (is(STATUS_ACTION_460) && !was(STATUS_ACTION_460))
        PlayAction(460, m_Info.nDir, 0, 0);
    if (is(STATUS_ACTION_465) && !was(STATUS_ACTION_465))
        PlayAction(465, m_Info.nDir, 0, 0);

    // There is no test of the old word here, so these notices go out again with every word that
    // carries the bit. The else branch runs once, when the bit goes away.
    if (is(ROLESTATUS_BIT5)) {
        world.OnSpecialRegionLeft();
        PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
        PostCmdToMainWnd(UICMD_DANGER_EFFECT, 0);
    } else if (was(ROLESTATUS_BIT5)) {
        PlayAction(180, m_Info.nDir, 0, 0);
        if (IsBlessed())
            AddEffect("bless");
    }

    if (is(ROLESTATUS_LUCKY) && !was(ROLESTATUS_LUCKY)) {
        AddEffect("LuckDiffuse");
        AddEffect("LuckAbsorb");
    } else if (!is(ROLESTATUS_LUCKY) && was(ROLESTATUS_LUCKY)) {
        DelEffect("LuckDiffuse");
        DelEffect("LuckAbsorb");
    }

    // Stamped anew by every word that carries the status, so the time is that of the latest such
    // word, not of the first.
    if (is(STATUS_NAME_TIME))
        m_dwNameStatusTime = timeGetTime();

    // Flying: the role takes off or lands where it stands.
    const bool wasFlying = was(ROLESTATUS_FLYING);
    const bool isFlying = is(ROLESTATUS_FLYING);
    // Only a change gives a command; a word that repeats the flying bit must not start another
    // take-off.
    if (wasFlying != isFlying) {
        SetCellCommand(isFlying ? _COMMAND_TAKEOFF : _COMMAND_LAND,
                       POINT{m_Info.GetCellX(), m_Info.GetCellY()});
    }

    if (is(STATUS_EXP_DIPLOID) && !was(STATUS_EXP_DIPLOID))
        AddEffect("EXPDiploid");
    else if (!is(STATUS_EXP_DIPLOID) && was(STATUS_EXP_DIPLOID))
        DelEffect("EXPDiploid");

    // Stored last on purpose: all the tests above compare with the old word. Stored any earlier,
    // old and new would be equal and no change would be seen.
    CRole::SetStatus(dwFlags, 0);
}

// Walks the status effect table and brings the role's effects in line with the new word: a status
// that appears adds its body and info effects, one that goes removes them. It stores nothing; the
// caller does that afterwards.
void CPlayer::ApplyStatusEffects(DWORD dwFlags) {
    IRoleData* data = RoleDataQuery();
    if (!data)
        return;
    const int amount = data->GetRecordAmount(ROLETABLE_STATUS_EFFECT);
    for (int i = 0; i < amount; ++i) {
        const CRoleRecord* r = data->GetRecordByIndex(ROLETABLE_STATUS_EFFECT, i);
        if (!r)
            continue;
        // A record with an empty mask belongs to no bit and could never be switched, so it is
        // passed over.
        const DWORD mask = r->U32(STATUS_EFFECT_MASK);
        if (mask == 0)
            continue;
        const std::string body = r->Text(STATUS_EFFECT_NAME, STATUS_EFFECT_NAME_SIZE);
        const std::string info = r->Text(STATUS_EFFECT_NAME2, STATUS_EFFECT_NAME_SIZE);
        const bool had = TestStatus(mask, 0);
        if ((dwFlags & mask) != 0 && !had) {
            // The info effect is added only when its set exists and does not show it yet, which
            // keeps a second copy off the head.
            if (!info.empty() && m_pInfoEffect && !m_pInfoEffect->Has(info.c_str())) {
                if (mask == STATUS_PLACED_EFFECT) {
                    // Placed over the head by the effect's own record and the
                    // look's head offset; without a record it is not shown.
                    const CRoleRecord* place = data->NeedRecordByName(
                        ROLETABLE_ROLE_EFFECT, info.c_str(), "roleeffect", "status effect");
                    if (place) {
                        // The offset stays zero when there is no extra data or no record for this
                        // look and pose. A place of (5, -10) with a head offset of (2, -30) puts
                        // the effect at (7, -40).
                        POINT head{0, 0};
                        if (IRoleData* ex = RoleDataExQuery())
                            if (const CRoleRecord* h =
                                    ex->GetRecord(ROLETABLE_HEAD_OFFSET,
                                                  RoleKey(static_cast<std::uint32_t>(m_Info.nLook),
                                                          IsPoseHeld() ? 1 : 0)))
                                head = POINT{h->I32(0), h->I32(4)};
                        // The part has to be added first, because its index tells SetOffset which
                        // part to move.
                        const int part = AddInfoPart(info.c_str());
                        m_pInfoEffect->SetOffset(place->I32(0) + head.x, place->I32(4) + head.y,
                                                 place->I32(8), part);
                    }
                } else {
                    AddInfoEffect(info.c_str());
                }
            }
            if (!body.empty())
                AddEffect(body.c_str());
        } else if ((dwFlags & mask) == 0 && had) {
            // Either name may be empty in a record; that half is then skipped, on removal as on
            // adding.
            if (!info.empty())
                DelInfoEffect(info.c_str());
            if (!body.empty())
                DelEffect(body.c_str());
        }
    }
}

// Switches the two effects of the second status word. A clear bit removes its effect whether or
// not it was set before; a set bit adds it only if the bit is new and the effect is not already
// running. The word is stored last because the loop tests the old one.
void CPlayer::SetStatus2(DWORD dwFlags) {
    struct SBit {
        DWORD bit;
        const char* effect;
    };
    for (const SBit& s : {SBit{STATUS2_CURSE, "curse"}, SBit{STATUS2_BLESS, "bless"}}) {
        if ((dwFlags & s.bit) == 0)
            DelEffect(s.effect);
        else if (!TestStatus(s.bit, 1) && !TestEffect(s.effect))
            AddEffect(s.effect);
    }
    CRole::SetStatus(dwFlags, 1);
}

// Picks the effect by profession, with the "-s" variant when bFull is zero. Professions 10 to 15
// share one effect; numbers outside the listed ones, such as 3 or 16, play nothing.
void CPlayer::PlayProfessionEffect(int nProfession, int bFull) {
    const char* name = nullptr;
    if (nProfession == 1)
        name = bFull ? "warrior" : "warrior-s";
    else if (nProfession == 2)
        name = bFull ? "fighter" : "fighter-s";
    else if (nProfession == 4)
        name = bFull ? "archer" : "archer-s";
    else if (nProfession >= 10 && nProfession <= 15)
        name = bFull ? "taoist" : "taoist-s";
    if (name)
        AddEffect(name);
}

void CPlayer::SetRebirth(std::uint32_t n) {
    m_nRebirth = n;
    // Only the value 2 has an effect, and it is not stacked when the same value is set again.
    if (n == 2 && !TestEffect("2NDMetempsychosis"))
        AddEffect("2NDMetempsychosis");
}

bool CPlayer::IsGameMaster() const {
    // The tag counts anywhere in the name, not just at its start.
    return std::strstr(GetName(), GAME_MASTER_TAG) != nullptr;
}

// The mate is matched by exact name, as the hero holds no id for it here. A missing hero or an
// empty mate name matches nobody.
bool CPlayer::IsHeroMate() {
    if (!IsPlayerId(GetID()) || GetID() == ID_COMPANION)
        return false;
    CPlayer* hero = PlayerWorld().GetHero();
    const char* mate = hero ? hero->GetMateName() : nullptr;
    return mate && *mate && std::strcmp(mate, GetName()) == 0;
}

bool CPlayer::IsHeroTeacher() {
    if (!IsPlayerId(GetID()) || GetID() == ID_COMPANION)
        return false;
    const char* teacher = PlayerWorld().GetTeacherName();
    return teacher && *teacher && std::strcmp(teacher, GetName()) == 0;
}

bool CPlayer::IsHeroStudent() {
    return IsPlayerId(GetID()) && GetID() != ID_COMPANION && PlayerWorld().IsStudent(GetID());
}

bool CPlayer::IsHeroFriend() {
    return IsPlayerId(GetID()) && GetID() != ID_COMPANION && PlayerWorld().IsFriend(GetID());
}

// A code that was never stored reads as 0, just like a stored 0. The lookup does not insert an
// entry.
std::int64_t CPlayer::GetCodeValue(int nCode) const {
    auto it = m_mapCodeValue.find(nCode);
    return it == m_mapCodeValue.end() ? 0 : it->second;
}

std::int64_t CPlayer::GetRecordValue(int nOffset) const {
    auto it = m_mapRecordValue.find(nOffset);
    return it == m_mapRecordValue.end() ? 0 : it->second;
}

bool CPlayer::IsHeroRelated() {
    // This test comes before all the relations, so a role without a player id, or the companion,
    // is unrelated even when its id is in the hero's team.
    if (!IsPlayerId(GetID()) || GetID() == ID_COMPANION)
        return false;
    return IsHeroId() || !IsNotHero() || IsHeroFriend() || IsHeroMate() || IsHeroStudent() ||
           IsHeroTeacher() || PlayerWorld().IsTeamMember(GetID());
}

// Reads 0 when there is no protected store or the index is out of range, so a caller cannot tell
// that from a real 0.
int CPlayer::GetAttrib(int nIndex) const {
    if (!m_pProtected || nIndex < 0 || nIndex >= PROTECTED_VALUE_AMOUNT)
        return 0;
    return static_cast<int>(m_pProtected->GetValue(nIndex));
}

// Silently ignores a missing store or an index outside 0 to PROTECTED_VALUE_AMOUNT - 1. A negative
// value is handed on as its unsigned bit pattern, -1 as 0xFFFFFFFF.
void CPlayer::SetProtectedValue(int nIndex, int nValue) {
    if (!m_pProtected || nIndex < 0 || nIndex >= PROTECTED_VALUE_AMOUNT)
        return;
    m_pProtected->SetValue(static_cast<std::uint32_t>(nValue), nIndex);
}
