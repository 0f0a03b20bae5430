// The demo server's answers to the windows a player uses: the forge, the
// furnace and the composition, the VIP services, the blade's proficiency,
// the skills, the publishing board, the bag's items, the hero sheet, the
// legion and its appointments, the rankings, the new auction and the
// fusion.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgObserve.h"
#include "network/msg/MsgPhantlingAppoint.h"
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTitle.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace peer {

using namespace demo;

bool DemoServer::AnswerUpgrade(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_ITEMUPGRADE || rec.size < 16)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    if (action != 1 && action != 3)
        return false;
    const std::uint32_t idItem = rec.Get<std::uint32_t>(8);
    const std::uint32_t idMaterial = rec.Get<std::uint32_t>(12);
    m_bUpgradeAnswered = true;
    DemoItem* pItem = HeroBagItem(idItem);
    const DemoItem* pMaterial = HeroBagItem(idMaterial);
    // The next grade: the type + 1 (upgrade) or + 10 (improve).
    const std::uint32_t next = pItem ? pItem->type + (action == 3 ? 1 : 10) : 0;
    if (!pItem || !pMaterial || idItem == idMaterial || !ItemTypeKnown(next)) {
        Say(out, "game server: upgrade of item %s refused", std::to_string(idItem));
        // The failure's answer: nothing of the progress is lost.
        Bytes failed(12, 0);
        Put<std::uint32_t>(failed, 0, action + 1u);
        Put<std::uint32_t>(failed, 4, idItem);
        m_game.SendRecord(_MSG_ITEMUPGRADE, failed);
        return true;
    }
    // The item becomes its next grade and the material is used up before
    // the answer, so the client's result names what the item now is.
    pItem->type = next;
    SendBagItem(*pItem);
    TakeBagItem(idMaterial);
    Say(out, "game server: item %s",
        std::to_string(idItem) + " upgraded to type " + std::to_string(next));
    // The answer's action is the request's: a success.
    Bytes answer(12, 0);
    Put<std::uint32_t>(answer, 0, action);
    Put<std::uint32_t>(answer, 4, idItem);
    m_game.SendRecord(_MSG_ITEMUPGRADE, answer);
    return true;
}

bool DemoServer::AnswerFurnace(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_FURNACE || rec.size < 13)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint32_t value = rec.Get<std::uint32_t>(8);
    Bytes head(8, 0);
    Put<std::uint8_t>(head, 0, action);
    switch (action) {
    case 3:
        m_game.SendRecord(_MSG_FURNACE, WithList(head, {"1 5"}));
        Say(out, "game server: the furnace's state answered");
        break;
    case 2:
        m_game.SendRecord(_MSG_FURNACE, WithList(head, {""}));
        Say(out, "game server: the furnace upgraded");
        break;
    case 1: {
        // The first herb of the list ("owner data") comes back as the
        // furnace's result.
        std::string first;
        const std::size_t at = 12;
        if (rec.size > at + 1 && rec.Get<std::uint8_t>(at) > 0) {
            const std::size_t len = rec.Get<std::uint8_t>(at + 1);
            if (at + 2 + len <= rec.bytes.size())
                first.assign(reinterpret_cast<const char*>(rec.bytes.data()) + at + 2, len);
        }
        Put<std::uint32_t>(head, 4, value);
        m_game.SendRecord(_MSG_FURNACE, WithList(head, {first}));
        Say(out, "game server: the furnace made %s", first);
        break;
    }
    default:
        Say(out, "game server: furnace request %s passed over", std::to_string(action));
        break;
    }
    return true;
}

bool DemoServer::AnswerComposition(const Record& rec, std::FILE* out) {
    constexpr std::uint8_t kCompose = 5;
    constexpr std::uint8_t kComposeFailed = 6;
    if (rec.type != _MSG_ITEMUPGRADE || rec.size < 16 || rec.Get<std::uint8_t>(4) != kCompose)
        return false;
    const std::uint32_t idItem = rec.Get<std::uint32_t>(8);
    const std::uint32_t idMaterial = rec.Get<std::uint32_t>(12);
    DemoItem* pItem = HeroBagItem(idItem);
    const DemoItem* pMaterial = HeroBagItem(idMaterial);
    const std::uint32_t gain =
        pItem && pMaterial && idItem != idMaterial
            ? ComposeGain(pItem->addition / 10000, pMaterial->addition / 10000)
            : 0;
    Bytes answer(12, 0);
    Put<std::uint32_t>(answer, 4, idItem);
    if (gain == 0) {
        Put<std::uint32_t>(answer, 0, kComposeFailed);
        m_game.SendRecord(_MSG_ITEMUPGRADE, answer);
        Say(out, "game server: composition of item %s refused", std::to_string(idItem));
        return true;
    }
    // The weapon's new addition and the material's loss come before the
    // answer: the window's result reads the weapon as it then is.
    pItem->addition += gain;
    SendBagItem(*pItem);
    TakeBagItem(idMaterial);
    Put<std::uint32_t>(answer, 0, kCompose);
    m_game.SendRecord(_MSG_ITEMUPGRADE, answer);
    Say(out, "game server: item %s",
        std::to_string(idItem) + " composed to addition " + std::to_string(pItem->addition));
    return true;
}

