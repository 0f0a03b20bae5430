/*
 * Draws five counters of the hero as rows of digit pictures, one row at each anchor control. Show
 * reads the counters from g_objHeroBless on each call and keeps no copy, so a changed value
 * appears at the next draw. ShowNumber splits a value into decimal digits, and DigitPicture names
 * the picture section for each digit in the row's colour.
 */
#include "ui/main/DlgFiveElement.h"

#include "dataset/GameDataSet.h"
#include "feature/HeroBless.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kElementAni = "ani/Control.Ani";
constexpr unsigned kLabelIds[] = {3506, 3507, 3509, 3511, 3513};
// In colour-index order, so m_anchors[i] belongs to colour i. The hero's own order differs in wood
// and water, which is why Show pairs them by name.
constexpr unsigned kAnchorIds[] = {FIVEELEMENT_IDC_METAL, FIVEELEMENT_IDC_WOOD,
                                   FIVEELEMENT_IDC_WATER, FIVEELEMENT_IDC_FIRE,
                                   FIVEELEMENT_IDC_EARTH};
// One digit is this wide; a field holds three.
constexpr int kDigitWidth = 8;

// The hero keeps its counters as metal, water, wood, fire, earth.
constexpr int HERO_METAL = 0;
constexpr int HERO_WATER = 1;
constexpr int HERO_WOOD = 2;
constexpr int HERO_FIRE = 3;
constexpr int HERO_EARTH = 4;

} // namespace

const char* CDlgFiveElement::DigitPicture(int nColour, int nDigit) {
    // Each colour's digits are its section name with the digit after it.
    static const auto kRows = [] {
        // The spelling, mixed case included, goes straight into the section name: colour 1 with
        // digit 7 gives "Element_woodNum7".
        const char* const kColours[5] = {"gold", "wood", "Water", "Fire", "Dust"};
        std::array<std::array<std::string, 10>, 5> rows;
        for (std::size_t c = 0; c < rows.size(); ++c)
            for (std::size_t d = 0; d < rows[c].size(); ++d)
                rows[c][d] = std::string("Element_") + kColours[c] + "Num" + std::to_string(d);
        return rows;
    }();
    // Checked before the casts, since a negative index would turn into a huge unsigned one. The
    // returned pointer stays valid because the table is static.
    if (nColour < 0 || nColour > 4 || nDigit < 0 || nDigit > 9)
        return nullptr;
    return kRows[static_cast<std::size_t>(nColour)][static_cast<std::size_t>(nDigit)].c_str();
}

void CDlgFiveElement::DoDataExchange() {
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        DDX_Control(kLabelIds[i], m_labels[i]);
        DDX_Control(kAnchorIds[i], m_anchors[i]);
    }
}

int CDlgFiveElement::OnInitDialog() {
    SetUpOnce();
    AddShown(m_labels, m_anchors);
    return 1;
}

int CDlgFiveElement::Show() {
    // The base draws first so that the digits land on top of the panel.
    CMyYvDialog::Show();
    const std::uint8_t* v = g_objHeroBless.ucElement;
    ShowNumber(m_anchors[0], FIVEELEMENT_METAL, v[HERO_METAL]);
    ShowNumber(m_anchors[2], FIVEELEMENT_WATER, v[HERO_WATER]);
    ShowNumber(m_anchors[1], FIVEELEMENT_WOOD, v[HERO_WOOD]);
    ShowNumber(m_anchors[3], FIVEELEMENT_FIRE, v[HERO_FIRE]);
    ShowNumber(m_anchors[4], FIVEELEMENT_EARTH, v[HERO_EARTH]);
    return 1;
}

void CDlgFiveElement::ShowNumber(const CYvBaseWindow& ctrl, int nColour, int nValue) const {
    RECT rc{};
    ctrl.GetWindowRect(rc);
    char text[16] = {};
    const int n = std::snprintf(text, sizeof text, "%d", nValue);
    if (n <= 0)
        return;
    // Aligns the number to the right of its field: 7 is drawn at offset 16, 42 at 8 and 16, and
    // 255 at 0, 8 and 16. A counter is one byte, so three digits are enough.
    const int nOffset = n == 1 ? 2 * kDigitWidth : n == 2 ? kDigitWidth : 0;
    IGameDataSet* pData = GameDataSetQuery();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        // A character that is no digit, such as the minus of a negative value, gives null and ends
        // the drawing there. A missing picture below does the same.
        const char* pszSection = c >= '0' && c <= '9' ? DigitPicture(nColour, c - '0') : nullptr;
        if (pszSection == nullptr)
            return;
        CAni* pAni = pData != nullptr ? pData->GetDataAni(kElementAni, pszSection, 1) : nullptr;
        CMyPicture* pPicture = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
        if (pPicture == nullptr)
            return;
        pPicture->Show(rc.left + kDigitWidth * i + nOffset, rc.top);
    }
}
