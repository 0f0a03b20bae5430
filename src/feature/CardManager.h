#pragma once
// Hint cards: small picture notices that appear in the card area, stay a
// while, fly to the pile and are finally dropped. The hero's card manager
// owns every card through its four stages (new, flying, pile, old); anyone
// adds a card by its type, the main dialog runs and draws the manager every
// frame.
#include "gamemap/GamemapTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CRoleRecord;
class IMy3DEffect;

// The card the hero's coach greeting adds.
constexpr int CARD_TYPE_COACH_GREETING = 10003;
// The type a capture card takes when none is given.
constexpr int CARD_TYPE_CAPTURE = 20005;

// The card type record (extended role data, ROLETABLE_CARD_TYPE by type).
namespace CardTypeLayout {
constexpr std::size_t GRADE = 0; // u8, 1-4 pick the frame
constexpr std::size_t EFFECT = 4;
constexpr std::size_t FLIGHT_EFFECT = 36;
constexpr std::size_t ARRIVAL_EFFECT = 68;
constexpr std::size_t EFFECT_SIZE = 32;
constexpr std::size_t SECTION = 100; // picture section in "ani/Card.ani"
constexpr std::size_t SECTION_SIZE = 32;
constexpr std::size_t TEXT = 132;
constexpr std::size_t TEXT_SIZE = 256;
constexpr std::size_t NAME = 388; // the card's name in the card lists
constexpr std::size_t NAME_SIZE = 32;
} // namespace CardTypeLayout

// What capturing a monster asks (extended role data, ROLETABLE_CAPTURE_NEED
// by the monster's look): with the flag, a Phantling at the capture post of
// at least the level; any item type named must be in the bag.
namespace CaptureNeedLayout {
constexpr std::size_t FLAG = 0;      // u16
constexpr std::size_t LEVEL = 2;     // u16
constexpr std::size_t ITEM_TYPE = 4; // u32, 0 none
} // namespace CaptureNeedLayout

// The capture-rate details of a battle target that a capture card shows: the
// battle fills one per fighter from the attribute pairs of its card record.
struct CaptureRateInfo {
    std::uint32_t dwRate = 0;
    std::uint8_t bRateFlag = 0;
    std::int32_t nValueA = 0;
    std::int32_t nValueB = 0;
    std::int32_t nValueC = 0;
    std::int32_t nValueD = 0;
    std::int32_t nValueE = 0;
    std::int32_t nFinal = 0;
    std::int32_t nSecondFinal = 0;
    std::int32_t nSecondValue = 0;
    // Set on the copy kept for the hero's own Phantling.
    std::uint8_t bSecond = 0;
};

// A card's place on the screen.
struct SCardRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// ---- The card settings of the process. ----
struct SCardTimes {
    std::uint32_t dwShown = 10000; // in the card area
    std::uint32_t dwFlight = 1000; // flying to the pile
    std::uint32_t dwPile = 120000; // kept in the pile
};
// Reads the durations from the card-timing record (a 0 becomes 1); the
// defaults stay without one.
void LoadCardTimes();
const SCardTimes& GetCardTimes();
// The pile's rectangle: its start (top-left) and end points.
void SetCardPoints(POINT ptStart, POINT ptEnd);
// The card area: origin at the first corner, width and height to the second.
void SetCardArea(POINT ptFirst, POINT ptSecond);
POINT GetCardAreaOrigin();
POINT GetCardAreaSize();
// The card type's text: "" when empty, null without a record.
const char* GetCardText(int nType);
const CRoleRecord* GetCardTypeRecord(int nType);

class CCard {
public:
    explicit CCard(int nType);
    virtual ~CCard();
    CCard(const CCard&) = delete;
    CCard& operator=(const CCard&) = delete;

    virtual void Show();
    // Advances the card's effect one frame.
    virtual void Process();
    // The type's text ("" when empty, null without a record).
    virtual const char* GetText() const;

