// The hero's flower state and the effects of flower gift lines.
#include "feature/RoleSex.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/FlowerGift.h"

#include "feature/FlowerRank.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/msg/MsgFlower.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The whitespace-separated words of a line, as "%s" reads them.
std::vector<std::string> Words(const char* pszLine, std::size_t nMax) {
    std::vector<std::string> words;
    const char* p = pszLine;
    // Reading stops once nMax words are found, and the rest of the line is ignored: with nMax 5, a
    // line of seven words yields its first five.
    while (*p && words.size() < nMax) {
        // The cast matters for names with bytes above 127: isspace is undefined for negative
        // values, which a plain char can hold.
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        const char* pStart = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        // Blanks at the end of the line leave pStart at the terminator; without this test they
        // would add an empty word.
        if (p > pStart)
            words.emplace_back(pStart, p);
    }
    return words;
}

// A word read as "%u" reads it: optional sign, then at least one digit; what
// follows the digits is ignored.
bool ReadUnsigned(const std::string& word, unsigned* pValue) {
    const char* p = word.c_str();
    if (*p == '+' || *p == '-')
        ++p;
    // The sign is skipped for this check alone; strtoul below starts at the word's beginning and
    // applies it. So "12ab" gives 12, "-1" gives 4294967295, and "+" by itself is refused with
    // *pValue left as it was.
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    *pValue = static_cast<unsigned>(std::strtoul(word.c_str(), nullptr, 10));
    return true;
}

// Reads exactly the leading n numbers of a line; false when fewer are there.
bool ReadNumbers(const std::vector<std::string>& words, std::size_t nFirst, unsigned* pValues,
                 std::size_t n) {
    // The size test keeps the index below in range. After a false result pValues may be partly
    // filled, so callers must discard it.
    if (words.size() < nFirst + n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!ReadUnsigned(words[nFirst + i], &pValues[i]))
            return false;
    return true;
}

void PlayFlowerSound() {
    if (IRoleData* pData = RoleDataQuery())
        pData->PlaySound(FLOWER_SOUND, 0, 100, 1);
}

} // namespace

// A kind outside the table reads as 0, so callers may pass a kind without checking it first.
int CHeroExams::GetFlowerCount(int nKind) const {
    return nKind >= 0 && nKind < FLOWER_KIND_AMOUNT ? m_nFlowerCount[nKind] : 0;
}

int CHeroExams::GetFlowerSum(int nKind) const {
    return nKind >= 0 && nKind < FLOWER_KIND_AMOUNT ? m_nFlowerSum[nKind] : 0;
}

// Takes eight numbers, a sum and then a count for each kind: "10 1 20 2 30 3 40 4" gives sums 10,
// 20, 30, 40 and counts 1, 2, 3, 4.
void CHeroExams::SetFlowerCounts(const char* pszLine) {
    if (!pszLine || !*pszLine)
        return;
    unsigned values[8] = {};
    // The whole line is parsed before any member is written, so a short or malformed one leaves
    // the old totals complete.
    if (!ReadNumbers(Words(pszLine, 8), 0, values, 8))
        return;
    for (int k = 0; k < FLOWER_KIND_AMOUNT; ++k) {
        m_nFlowerSum[k] = static_cast<int>(values[2 * k]);
        m_nFlowerCount[k] = static_cast<int>(values[2 * k + 1]);
    }
    m_bFlowerShow = 0;
}

void CHeroExams::ClearFlowerCounts() {
    for (int k = 0; k < FLOWER_KIND_AMOUNT; ++k) {
        m_nFlowerCount[k] = 0;
        m_nFlowerSum[k] = 0;
    }
}

// Keeps flag and time together: a non-zero nShow stamps the current millisecond tick, and 0 clears
// both. The tick wraps after about 49.7 days, so an elapsed time needs unsigned subtraction.
void CHeroExams::SetFlowerShow(int nShow) {
    m_bFlowerShow = nShow;
    m_dwFlowerShowTime = nShow ? timeGetTime() : 0;
}

void CHeroExams::SendFlower(unsigned int idReceiver) {
    char szText[64] = {};
    // Receiver 1000001 gives the text "1000001 1 0". The longest possible text has 14 characters,
    // well within the buffer.
    std::snprintf(szText, sizeof szText, "%u %u %u", idReceiver, 1u, 0u);
    CMsgFlower msg;
    if (msg.Create(0, 0, szText))
        msg.Send();
}

void CHeroExams::SetLastFlower(int nAmount, int nKind) {
    m_nLastFlowerAmount = nAmount;
    m_nLastFlowerKind = nKind;
}

// A missing or empty name keeps the previous sender instead of blanking it.
void CHeroExams::SetFlowerSender(const char* pszSender) {
    if (!pszSender || !*pszSender)
        return;
    VornStrCopy(m_szFlowerSender, pszSender, sizeof m_szFlowerSender);
}

