/*
 * Reads brewing recipes and material names from the role data tables, sends the brewing requests
 * and keeps the latest answers. The table functions hold no state and scan or look up the tables
 * on each call. The object keeps two independent sets: the store lists with the skill value, and
 * the recipes one Phantling knows, each with its own Phantling id and its own clearing call. Known
 * recipes arrive as bit masks and are turned into key and product pairs through the recipe table,
 * so later questions about a product need only the stored pairs.
 */
#include "feature/BrewData.h"

#include "network/msg/MsgBrew.h"
#include "roledata/RoleData.h"

namespace {

enum : int {
    BREWACT_LIST = 1,
    BREWACT_PRODUCTS = 2,
    BREWACT_SKILL_VALUE = 3,
    BREWACT_BREW = 4,
};

constexpr std::uint32_t MATERIAL_CODE_FIRST = 4010000;
constexpr std::uint32_t MATERIAL_CODE_LAST = 4099999;
constexpr std::uint32_t MATERIAL_CODE_BASE = 4000000;

void SendBrew(int nAction, std::uint32_t id) {
    CMsgBrew msg;
    if (msg.Create(nAction, id))
        msg.Send();
}

// The output is reset first, so a null record leaves an empty recipe rather than the previous
// one's fields.
bool ReadRecipe(const CRoleRecord* p, SBrewRecipe& out) {
    out = SBrewRecipe{};
    if (p == nullptr)
        return false;
    namespace L = BrewRecipeLayout;
    out.idProduct = p->U32(L::PRODUCT);
    out.strName = p->Text(L::NAME, BREW_NAME_SIZE);
    out.nGroup = p->U32(L::GROUP);
    out.nKey = p->U32(L::KEY);
    // The material slots are consecutive 32-bit fields, hence the step of 4 bytes.
    for (int i = 0; i < SBrewRecipe::MATERIALS; ++i)
        out.dwMaterial[i] = p->U32(L::MATERIALS + 4 * static_cast<std::size_t>(i));
    out.dwValue = p->U32(L::VALUE);
    return true;
}

} // namespace

bool DecodeMaterialCode(std::uint32_t dwCode, SMaterialCode& out) {
    out = SMaterialCode{};
    if (dwCode < MATERIAL_CODE_FIRST || dwCode > MATERIAL_CODE_LAST)
        return false;
    // For 4012345 the remainder is 12345: kind 12, sub-kind 345 / 10 = 34, grade 5. The base ends
    // in 0, so the grade can be taken from the full code.
    const std::uint32_t n = dwCode - MATERIAL_CODE_BASE;
    out.nKind = static_cast<int>(n / 1000);
    out.nSubKind = static_cast<int>(n % 1000 / 10);
    out.nGrade = static_cast<int>(dwCode % 10);
    return true;
}

std::string BrewMaterialName(std::uint32_t dwCode) {
    SMaterialCode code;
    if (!DecodeMaterialCode(dwCode, code))
        return {};
    // The grade takes no part in the lookup: 4012340 and 4012345 both ask for the pair 12, 34 and
    // share a name.
    const CRoleRecord* p = RoleDataExQuery()->NeedPair(
        ROLETABLE_BREW_MATERIAL_NAME, static_cast<std::uint32_t>(code.nKind),
        static_cast<std::uint32_t>(code.nSubKind), "brewmaterial", "brew material");
    return p != nullptr ? p->Text(0, BREW_NAME_SIZE) : std::string();
}

int BrewRecipeCount() {
    return RoleDataExQuery()->GetRecordAmount(ROLETABLE_BREW_RECIPE);
}

bool GetBrewRecipe(int nIndex, SBrewRecipe& out) {
    return ReadRecipe(RoleDataExQuery()->GetRecordByIndex(ROLETABLE_BREW_RECIPE, nIndex), out);
}

