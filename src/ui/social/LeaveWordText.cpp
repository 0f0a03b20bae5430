#include "ui/social/LeaveWordText.h"

#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"

std::string CutWordText(const char* pszText, int nMax) {
    char szBuf[512] = {};
    CopyDbcsText(szBuf, pszText, nMax < static_cast<int>(sizeof szBuf) ? nMax : 511);
    return szBuf;
}

bool IsBlankWord(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void ShowWordHint(std::uint32_t idText, const char* pszName) {
    char szLine[256];
    // The name is an argument, never the format.
    SafeFormat(szLine, CHero::DataSetText(idText), pszName);
    g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

CDlgMessageBox* WordMessageBox() {
    IUiMainDlg* pMain = UiMainDlg();
    return pMain != nullptr ? pMain->GetMessageBox() : nullptr;
}
