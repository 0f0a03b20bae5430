/*
 * Collects the choices that the movie reports through OnFSCommand and turns them into a
 * registration request. The choices are kept as table indexes until Register checks them, looks up
 * the game's numbers and sends the message. A refusal goes back to the movie as a variable, and
 * the choices stay so the player can correct them. SetAccount has to come before Register, and
 * CreateMovie before SetFlashVar has any effect.
 */
#include "ui/login/RoleCreateScreen.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "movie/ShockwaveFlash.h"
#include "network/msg/MsgRegister.h"
#include "ui/login/DlgLoading.h"
#include "ui/login/DlgLogin.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string.h>
#include <unistd.h>

namespace {

// The movie sends indexes into these tables, so their order is part of the agreement with it. A
// look is the sum of a head and a character entry: head 0 with character 0 gives 120000 + 1005 =
// 121005.
constexpr int kCharacters[5] = {1005, 1003, 2001, 1004, 2002};
constexpr int kHeads[12] = {120000,  130000,  140000,  150000,  160000,  170000,
                            2180000, 2220000, 2230000, 2240000, 2250000, 2260000};
constexpr int kPhantlings[10] = {200200, 200110, 100600, 100110, 300400,
                                 300110, 412000, 400400, 211200, 101000};
constexpr int kVocations[10] = {12, 11, 22, 21, 32, 31, 42, 41, 52, 51};
// The order is not the plain count: choice 1 gives element 3, and choice 2 gives element 2.
constexpr int kElements[5] = {1, 3, 2, 4, 5};
constexpr const char* REGISTER_TEXT = "Regist";
constexpr std::uintptr_t TIMER_CURSOR = 1;

} // namespace

CRoleCreateScreen::CRoleCreateScreen() : CMyYvDialog(DLG_ROLE_CREATE) {}

CRoleCreateScreen::~CRoleCreateScreen() {
    // The timer is stopped before the movie goes, since its tick uses the movie. The account is
    // wiped with explicit_bzero because a plain memset on a dying object may be optimised away.
    if (m_hWnd != nullptr)
        KillTimer(m_hWnd, TIMER_CURSOR);
    DestroyMovie();
    explicit_bzero(m_szAccount, sizeof m_szAccount);
}

LRESULT CRoleCreateScreen::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == WM_RBUTTONDOWN)
        return 0; // swallowed: the movie alone decides
    if (msg == WM_TIMER && wParam == TIMER_CURSOR) {
        // The timer runs from OnInitDialog on, whether or not a movie is open, so a tick can find
        // none.
        if (m_pMovie)
            TellMovieCursor(*this, *m_pMovie);
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CRoleCreateScreen::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (m_hWnd != nullptr)
        SetTimer(m_hWnd, TIMER_CURSOR, MOVIE_CURSOR_TIMER_MS);
    return 1;
}

void CRoleCreateScreen::CreateMovie() {
    // The old movie is released before the next one opens. The text queue is cleared below so that
    // lines left from an earlier movie do not carry over.
    DestroyMovie();
    m_pMovie = OpenScreenMovie(*this, ROLE_CREATE_MOVIE_FILE);
    SetMovieMainPath(*m_pMovie);
    g_objRegisterTextQueue.Clear();
}

void CRoleCreateScreen::SetAccount(const char* pszAccount, bool bHavePassword) {
    explicit_bzero(m_szAccount, sizeof m_szAccount);
    if (pszAccount != nullptr)
        std::strncpy(m_szAccount, pszAccount, sizeof m_szAccount - 1);
    m_bHavePassword = bHavePassword;
}

void CRoleCreateScreen::ShowScreen() {
    // The test keeps the installed show function from being called again in each frame while the
    // screen is already up.
    if (!IsWindowVisible())
        ShowLoginWindow(*this, true);
}

void CRoleCreateScreen::SetFlashVar(const char* pszName, const char* pszValue) {
    if (m_pMovie)
        m_pMovie->SetVariable(pszName, pszValue);
}

void CRoleCreateScreen::DestroyMovie() {
    m_pMovie.reset();
}