bool DemoServer::AnswerVipService(const Record& rec, std::FILE* out) {
    constexpr int kActionTreasure = 234;
    constexpr std::uint32_t kFirstBox = 9204;
    constexpr std::uint32_t kLastBox = 9207;
    constexpr std::uint32_t kTreasureType = 8001001; // a Ruby
    constexpr std::uint32_t kBoxPrizeType = 1000000; // a life potion
    std::uint32_t type = 0;
    if (rec.type == _MSG_ACTION && rec.size >= 34 &&
        rec.Get<std::uint16_t>(32) == kActionTreasure) {
        type = kTreasureType;
        Say(out, "game server: the VIP treasure claimed");
    } else if (rec.type == _MSG_NPC && rec.size >= 8 && rec.Get<std::uint32_t>(4) >= kFirstBox &&
               rec.Get<std::uint32_t>(4) <= kLastBox) {
        type = kBoxPrizeType;
        Say(out, "game server: lucky box %s drawn",
            std::to_string(rec.Get<std::uint32_t>(4) - kFirstBox + 1));
    } else {
        return false;
    }
    m_game.SendRecord(_MSG_ITEMINFO, WithList(ItemInfoPayload(m_idNextGift++, type, 1), {}));
    return true;
}

void DemoServer::SendBladeProficiency(std::uint8_t ucAction) {
    // The record's fields from its offset 4: action, kind at 6, experience
    // (64 bits) at 8, level at 16; 23 bytes in all.
    Bytes p(19, 0);
    Put<std::uint8_t>(p, 0, ucAction);
    Put<std::uint16_t>(p, 2, kDemoBladeKind);
    Put<std::uint64_t>(p, 4, kDemoBladeExp);
    Put<std::uint16_t>(p, 12, m_usBladeLevel);
    m_game.SendRecord(_MSG_WEAPONMASTERY, p);
}

bool DemoServer::AnswerProficiency(const Record& rec, std::FILE* out) {
    constexpr std::uint8_t kRaise = 2;
    if (!Plays(DemoPlay::PlayProficiency) || rec.type != _MSG_WEAPONMASTERY || rec.size < 23 ||
        rec.Get<std::uint8_t>(4) != kRaise)
        return false;
    const unsigned kind = rec.Get<std::uint16_t>(6);
    if (kind != kDemoBladeKind) {
        Say(out, "game server: raise of weapon kind %s refused", std::to_string(kind));
        return true;
    }
    ++m_usBladeLevel;
    SendBladeProficiency(kRaise);
    m_bProficiencyRaised = true;
    Say(out, "game server: blade proficiency raised to level %s", std::to_string(m_usBladeLevel));
    return true;
}

bool DemoServer::AnswerSkillLearn(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_SKILLLEARN || rec.size < 16)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    if (action != 1 && action != 2)
        return false;
    const std::uint32_t idSkill = rec.Get<std::uint32_t>(8);
    Say(out, action == 1 ? "game server: skill %s learned" : "game server: skill %s raised",
        std::to_string(idSkill));
    // The hero's skill list takes the new level first (2084: the role at 4,
    // the skill at 12, its level at 20).
    std::uint16_t& level = m_skillLevels[idSkill];
    level = action == 1 ? std::uint16_t{1} : static_cast<std::uint16_t>(level + 1);
    m_game.SendRecord(_MSG_SKILLLIST, SkillPayload(m_world.heroId, idSkill, level));
    m_bSkillLearned = true;
    // The request comes back with result 1: done.
    Bytes answer(12, 0);
    Put<std::uint16_t>(answer, 0, action);
    Put<std::uint32_t>(answer, 4, idSkill);
    Put<std::uint8_t>(answer, 8, 1);
    m_game.SendRecord(_MSG_SKILLLEARN, answer);
    return true;
}

