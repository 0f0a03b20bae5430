/*
 * Asks for a new name for one of the hero's Phantlings. Refresh checks the id, stores it and opens
 * the window; OnOK stores the typed text and posts a command. That command carries neither id nor
 * name, so both stay in the members after the window hides, to be read through GetPhantlingId and
 * GetName.
 */
#include "ui/phantling/DlgPhantlingRename.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <cstring>

namespace {

constexpr std::uint32_t RENAME_TEXT_CURRENT = 250320;
// "中文", the language name of a Chinese data set.
constexpr const char* RENAME_CHINESE = "\xd6\xd0\xce\xc4";

} // namespace

void CDlgPhantlingRename::PreSetParam() {
    m_edit.SetFontColor(0xffffff);
}

void CDlgPhantlingRename::DoDataExchange() {
    BindEach(m_buttons, {IDC_CANCEL, IDC_OK});
    DDX_Control(IDC_EDIT, m_edit);
    DDX_Control(IDC_CURRENT, m_current);
}

void CDlgPhantlingRename::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OK, [this] { OnOK(); });
    MapCloseButton(IDC_CANCEL);
}

int CDlgPhantlingRename::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The controls and the limit are set up once, though the base initialisation runs on every
    // call.
    if (!FirstInit())
        return 1;
    AddShown(m_buttons, m_edit, m_current);
    IGameDataSet* pData = GameDataSetQuery();
    const char* pszLanguage = pData != nullptr ? pData->GetLanguageName() : nullptr;
    // With no data set or no language name, the longer limit of 31 applies.
    const bool bChinese = pszLanguage != nullptr && std::strcmp(pszLanguage, RENAME_CHINESE) == 0;
    m_edit.SetLimitText(bChinese ? NAME_LIMIT_CHINESE : NAME_LIMIT);
    return 1;
}

void CDlgPhantlingRename::Refresh(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    // An id not among the hero's own Phantlings leaves the window, the stored id and the stored
    // name untouched.
    if (p == nullptr)
        return;
    m_idPhantling = idPhantling;
    m_strName.clear();
    const char* pszText = GameDataSetQuery()->GetStr(RENAME_TEXT_CURRENT);
    // The name and the data set's text stand side by side; neither is a
    // format.
    m_current.SetWindowTextA(
        (std::string(p->GetShownName()) + (pszText != nullptr ? pszText : "")).c_str());
    ShowDialog(5);
    BringWindowToTop();
    m_edit.SetFocus();
}

void CDlgPhantlingRename::OnOK() {
    // The text is taken before the command is posted, so that the name is in place when the
    // command is handled.
    m_edit.GetText(m_strName);
    PostMainDlgCmd(UICMD_RENAME_SEND, 0);
    ShowDialog(0);
}

void CDlgPhantlingRename::OnShown() {
    // Every showing starts with an empty edit.
    m_edit.SetWindowTextA("");
}

int CDlgPhantlingRename::Show() {
    if (!IsWindowVisible())
        return 0;
    // The edit's background is drawn before the base class draws the controls, so that it lies
    // beneath them, shifted two pixels left and two down.
    if (CMyPicture* p = uibase::Frame0("ani/Control.Ani", "Phl_Rename_RenameEditBG")) {
        RECT rc{};
        m_edit.GetWindowRect(rc);
        p->Show(rc.left - 2, rc.top + 2);
    }
    return CMyYvDialog::Show();
}
