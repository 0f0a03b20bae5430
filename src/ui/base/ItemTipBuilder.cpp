/*
 * Turns an item or an item type into the pictures and coloured lines of a CTipWnd. The Show
 * methods build a tip in a local window and show it; the matching Build methods open the box,
 * place the icon and either add the lines themselves or pick an Add method by type. Lines are
 * added in reading order, so moving a call moves its line. Numbered texts serve as formats, and
 * requirement colours come from comparing with g_objHero. Window, shop and repair state comes from
 * the one installed ITipHost, which may be null.
 */
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/TipWnd.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace uibase;

namespace {

// Not owned: InstallTipHost only swaps the pointer, so a host has to outlive its installation.
ITipHost* g_pTipHost = nullptr;
// Size of the stack buffer for one formatted text, terminator included.
constexpr std::size_t kLineSize = 1024;

// Null text arguments (a missing position text, say) format as "".
const char* Safe(const char* p) {
    return p ? p : "";
}

// Callers pass std::string arguments for %s, which only the checked formatter can take; a plain
// snprintf in its place would not work. The result is copied out of the stack buffer, so it may be
// kept or chained.
template <class... A> std::string Fmt(const char* format, const A&... args) {
    char buf[kLineSize];
    SafeFormatN(buf, sizeof buf, format, args...);
    return buf;
}

// The text is the format, so the number, order and kinds of the arguments at each call have to
// agree with the data-set text.
template <class... A> std::string Text(std::uint32_t id, const A&... args) {
    return Fmt(Str(id), args...);
}

void Line(CTipWnd* tip, const std::string& text, std::uint32_t colour) {
    tip->AddText(text.c_str(), colour, 0, 14, true);
}

void Wrapped(CTipWnd* tip, const std::string& text, std::uint32_t colour) {
    tip->AddTextWrap(text.c_str(), colour, 0, 14);
}

struct QualityLook {
    const char* back;
    std::uint32_t colour;
};

// Every quality outside 1 to 4 falls back to the ordinary background and white, so callers need
// not check the range.
QualityLook LookOf(int quality) {
    switch (quality) {
    case 1:
        return {"Pack_GoodItemTipsBG", 0x339966};
    case 2:
        return {"Pack_SuperiorItemTipsBG", 0x0000ff};
    case 3:
        return {"Pack_ExcellentItemTipsBG", 0xffff00};
    case 4:
        return {"Pack_WonderfulItemTipsBG", 0xff6600};
    default:
        return {"Pack_OrdinaryItemTipsBG", 0xffffff};
    }
}

// Integer division drops the lowest five digits: 410230 gives 4, while the seven-digit 4130000
// gives 41.
int ItemKind(std::uint32_t idType) {
    return static_cast<int>(idType / 100000);
}

bool HasText(std::uint32_t id) {
    return *Str(id) != '\0';
}

// The allowed professions: the units digit's name, then the tens digit's.
std::string ProfessionText(std::uint8_t req) {
    // Zero means no restriction, in agreement with HeroHasProfession.
    if (req == 0)
        return Str(160008);
    // A requirement of 21 gives text 160009, a comma and text 160010. The units digit decides
    // whether there is a text at all: 20 gives an empty string.
    const int u = req % 10;
    const int t = req / 10;
    if (u == 0 || !HasText(160008 + static_cast<std::uint32_t>(u)))
        return "";
    std::string p = Str(160008 + static_cast<std::uint32_t>(u));
    if (t != 0 && HasText(160008 + static_cast<std::uint32_t>(t))) {
        p += ",";
        p += Str(160008 + static_cast<std::uint32_t>(t));
    }
    return p;
}

// Zero shares text 160008 with an unrestricted profession; values above 2 give an empty string.
std::string SexText(std::uint8_t req) {
    switch (req) {
    case 0:
        return Str(160008);
    case 1:
        return Str(160014);
    case 2:
        return Str(160015);
    default:
        return "";
    }
}

const char* StatusText(std::uint8_t status) {
    // Indexed by status: 0 takes 250005 and 1 to 5 take 250000 to 250004, so the order of the
    // entries matters. The bound 6 below has to follow the size of this table.
    static const std::uint32_t kTexts[] = {250005, 250000, 250001, 250002, 250003, 250004};
    return status < 6 ? Str(kTexts[status]) : "";
}

// Compares the tens of the hero's profession with both digits of the requirement: a hero of
// profession 25 is in group 2 and meets 2, 12, 21 and 0.
bool HeroHasProfession(std::uint8_t req) {
    const int group = static_cast<int>(g_objHero.GetProfession() / 10);
    return req == 0 || req % 10 == group || req / 10 == group;
}

bool WeaponRequirementUnmet(int skillType, std::uint32_t req) {
    ITipHost* host = TipHost();
    int level = 0;
    // A known skill level decides alone. Without one, the requirement is met only if the weapon
    // type is usable and req is 0 or 1; without a host the result is always unmet, so the line
    // turns red.
    if (host && host->GetWeaponSkillLevel(skillType, level))
        return static_cast<std::uint32_t>(level) < req;
    return !(host && host->CanUseWeaponType(skillType)) || req > 1;
}

std::string WeaponName(int weaponType) {
    const CRoleRecord* r = RoleDataExQuery()->NeedRecord(
        ROLETABLE_WEAPON_NAME, static_cast<std::uint64_t>(weaponType), "weapon", "item tip");
    return r ? r->Text(0, ItemTypeLayout::WEAPON_NAME_SIZE) : std::string();
}

constexpr std::uint32_t kTextRestoresLife = 160566;
constexpr std::uint32_t kTextRestoresMana = 160567;
// Entry i labels m_usAttr[i] of equipment. Entries 2 and 3 equal the two constants above, which
// AddPosition10Content uses for attributes 0 and 1 instead.
constexpr std::uint32_t kAttrTexts[10] = {10097,  10098,  160566, 160567, 160568,
                                          160569, 160574, 160020, 160021, 160056};
// The bonus values of an addition record in the order shown (1-based), with
// their texts.
constexpr int kBonusOrder[10] = {3, 4, 5, 6, 7, 1, 2, 10, 8, 9};
// Runs parallel to kBonusOrder, so both have to be reordered together: entry 0 labels bonus 3 and
// entry 5 labels bonus 1.
constexpr std::uint32_t kBonusTexts[10] = {160570, 160571, 160572, 160573, 160506,
                                           160185, 160186, 160184, 160183, 160182};

// Expects ten values in record order. The order table is 1-based, hence the subtraction: the first
// line shown is bonus[2] with text 160570. Zero bonuses get no line.
void AddBonusLines(CTipWnd* tip, const std::uint32_t bonus[10]) {
    for (int i = 0; i < 10; ++i) {
        const std::uint32_t v = bonus[kBonusOrder[i] - 1];
        if (v != 0)
            Line(tip, Text(kBonusTexts[i], v), TIPCOLOR_BONUS);
    }
}

// The heading counts nonzero gem bytes, while the loop skips ITEM_GEM_NONE and ITEM_GEM_OPEN and
// gems without type info, so the count can exceed the gems listed below it. With always set, the
// heading appears even for a count of zero.
void AddSocketLines(CTipWnd* tip, const std::uint8_t gem[2], std::uint32_t countText,
                    std::uint32_t gemText, std::uint32_t colour, bool always) {
    const int count = (gem[0] != 0) + (gem[1] != 0);
    if (!always && count == 0)
        return;
    Line(tip, Text(countText, count), colour);
    for (int n = 1; n <= 2; ++n) {
        const std::uint8_t g = gem[n - 1];
        if (g == ITEM_GEM_NONE || g == ITEM_GEM_OPEN)
            continue;
        SItemTypeInfo gemInfo;
        // The gem byte is an offset into the item types: 13 stands for type 8001013. The line
        // keeps the socket number n, so a gem in the second socket is numbered 2 even when the
        // first has none.
        if (!GetItemTypeInfo(8001000 + g, gemInfo, "item tip gem"))
            continue;
        Line(tip, Text(gemText, n, gemInfo.szName), colour);
        char effect[256];
        Line(tip, GetGemEffectText(8001000 + g, effect, sizeof effect), colour);
    }
}

// Returns 0 to 3, used as an index into kWearColours. With a maximum of 100, durability 0 gives 3,
// 9 gives 2, 10 to 33 give 1 and 34 gives 0. The zero maximum is tested first, so an item without
// durability counts as unworn.
int WearLevel(const CItem& item) {
    if (item.m_usMaxDurability == 0)
        return 0;
    if (item.m_usDurability == 0)
        return 3;
    if (item.m_usDurability * 10u < item.m_usMaxDurability)
        return 2;
    if (item.m_usDurability * 3u < item.m_usMaxDurability)
        return 1;
    return 0;
}

// A third of the price, rounded down but at least 1: 100 gives 33, and both 2 and 0 give 1.
std::uint32_t OwnPrice(const CItem& item) {
    const std::uint32_t p = item.m_dwPrice / 3;
    return p < 1 ? 1 : p;
}

bool PriceShown() {
    ITipHost* host = TipHost();
    if (!host)
        return false;
    // Prices appear only while dialog 152 or 137 is shown, or while dialog 512 is shown and the
    // hover argument is 44.
    return host->IsDialogShown(152) || host->IsDialogShown(137) ||
           (host->GetHoverTipArg() == 44 && host->IsDialogShown(512));
}

void AddPriceLine(CTipWnd* tip, const CItem& item, bool bShopGoods, std::uint32_t ownPrice) {
    if (!PriceShown())
        return;
    // PriceShown is true only with a host installed, so TipHost() can be used below without a null
    // test.
    if (bShopGoods) {
        // Goods priced in the second currency show that price: the one the
        // shop asks and takes.
        if (TipHost()->GetShopPriceKind() == 1)
            Line(tip, Text(251375, item.m_dwPrice2), TIPCOLOR_WHITE);
        else
            Line(tip, Text(160318, item.m_dwPrice), TIPCOLOR_WHITE);
    } else {
        Line(tip, Text(160055, ownPrice), TIPCOLOR_WHITE);
    }
}

// A note equal to text 10075 is left out. Callers hand over a type's pszNote as well, which
// becomes a std::string here and so must not be null.
void AddNoteLine(CTipWnd* tip, const std::string& note) {
    if (note != Str(10075))
        Wrapped(tip, Text(160040, note), TIPCOLOR_WHITE);
}

// Bounded by the array size, so a name that fills m_szName without a terminator is still read
// correctly.
std::string Name(const CItem& item) {
    return std::string(item.m_szName, strnlen(item.m_szName, sizeof item.m_szName));
}

// The upgrade line of an item; the highest level and the level-requirement
// texts are given (the equipment-type tip takes them from the type).
void AddUpgradeLine(CTipWnd* tip, const CItem& item, std::uint32_t maxPlus, std::uint8_t reqLevel,
                    const char* positionText, std::uint32_t colour) {
    if (!item.m_bValid)
        return;
    // Only types from 100000 to 199999 and from 400000 to 599999 have an upgrade line; others
    // return without one.
    const int kind = ItemKind(item.m_idType);
    if (kind != 1 && kind != 4 && kind != 5)
        return;
    // m_dwAddition packs the plus level above four decimal digits of progress: 30250 is level 3
    // with progress 250, shown as 2.5%.
    const std::uint32_t plus = item.m_dwAddition / 10000;
    // The percentage needs a level below maxPlus and an addition record for the next one, looked
    // up with the type's units digit cleared (410233 becomes 410230). Otherwise levels up to 11
    // show the requirement text and levels from 12 on show text 251353.
    const std::uint32_t progress = item.m_dwAddition % 10000;
    // Below its type's highest plus level an item's next level has its line.
    if (plus < maxPlus &&
        RoleDataExQuery()->NeedPair(ROLETABLE_ITEM_ADDITION, item.m_idType / 10 * 10, plus + 1,
                                    "addition", "item tip"))
        Line(tip, Text(251352, Fmt("%.1f%%", progress * 0.01)), colour);
    else if (plus < 12)
        Line(tip, Text(160397, static_cast<int>(reqLevel), Safe(positionText), maxPlus), colour);
    else
        Line(tip, Str(251353), colour);
}

// Counts 0 and 1 share the text without a number.
void AddCountLine(CTipWnd* tip, std::uint8_t count) {
    if (count >= 2)
        Line(tip, Text(250088, static_cast<int>(count)), TIPCOLOR_WHITE);
    else
        Line(tip, Str(201355), TIPCOLOR_WHITE);
}

// Has to run after the content is added, since it measures box 0. On a screen 800 wide, a tip at x
// 700 with width 240 gets offset -140, which puts its right edge at 800.
void PlaceOnScreen(CTipWnd& tip, int x, int y, RECT* pOut) {
    int w = 0, h = 0;
    tip.GetBoxSize(0, w, h);
    // The caller gets the rectangle at the requested position, before the offsets below are
    // applied.
    if (pOut)
        *pOut = RECT{x, y, x + w, y + h};
    const int sw = CMyBitmap::GetScreenWidth();
    const int sh = CMyBitmap::GetScreenHeight();
    tip.m_nOffsetX = x + w > sw ? sw - x - w : 0;
    tip.m_nOffsetY = y + h > sh ? sh - y - h : 0;
}

std::string IconName(std::uint32_t idType) {
    return Fmt("Item%d", static_cast<int>(idType));
}

} // namespace