bool DemoServer::AnswerPublishBoard(const Record& rec, std::FILE* out) {
    constexpr std::size_t kEntrySize = 128;
    if (rec.type != _MSG_PUBLISHBOARD || rec.size < 15)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint32_t value = rec.Get<std::uint32_t>(8);
    if (action == 4 || action == 5) {
        // The notice moved up: the reply names its new place, the front
        // of the demo's short queue.
        Bytes answer(11, 0);
        Put<std::uint8_t>(answer, 0, action);
        Put<std::uint32_t>(answer, 4, 0);
        m_game.SendRecord(_MSG_PUBLISHBOARD, answer);
        m_idMovedNotice = value;
        Say(out, "game server: notice %s moved up", std::to_string(value));
        return true;
    }
    if (action != 1 && action != 2)
        return false;
    // The queue: the hero's notice first, a friend's, then the hero's
    // second; the hero's own view holds only the hero's.
    struct Notice {
        std::uint32_t id;
        bool bOwn;
        std::uint32_t urgency;
        const char* pszText;
    };
    static constexpr Notice kQueue[] = {{501, true, 0, "Selling herbs at the well"},
                                        {502, false, 2, "Who wants to duel at dusk?"},
                                        {503, true, 0, "Looking for a fox tamer"}};
    // A notice moved up stands first; the others keep their order.
    std::vector<const Notice*> queue;
    for (const Notice& n : kQueue)
        if (n.id == m_idMovedNotice)
            queue.push_back(&n);
    for (const Notice& n : kQueue)
        if (n.id != m_idMovedNotice)
            queue.push_back(&n);
    std::vector<std::pair<const Notice*, std::uint32_t>> shown; // with its place
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (action == 1 || queue[i]->bOwn)
            shown.emplace_back(queue[i], static_cast<std::uint32_t>(i));
    Bytes list(8 + shown.size() * kEntrySize, 0);
    Put<std::uint32_t>(list, 0, value);
    Put<std::uint16_t>(list, 4, 0);
    Put<std::int16_t>(list, 6, static_cast<std::int16_t>(shown.size()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Notice& n = *shown[i].first;
        const std::size_t at = 8 + i * kEntrySize;
        const std::string owner = n.bOwn ? m_world.heroName : std::string(kDemoFriendName);
        Put<std::uint32_t>(list, at, n.id);
        Put<std::uint32_t>(list, at + 4, n.bOwn ? m_world.heroId : kDemoFriendId);
        Put<std::uint32_t>(list, at + 8, value * 10 + shown[i].second);
        PutText(list, at + 12, owner, 31);
        Put<std::uint32_t>(list, at + 44, n.urgency);
        const std::string text = n.pszText;
        PutText(list, at + 48, text, 79);
    }
    m_game.SendRecord(_MSG_PUBLISHLIST, list);
    m_bQueueAskedAfterMove = m_bQueueAskedAfterMove || (action == 1 && m_idMovedNotice != 0);
    if (!m_bPigeonPublished) {
        // One notice is published while the player looks: the board's
        // published part fills.
        m_bPigeonPublished = true;
        CMsgTalk pigeon;
        if (pigeon.Create(kDemoFriendName, m_world.heroName.c_str(), "Fresh bread by the gate",
                          nullptr, 0xFFFFFF, 2500, 0, 0))
            m_game.SendPlain(Bytes(pigeon.GetBuf(), pigeon.GetBuf() + pigeon.GetSize()));
    }
    Say(out,
        action == 1 ? "game server: publishing queue page %s sent"
                    : "game server: the hero's queued notices, page %s, sent",
        std::to_string(value));
    return true;
}

bool DemoServer::AwaitNoticeMovedUp(std::FILE* out, int timeoutMs) {
    // The board may have been opened (and answered) while the visit went on.
    if (!m_bQueueAskedAfterMove)
        Say(out, "game server: waiting for a notice of the publishing board to move up");
    while (!m_bQueueAskedAfterMove) {
        std::optional<Record> rec = WaitFor(m_game, _MSG_PUBLISHBOARD, -1, out, timeoutMs);
        if (!rec) {
            Say(out, "game server: no notice was moved up");
            return false;
        }
        AnswerPublishBoard(*rec, out);
    }
    // Two ticks answered: the list was taken, and a frame has shown it.
    for (int i = 0; i < 2; ++i)
        if (!AwaitTickAnswer(out, timeoutMs))
            return false;
    return true;
}

bool DemoServer::UseBagItem(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_ITEM || rec.size < 28)
        return false;
    const std::uint32_t id = rec.Get<std::uint32_t>(4);
    const std::uint32_t dwData = rec.Get<std::uint32_t>(16);
    const std::uint16_t action = rec.Get<std::uint16_t>(24);
    if (action != ITEMACT_USE && action != ITEMACT_EQUIP && action != ITEMACT_UNEQUIP)
        return false;
    const auto item = std::find_if(m_world.bag.begin(), m_world.bag.end(),
                                   [id](const DemoItem& i) { return i.id == id; });
    if (item == m_world.bag.end() || m_usedItems.count(id) != 0) {
        Say(out, "game server: passed over an item request");
        return false;
    }
    // The kind of thing an item is: the hundred-thousands of its type.
    const std::uint32_t kind = item->type % 10000000 / 100000;
    const auto worn = std::find_if(m_worn.begin(), m_worn.end(),
                                   [id](const auto& slot) { return slot.second == id; });
    Bytes answer(28, 0);
    Put<std::uint32_t>(answer, 0, id);
    if (action == ITEMACT_EQUIP || action == ITEMACT_UNEQUIP) {
        // The hero puts a piece on or takes it off: the slot of the request.
        const bool bOn = action == ITEMACT_EQUIP;
        if (bOn == (worn != m_worn.end()) || dwData == 0 || dwData > kEquipSlots ||
            kind == kItemKindConsumable) {
            Say(out,
                bOn ? "game server: item %s cannot be worn there"
                    : "game server: item %s cannot be taken off",
                std::to_string(id));
            return true;
        }
        if (bOn)
            m_worn[dwData] = id;
        else
            m_worn.erase(worn);
        Put<std::uint32_t>(answer, 12, dwData);
        Put<std::uint16_t>(answer, 20, static_cast<std::uint16_t>(action));
        m_game.SendRecord(_MSG_ITEM, answer);
        Say(out,
            bOn ? "game server: the hero wears item %s" : "game server: the hero takes off item %s",
            std::to_string(id) + " at slot " + std::to_string(dwData));
        return true;
    }
    if (kind != kItemKindConsumable || worn != m_worn.end()) {
        // Only what is eaten or drunk is used up; a piece of gear is worn.
        Say(out, "game server: item %s is not used that way", std::to_string(id));
        return true;
    }
    // The last of its stack: the item is gone from the bag.
    m_usedItems.insert(id);
    Put<std::uint16_t>(answer, 20, ITEMACT_DROP);
    m_game.SendRecord(_MSG_ITEM, answer);
    Say(out, "game server: item %s used up", std::to_string(id));
    if (item->type == kDemoLifePotionType) {
        // The potion gives back its life, up to the hero's maximum.
        if (m_nHeroLife < 0)
            m_nHeroLife = m_world.heroLife;
        m_nHeroLife = std::min(m_nHeroLife + kDemoLifePotionLife, m_world.heroMaxLife);
        SendHeroAttribute(kAttribLife, static_cast<std::uint64_t>(m_nHeroLife));
        Say(out, "game server: the hero's life is %s", std::to_string(m_nHeroLife));
    }
    return true;
}

