#pragma once
// What the movie control shows where no movie player exists: a screen of its
// own for each movie of the login screens, drawn with the drawing services
// from the movie's variables, and the clicks a person makes on it turned
// into the commands the movie raises.
//
// The login movie ("login.dat") is a form: the server groups of VAR_REGION
// and the servers VAR_SERVER gives each group, the account field showing
// VAR_LOGINUSER and the password field showing VAR_LOGINPASS (the owner
// only ever puts asterisks there), the remembered accounts of
// VAR_SETRECACCOUNT, the buttons and the error text of VAR_LOGINERROR. A
// click on a group raises CMD_SELECTGROUP with its number, on a server
// CMD_SELECTSERVER; a click on a field gives it the focus (VAR_FOCUS "1" or
// "2", where the owner types; the caret at its end through CMD_TEXTSELECT);
// the buttons raise CMD_ENTERGAME, CMD_EXITOK, CMD_RECORDACCOUNT,
// CMD_CLEARACCOUNT and CMD_SAVEREGION with CMD_SAVESERVER; a remembered
// account CMD_SELECTACCOUNT. Enter (VAR_SETKEYDOWN "1", set while the key
// is held) enters once per press; Tab (VAR_FOCUSTOFLASH) moves the focus.
// Entering needs a chosen server: without one the form says so instead.
// The choice saved (VAR_SAVEREGION, VAR_SAVESERVER) is chosen again when
// the form first shows, unless the owner named one (VAR_LASTLOGIN).
//
// The loading movie ("loading.vns") shows its progress: half once it has
// played, whole once it played on. Other movies show their name.
#include "gui/YvGui.h"

#include <string>
#include <vector>

class CShockwaveFlash;

class CMovieScreen : public CYvCtrl {
public:
    explicit CMovieScreen(CShockwaveFlash& movie) : m_movie(movie) {}

    // A new movie was put into the control: the screen starts over.
    void Restart();
    // The owner set a variable of the movie.
    void OnVariable(const std::string& name);

    int Show() override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnMouseMove(unsigned nFlags, POINT pt) override;

    // The parts of the login form a person clicks.
    enum class Part {
        Group,
        Server,
        AccountField,
        PasswordField,
        Enter,
        Exit,
        Remember,
        Forget,
        SaveServer,
        RememberedAccount,
    };
    // Where a part (the index-th of its kind, from 0) lies on the screen as
    // last shown; false when it is not shown.
    bool FindPart(Part part, int index, RECT& rc) const;
    // The group and server chosen on the form (from 1; 0 none).
    int GetChosenGroup() const { return m_nGroup; }
    int GetChosenServer() const { return m_nServer; }
    // The form's own line (what it needs before entering); empty when none.
    const std::string& GetHint() const { return m_strHint; }

private:
    enum class Kind { Login, Loading, Register, Other };
    struct Spot {
        Part part;
        int index;
        RECT rc;
    };

    Kind KindOfMovie() const;
    void ParseLists();
    void Layout();
    void ShowLogin();
    void ShowLoading();
    void ShowNamed(const char* pszTitle);
    void ShowButton(const RECT& rc, const char* pszLabel, bool bHot, bool bChosen);
    void ShowField(const RECT& rc, const std::string& text, bool bFocused);
    void Click(const Spot& spot);
    void Focus(const char* pszField);
    void TryEnter();
    void RestoreSavedChoice();
    const std::vector<std::string>* ServersOfGroup() const;

    CShockwaveFlash& m_movie;
    int m_nGroup = 0;
    int m_nServer = 0;
    bool m_bListsDirty = true;
    bool m_bRestored = false;
    std::vector<std::string> m_groups;
    std::vector<std::vector<std::string>> m_servers; // by group, from 0
    std::vector<std::string> m_accounts;
    std::vector<Spot> m_spots;
    POINT m_hover{-1, -1};
    std::string m_strHint;
    // Enter is set once a frame while it is held: the shows between two sets
    // tell a new press from a held key.
    long m_nShows = 0;
    long m_nEnterShow = -2;
};