ITipHost* TipHost() {
    return g_pTipHost;
}

// Returns the previous host, so a caller can put it back afterwards.
ITipHost* InstallTipHost(ITipHost* pHost) {
    return std::exchange(g_pTipHost, pHost);
}

// ---- item tips ----

void CItemTipBuilder::ShowItemTip(const CItem* pItem, bool bShopGoods, int x, int y) {
    CTipWnd tip;
    RECT rc{};
    // For a null item nothing is built and rc stays zero, yet Show is still called.
    BuildItemTip(pItem, bShopGoods, x, y, &tip, &rc);
    tip.Show();
}

void CItemTipBuilder::MeasureItemTip(const CItem* pItem, bool bShopGoods, RECT* pOut) {
    // A null item leaves *pOut untouched, so the caller has to initialise it.
    if (!pItem)
        return;
    CTipWnd tip;
    // Built at the origin, so right and bottom of the result are the tip's width and height.
    BuildItemTip(pItem, bShopGoods, 0, 0, &tip, pOut);
}

void CItemTipBuilder::BuildItemTip(const CItem* pItem, bool bShopGoods, int x, int y, CTipWnd* pTip,
                                   RECT* pOut) {
    if (!pItem || !pTip)
        return;
    pTip->AddBox(x, y, 0x80000000, 240, 0, 1);
    pTip->AddPicture(4, 4, IconName(pItem->m_idType).c_str(), 0, 0, kItemAni);
    // Moves the text to the right of the icon placed at 4, 4.
    pTip->m_nIndent = 69;
    // Equipment is tested first, so an equipment item never reaches the position 10 branch.
    if (pItem->IsEquipment())
        AddEquipContent(pItem, bShopGoods, pTip);
    else if (GetItemPosition(pItem->m_idType) == 10)
        AddPosition10Content(pItem, bShopGoods, pTip);
    else
        AddItemContent(pItem, bShopGoods, pTip);
    PlaceOnScreen(*pTip, x, y, pOut);
}

