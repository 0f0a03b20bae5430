/*
 * Prepares and checks leave-word texts and lends the shared emotion picker to one window at a
 * time. The picker's stored owner ties the last three functions together: toggling sets it, and
 * moving or hiding a window touches the picker only if that window owns it.
 */
#include "ui/social/LeaveWordText.h"

#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/ChatPickers.h"
#include "ui/chat/DialogLookup.h"

#include <cstdio>

std::string CutWordText(const char* pszText, int nMax) {
    char szBuf[512] = {};
    // The limit of 511 leaves one byte of the buffer for the ending zero: 253 is passed on as it
    // is, 600 becomes 511.
    CopyDbcsText(szBuf, pszText, nMax < static_cast<int>(sizeof szBuf) ? nMax : 511);
    return szBuf;
}

bool IsBlankWord(const std::string& text) {
    // An empty text has no such character either, so it counts as blank.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void ShowWordHint(std::uint32_t idText, const char* pszName) {
    ShowSystemTextFormatted(idText, pszName);
}

namespace {

// Beside the window's right edge (two pixels over it) when the picker fits
// on the screen there, else ending at its left edge; tops aligned.
void PlaceBeside(const CYvDialog& owner, CDlgEmotionPicker& picker) {
    RECT rcOwner{};
    RECT rc{};
    owner.GetWindowRect(rcOwner);
    picker.GetWindowRect(rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    // On a 1024-pixel screen, a picker 200 wide beside a right edge of 400 goes to 398. With the
    // edge at 900 it would reach 1098, so it moves to the owner's left edge minus 200.
    int x = rcOwner.right - 2;
    if (x + w > CMyBitmap::GetScreenWidth())
        x = rcOwner.left - w;
    picker.MoveWindow(x, rcOwner.top, w, h);
}

} // namespace

std::string WordEmotionCode(int nEmotion) {
    char szCode[16];
    std::snprintf(szCode, sizeof szCode, nEmotion < 10 ? "#0%d" : "#%d", nEmotion);
    return szCode;
}

void ToggleWordEmotions(CYvDialog& owner) {
    CDlgEmotionPicker* pEmotions = dialoglookup::Find<CDlgEmotionPicker>();
    if (pEmotions == nullptr)
        return;
    // Only the owner's own press closes an open picker; a press from another window takes it over
    // and moves it there.
    if (pEmotions->IsWindowVisible() && pEmotions->GetPickOwner() == &owner) {
        pEmotions->ShowWindow(0);
        return;
    }
    pEmotions->ShowWindow(0);
    if (CDlgActionPicker* pActions = dialoglookup::Find<CDlgActionPicker>())
        pActions->ShowWindow(0);
    PlaceBeside(owner, *pEmotions);
    pEmotions->ShowWindow(5);
    pEmotions->BringWindowToTop();
    pEmotions->SetPickOwner(&owner);
}

void PlaceWordEmotions(CYvDialog& owner) {
    CDlgEmotionPicker* pEmotions = dialoglookup::Find<CDlgEmotionPicker>();
    if (pEmotions != nullptr && pEmotions->IsWindowVisible() && pEmotions->GetPickOwner() == &owner)
        PlaceBeside(owner, *pEmotions);
}

void HideWordEmotions(CYvDialog& owner) {
    CDlgEmotionPicker* pEmotions = dialoglookup::Find<CDlgEmotionPicker>();
    if (pEmotions != nullptr && pEmotions->GetPickOwner() == &owner)
        pEmotions->ShowWindow(0);
}
