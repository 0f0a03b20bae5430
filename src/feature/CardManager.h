#pragma once
// The cards on the hero's card stage, by type, in the order they came.
#include <map>
#include <string>
#include <vector>

// The card the hero's coach greeting adds.
constexpr int CARD_TYPE_COACH_GREETING = 10003;

class CCardManager {
public:
    CCardManager();
    ~CCardManager();
    CCardManager(const CCardManager&) = delete;
    CCardManager& operator=(const CCardManager&) = delete;

    void AddCard(int nType) { AddTextCard(nType, ""); }
    // A card that shows a text of its own rather than its type's.
    void AddTextCard(int nType, const char* pszText);
    int GetCardAmount() const { return static_cast<int>(m_vecCard.size()); }
    // The type of the card at the index; 0 outside the stage.
    int GetCard(int nIndex) const;
    // The own text of the card at the index; empty for none.
    const std::string& GetCardOwnText(int nIndex) const;
    void Clear() {
        m_vecCard.clear();
        m_vecOwnText.clear();
    }

    // The texts of the card types as the card data gives them: null for a
    // type without a record.
    void SetCardText(int nType, const char* pszText) { m_mapTypeText[nType] = pszText; }
    const char* GetCardText(int nType) const;

private:
    std::vector<int> m_vecCard;
    std::vector<std::string> m_vecOwnText;
    std::map<int, std::string> m_mapTypeText;
};