bool DemoServer::AnswerItemUse(std::FILE* out, int timeoutMs) {
    Say(out, "game server: waiting for the hero to use an item of its bag");
    for (const Deadline deadline = After(timeoutMs);;) {
        const std::optional<Record> rec = NextRecord(m_game, deadline);
        if (!rec)
            return false;
        if (rec->type != _MSG_ITEM) {
            if (!ServeAny(*rec, out))
                SayPassedOver(out, *rec);
            continue;
        }
        if (!UseBagItem(*rec, out))
            continue;
        // A tick after it: once answered, the client has taken the answer
        // in before anything further (a battle) comes.
        return AwaitTickAnswer(out, timeoutMs);
    }
}

bool DemoServer::ServeCharacter(const Record& rec, std::FILE* out) {
    constexpr std::uint8_t kItemKindEquipView = 4;
    const DemoWorld& w = m_world;
    if (rec.type == _MSG_TITLE && rec.Get<std::uint16_t>(12) == TITLEACT_QUERY_OWNED) {
        // Titles 1 and 2 (data/roledata.txt), each with 30 minutes left.
        Bytes titles(16, 0);
        Put<std::uint32_t>(titles, 0, w.heroId);
        Put<std::uint32_t>(titles, 4, (1u << 1) | (1u << 2));
        Put<std::uint16_t>(titles, 8, TITLEACT_OWNED);
        Put<std::uint32_t>(titles, 12, 30);
        m_game.SendRecord(_MSG_TITLE, titles);
        m_bTitlesSent = true;
        Say(out, "game server: the hero's 2 titles sent");
        return true;
    }
    if (rec.type == _MSG_TITLE && rec.Get<std::uint16_t>(12) == TITLEACT_SHOW) {
        // The title the hero chose to wear (255: none) shows on the hero.
        const std::uint32_t title = rec.Get<std::uint32_t>(8);
        Bytes shown(16, 0);
        Put<std::uint32_t>(shown, 0, w.heroId);
        Put<std::uint32_t>(shown, 4, title);
        Put<std::uint16_t>(shown, 8, TITLEACT_SHOW);
        m_game.SendRecord(_MSG_TITLE, shown);
        m_bTitleWorn = true;
        Say(out, "game server: the hero wears title %s", std::to_string(title));
        return true;
    }
    if (rec.type == _MSG_OBSERVE && rec.Get<std::uint8_t>(8) == OBSERVE_EQUIPMENT) {
        const std::uint32_t idPlayer = rec.Get<std::uint32_t>(4);
        if (w.players.empty() || idPlayer != w.players.front().id) {
            Say(out, "game server: no equipment to show for %s", std::to_string(idPlayer));
            return true;
        }
        // The first player wears a cap, a robe and a blade.
        const std::uint32_t worn[][3] = {
            {5100001, 111001, 1}, {5100002, 131001, 3}, {5100003, 410013, 4}};
        for (const auto& item : worn) {
            m_game.SendRecord(_MSG_ITEMINFO,
                              WithList(ItemInfoPayload(item[0], item[1], kItemKindEquipView, 80, 80,
                                                       static_cast<std::uint8_t>(item[2])),
                                       {}));
        }
        // Its combat power, as an observed value of the role.
        Bytes power(60, 0);
        Put<std::uint32_t>(power, 0, idPlayer);
        Put<std::uint8_t>(power, 4, OBSERVE_ROLE_VALUE);
        Put<std::uint32_t>(power, 8, 4321);
        m_game.SendRecord(_MSG_OBSERVE, power);
        Say(out, "game server: the equipment of %s sent", w.players.front().name);
        return true;
    }
    return false;
}

