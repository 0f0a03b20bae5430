#pragma once
// The hero's brewing data: the materials and products of the current brew,
// a recipe's eight numbers and the missing-material value.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include "foundation/ListBound.h"

#include <array>
#include <cstdint>
#include <vector>

class CBrewData {
public:
    CBrewData();
    ~CBrewData();
    CBrewData(const CBrewData&) = delete;
    CBrewData& operator=(const CBrewData&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // Requests (brewing records).
    void QueryList(std::uint32_t id);
    void QueryProducts(std::uint32_t id);
    void QueryMaterials(std::uint32_t id);
    // False (nothing sent) as the record refuses it.
    bool Brew(std::uint32_t id, std::uint32_t dwValue, const std::vector<std::uint32_t>& ids,
              const std::vector<std::uint32_t>& counts);

    void ClearLists();
    void AddMaterial(std::uint32_t id) {
        if (ListHasRoom(m_vecMaterial.size(), "brewing materials"))
            m_vecMaterial.push_back(id);
    }
    void AddProduct(std::uint32_t id) {
        if (ListHasRoom(m_vecProduct.size(), "brewing products"))
            m_vecProduct.push_back(id);
    }
    void SetRecipe(std::uint32_t id, const std::array<std::uint32_t, 8>& numbers);
    void SetCurrentId(std::uint32_t id) { m_idCurrent = id; }
    void SetMissing(std::uint32_t dw) { m_dwMissing = dw; }

    const std::vector<std::uint32_t>& GetMaterials() const { return m_vecMaterial; }
    const std::vector<std::uint32_t>& GetProducts() const { return m_vecProduct; }
    std::uint32_t GetRecipeId() const { return m_idRecipe; }
    const std::array<std::uint32_t, 8>& GetRecipe() const { return m_recipe; }
    std::uint32_t GetCurrentId() const { return m_idCurrent; }
    std::uint32_t GetMissing() const { return m_dwMissing; }

private:
    std::vector<std::uint32_t> m_vecMaterial;
    std::vector<std::uint32_t> m_vecProduct;
    std::uint32_t m_idRecipe = 0;
    std::array<std::uint32_t, 8> m_recipe{};
    std::uint32_t m_idCurrent = 0;
    std::uint32_t m_dwMissing = 0;
};