void CItemTipBuilder::AddEquipContent(const CItem* pItem, bool bShopGoods, CTipWnd* tip) {
    if (!pItem || !tip)
        return;
    const CItem& item = *pItem;
    const std::uint32_t type = item.m_idType;
    const int plus = static_cast<int>(item.m_dwAddition / 10000);
    // The plus level joins the name only for a valid item that is not shop goods: an addition of
    // 30250 shows (+3).
    std::string name = !bShopGoods && plus > 0 && item.m_bValid ? Fmt("%s(+%d)", Name(item), plus)
                                                                : Fmt("%s", Name(item));
    // Looked up by item id and skipped for shop goods; only the value 1 adds the suffix.
    std::uint32_t ext = 0;
    if (!bShopGoods && g_objHero.QueryItemExtInfo(item.m_id, &ext) && ext == 1)
        name += Str(201850);
    Line(tip, name, TIPCOLOR_WHITE);
    // An invalid item ends here with its name and a red line: no requirements, no price and no
    // quality background.
    if (!item.m_bValid) {
        Line(tip, Str(160007), TIPCOLOR_RED);
        return;
    }
    AddUpgradeLine(tip, item, item.m_dwMaxPlus, item.m_ucReqLevel, GetPositionNameOf(type),
                   TIPCOLOR_WHITE);
    const QualityLook look = LookOf(GetQualityOf(type));
    tip->m_nBackMode = 1;
    tip->m_strBackAni = look.back;
    Line(tip, Text(200223, GetQualityText(type)), look.colour);
    Line(tip, Text(160035, ProfessionText(item.m_ucReqProfession)),
         HeroHasProfession(item.m_ucReqProfession) ? TIPCOLOR_WHITE : TIPCOLOR_RED);
    Line(tip, Text(10085, SexText(item.m_ucReqSex)),
         item.m_ucReqSex != 0 && item.m_ucReqSex != g_objHero.GetSex() ? TIPCOLOR_RED
                                                                       : TIPCOLOR_WHITE);
    if (item.m_ucReqLevel != 0)
        Line(tip, Text(10084, static_cast<int>(item.m_ucReqLevel)),
             item.m_ucReqLevel > g_objHero.GetLevel() ? TIPCOLOR_RED : TIPCOLOR_WHITE);
    // The two lookups use different keys: the name goes by GetWeaponKindOf, the skill by the type
    // without its last three digits, so 410230 asks for skill type 410.
    if (item.m_dwReqWeaponLevel != 0)
        Line(tip, Text(160257, WeaponName(GetWeaponKindOf(type)), item.m_dwReqWeaponLevel),
             WeaponRequirementUnmet(static_cast<int>(type / 1000), item.m_dwReqWeaponLevel)
                 ? TIPCOLOR_RED
                 : TIPCOLOR_WHITE);
    for (int i = 0; i < 10; ++i)
        if (item.m_usAttr[i] != 0)
            Line(tip, Text(kAttrTexts[i], static_cast<int>(item.m_usAttr[i])), TIPCOLOR_WHITE);
    Line(tip, Text(160022, StatusText(item.m_ucStatus)), TIPCOLOR_WHITE);
    // The ten bonus values start at the third entry of m_addition, so the array has to hold at
    // least twelve.
    AddBonusLines(tip, item.m_addition + 2);
    AddSocketLines(tip, item.m_ucGem, 10099, 10118, TIPCOLOR_SOCKET, false);
    Line(tip, Text(201111, item.m_nExtra), TIPCOLOR_WHITE);
    // Computed outside the position test, because the repair line further down needs it too.
    const int wear = WearLevel(item);
    // Items of position 9 get no durability line.
    if (GetItemPosition(type) != 9) {
        static const std::uint32_t kWearColours[] = {TIPCOLOR_WHITE, 0xf6ff00, 0x700084,
                                                     TIPCOLOR_RED};
        Line(tip,
             Text(160038, static_cast<int>(item.m_usDurability),
                  static_cast<int>(item.m_usMaxDurability)),
             kWearColours[wear]);
    }
    AddPriceLine(tip, item, bShopGoods, OwnPrice(item));
    // A description of "0" counts as none.
    if (!item.m_strDesc.empty() && item.m_strDesc != "0")
        Line(tip, Text(160036, item.m_strDesc), TIPCOLOR_WHITE);
    if (ITipHost* host = TipHost()) {
        const int arg = host->GetHoverTipArg();
        // Asked even outside repair mode, so a host has to answer for every equipment item. The
        // line itself needs repair mode, a hover argument other than 3 and 44, a cost other than
        // -1 and some durability left.
        const int cost = host->GetRepairCost(item);
        if (host->IsRepairMode() && arg != 3 && arg != 44 && cost != -1 && wear != 3)
            Line(tip, Text(160039, cost), TIPCOLOR_WHITE);
    }
    AddNoteLine(tip, item.m_strNote);
    if (item.m_usDurability == 0)
        Line(tip, Str(170002), TIPCOLOR_RED);
}

