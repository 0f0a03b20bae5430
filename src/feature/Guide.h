#pragma once
// Guide and hint cards, and the hero's coach data. The guide text is
// formatted with the level the user-info message keeps in g_nGuideLevel and
// the bonus of that level. The coach records fill the coach values, the last
// pairing of two roles and the greeting values by role.
#include <cstdint>
#include <map>

class CCardManager;

// The hero's VIP grade (1 to 6, 0 for none), set by the user-info message.
extern int g_nGuideLevel;
// The text of the guide's hint card, formatted with the grade and its quota;
// the card stands on the stage under the same number.
constexpr int GUIDE_HINT_CARD_TEXT = 80001;

class CGuide {
public:
    CGuide();
    ~CGuide();
    CGuide(const CGuide&) = delete;
    CGuide& operator=(const CGuide&) = delete;

    void Reset();

    // The value the attribute updates keep (code 67).
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }
    // The greeting value kept for a role, 0 when none.
    std::uint16_t GetValue(std::uint32_t idRole) const;
    void SetValue(std::uint32_t idRole, std::uint16_t usValue) { m_mapRoleValue[idRole] = usValue; }

    // 100 for levels 1 to 3, 200 for 4 and 5, 300 for 6, 0 otherwise.
    static int GetGuideBonus(int nLevel);

    // The hint card waits for the interface's frame: pending from the
    // guide's making (a reset leaves it), again at midnight for a VIP hero,
    // cleared once the card was asked for.
    void SetHintPending(bool bPending) { m_bHintPending = bPending; }
    bool IsHintPending() const { return m_bHintPending; }
    // While the card is pending: adds the hint card of type 80001, its card
    // type's text formatted with the VIP grade and its quota (none when the
    // type has no text), then clears the flag either way.
    void ShowHintCard(CCardManager& cards);

    std::uint32_t m_dwCoachValue = 0;
    std::uint32_t m_dwRewardValue = 0;
    std::uint32_t m_dwBucketValue = 0;
    std::uint32_t m_dwBucketTime = 0;
    // The last pairing: the second role's id, then the first's.
    std::uint32_t m_idPair[2] = {};
    std::uint32_t m_dwPairValue = 0;
    float m_fValue[2] = {};
    std::uint16_t m_usPairValue[2] = {};

    // The last coach event as the coach's popups read it: the coach and the
    // student of the pairing, the greeting's first real value and the contact
    // key each side received.
    std::uint32_t GetCoachId() const { return m_idPair[0]; }
    std::uint32_t GetStudentId() const { return m_idPair[1]; }
    float GetGreetValue() const { return m_fValue[0]; }
    std::uint16_t GetStudentContactKey() const { return m_usPairValue[0]; }
    std::uint16_t GetCoachContactKey() const { return m_usPairValue[1]; }

    // Sends the bucket of the bucket value: 120, 240, 360, 480 or 600, the
    // first not below it; 0 above 600.
    void SendBucket() const;
    static std::uint32_t BucketOf(std::uint32_t dwValue);

private:
    int m_nValue = 0;
    bool m_bHintPending = true;
    std::map<std::uint32_t, std::uint16_t> m_mapRoleValue;
};