bool DemoServer::ServeLegion(const Record& rec, std::FILE* out) {
    constexpr std::uint16_t kSynName = 7;
    constexpr std::uint16_t kSynInformation = 9;
    constexpr std::uint16_t kSynMembers = 13;
    constexpr std::uint16_t kFamilyMembers = 4;
    constexpr std::uint16_t kFamilyName = 3;
    if (rec.type == _MSG_FAMILY && rec.Get<std::uint16_t>(4) == kFamilyName) {
        SendFamilyName();
        Say(out, "game server: the family's name sent");
        return true;
    }
    if (rec.type == _MSG_FAMILY && rec.Get<std::uint16_t>(4) == kFamilyMembers) {
        // The family's members: name, level, position and online flag.
        Bytes list(16, 0);
        Put<std::uint16_t>(list, 0, kFamilyMembers);
        Put<std::uint16_t>(list, 12, 3);
        const std::tuple<std::string, std::uint32_t, std::uint16_t, std::uint8_t> members[] = {
            {m_world.heroName, 30, 100, 1}, {"Ferret", 24, 10, 1}, {"Marten", 18, 11, 0}};
        for (const auto& [name, level, position, online] : members) {
            Bytes entry(40, 0);
            PutText(entry, 0, name, 31);
            Put<std::uint32_t>(entry, 32, level);
            Put<std::uint16_t>(entry, 36, position);
            Put<std::uint8_t>(entry, 38, online);
            list.insert(list.end(), entry.begin(), entry.end());
        }
        m_game.SendRecord(_MSG_FAMILY, list);
        Say(out, "game server: family members sent");
        return true;
    }
    if (rec.type != _MSG_SYNDICATE)
        return false;
    const std::uint16_t action = rec.Get<std::uint16_t>(4);
    Bytes head(20, 0);
    Put<std::uint16_t>(head, 0, action);
    Put<std::uint32_t>(head, 4, rec.Get<std::uint32_t>(8));
    if (action == kSynName) {
        // Names come back as a name record of the legion kind (1015, 3).
        Bytes name(9, 0);
        Put<std::uint32_t>(name, 4, rec.Get<std::uint32_t>(8));
        Put<std::uint8_t>(name, 8, NAMEACT_LEGION);
        m_game.SendRecord(_MSG_NAME, WithList(name, {kDemoLegionName, "Ward"}));
        Say(out, "game server: the legion's name sent");
    } else if (action == kSynMembers) {
        const DemoWorld& w = m_world;
        m_game.SendRecord(
            _MSG_SYNDICATE,
            WithList(head, {w.heroName + " 1000 30 1 0 0 1 " + std::to_string(w.heroId),
                            "Ferret 990 24 1 0 0 0 1000901", "Marten 200 18 0 0 0 1 1000902"}));
        m_bLegionMembersSent = true;
        Say(out, "game server: legion members from %s sent",
            std::to_string(rec.Get<std::uint32_t>(8)));
    } else if (action == kSynInformation) {
        Say(out, "game server: legion information of %s asked",
            std::to_string(rec.Get<std::uint32_t>(8)));
    } else {
        Say(out, "game server: legion action %s", std::to_string(action));
    }
    return true;
}

void DemoServer::SendFamilyName() {
    Bytes name(9, 0);
    Put<std::uint32_t>(name, 4, kDemoFamilyId);
    Put<std::uint8_t>(name, 8, NAMEACT_FAMILY);
    m_game.SendRecord(_MSG_NAME, WithList(name, {kDemoFamilyName}));
}

