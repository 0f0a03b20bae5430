/*
 * Draws a card type record as a frame and a picture, both looked up as sections of animation files
 * and stretched to the caller's rectangle. Draw reads the grade and the section name from the
 * record and sends both through DrawScaled. The name and count helpers work without it.
 */
#include "ui/main/CardPicture.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

#include <string>

namespace {

constexpr const char* kCardAni = "ani/Card.ani";
constexpr const char* kFrameAni = "ani/Control.Ani";
constexpr int kSourceWidth = 160;
constexpr int kSourceHeight = 208;

void DrawScaled(const char* pszFile, const char* pszSection, const RECT& rc) {
    IGameDataSet* pData = GameDataSetQuery();
    CAni* pAni = pData != nullptr ? pData->GetDataAni(pszFile, pszSection, 1) : nullptr;
    CMyPicture* pPicture = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
    // A gap anywhere in the chain, from the data set to the first frame, draws nothing.
    if (pPicture == nullptr)
        return;
    // The source is a fixed 160 by 208 area, so an 80 by 104 rectangle shows it at half size.
    const CMyRect src{0, 0, kSourceWidth, kSourceHeight};
    pPicture->ShowEx(rc.left, rc.top, &src, rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace

namespace cardpicture {

const char* FrameSection(int nGrade) {
    static const char* const kFrames[] = {"Card_BlackFrame", "Card_RedFrame", "Card_YellowFrame",
                                          "Card_GreenFrame"};
    // Grade 1 takes entry 0 and grade 4 entry 3; 0 or 5 gives null, and Draw then leaves the frame
    // out.
    return nGrade >= 1 && nGrade <= 4 ? kFrames[nGrade - 1] : nullptr;
}

void Draw(const CRoleRecord& record, const RECT& rc) {
    if (const char* pszFrame = FrameSection(record.U8(CardTypeLayout::GRADE)))
        DrawScaled(kFrameAni, pszFrame, rc);
    const std::string strSection =
        record.Text(CardTypeLayout::SECTION, CardTypeLayout::SECTION_SIZE);
    DrawScaled(kCardAni, strSection.c_str(), rc);
}

std::string Name(const CRoleRecord* pRecord) {
    return pRecord != nullptr ? pRecord->Text(CardTypeLayout::NAME, CardTypeLayout::NAME_SIZE)
                              : std::string();
}

int CardTotal() {
    const CCardManager* pCards = g_objHero.GetCardManager();
    return pCards != nullptr ? pCards->GetOldAmount() + pCards->GetPileAmount() : 0;
}

} // namespace cardpicture
