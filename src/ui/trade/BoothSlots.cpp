#include "ui/trade/BoothSlots.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "ui/base/MyYvImage.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace boothslots {

namespace {
constexpr const char* kBoothNumberAni = "ani/Control.Ani";
// The data-set texts the windows escape are at most this long.
constexpr std::size_t BOOTH_ESCAPED_TEXT_MAX = 1024;

void DrawBoothDigit(unsigned nDigit, int x, int y) {
    IGameDataSet* pData = GameDataSetQuery();
    if (pData == nullptr)
        return;
    char szSection[32];
    std::snprintf(szSection, sizeof szSection, "LongBooth_Num%u", nDigit);
    CAni* pAni = pData->GetDataAni(kBoothNumberAni, szSection, 1);
    if (CMyPicture* p = pAni != nullptr ? pAni->GetFrame(0) : nullptr)
        p->Show(x, y);
}
} // namespace

std::string PriceText(std::uint64_t u64Price) {
    char sz[48];
    // Prices are signed 64-bit on the wire's reading side.
    std::snprintf(sz, sizeof sz, "%" PRId64, static_cast<std::int64_t>(u64Price));
    ConvertText(sz, 2);
    return sz;
}

void WritePrice(CYvCtrl& price, CYvCtrl& currency, const BoothEntry& entry) {
    price.SetWindowTextA(PriceText(entry.GetPrice()).c_str());
    currency.SetBackGroundAni(entry.IsEmoney() ? CURRENCY_EMONEY : CURRENCY_MONEY);
}

bool FillGoodsSlot(CMyYvImage& picture, CYvCtrl& price, CYvCtrl& currency, const BoothEntry& entry,
                   int nIndex, int nItemPicType) {
    char sz[32];
    if (entry.kind == BOOTHENTRY_PHANTLING && entry.pPhantling != nullptr) {
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(entry.pPhantling->GetFace()));
        picture.SetPicture(sz, 0, false, PICTYPE_FACE);
    } else if (entry.kind == BOOTHENTRY_ITEM && entry.pItem != nullptr) {
        std::snprintf(sz, sizeof sz, "%i", nIndex);
        picture.SetPicture(sz, 0, false, nItemPicType);
        picture.SetItemQuality(GetItemGrade(*entry.pItem));
        picture.SetPlusLevel(static_cast<int>(entry.pItem->m_dwAddition / 10000));
    } else {
        return false;
    }
    WritePrice(price, currency, entry);
    return true;
}

void WriteNumber(CYvCtrl& number, std::uint32_t nNumber) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(nNumber));
    number.SetWindowTextA(sz);
}

void DrawNumber(const CYvCtrl& number) {
    const std::string& text = number.GetWindowText();
    if (text.empty())
        return;
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 10);
    RECT rc{};
    number.GetWindowRect(rc);
    if (v > 9)
        DrawBoothDigit(static_cast<unsigned>((v / 10) % 10), rc.left, rc.top);
    DrawBoothDigit(static_cast<unsigned>(v % 10), rc.left + NUMBER_DIGIT_STEP, rc.top);
}

void SetEscapedText(CYvCtrl& ctrl, const std::string& text) {
    char sz[BOOTH_ESCAPED_TEXT_MAX];
    std::snprintf(sz, sizeof sz, "%s", text.c_str());
    ConvertText(sz, 0);
    ctrl.SetWindowTextA(sz);
}

} // namespace boothslots