void CItemTipBuilder::AddPosition10Content(const CItem* pItem, bool bShopGoods, CTipWnd* tip) {
    if (!pItem || !tip)
        return;
    const CItem& item = *pItem;
    Line(tip, Fmt("%s", Name(item)), TIPCOLOR_WHITE);
    // What a use restores: the life and the mana (the equipment's first two
    // values, attack and defence, have texts of their own).
    if (item.m_usAttr[0] != 0)
        Line(tip, Text(kTextRestoresLife, static_cast<int>(item.m_usAttr[0])), TIPCOLOR_WHITE);
    if (item.m_usAttr[1] != 0)
        Line(tip, Text(kTextRestoresMana, static_cast<int>(item.m_usAttr[1])), TIPCOLOR_WHITE);
    // The values of the later uses stand under the first: their label is
    // blanked out.
    const long label = static_cast<long>(std::strlen(Str(160034))) - 2;
    std::vector<std::string> uses;
    // A mask of 0 shows text 160025. Otherwise bit k adds text 160026 + k, so mask 5 lists 160026
    // and 160028.
    if (item.m_ucUseMask == 0) {
        uses.push_back(Text(160034, Str(160025)));
    } else {
        for (int k = 0; k < 8; ++k)
            if (item.m_ucUseMask & (1u << k))
                uses.push_back(Text(160034, Str(160026 + static_cast<std::uint32_t>(k))));
    }
    for (std::size_t i = 0; i < uses.size(); ++i) {
        // A writable copy is needed for blanking; a text longer than 199 bytes is cut.
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s", uses[i].c_str());
        const std::size_t len = std::strlen(buf);
        // Blanks only when the text is longer than the label, so memset stays in front of the
        // terminator. The first use keeps its label.
        if (i > 0 && label >= 1 && len > static_cast<std::size_t>(label))
            std::memset(buf, ' ', static_cast<std::size_t>(label));
        Line(tip, buf, TIPCOLOR_WHITE);
    }
    AddCountLine(tip, item.m_ucCount);
    AddPriceLine(tip, item, bShopGoods, OwnPrice(item));
}

