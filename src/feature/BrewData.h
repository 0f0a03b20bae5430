#pragma once
// Brewing: a Phantling of the hero turns materials into products by the
// recipes it knows. The server keeps everything; the hero keeps the latest
// answers of the brewing record: one Phantling's brewing store (material
// codes and product types), the recipes one Phantling knows (the two may be
// different Phantlings: readers compare the ids) and the last skill value.
// It also sends the four brewing requests.
//
// The recipes and the material names come from role data tables of ours
// (data/roledata/brewing.txt).
#include "foundation/ListBound.h"

#include <cstdint>
#include <string>
#include <vector>

// One recipe of the recipe table.
struct SBrewRecipe {
    static constexpr int MATERIALS = 6;
    std::uint32_t idProduct = 0;
    std::string strName;
    std::uint32_t nGroup = 0;
    std::uint32_t nKey = 0;
    std::uint32_t dwMaterial[MATERIALS] = {}; // 0: the slot is unused
    std::uint32_t dwValue = 0;                // the Phantling's brewing value it asks
};

// The parts of a material's item type, 4010000 to 4099999: kind (10-99),
// sub-kind (0-99; 99 in a recipe means any) and grade (0-9; in a recipe the
// least grade taken).
struct SMaterialCode {
    static constexpr int ANY_SUB_KIND = 99;
    int nKind = 0;
    int nSubKind = 0;
    int nGrade = 0;
};
// False (out zeroed) for a number that is no material code.
bool DecodeMaterialCode(std::uint32_t dwCode, SMaterialCode& out);
// The name of a material code's kind and sub-kind ("" when the table has
// none).
std::string BrewMaterialName(std::uint32_t dwCode);

// The recipe table, in its order.
int BrewRecipeCount();
bool GetBrewRecipe(int nIndex, SBrewRecipe& out);
// The recipe of a product; false when none (or for 0).
bool FindBrewRecipe(std::uint32_t idProduct, SBrewRecipe& out);

class CBrewData {
public:
    // The recipes one Phantling knows: key and product.
    struct SKnownRecipe {
        std::uint32_t nKey;
        std::uint32_t idProduct;
        bool operator==(const SKnownRecipe&) const = default;
    };
    static constexpr std::uint32_t MAX_RECIPE_KEY = 255;
    static constexpr int RECIPE_MASKS = 8;
    // What a brewing material's source says: a bag item's id, or a code of
    // the Phantling's brewing store.
    static constexpr std::uint32_t SOURCE_BAG = 0;
    static constexpr std::uint32_t SOURCE_STORE = 1;

    CBrewData();
    virtual ~CBrewData();
    CBrewData(const CBrewData&) = delete;
    CBrewData& operator=(const CBrewData&) = delete;

    // Construction and the hero's reset: the store lists and the skill value
    // go; the known recipes wait for the next answer that replaces them.
    void Reset() { ClearLists(); }

    // Requests; each refuses silently (nothing sent) as the table says.
    void QueryList(std::uint32_t idPhantling);     // 0 refused
    void QueryProducts(std::uint32_t idPhantling); // 0 refused
    void QuerySkillValue(std::uint32_t nKey);      // above 255 refused
    // One "value source" pair per material; false (nothing sent) for a zero
    // Phantling or product or lists of different lengths.
    bool Brew(std::uint32_t idPhantling, std::uint32_t idProduct,
              const std::vector<std::uint32_t>& values, const std::vector<std::uint32_t>& sources);

    // The answers' steps.
    void ClearLists();
    // Append; a 0 is no material or product and stays out.
    void AddMaterial(std::uint32_t dwCode) {
        if (dwCode != 0 && ListHasRoom(m_vecMaterial.size(), "brewing materials"))
            m_vecMaterial.push_back(dwCode);
    }
    void AddProduct(std::uint32_t idType) {
        if (idType != 0 && ListHasRoom(m_vecProduct.size(), "brewing products"))
            m_vecProduct.push_back(idType);
    }
    void SetStorePhantling(std::uint32_t idPhantling) { m_idPhantling = idPhantling; }
    void SetSkillValue(std::uint32_t n) { m_nSkillValue = n; }
    void ClearKnownRecipes();
    // The Phantling's known recipes from eight 32-bit masks: bit b of mask m
    // is key 32 m + b; keys without a recipe are dropped.
    void SetRecipe(std::uint32_t idPhantling, const std::uint32_t (&masks)[RECIPE_MASKS]);

    // Reads.
    bool HasRecipeItem(std::uint32_t idPhantling, std::uint32_t idProduct) const;
    // The product of the first recipe with the key; 0 when none.
    static std::uint32_t FindRecipeByKey(std::uint32_t nKey);

    std::uint32_t GetSkillValue() const { return m_nSkillValue; }
    std::uint32_t GetStorePhantling() const { return m_idPhantling; }
    const std::vector<std::uint32_t>& GetMaterials() const { return m_vecMaterial; }
    const std::vector<std::uint32_t>& GetProducts() const { return m_vecProduct; }
    std::uint32_t GetRecipePhantling() const { return m_idRecipePhantling; }
    const std::vector<SKnownRecipe>& GetKnownRecipes() const { return m_vecKnownRecipe; }

private:
    std::uint32_t m_nSkillValue = 0;
    std::uint32_t m_idPhantling = 0;
    std::vector<std::uint32_t> m_vecProduct;
    std::vector<std::uint32_t> m_vecMaterial;
    std::uint32_t m_idRecipePhantling = 0;
    std::vector<SKnownRecipe> m_vecKnownRecipe;
};
