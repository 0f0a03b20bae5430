/*
 * Builds the text of a capture-rate card and writes the final rate onto the drawn card.
 * SetCaptureRate keeps the record and turns it into lines of text; Show lets CCard draw first and
 * then puts the figure on top.
 */
#include "feature/CaptureCard.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"

namespace {

constexpr std::uint32_t TEXT_RATE = 251280;
constexpr std::uint32_t TEXT_RATE_FLAG = 251281;
constexpr std::uint32_t TEXT_VALUE_A = 251282;
constexpr std::uint32_t TEXT_VALUE_B = 251283;
constexpr std::uint32_t TEXT_VALUE_C = 251284;
constexpr std::uint32_t TEXT_FINAL = 251287;
constexpr std::uint32_t TEXT_FLAG_ON = 251290;
constexpr std::uint32_t TEXT_FLAG_OFF = 251291;
constexpr std::uint32_t TEXT_SECOND_VALUE = 201695;
// Where the final rate is written on a shown card.
constexpr int kFinalX = 10;
constexpr int kFinalY = 165;

const char* CaptureText(std::uint32_t id) {
    return GameDataSetQuery()->GetStr(id);
}

template <class... A> void AddRateLine(std::string& str, std::uint32_t idFormat, const A&... args) {
    char szLine[512];
    // The format is a text from the game data, so its placeholders have to fit the arguments
    // passed for it.
    SafeFormat(szLine, CaptureText(idFormat), args...);
    str += szLine;
    str += "\r\n";
}

} // namespace

// The name becomes part of the text, so SetName has to come first; a later name leaves the
// finished text as it is.
void CCaptureCard::SetCaptureRate(const CaptureRateInfo& rate) {
    m_lCaptureRate = std::make_unique<CaptureRateInfo>(rate);
    if (GetTypeRecord() == nullptr)
        return;
    m_strText.clear();
    AddRateLine(m_strText, TEXT_RATE, rate.dwRate);
    AddRateLine(m_strText, TEXT_RATE_FLAG,
                CaptureText(rate.bRateFlag != 0 ? TEXT_FLAG_ON : TEXT_FLAG_OFF));
    if (rate.nValueA > 0)
        AddRateLine(m_strText, TEXT_VALUE_A, rate.nValueA);
    AddRateLine(m_strText, TEXT_VALUE_B, rate.nValueB);
    const std::int32_t nOptional[] = {rate.nValueC, rate.nValueD, rate.nValueE};
    // The text ids run on from TEXT_VALUE_C: 251284, 251285 and 251286. The next one is
    // TEXT_FINAL, so a fourth value in this list would need an id of its own.
    for (std::uint32_t i = 0; i < 3; ++i)
        if (nOptional[i] > 0)
            AddRateLine(m_strText, TEXT_VALUE_C + i, nOptional[i]);
    if (rate.bSecond != 0 && rate.nSecondValue > 0)
        AddRateLine(m_strText, TEXT_SECOND_VALUE, m_strName.c_str(), rate.nSecondValue);
    AddRateLine(m_strText, TEXT_FINAL, rate.nFinal);
}

void CCaptureCard::Show() {
    CCard::Show();
    // The figure stands at a fixed offset from the resting card's corner, so it is left out once
    // the card's shown time is over.
    if (!IsVisible() || !m_lCaptureRate || GetTypeRecord() == nullptr)
        return;
    char szFinal[128];
    SafeFormat(szFinal, CaptureText(TEXT_FINAL),
               m_lCaptureRate->bSecond != 0 ? m_lCaptureRate->nSecondFinal
                                            : m_lCaptureRate->nFinal);
    CMyBitmap::ShowString(m_rcCard.left + kFinalX, m_rcCard.top + kFinalY, 0xff000000, szFinal);
}