void CItemTipBuilder::AddItemContent(const CItem* pItem, bool bShopGoods, CTipWnd* tip) {
    if (!pItem || !tip)
        return;
    const CItem& item = *pItem;
    // These types are described from their type data alone, so count and price are left out.
    if (item.m_idType >= 4130000 && item.m_idType <= 4139999) {
        AddTypeRange413Content(item.m_idType, tip);
        return;
    }
    // This type shows its level even at +0. Its kind is 80, so AddUpgradeLine adds nothing for it.
    if (item.m_idType == 8003020)
        Line(tip, Fmt("%s(+%d)", Name(item), static_cast<int>(item.m_dwAddition / 10000)),
             TIPCOLOR_WHITE);
    else
        Line(tip, Fmt("%s", Name(item)), TIPCOLOR_WHITE);
    AddUpgradeLine(tip, item, item.m_dwMaxPlus, item.m_ucReqLevel, GetPositionNameOf(item.m_idType),
                   TIPCOLOR_YELLOW);
    if (item.IsExpCrystal())
        Line(tip, Text(160444, item.m_dwStoredExp), TIPCOLOR_WHITE);
    AddCountLine(tip, item.m_ucCount);
    AddNoteLine(tip, item.m_strNote);
    AddPriceLine(tip, item, bShopGoods, OwnPrice(item));
}

void CItemTipBuilder::AddTypeRange413Content(std::uint32_t idType, CTipWnd* tip) {
    SItemTypeInfo info;
    if (!tip || !GetItemTypeInfo(idType, info, "item tip"))
        return;
    Line(tip, Fmt("%s", info.szName), TIPCOLOR_WHITE);
    // The last two digits are the level shown: 4130005 shows 5, while 4130100 leaves 0 and takes
    // text 180005 instead.
    if (idType % 100 == 0)
        Line(tip, Text(200223, Str(180005)), TIPCOLOR_YELLOW);
    else
        Line(tip, Text(180007, static_cast<int>(idType % 100)), TIPCOLOR_YELLOW);
    Wrapped(tip, Text(160040, info.pszNote), TIPCOLOR_WHITE);
}

