#include "ui/main/DlgFiveElement.h"

#include "dataset/GameDataSet.h"
#include "feature/HeroBless.h"

#include <cstdio>

namespace {

constexpr const char* kElementAni = "ani/Control.Ani";
constexpr unsigned kLabelIds[] = {3506, 3507, 3509, 3511, 3513};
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
    static const char* const kRows[5][10] = {
        {"Element_goldNum0", "Element_goldNum1", "Element_goldNum2", "Element_goldNum3",
         "Element_goldNum4", "Element_goldNum5", "Element_goldNum6", "Element_goldNum7",
         "Element_goldNum8", "Element_goldNum9"},
        {"Element_woodNum0", "Element_woodNum1", "Element_woodNum2", "Element_woodNum3",
         "Element_woodNum4", "Element_woodNum5", "Element_woodNum6", "Element_woodNum7",
         "Element_woodNum8", "Element_woodNum9"},
        {"Element_WaterNum0", "Element_WaterNum1", "Element_WaterNum2", "Element_WaterNum3",
         "Element_WaterNum4", "Element_WaterNum5", "Element_WaterNum6", "Element_WaterNum7",
         "Element_WaterNum8", "Element_WaterNum9"},
        {"Element_FireNum0", "Element_FireNum1", "Element_FireNum2", "Element_FireNum3",
         "Element_FireNum4", "Element_FireNum5", "Element_FireNum6", "Element_FireNum7",
         "Element_FireNum8", "Element_FireNum9"},
        {"Element_DustNum0", "Element_DustNum1", "Element_DustNum2", "Element_DustNum3",
         "Element_DustNum4", "Element_DustNum5", "Element_DustNum6", "Element_DustNum7",
         "Element_DustNum8", "Element_DustNum9"},
    };
    if (nColour < 0 || nColour > 4 || nDigit < 0 || nDigit > 9)
        return nullptr;
    return kRows[nColour][nDigit];
}

void CDlgFiveElement::DoDataExchange() {
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        DDX_Control(kLabelIds[i], m_labels[i]);
        DDX_Control(kAnchorIds[i], m_anchors[i]);
    }
}

int CDlgFiveElement::OnInitDialog() {
    SetUpOnce();
    for (CMyYvStatic& c : m_labels)
        AddCtrl(&c, true);
    for (CMyYvImage& c : m_anchors)
        AddCtrl(&c, true);
    return 1;
}

int CDlgFiveElement::Show() {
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
    const int nOffset = n == 1 ? 2 * kDigitWidth : n == 2 ? kDigitWidth : 0;
    IGameDataSet* pData = GameDataSetQuery();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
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
