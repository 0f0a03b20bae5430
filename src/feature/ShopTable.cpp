/*
 * Parses the shop table's text lines into role data records, the same records CShop later reads.
 * LoadShopTable hands each line to ParseShopLine, which picks the form by the first word, checks
 * the values and stores one record. Every refusal returns before SetRecord, so a bad line leaves
 * no partial record, and loading goes on with the next line.
 */
#include "feature/ShopTable.h"

#include "dataset/DataPath.h"
#include "foundation/BaseFunc.h"
#include "foundation/TableLines.h"
#include "roledata/RoleData.h"

#include <cstdint>
#include <sstream>
#include <vector>

namespace {

constexpr std::uintmax_t kMaxShopFile = 1 << 20;
constexpr std::size_t kMaxShopLine = 2048;

// Accepts plain decimal digits only, so "-1", "+5" and "12x" are refused. The limit of 10
// characters matches 4294967295, the largest 32-bit value, and keeps std::stoull from throwing on
// overflow; 9999999999 passes the length test and is caught by the range test.
bool ReadId(std::istringstream& in, std::uint32_t& out) {
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 10)
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    const unsigned long long v = std::stoull(word);
    if (v > 0xFFFFFFFFull)
        return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// "shop <id> <list kind> <currency 0/1> <name> <type>..." or
// "emoney <type> [<category> <hot> <new> <description>]"; the reason of a refusal goes to pszWhy.
bool ParseShopLine(const std::string& line, const char*& pszWhy) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    IRoleDataEx* pData = RoleDataExQuery();
    if (kind == "emoney") {
        std::uint32_t idType = 0;
        if (!ReadId(in, idType) || idType == 0) {
            pszWhy = "no good type";
            return false;
        }
        // A type alone is listed without its goods entry; the shop window
        // reports it.
        std::size_t nSize = EmoneyGoodsLayout::CATEGORY;
        std::uint32_t category = 0, hot = 0, fresh = 0;
        std::string text;
        // Skipping blanks sets eof when nothing follows the type. "emoney 1234" therefore makes a
        // type-only record, while "emoney 1234 2" enters the block and is refused for its missing
        // hot-sale value.
        if (in >> std::ws; !in.eof()) {
            if (!ReadId(in, category) || !ReadId(in, hot) || !ReadId(in, fresh)) {
                pszWhy = "bad category, hot-sale or new-sale value";
                return false;
            }
            // The description is the whole rest of the line, blanks included. It may be absent:
            // the text then stays empty and the record still gets its full size.
            std::getline(in >> std::ws, text);
            if (text.size() >= EmoneyGoodsLayout::TEXT_SIZE) {
                pszWhy = "description too long";
                return false;
            }
            nSize = EmoneyGoodsLayout::SIZE;
        }
        // The record's size carries meaning: CShop::BuildList creates an SEmoneyGoods only when
        // the size reaches EmoneyGoodsLayout::SIZE.
        CRoleRecord r(nSize);
        r.PutU32(EmoneyGoodsLayout::TYPE, idType);
        if (nSize == EmoneyGoodsLayout::SIZE) {
            r.PutU32(EmoneyGoodsLayout::CATEGORY, category);
            r.PutU32(EmoneyGoodsLayout::HOT_SALE, hot);
            r.PutU32(EmoneyGoodsLayout::NEW_SALE, fresh);
            r.PutText(EmoneyGoodsLayout::TEXT, text, EmoneyGoodsLayout::TEXT_SIZE);
        }
        // The key is the number of entries so far, 0 for the first and 1 for the next, so a type
        // listed twice gets two entries.
        pData->SetRecord(ROLETABLE_EMONEY_GOODS,
                         static_cast<std::uint64_t>(pData->GetRecordAmount(ROLETABLE_EMONEY_GOODS)),
                         r);
        return true;
    }
    if (kind != "shop") {
        pszWhy = "unknown kind";
        return false;
    }
    std::uint32_t id = 0, listKind = 0, currency = 0;
    std::string name;
    // The name is read as one word, so it can't contain a blank; what follows would be taken as a
    // good type.
    if (!ReadId(in, id) || id == 0 || !ReadId(in, listKind) || !ReadId(in, currency) ||
        currency > 1 || !(in >> name)) {
        pszWhy = "bad id, list kind, currency or name";
        return false;
    }
    if (name.size() >= ShopLayout::NAME_SIZE) {
        pszWhy = "name too long";
        return false;
    }
    std::vector<std::uint32_t> types;
    std::string rest;
    while (in >> rest) {
        // Each word gets its own stream so that a bad word is told apart from the end of the line.
        // Calling ReadId on the line itself would return false for both.
        std::istringstream one(rest);
        std::uint32_t idType = 0;
        if (!ReadId(one, idType) || idType == 0) {
            pszWhy = "bad good type";
            return false;
        }
        types.push_back(idType);
    }
    if (types.size() > ShopLayout::MAX_GOODS) {
        pszWhy = "too many goods";
        return false;
    }
    CRoleRecord r(ShopLayout::TYPES);
    r.PutU32(0, id);
    r.PutU32(ShopLayout::LIST_KIND, listKind);
    r.PutText(ShopLayout::NAME, TableName(name), ShopLayout::NAME_SIZE);
    r.PutU32(ShopLayout::CURRENCY, currency);
    r.PutU32(ShopLayout::AMOUNT, static_cast<std::uint32_t>(types.size()));
    // These offsets must agree with the ones CShop::BuildList reads.
    for (std::size_t i = 0; i < types.size(); ++i)
        r.PutU32(ShopLayout::TYPES + 4 * i, types[i]);
    pData->SetRecord(ROLETABLE_SHOP, id, r);
    return true;
}

} // namespace

int LoadShopTable(const std::string& path) {
    int taken = 0;
    ForEachTableLine(plat::data::FindDataFile(path), {kMaxShopFile, kMaxShopLine, 0}, "shop table",
                     path, [&](const std::string& line, int number) {
                         const char* pszWhy = "";
                         if (!ParseShopLine(line, pszWhy)) {
                             LogMsg("shop table %s line %d refused: %s", path.c_str(), number,
                                    pszWhy);
                             return;
                         }
                         ++taken;
                     });
    return taken;
}
