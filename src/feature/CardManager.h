#pragma once
// The cards on the hero's card stage, by type, in the order they came.
#include <vector>

// The card the hero's coach greeting adds.
constexpr int CARD_TYPE_COACH_GREETING = 10003;

class CCardManager {
public:
    CCardManager();
    ~CCardManager();
    CCardManager(const CCardManager&) = delete;
    CCardManager& operator=(const CCardManager&) = delete;

    void AddCard(int nType) { m_vecCard.push_back(nType); }
    int GetCardAmount() const { return static_cast<int>(m_vecCard.size()); }
    // The type of the card at the index; 0 outside the stage.
    int GetCard(int nIndex) const;
    void Clear() { m_vecCard.clear(); }

private:
    std::vector<int> m_vecCard;
};
