#pragma once
// The cards on the hero's card stage, by type, in the order they came.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The card the hero's coach greeting adds.
constexpr int CARD_TYPE_COACH_GREETING = 10003;
// The type a capture card takes when none is given.
constexpr int CARD_TYPE_CAPTURE = 20005;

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

class CCardManager {
public:
    CCardManager();
    ~CCardManager();
    CCardManager(const CCardManager&) = delete;
    CCardManager& operator=(const CCardManager&) = delete;

    void AddCard(int nType) { AddTextCard(nType, ""); }
    // A card that shows a text of its own rather than its type's.
    void AddTextCard(int nType, const char* pszText);
    // A card with a copy of a target's capture rate and the name it was
    // given (type 0 is the capture card's own type); nothing for a null
    // record.
    void AddCaptureCard(const CaptureRateInfo* pRate, int nType, const char* pszName);
    void AddCaptureCardSimple(const CaptureRateInfo* pRate) { AddCaptureCard(pRate, 0, nullptr); }
    // The capture rate of the card at the index; null for another card.
    const CaptureRateInfo* GetCaptureRate(int nIndex) const;
    int GetCardAmount() const { return static_cast<int>(m_vecCard.size()); }
    // The type of the card at the index; 0 outside the stage.
    int GetCard(int nIndex) const;
    // The own text of the card at the index; empty for none.
    const std::string& GetCardOwnText(int nIndex) const;
    void Clear() {
        m_vecCard.clear();
        m_vecOwnText.clear();
        m_vecRate.clear();
    }

    // The texts of the card types as the card data gives them: null for a
    // type without a record.
    void SetCardText(int nType, const char* pszText) { m_mapTypeText[nType] = pszText; }
    const char* GetCardText(int nType) const;

private:
    std::vector<int> m_vecCard;
    std::vector<std::string> m_vecOwnText;
    std::vector<std::optional<CaptureRateInfo>> m_vecRate;
    std::map<int, std::string> m_mapTypeText;
};
