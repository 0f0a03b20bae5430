#include "feature/BrewData.h"

#include "network/msg/MsgBrew.h"

namespace {

enum : int {
    BREWACT_LIST = 1,
    BREWACT_PRODUCTS = 2,
    BREWACT_MATERIALS = 3,
    BREWACT_BREW = 4,
};

void SendBrew(int nAction, std::uint32_t id) {
    CMsgBrew msg;
    if (msg.Create(nAction, id))
        msg.Send();
}

} // namespace

CBrewData::CBrewData() = default;

CBrewData::~CBrewData() = default;

void CBrewData::Reset() {
    ClearLists();
    m_idRecipe = 0;
    m_recipe = {};
    m_idCurrent = 0;
    m_dwMissing = 0;
}

void CBrewData::QueryList(std::uint32_t id) {
    SendBrew(BREWACT_LIST, id);
}

void CBrewData::QueryProducts(std::uint32_t id) {
    SendBrew(BREWACT_PRODUCTS, id);
}

void CBrewData::QueryMaterials(std::uint32_t id) {
    SendBrew(BREWACT_MATERIALS, id);
}

bool CBrewData::Brew(std::uint32_t id, std::uint32_t dwValue, const std::vector<std::uint32_t>& ids,
                     const std::vector<std::uint32_t>& counts) {
    CMsgBrew msg;
    if (!msg.Create(BREWACT_BREW, id, dwValue, ids, counts))
        return false;
    msg.Send();
    return true;
}

void CBrewData::ClearLists() {
    m_vecMaterial.clear();
    m_vecProduct.clear();
}

void CBrewData::SetRecipe(std::uint32_t id, const std::array<std::uint32_t, 8>& numbers) {
    m_idRecipe = id;
    m_recipe = numbers;
}