bool DemoServer::ServeAppoint(const Record& rec, std::FILE* out) {
    // The client's appointment (3) has its constant in its feature code.
    constexpr std::uint8_t kAppointAsk = 3;
    constexpr std::uint8_t kUpdateAppointed = 72;
    constexpr std::uint16_t kListedState = 201;
    if (rec.type != _MSG_PHANTLINGAPPOINT || rec.bytes.size() < 20)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint16_t position = rec.Get<std::uint16_t>(16);
    if (action == APPOINTACT_TEXTS) {
        // Another player's Phantling ranks for the post.
        Bytes list(16 + 52, 0);
        Put<std::uint8_t>(list, 0, APPOINTACT_TEXTS);
        Put<std::uint16_t>(list, 2, 1);
        Put<std::uint16_t>(list, 4, 1);
        Put<std::uint16_t>(list, 12, position);
        Put<std::uint32_t>(list, 16, 3900001);
        Put<std::uint32_t>(list, 20, m_world.reserveLook);
        Put<std::uint32_t>(list, 28, 150);
        Put<std::uint16_t>(list, 32, kListedState);
        Put<std::uint16_t>(list, 34, 20);
        PutText(list, 36, "Rook", 31);
        m_game.SendRecord(_MSG_PHANTLINGAPPOINT, list);
        Say(out, "game server: the list of post %s sent", std::to_string(position));
        return true;
    }
    if (action != kAppointAsk) {
        Say(out, "game server: appointment action %s", std::to_string(action));
        return true;
    }
    // The Phantling takes the post, then the answer names it.
    const std::uint32_t id = rec.Get<std::uint32_t>(12);
    m_game.SendRecord(_MSG_ATTRIBUPDATE,
                      AttribPayload(id, ATTRIBUPDATE_PHANTLING, kUpdateAppointed, position));
    Bytes done(16, 0);
    Put<std::uint8_t>(done, 0, APPOINTACT_APPOINTED);
    Put<std::uint32_t>(done, 8, id);
    Put<std::uint16_t>(done, 12, position);
    m_game.SendRecord(_MSG_PHANTLINGAPPOINT, done);
    m_bAppointed = true;
    Say(out, "game server: Phantling %s appointed to post %lld", std::to_string(id),
        static_cast<long long>(position));
    return true;
}

void DemoServer::SendPhantlingRankingPage(std::FILE* out) {
    constexpr std::uint32_t kScoreRanking = 10011000; // kind 110, its first ranking
    // Action 1 at 4, the ranking id at 8, the page at 16 and the page count
    // at 17; the lines follow at 32, from the page's last place (16) up.
    Bytes page(28, 0);
    Put<std::uint8_t>(page, 0, 1);
    Put<std::uint32_t>(page, 4, kScoreRanking);
    Put<std::uint8_t>(page, 12, 1);
    Put<std::uint8_t>(page, 13, 3);
    auto line = [](int nPlace) {
        return std::to_string(nPlace) + " " + std::to_string(7100 + nPlace) + " " +
               std::to_string(5000 - 100 * nPlace) + " 0 Pet" + std::to_string(nPlace) + " Keeper" +
               std::to_string(nPlace) + " 0 " + std::to_string(1 + nPlace % 5);
    };
    m_game.SendRecord(_MSG_RANKING, WithList(page, {line(16), line(15), line(14), line(13),
                                                    line(12), line(11), line(10)}));
    Say(out, "game server: a Phantling ranking page sent");
}

bool DemoServer::NoteItemRanks(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_FIGHTPOWER || rec.Get<std::uint8_t>(4) != FIGHTPOWER_ITEM_EXTINFO)
        return false;
    // The demo keeps no ranks: the item is told unranked (0 at 16), and
    // the client keeps that instead of asking again.
    const std::uint32_t idItem = rec.Get<std::uint32_t>(8);
    Bytes unranked(16, 0);
    Put<std::uint8_t>(unranked, 0, FIGHTPOWER_ITEM_EXTINFO);
    Put<std::uint32_t>(unranked, 4, idItem);
    m_game.SendRecord(_MSG_FIGHTPOWER, unranked);
    if (!m_bItemRanksAsked)
        Say(out, "game server: the rank of item %s asked", std::to_string(idItem));
    m_bItemRanksAsked = true;
    return true;
}

void DemoServer::AnnounceAuctionItem(std::FILE* out) {
    // A new item: nobody has bid on it yet, and its bidding opens when the
    // client's countdown ran out.
    m_u64AuctionPrice = kDemoAuctionPrice;
    m_strAuctionBidder.clear();
    m_bAuctionSold = false;
    m_tAuctionOpens = After(kAuctionCountdownMs);
    m_tAuctionSold = Deadline{};
    Bytes notice(83, 0);
    Put<std::uint8_t>(notice, 0, 3); // action 3 at 4: the next item comes
    m_game.SendRecord(_MSG_NEWAUCTION, notice);
    Say(out, "game server: the next auction item announced");
}