void CItemTipBuilder::AddTypeRange201003Content(std::uint32_t idType, CTipWnd* tip) {
    SItemTypeInfo info;
    if (!tip || !GetItemTypeInfo(idType, info, "item tip"))
        return;
    Line(tip, Fmt("%s", info.szName), TIPCOLOR_WHITE);
    AddCountLine(tip, info.ucCount);
    Wrapped(tip, Text(160040, info.pszNote), TIPCOLOR_WHITE);
    // Shown without asking PriceShown, so the second-currency price is there whichever window is
    // open.
    Line(tip, Text(251375, info.dwPrice2), TIPCOLOR_WHITE);
}

// ---- type tips ----

void CItemTipBuilder::ShowEquipTip(std::uint32_t idType, const CItem* pItem, int x, int y) {
    CTipWnd tip;
    BuildEquipTip(idType, pItem, x, y, &tip);
    tip.Show();
}

// Requirements, attributes and durability come from the type. The optional item only adds its plus
// level, upgrade line, status, sockets, extra value and description.
void CItemTipBuilder::BuildEquipTip(std::uint32_t idType, const CItem* pItem, int x, int y,
                                    CTipWnd* tip) {
    if (!tip || !IsGearType(idType))
        return;
    SItemTypeInfo info;
    // Looked up before the box is added, so an unknown type leaves the tip empty.
    if (!GetItemTypeInfo(idType, info, "item tip"))
        return;
    const QualityLook look = LookOf(GetQualityOf(idType));
    tip->AddBox(x, y, 0x80000000, 240, 0, 1);
    tip->m_nMargin = 4;
    tip->m_nBackMode = 1;
    tip->m_strBackAni = look.back;
    // Without an item the level is 0, and the bonuses below are those of the addition record for
    // level 0.
    const std::uint32_t plus = pItem ? pItem->m_dwAddition / 10000 : 0;
    tip->AddPicture(4, 4, IconName(idType).c_str(), 0, 0, kItemAni);
    tip->m_nIndent = 69;
    Line(tip, plus > 0 ? Fmt("%s(+%d)", info.szName, plus) : Fmt("%s", info.szName),
         TIPCOLOR_WHITE);
    if (pItem)
        AddUpgradeLine(tip, *pItem, info.dwMaxPlus, info.ucReqLevel, GetPositionNameOf(idType),
                       TIPCOLOR_WHITE);
    Line(tip, Text(200223, GetQualityText(idType)), look.colour);
    Line(tip, Text(160035, ProfessionText(info.ucReqProfession)),
         IsProfessionAllowedFor(g_objHero.GetProfession(), info.ucReqProfession) ? TIPCOLOR_WHITE
                                                                                 : TIPCOLOR_RED);
    Line(tip, Text(10085, SexText(info.ucReqSex)),
         info.ucReqSex != 0 && info.ucReqSex != g_objHero.GetSex() ? TIPCOLOR_RED : TIPCOLOR_WHITE);
    if (info.ucReqLevel != 0)
        Line(tip, Text(10084, static_cast<int>(info.ucReqLevel)),
             info.ucReqLevel > g_objHero.GetLevel() ? TIPCOLOR_RED : TIPCOLOR_WHITE);
    if (info.dwReqWeaponLevel != 0)
        Line(tip, Text(160257, WeaponName(GetWeaponKindOf(idType)), info.dwReqWeaponLevel),
             WeaponRequirementUnmet(GetWeaponKindOf(idType), info.dwReqWeaponLevel)
                 ? TIPCOLOR_RED
                 : TIPCOLOR_WHITE);
    // Differs from kAttrTexts only in entry 6, which is 160501 here and 160574 there.
    static const std::uint32_t kTypeAttrTexts[10] = {10097,  10098,  160566, 160567, 160568,
                                                     160569, 160501, 160020, 160021, 160056};
    for (int i = 0; i < 10; ++i)
        if (info.usAttr[i] != 0)
            Line(tip, Text(kTypeAttrTexts[i], static_cast<int>(info.usAttr[i])), TIPCOLOR_WHITE);
    if (pItem)
        Line(tip, Text(160022, StatusText(pItem->m_ucStatus)), TIPCOLOR_WHITE);
    // The record holds the bonuses as ten consecutive 32-bit values, 4 bytes apart; they are
    // copied out because AddBonusLines takes an array. Without a record no bonus line appears.
    if (const CRoleRecord* add = GetItemAddition(idType, plus)) {
        std::uint32_t bonus[10];
        for (int i = 0; i < 10; ++i)
            bonus[i] = add->U32(ItemTypeLayout::ADDITION_BONUS + 4 * static_cast<std::size_t>(i));
        AddBonusLines(tip, bonus);
    }
    if (pItem)
        AddSocketLines(tip, pItem->m_ucGem, 10099, 10118, TIPCOLOR_RED, false);
    if (pItem)
        Line(tip, Text(201111, pItem->m_nExtra), TIPCOLOR_WHITE);
    // A type has no current durability, so the maximum fills both places.
    Line(tip,
         Text(160038, static_cast<int>(info.usMaxDurability),
              static_cast<int>(info.usMaxDurability)),
         TIPCOLOR_WHITE);
    if (pItem && !pItem->m_strDesc.empty() && pItem->m_strDesc != "0")
        Line(tip, Text(160036, pItem->m_strDesc), TIPCOLOR_WHITE);
    AddNoteLine(tip, info.pszNote);
    PlaceOnScreen(*tip, x, y, nullptr);
}

