#pragma once
// The character creation screen (dialog 151): its movie reports the
// player's choices (body, head picture, Phantling, vocation, element,
// faction, names); on "RoleRigister" the screen checks them, maps them to
// the game's numbers and sends the registration request, then hands over to
// the loading screen.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CShockwaveFlash;
class CDlgLoading;

constexpr unsigned DLG_ROLE_CREATE = 151;
constexpr const char* ROLE_CREATE_MOVIE_FILE = "/data2/main/RoleRegist.dat";
// Refusals shown through VAR_REGISTERROR, by text id.
constexpr unsigned TEXT_REGISTER_NO_ACCOUNT = 10035;
constexpr unsigned TEXT_REGISTER_NO_PASSWORD = 10036;
constexpr unsigned TEXT_REGISTER_BAD_CHARACTER = 251400;
constexpr unsigned TEXT_REGISTER_BAD_HEAD = 251401;
constexpr unsigned TEXT_REGISTER_BAD_PHANTLING = 251402;
constexpr unsigned TEXT_REGISTER_BAD_VOCATION = 251403;
constexpr unsigned TEXT_REGISTER_BAD_ELEMENT = 251404;
// A character or Phantling name too long for the request.
constexpr unsigned TEXT_REGISTER_NAME_TOO_LONG = 251405;
constexpr std::size_t REGISTER_NAME_FIELD = 32;

class CRoleCreateScreen : public CMyYvDialog {
public:
    CRoleCreateScreen();
    ~CRoleCreateScreen() override;

    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A screen of the login layer, not a game window: the GUI library's bulk
    // closes (leaving the game among them) leave it as it is.
    int OnCloseWindow(int /*nReason*/) override { return 0; }

    void CreateMovie();
    // Copies at most 15 bytes of the account; of the password the screen
    // only needs to know that there is one, so no byte of it is kept.
    void SetAccount(const char* pszAccount, bool bHavePassword);
    // Shows the screen when it is not visible (each frame at the login state).
    void ShowScreen();
    void SetFlashVar(const char* pszName, const char* pszValue);
    void DestroyMovie();
    void OnFSCommand(const char* pszCommand, const char* pszArgs);
    void Register();
    // The loading screen the registration hands over to.
    void SetLoadingScreen(CDlgLoading* p) { m_pLoading = p; }
    // Where the account id of the login answer is read.
    void SetAccountIdSource(std::function<std::uint32_t()> fn) { m_fnAccountId = std::move(fn); }

    // The look of a character and head picture choice (both in range).
    static int LookOf(unsigned nCharacter, unsigned nHead);
    CShockwaveFlash* GetMovie() const { return m_pMovie.get(); }

private:
    void Refuse(unsigned nTextId);

    std::unique_ptr<CShockwaveFlash> m_pMovie;
    char m_szAccount[16] = {};
    bool m_bHavePassword = false;
    int m_nCharacter = 0;
    int m_nHead = 0;
    int m_nPhantling = 0;
    int m_nFaction = 0;
    int m_nVocation = 0;
    int m_nElement = 0;
    std::string m_strName;
    std::string m_strPhantlingName;
    CDlgLoading* m_pLoading = nullptr;
    std::function<std::uint32_t()> m_fnAccountId;
};
