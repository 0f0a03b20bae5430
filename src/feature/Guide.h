#pragma once
// Guide and hint cards. The guide text is formatted with the level the
// user-info message keeps in g_nGuideLevel and the bonus of that level.

// Set by the user-info message.
extern int g_nGuideLevel;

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

    // 100 for levels 1 to 3, 200 for 4 and 5, 300 for 6, 0 otherwise.
    static int GetGuideBonus(int nLevel);

private:
    int m_nValue = 0;
};