void DemoServer::SendAuctionItem() {
    // The current item: count 1 at 12 (0: none), seconds left at 16, the
    // item type at 36, the currency at 44 (money), the highest bid at 48
    // and the bidder at 56.
    Bytes item(84, 0);
    Put<std::uint8_t>(item, 0, 4);
    if (!m_bAuctionSold) {
        Put<std::uint8_t>(item, 8, 1);
        Put<std::uint32_t>(item, 12, kDemoAuctionSeconds);
        Put<std::uint32_t>(item, 32, kDemoAuctionType);
        Put<std::uint8_t>(item, 40, 0);
        Put<std::uint64_t>(item, 44, m_u64AuctionPrice);
        PutText(item, 52, m_strAuctionBidder, m_strAuctionBidder.size());
    }
    m_game.SendRecord(_MSG_NEWAUCTION, item);
}

DemoServer::Deadline DemoServer::AuctionClockDue(Deadline deadline) const {
    for (const Deadline& due : {m_tAuctionOpens, m_tAuctionSold})
        if (due != Deadline{} && due < deadline)
            deadline = due;
    return deadline;
}

void DemoServer::RunAuctionClock(std::FILE* out) {
    const auto now = std::chrono::steady_clock::now();
    if (m_tAuctionOpens != Deadline{} && now >= m_tAuctionOpens) {
        // The bidding opens with the other bidder's first bid, which the
        // client calls out.
        m_tAuctionOpens = Deadline{};
        if (!m_bAuctionSold && m_strAuctionBidder.empty()) {
            m_strAuctionBidder = kDemoAuctionBidder;
            m_tAuctionSold = After(kAuctionCallMs);
            SendAuctionItem();
            Say(out, "game server: the auction item's bidding opens with %s's bid",
                m_strAuctionBidder);
        }
    }
    if (m_tAuctionSold != Deadline{} && now >= m_tAuctionSold) {
        // No higher bid came: the item goes to the highest bidder.
        m_tAuctionSold = Deadline{};
        m_bAuctionSold = true;
        Bytes ended(83, 0);
        Put<std::uint8_t>(ended, 0, 2); // action 2 at 4: the item ended
        m_game.SendRecord(_MSG_NEWAUCTION, ended);
        Say(out, "game server: the auction item sold to %s",
            m_strAuctionBidder + " for " + std::to_string(m_u64AuctionPrice));
    }
}

bool DemoServer::AnswerNewAuction(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_NEWAUCTION)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    if (action == 4) {
        SendAuctionItem();
        Say(out, m_bAuctionSold ? "game server: no current auction item"
                                : "game server: the current auction item sent");
    } else if (action == 1) {
        m_bNewAuctionBid = true;
        const std::uint64_t bid = rec.Get<std::uint64_t>(24);
        Say(out, "game server: a bid of %s on the auction item", std::to_string(bid));
        if (m_bAuctionSold || bid <= m_u64AuctionPrice) {
            Say(out, "game server: the bid is refused");
            return true;
        }
        // The hero bids highest: the update is called out anew, and the
        // item goes when no higher bid follows.
        m_u64AuctionPrice = bid;
        m_strAuctionBidder = m_world.heroName;
        m_tAuctionOpens = Deadline{};
        m_tAuctionSold = After(kAuctionCallMs);
        SendAuctionItem();
    } else if (action == 5) {
        SendAuctionHistory(rec, out);
    } else if (action == 6) {
        SendAuctionDepot(out);
    } else {
        Say(out, "game server: new auction request %s", std::to_string(action));
    }
    return true;
}

void DemoServer::SendAuctionHistory(const Record& rec, std::FILE* out) {
    // Entries of 56 bytes from 32: the time HHMM, the item type at +4, the
    // currency at +12, the final price at +16 and the winner at +24; the
    // count at 12 and the day's total at 13.
    struct Sold {
        std::uint32_t time;
        std::uint32_t type;
        std::uint8_t currency;
        std::uint64_t price;
        const char* winner;
    };
    static const Sold kSold[] = {{930, 410013, 0, 125000, "Ferret"},
                                 {1000, 1000000, 1, 40, "Marten"},
                                 {1100, 8001001, 0, 2300000, "Ferret"}};
    const std::uint8_t page = rec.Get<std::uint8_t>(12);
    const std::size_t count = page == 0 ? std::size(kSold) : 0;
    Bytes history(28 + 56 * count, 0);
    Put<std::uint8_t>(history, 0, 5);
    Put<std::uint8_t>(history, 8, static_cast<std::uint8_t>(count));
    Put<std::uint8_t>(history, 9, static_cast<std::uint8_t>(std::size(kSold)));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 28 + 56 * i;
        Put<std::uint32_t>(history, at, kSold[i].time);
        Put<std::uint32_t>(history, at + 4, kSold[i].type);
        Put<std::uint8_t>(history, at + 12, kSold[i].currency);
        Put<std::uint64_t>(history, at + 16, kSold[i].price);
        const std::string winner = kSold[i].winner;
        PutText(history, at + 24, winner, winner.size());
    }
    m_game.SendRecord(_MSG_NEWAUCTION, history);
    Say(out, "game server: the auction history page %s sent", std::to_string(page + 1));
}

