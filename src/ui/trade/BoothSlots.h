#pragma once
// What the long-term booth windows share in drawing their goods: the price
// with its currency picture, the booth number as digit pictures over a
// hidden static, and the window texts with escapes.
#include <cstdint>
#include <span>
#include <string>

struct BoothEntry;
class CBoothView;
class CDlgBoothSettle;
class CMyYvButton;
class CMyYvImage;
class CMyYvStatic;
class CYvBaseWindow;
class CYvCtrl;
class CMyYvEdit;
struct MSG;

namespace boothslots {

// The currency pictures of a price.
constexpr const char* CURRENCY_MONEY = "Booth_Money";
constexpr const char* CURRENCY_EMONEY = "Booth_EMoney";
// The digit pictures step this far right.
constexpr int NUMBER_DIGIT_STEP = 20;

// The entry's one price (emoney when set, else money) with thousands commas
// into the price control, and its currency picture into the icon control.
void WritePrice(CYvCtrl& price, CYvCtrl& currency, const BoothEntry& entry);
// Picture type of a Phantling's face in a goods slot.
constexpr int PICTYPE_FACE = 14;

// Entry nIndex into a goods slot: an item as picture type nItemPicType named
// by the index (the picture draws the booth's item there) with its quality
// and, with bPlusLevel, its plus level, a Phantling by its face; then its
// price. An entry without its object leaves the slot as it is (false).
bool FillGoodsSlot(CMyYvImage& picture, CYvCtrl& price, CYvCtrl& currency, const BoothEntry& entry,
                   int nIndex, int nItemPicType, bool bPlusLevel = true);
// The price text alone: "1,234,567".
std::string PriceText(std::uint64_t u64Price);
// "%u" of the number into the hidden static that places the digits.
void WriteNumber(CYvCtrl& number, std::uint32_t nNumber);
// The number the static holds as "LongBooth_Num<d>" pictures: the tens at
// its left (numbers above 9 only), the ones NUMBER_DIGIT_STEP to the right;
// only the last two digits show. Nothing for an empty static.
void DrawNumber(const CYvCtrl& number);
// A data-set text with its "\t", "\n" and "\b" escapes made real.
void SetEscapedText(CYvCtrl& ctrl, const std::string& text);

// The booth's typed numbers take no paste: Ctrl+V while the edit has the
// focus, and the right button's press and release over it, are swallowed.
bool IsPasteIntoEdit(const MSG* pMsg, const CMyYvEdit& edit);

// Where goods put into the hero's booth are dragged from.
constexpr int DRAG_SOURCE_BAG = 4;
constexpr int DRAG_SOURCE_PHANTLINGS = 29;
// The goods being dragged onto an empty slot of the hero's booth: a bag item
// or an own Phantling, the Phantling refused with its red line when it bears
// a totem mark or may not be traded. Taken goods become nPendingGoods (the
// bag index or the Phantling's id, which the price answer reads) and the
// price question is asked; false when nothing fitting was dragged.
bool PutDraggedGoods(int& nPendingGoods);
// The hero's booth gives entry nIndex back (a Phantling or an item).
void TakeBack(int nIndex);
// The hero's own booth windows (the stall and the long-term booth).
// The settlement report: shown, or hidden while it is up; nothing without.
void ToggleSettle(CDlgBoothSettle* pSettle);
// A booth with a timer shows its timed text and the time left; one without
// shows its idle text and the remote browse button.
void ShowTimerControls(bool bTimed, CYvCtrl& remote, CYvCtrl& idleText, CYvCtrl& timedText,
                       CYvCtrl& timeLeft);
// Each frame: a take-back button over each slot with goods, the currency
// pictures of the booth's entries, and with a timer the hours and minutes
// left.
void ShowOwnGoods(std::span<CMyYvButton> takeBack, std::span<CMyYvStatic> currencies,
                  std::span<const CMyYvImage> goods, int nPageStart, CYvCtrl& timeLeft);

// Buying entry nIndex of a viewed booth: goods priced in money are bought at
// once; emoney goods ask first (boxes 235/236), the box's OK buying them.
void BuyEntry(CBoothView& view, int nIndex);

} // namespace boothslots