void CRoleCreateScreen::OnFSCommand(const char* pszCommand, const char* pszArgs) {
    if (pszCommand == nullptr)
        return;
    // The names must match the movie's spelling letter by letter, "ExitCOnfirm" and "RoleRigister"
    // included.
    const std::string cmd = pszCommand;
    if (cmd == "RoleReturn") {
        PostMainDlgCmd(UICMD_BACK_TO_LOGIN, 0);
        return;
    }
    if (cmd == "ExitCOnfirm") {
        PostMainDlgCmd(UICMD_ESCAPE, 1);
        return;
    }
    if (cmd == "RoleRigister") {
        Register();
        return;
    }
    // The three commands above work without arguments, the ones below store one. atoi gives 0 for
    // text that is no number, which selects the first table entry.
    if (pszArgs == nullptr)
        return;
    if (cmd == "CMD_CHARACTER")
        m_nCharacter = std::atoi(pszArgs);
    else if (cmd == "CMD_HEADIMAGE")
        m_nHead = std::atoi(pszArgs);
    else if (cmd == "CMD_PET")
        m_nPhantling = std::atoi(pszArgs);
    else if (cmd == "CMD_USERNAME")
        m_strName = pszArgs;
    else if (cmd == "CMD_PETNAME")
        m_strPhantlingName = pszArgs;
    else if (cmd == "CMD_FACTION")
        m_nFaction = std::atoi(pszArgs);
    else if (cmd == "CMD_VOCATION")
        m_nVocation = std::atoi(pszArgs);
    else if (cmd == "CMD_ELEMENT")
        m_nElement = std::atoi(pszArgs);
}

int CRoleCreateScreen::LookOf(unsigned nCharacter, unsigned nHead) {
    if (nCharacter >= 5 || nHead >= 12)
        return 0;
    return kHeads[nHead] + kCharacters[nCharacter];
}

void CRoleCreateScreen::Refuse(unsigned nTextId) {
    SetFlashVar("VAR_REGISTERROR", GameDataSetQuery()->GetStr(nTextId));
}

// Stops at the first check that fails, before the game state changes or anything is sent. A choice
// the movie has not reported is still 0 and counts as the first entry. Names are measured in
// bytes: 31 pass and 32 are refused.
void CRoleCreateScreen::Register() {
    if (m_szAccount[0] == '\0')
        return Refuse(TEXT_REGISTER_NO_ACCOUNT);
    if (!m_bHavePassword)
        return Refuse(TEXT_REGISTER_NO_PASSWORD);
    // Negative choices fail with the rest: they are compared as unsigned.
    const auto character = static_cast<unsigned>(m_nCharacter);
    const auto head = static_cast<unsigned>(m_nHead);
    if (character >= 5)
        return Refuse(TEXT_REGISTER_BAD_CHARACTER);
    if (head >= 12)
        return Refuse(TEXT_REGISTER_BAD_HEAD);
    // Both indexes are in range by now, so the 0 that LookOf returns for a bad choice cannot
    // occur.
    const int nLook = LookOf(character, head);
    if (static_cast<unsigned>(m_nPhantling) >= 10)
        return Refuse(TEXT_REGISTER_BAD_PHANTLING);
    if (static_cast<unsigned>(m_nVocation) >= 10)
        return Refuse(TEXT_REGISTER_BAD_VOCATION);
    if (static_cast<unsigned>(m_nElement) >= 5)
        return Refuse(TEXT_REGISTER_BAD_ELEMENT);
    // A name the request cannot carry is refused here, before the state
    // waits for an answer that would never come.
    if (m_strName.size() >= REGISTER_NAME_FIELD || m_strPhantlingName.size() >= REGISTER_NAME_FIELD)
        return Refuse(TEXT_REGISTER_NAME_TOO_LONG);

    // The state that waits for the answer is requested before the message goes out.
    RequestGameState(GAMESTATE_REGISTER_ANSWER);
    CMsgRegister msg;
    // Without an installed source the request carries account id 0.
    const std::uint32_t idAccount = m_fnAccountId ? m_fnAccountId() : 0;
    if (msg.Create(REGISTER_TEXT, m_strName.c_str(), REGISTER_TEXT, m_strPhantlingName.c_str(),
                   nLook, static_cast<std::uint8_t>(kVocations[m_nVocation]),
                   static_cast<std::uint8_t>(kElements[m_nElement]), 0,
                   static_cast<std::int32_t>(idAccount), kPhantlings[m_nPhantling]))
        msg.Send();
    // This screen is hidden before the loading screen appears. Without a loading screen set, it is
    // only hidden.
    ShowLoginWindow(*this, false);
    if (m_pLoading != nullptr)
        ShowLoginWindow(*m_pLoading, true);
}