bool FindBrewRecipe(std::uint32_t idProduct, SBrewRecipe& out) {
    out = SBrewRecipe{};
    if (idProduct == 0)
        return false;
    const int n = BrewRecipeCount();
    for (int i = 0; i < n; ++i)
        if (GetBrewRecipe(i, out) && out.idProduct == idProduct)
            return true;
    // The scan reads each candidate into the caller's recipe, so after a miss it holds the last
    // one read and must be emptied again.
    out = SBrewRecipe{};
    return false;
}

CBrewData::CBrewData() {
    Reset();
}

CBrewData::~CBrewData() = default;

void CBrewData::QueryList(std::uint32_t idPhantling) {
    if (idPhantling != 0)
        SendBrew(BREWACT_LIST, idPhantling);
}

void CBrewData::QueryProducts(std::uint32_t idPhantling) {
    if (idPhantling != 0)
        SendBrew(BREWACT_PRODUCTS, idPhantling);
}

void CBrewData::QuerySkillValue(std::uint32_t nKey) {
    // Key 0 is valid, being bit 0 of the first mask, so unlike the Phantling ids above it is not
    // refused.
    if (nKey <= MAX_RECIPE_KEY)
        SendBrew(BREWACT_SKILL_VALUE, nKey);
}

bool CBrewData::Brew(std::uint32_t idPhantling, std::uint32_t idProduct,
                     const std::vector<std::uint32_t>& values,
                     const std::vector<std::uint32_t>& sources) {
    CMsgBrew msg;
    // The arguments are checked by Create alone; true means the request was handed on for sending,
    // not that the brewing succeeded.
    if (!msg.Create(BREWACT_BREW, idPhantling, idProduct, values, sources))
        return false;
    msg.Send();
    return true;
}

// Leaves the known recipes and their Phantling id untouched; those go through ClearKnownRecipes.
void CBrewData::ClearLists() {
    m_nSkillValue = 0;
    m_idPhantling = 0;
    m_vecMaterial.clear();
    m_vecProduct.clear();
}

void CBrewData::ClearKnownRecipes() {
    m_idRecipePhantling = 0;
    m_vecKnownRecipe.clear();
}

// Replaces the previous Phantling's recipes completely, even when all masks are 0. The pairs end
// up in ascending key order.
void CBrewData::SetRecipe(std::uint32_t idPhantling, const std::uint32_t (&masks)[RECIPE_MASKS]) {
    ClearKnownRecipes();
    m_idRecipePhantling = idPhantling;
    for (int m = 0; m < RECIPE_MASKS; ++m)
        for (std::uint32_t b = 0; b < 32; ++b) {
            if ((masks[m] >> b & 1u) == 0)
                continue;
            // Mask 2, bit 3 gives key 67; the last bit of mask 7 gives 255, which equals
            // MAX_RECIPE_KEY.
            const std::uint32_t nKey = 32u * static_cast<std::uint32_t>(m) + b;
            if (const std::uint32_t idProduct = FindRecipeByKey(nKey); idProduct != 0)
                m_vecKnownRecipe.push_back(SKnownRecipe{nKey, idProduct});
        }
}

bool CBrewData::HasRecipeItem(std::uint32_t idPhantling, std::uint32_t idProduct) const {
    // Id 0 must be refused by itself, because 0 is also the stored id while no recipes are known
    // and would otherwise match.
    if (idPhantling == 0 || idProduct == 0 || idPhantling != m_idRecipePhantling)
        return false;
    for (const SKnownRecipe& r : m_vecKnownRecipe)
        if (r.idProduct == idProduct)
            return true;
    return false;
}

// Scans the table from the start, so the earliest recipe wins if a key occurs twice.
std::uint32_t CBrewData::FindRecipeByKey(std::uint32_t nKey) {
    const int n = BrewRecipeCount();
    SBrewRecipe recipe;
    for (int i = 0; i < n; ++i)
        if (GetBrewRecipe(i, recipe) && recipe.nKey == nKey)
            return recipe.idProduct;
    return 0;
}
