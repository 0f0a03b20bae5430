#pragma once
// The battle with a magic type record of level 1 that a skill test builds,
// changes and saves.
#include "BattleFixture.h"

#include "battle/parse/Parse.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"

#include <cstdint>

namespace playtest {

class MagicRecordFixture : public BattleFixture {
protected:
    // A new record of the magic id and type; Save() puts it in the role data.
    CRoleRecord& NewMagic(std::uint32_t id, int nType) {
        m_magic = CRoleRecord();
        m_magic.PutU32(MagicLayout::SIZE - 4, 0);
        m_magic.PutU32(MagicLayout::TYPE, static_cast<std::uint32_t>(nType));
        m_id = id;
        return m_magic;
    }
    void Save() { RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(m_id, 1), m_magic); }

    CRoleRecord m_magic;
    std::uint32_t m_id = 0;
};

} // namespace playtest