void CItemTipBuilder::ShowItemTypeTip(std::uint32_t idType, int x, int y, CYvBaseWindow* pAnchorWnd,
                                      const void* pAnchorParent) {
    CTipWnd tip;
    BuildItemTypeTip(idType, x, y, pAnchorWnd, pAnchorParent, &tip);
    tip.Show();
}

void CItemTipBuilder::BuildItemTypeTip(std::uint32_t idType, int x, int y,
                                       CYvBaseWindow* pAnchorWnd, const void* pAnchorParent,
                                       CTipWnd* tip) {
    if (!tip || idType == 0)
        return;
    // Added before the type is looked up, so an unknown type still shows a box with its icon but
    // no lines.
    tip->AddBox(x, y, 0x80000000, 240, 0, 2);
    tip->m_nMargin = 8;
    tip->m_nLineSpace = 8;
    tip->AddPicture(4, 4, IconName(idType).c_str(), 0, 0, kItemAni);
    tip->m_nIndent = 69;
    // Equipment types and those of position 7 go to the general content even if their number lies
    // in one of the two ranges.
    const bool plain = !IsEquipmentType(idType) && GetItemPosition(idType) != 7;
    if (plain && idType >= 4130000 && idType <= 4139999)
        AddTypeRange413Content(idType, tip);
    else if (plain && idType >= 2010030 && idType <= 2010032)
        AddTypeRange201003Content(idType, tip);
    else
        AddItemTypeContent(idType, tip);
    // The anchor takes effect only as a pair; with either pointer null the window keeps its own
    // values. The tip stores plain pointers, so both have to stay valid while it uses them.
    if (pAnchorWnd && pAnchorParent) {
        tip->m_pAnchorWnd = pAnchorWnd;
        tip->m_pAnchorParent = pAnchorParent;
    }
}

void CItemTipBuilder::AddItemTypeContent(std::uint32_t idType, CTipWnd* tip) {
    SItemTypeInfo info;
    if (!tip || !GetItemTypeInfo(idType, info, "item tip"))
        return;
    Line(tip, Fmt("%s", info.szName), TIPCOLOR_WHITE);
    // An empty quality text drops the whole line, whereas BuildEquipTip shows it regardless.
    const char* quality = GetQualityText(idType);
    if (*quality)
        Line(tip, Text(200223, quality), LookOf(GetQualityOf(idType)).colour);
    Line(tip, Text(160035, ProfessionText(info.ucReqProfession)),
         IsProfessionAllowedFor(g_objHero.GetProfession(), info.ucReqProfession) ? TIPCOLOR_WHITE
                                                                                 : TIPCOLOR_RED);
    // Here the sex line is white whatever the hero's sex, and the level line appears even for
    // level 0, yellow once it is met.
    Line(tip, Text(10085, SexText(info.ucReqSex)), TIPCOLOR_WHITE);
    Line(tip, Text(10084, static_cast<int>(info.ucReqLevel)),
         info.ucReqLevel > g_objHero.GetLevel() ? TIPCOLOR_RED : TIPCOLOR_YELLOW);
    AddNoteLine(tip, info.pszNote);
}

void CItemTipBuilder::ShowPosition7ItemTip(const CItem* pItem, int x, int y) {
    CTipWnd tip;
    BuildPosition7ItemTip(pItem, x, y, &tip);
    tip.Show();
}