void DemoServer::SendAuctionDepot(std::FILE* out) {
    // Entries from 32: the item type at +4 and the entry id at +8.
    static const std::uint32_t kWon[][2] = {{410013, 9001}, {8001001, 9002}};
    Bytes depot(28 + 56 * std::size(kWon), 0);
    Put<std::uint8_t>(depot, 0, 6);
    Put<std::uint8_t>(depot, 8, static_cast<std::uint8_t>(std::size(kWon)));
    Put<std::uint8_t>(depot, 9, static_cast<std::uint8_t>(std::size(kWon)));
    for (std::size_t i = 0; i < std::size(kWon); ++i) {
        Put<std::uint32_t>(depot, 28 + 56 * i + 4, kWon[i][0]);
        Put<std::uint32_t>(depot, 28 + 56 * i + 8, kWon[i][1]);
    }
    m_game.SendRecord(_MSG_NEWAUCTION, depot);
    Say(out, "game server: the auction depot sent");
}

namespace {

// The fusion's two Phantlings: a type of the shipped role data, the main at
// level 70, the second at 40 with a better first initial attribute.
constexpr std::uint32_t kFusionMainId = 3000021;
constexpr std::uint32_t kFusionSecondId = 3000022;
constexpr std::uint32_t kFusionType = 7101;

// The answer's lines: a count, then each line with its length before it.
void PutLines(Bytes& p, std::size_t at, const std::vector<std::string>& lines) {
    Put<std::uint8_t>(p, at, static_cast<std::uint8_t>(lines.size()));
    std::size_t pos = at + 1;
    for (const std::string& line : lines) {
        Put<std::uint8_t>(p, pos, static_cast<std::uint8_t>(line.size()));
        std::copy(line.begin(), line.end(), p.begin() + static_cast<std::ptrdiff_t>(pos + 1));
        pos += 1 + line.size();
    }
}

} // namespace

bool DemoServer::AnswerFusion(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_PHANTLINGREFINE || rec.bytes.size() < 16)
        return false;
    const std::uint8_t action = rec.Get<std::uint8_t>(4);
    const std::uint32_t idMain = rec.Get<std::uint32_t>(8);
    // Mode 0 (7) changes the experience score, mode 1 (1) the eight values,
    // mode 2 (20) only the bloodline.
    std::vector<std::string> lines;
    std::uint8_t answer = 0;
    if (action == 7) {
        answer = 8;
        lines = {"120 160"};
    } else if (action == 1) {
        answer = 2;
        lines = {"10 11 12 13 14 15 16 17", "12 11 15 13 19 15 16 20"};
    } else if (action == 20) {
        answer = 21;
    } else {
        Say(out, "game server: fusion request %s", std::to_string(action));
        return true;
    }
    Bytes reply(16 + 1 + 64, 0);
    Put<std::uint8_t>(reply, 0, answer);
    Put<std::uint32_t>(reply, 4, idMain);
    PutLines(reply, 12, lines);
    m_game.SendRecord(_MSG_PHANTLINGREFINE, reply);
    m_bFusionAgreed = true;
    Say(out, "game server: the fusion of Phantling %s agreed", std::to_string(idMain));
    return true;
}

void DemoServer::OpenFusion(std::FILE* out) {
    const DemoWorld& w = m_world;
    auto send = [&](std::uint32_t id, std::uint8_t level, std::uint32_t init, const char* name) {
        Bytes p = PhantlingPayload(id, w.heroId, kFusionType, level, 0, kLineupFollowers);
        Put<std::uint32_t>(p, 60, init); // the first initial attribute
        m_game.SendRecord(_MSG_PHANTLINGINFO, WithList(p, {name, ""}));
    };
    send(kFusionMainId, 70, 10, "Ember");
    send(kFusionSecondId, 40, 30, "Cinder");
    SendWindowRequest(w.heroId, kWindowFusion);
    Say(out, "game server: the fusion window opened; waiting for a fusion");
}

} // namespace peer