// The line holds sender, receiver, amount, kind and effect id, as in "Rose Oak 9 1 30". A gift to
// the hero updates the totals, the rank list and the windows; one to somebody else can at most
// show on that player in view.
void CHeroExams::OnFlowerGift(const char* pszLine) {
    if (!pszLine)
        return;
    const std::vector<std::string> words = Words(pszLine, 5);
    unsigned values[3] = {};
    if (words.size() < 5 || !ReadNumbers(words, 2, values, 3))
        return;
    const unsigned nAmount = values[0];
    const unsigned nKind = values[1];
    const int idEffect = static_cast<int>(values[2]);
    // A gift of 0 is dropped before any state changes, so the sender and receiver of the last real
    // gift stay.
    if (nAmount == 0)
        return;
    const std::string& sender = words[0];
    const std::string& receiver = words[1];

    SetFlowerSender(sender.c_str());
    const bool bToHero = receiver == Self().GetName();
    if (bToHero) {
        // The rank list takes one column per kind: 9 flowers of kind 2 go in as 0, 0, 9, 0. An
        // unknown kind still adds the sender, with four zeros.
        int nColumn[FLOWER_KIND_AMOUNT] = {0, 0, 0, 0};
        if (nKind < FLOWER_KIND_AMOUNT)
            nColumn[nKind] = static_cast<int>(nAmount);
        Self().GetFlowerRank().AddReceiver(0, sender.c_str(), nColumn[0], nColumn[1], nColumn[2],
                                           nColumn[3]);
        if (nKind < FLOWER_KIND_AMOUNT) {
            // The addition is done in unsigned because a signed overflow would be undefined; a
            // huge total wraps instead.
            m_nFlowerCount[nKind] =
                static_cast<int>(static_cast<unsigned>(m_nFlowerCount[nKind]) + nAmount);
            m_nFlowerSum[nKind] =
                static_cast<int>(static_cast<unsigned>(m_nFlowerSum[nKind]) + nAmount);
        }
    }
    VornStrCopy(m_szFlowerReceiver, receiver.c_str(), sizeof m_szFlowerReceiver);
    m_idFlowerEffect = idEffect;
    PlayFlowerGiftEffect(idEffect, sender.c_str(), receiver.c_str());

    if (bToHero) {
        // A single flower of kind 0 gets the sound and the hero's own effects. Other gifts to the
        // hero skip this block but still reach the windows below.
        if (nKind == 0 && nAmount == 1) {
            PlayFlowerSound();
            // The hero's fighter plays it too while a battle is shown.
            IRoleBattleView& battle = RoleBattleView();
            if (battle.IsActive())
                battle.PlayFighterEffect(Self().GetID(), FLOWER_EFFECT_HERO);
            Self().AddEffect(FLOWER_EFFECT_HERO);
            Self().SetFlowerEffect(FLOWER_EFFECT_NAME);
            PostCmdToMainWnd(UICMD_CENTRE_EFFECT, 0);
        }
        PostCmdToMainWnd(UICMD_FLOWER_RECEIVED, 0);
        m_dwFlowerShowTime = timeGetTime();
        SetLastFlower(static_cast<int>(nAmount), static_cast<int>(nKind));
        return;
    }

    if (nKind != 0 && nAmount != 1)
        return;
    IPlayerWorld& world = PlayerWorld();
    for (int i = 0; i < world.GetPlayerAmount(); ++i) {
        CPlayer* pPlayer = world.GetPlayerByIndex(i);
        // Empty slots, ids that are not players and the companion are passed over before the name
        // is compared, so a companion that shares the receiver's name gets no effect.
        if (!pPlayer || !IsPlayerId(pPlayer->GetID()) || pPlayer->GetID() == ID_COMPANION)
            continue;
        if (receiver != pPlayer->GetName())
            continue;
        pPlayer->AddEffect(FLOWER_EFFECT_RECEIVER);
        PlayFlowerSound();
    }
}

// Plays on the hero whether he gave or received; a gift between two others ends at the name test.
// Missing role data or an unknown effect id ends it earlier.
void CHeroExams::PlayFlowerGiftEffect(int idEffect, const char* pszSender,
                                      const char* pszReceiver) {
    if (!pszSender || !pszReceiver)
        return;
    IRoleDataEx* pData = RoleDataExQuery();
    const CRoleRecord* pRecord =
        pData ? pData->NeedRecord(ROLETABLE_FLOWER_EFFECT, static_cast<std::uint32_t>(idEffect),
                                  "flowereffect", "CHero flower")
              : nullptr;
    if (!pRecord)
        return;
    const char* pszHero = Self().GetName();
    if (std::strcmp(pszHero, pszSender) != 0 && std::strcmp(pszHero, pszReceiver) != 0)
        return;
    PostCmdToMainWnd(UICMD_PRIVATE_CHAT_NOTICE, 0);
    // The hero's own sex picks the effect name, not that of the other party. Any value but
    // SEX_FEMALE takes the male column.
    const std::size_t nOffset = Self().GetSex() == SEX_FEMALE ? RoleDataLayout::FLOWER_EFFECT_FEMALE
                                                              : RoleDataLayout::FLOWER_EFFECT_MALE;
    const std::string name = pRecord->Text(nOffset, RoleDataLayout::FLOWER_EFFECT_NAME_SIZE);
    Self().AddEffect(name.c_str());
}