void CItemTipBuilder::BuildPosition7ItemTip(const CItem* pItem, int x, int y, CTipWnd* tip) {
    if (!pItem || !tip)
        return;
    const CItem& item = *pItem;
    tip->AddBox(x, y, 0x80000000, 280, 0, 2);
    tip->m_nMargin = 8;
    tip->m_nLineSpace = 8;
    std::uint32_t extra = 0;
    // Reset on failure, because extra steers the indent, the extra line and the face box below.
    if (!g_objHero.QueryItemExtInfo(item.m_id, &extra))
        extra = 0;
    tip->AddPicture(8, 8, IconName(item.m_idType).c_str(), 96, 96, kItemAni);
    tip->m_nIndent = extra != 0 ? 142 : 112;
    Line(tip, Fmt("%s", Name(item)), 0x0488dc);
    // Two gem bytes give 0 to 2, the index into kSocketLines; more sockets would need more entries
    // there.
    int sockets = 0;
    for (std::uint8_t g : item.m_ucGem)
        sockets += g != ITEM_GEM_NONE;
    static const std::pair<std::uint32_t, std::uint32_t> kSocketLines[] = {
        {201330, 0xdd433f}, {201331, 0x1111ad}, {201332, 0xab1eb2}};
    Line(tip, Str(kSocketLines[sockets].first), kSocketLines[sockets].second);
    // One table serves both item types and slot entries, so their keys share a number range. A
    // missing record gives an empty string, and the callers then skip the line.
    auto tipText = [](std::uint32_t key) {
        const CRoleRecord* r = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TIP_TEXT, key);
        return r ? r->Text(ItemTypeLayout::TEXT, ItemTypeLayout::TEXT_SIZE) : std::string();
    };
    const std::string typeTip = tipText(item.m_idType);
    if (!typeTip.empty())
        Wrapped(tip, typeTip, 0x11bfbf);
    tip->NextColumn();
    tip->AddSpace(5, 14);
    // The second column has no icon beside it, so its text starts at the edge.
    tip->m_nIndent = 0;
    int entries = 0;
    for (std::uint16_t e : item.m_usSlotEntry)
        entries += e != 0;
    if (entries > 0) {
        Line(tip, Text(201352, entries), 0xcecea7);
        for (int i = 0; i < 4; ++i) {
            // Empty slots are skipped but keep their number: entries in slots 1 and 3 are listed
            // as 1 and 3.
            if (item.m_usSlotEntry[i] == 0)
                continue;
            Line(tip, Text(201353, i + 1), 0x927a18);
            const std::string entryTip = tipText(item.m_usSlotEntry[i]);
            if (!entryTip.empty())
                Line(tip, entryTip, 0x2c9797);
        }
    }
    std::string extraLine = Text(201334, item.m_nExtra);
    if (extra != 0)
        extraLine += Text(201335, extra);
    Line(tip, extraLine, 0xcd0acd);
    // Splits the requirement into its tens and units digits: 45 gives texts 200254 and 200265. A
    // hundreds digit is dropped, so 145 reads the same.
    const int t = item.m_ucReqProfession / 10 % 10;
    const int u = item.m_ucReqProfession % 10;
    const std::string A =
        Text(201337, t >= 1 && t <= 9 ? Str(200250 + static_cast<std::uint32_t>(t)) : "");
    const std::string B =
        Text(201338, u >= 1 && u <= 9 ? Str(200260 + static_cast<std::uint32_t>(u)) : "");
    const std::string C = Text(201336, static_cast<int>(item.m_ucReqLevel));
    // The level text is padded to 20 characters so that the units digit's text starts in a fixed
    // place; a longer one pushes it to the right.
    Line(tip, Fmt("%-20s%s", C, u != 0 ? B : std::string()), TIPCOLOR_WHITE);
    if (t != 0)
        Line(tip, Fmt("%s", A), TIPCOLOR_WHITE);
    if (sockets > 0)
        AddSocketLines(tip, item.m_ucGem, 201347, 201348, 0x997bbc, true);
    Line(tip,
         Text(201349, static_cast<int>(item.m_usDurability),
              static_cast<int>(item.m_usMaxDurability)),
         item.m_usDurability < 10 ? TIPCOLOR_RED : TIPCOLOR_WHITE);
    if (!item.m_strDesc.empty())
        Line(tip, Text(201350, item.m_strDesc), TIPCOLOR_WHITE);
    if (!item.m_strNote.empty() && item.m_strNote != Str(200058))
        Wrapped(tip, item.m_strNote, 0x2c9797);
    int w = 0, h = 0;
    // Measured once the last line is in, because the face box is placed flush against the right
    // edge of the first box.
    tip->GetBoxSize(0, w, h);
    tip->AddBox(x + w, y, 0x80ffad33, 256, 256, 1);
    const CRoleRecord* face = RoleDataExQuery()->GetRecord(
        ROLETABLE_ITEM_FACE, static_cast<std::uint64_t>(item.m_idType));
    // The box at the side is added either way, but its picture and the two texts need a face
    // record and an extra value from 1 to 3.
    if (extra >= 1 && extra <= 3 && face) {
        const std::string picture =
            face->Text(ItemTypeLayout::FACE_PICTURE, ItemTypeLayout::FACE_FIELD_SIZE);
        tip->AddPicture(0, 0, picture.c_str(), 0, 0, "ani/NpcFace.Ani");
        // Starts 256 below the tip's top, directly under the picture box of that height.
        tip->AddBox(x + w, y + 256, 0x80ffd699, 256, 120, 1);
        Line(tip, face->Text(ItemTypeLayout::FACE_TEXT1, ItemTypeLayout::FACE_FIELD_SIZE),
             0x8d70c2);
        Line(tip, face->Text(ItemTypeLayout::FACE_TEXT2, ItemTypeLayout::FACE_FIELD_SIZE),
             0x8d70c2);
    }
}

// Gives code outside this source access to WeaponName, which is local to it.
std::string WeaponKindName(int nKind) {
    return WeaponName(nKind);
}