    const CRoleRecord* GetTypeRecord() const { return GetCardTypeRecord(m_nType); }
    int GetType() const { return static_cast<int>(m_nType); }
    std::uint32_t GetSerial() const { return m_nSerial; }
    void SetRect(POINT ptTopLeft, POINT ptBottomRight);
    const SCardRect& GetRect() const { return m_rcCard; }
    void SetAlpha(int nAlpha) { m_ucAlpha = static_cast<std::uint8_t>(nAlpha); }
    int GetAlpha() const { return m_ucAlpha; }
    // The pile rectangle this card flies into; the card starts moving.
    void SetPath(POINT ptFrom, POINT ptTo);
    bool IsMoving() const { return m_bMoving != 0; }
    POINT GetPathFrom() const { return m_ptPathFrom; }
    // Held under the cursor: counts as just expired, shown while held.
    void Hold();
    void Release() { m_bHeld = 0; }
    bool IsHeld() const { return m_bHeld != 0; }
    bool HitTest(POINT pt) const;
    bool Contains(POINT pt) const;
    bool IsVisible() const;
    bool IsFadeDone() const;
    bool IsKept() const;
    // How far a flying card is on its way to the pile, 0 to 1.
    double GetFlightRatio() const;

protected:
    // Draws frame and picture at the rectangle; false when nothing could be.
    bool DrawAt(int x, int y, int w, int h, int nAlpha) const;
    void ShowEffectAt(int x, int y) const;

    std::uint32_t m_nSerial = 0;
    std::uint8_t m_bHeld = 0;
    std::uint8_t m_bFlightReady = 0;
    std::uint8_t m_bMoving = 0;
    std::uint8_t m_bLeavePosted = 0;
    std::uint32_t m_bArrivalPending = 1;
    float m_fCurve = 0.0f; // horizontal flight distance
    std::int32_t m_nFlightDy = 0;
    std::uint32_t m_nType = 0;
    std::uint32_t m_dwCreated = 0;
    std::uint8_t m_ucAlpha = 255;
    SCardRect m_rcCard{};
    POINT m_ptPathFrom{};
    POINT m_ptPathTo{};
    IMy3DEffect* m_pEffect = nullptr;
};

// A card that shows a text of its own rather than its type's.
class CTextCard : public CCard {
public:
    explicit CTextCard(int nType) : CCard(nType) {}
    const char* GetText() const override { return m_strText.c_str(); }
    void SetText(const char* pszText) { m_strText = pszText ? pszText : ""; }

private:
    std::string m_strText;
};

class CCardManager {
public:
    CCardManager();
    virtual ~CCardManager();
    CCardManager(const CCardManager&) = delete;
    CCardManager& operator=(const CCardManager&) = delete;

    CCard* AddCard(int nType);
    CCard* AddTextCard(int nType, const char* pszText);
    // A card with a copy of a target's capture rate and the name it was
    // given (type 0 is the capture card's own type); nothing for a null
    // record.
    CCard* AddCaptureCard(const CaptureRateInfo* pRate, int nType, const char* pszName);
    CCard* AddCaptureCardSimple(const CaptureRateInfo* pRate) {
        return AddCaptureCard(pRate, 0, nullptr);
    }

    // Once per frame, with the cursor.
    void Process(POINT ptCursor);
    // The drawing, in two parts: the pile lies on its button, under the
    // windows; the flying and new cards are notices over them. A frame that
    // draws windows calls ShowPile before them and ShowMoving after.
    void ShowPile();
    void ShowMoving();

    // Counted over the old, pile, flying and new cards in that order.
    int GetCardAmount() const;
    CCard* GetCard(int nIndex) const;
    const CRoleRecord* GetCardRecord(int nIndex) const;
    CCard* FindCard(std::uint32_t nSerial) const;
    // Reading aids over GetCard: the card's type (0 past the end), the own
    // text of a text card or the name of a capture card ("" otherwise), and
    // a capture card's rate (null otherwise).
    int GetCardType(int nIndex) const;
    std::string GetCardOwnText(int nIndex) const;
    const CaptureRateInfo* GetCaptureRate(int nIndex) const;

    int GetNewAmount() const { return static_cast<int>(m_vecNew.size()); }
    int GetFlyingAmount() const { return static_cast<int>(m_vecFlying.size()); }
    int GetPileAmount() const { return static_cast<int>(m_vecPile.size()); }
    int GetOldAmount() const { return static_cast<int>(m_vecOld.size()); }
    int GetHover() const { return m_nHover; }
    // Sends every card still in the area or flying into the pile rectangle.
    void SetPathAll(POINT ptFrom, POINT ptTo);

    void ClearOld();
    void Clear();

private:
    using Stage = std::vector<std::unique_ptr<CCard>>;
    CCard* Append(std::unique_ptr<CCard> pCard);
    static void Destroy(Stage& stage);

    Stage m_vecPile;
    Stage m_vecFlying;
    Stage m_vecNew;
    Stage m_vecOld;
    int m_nHover = -1;
};
