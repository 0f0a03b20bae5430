#pragma once
// What the login layer's windows need of the program around them, installed
// by the shell at start-up (tests install their own): showing and hiding the
// login layer's windows (so the shell's trace sees each change), the error
// box, and the command line the launcher passed.
#include "foundation/EncryptData.h"

#include <functional>
#include <string>

class CMyYvDialog;

// Shows (true) or hides one of the login layer's windows. Without an
// installed function the window is shown or hidden directly.
using LoginShowFn = std::function<void(CMyYvDialog& dlg, bool bShow)>;
void InstallLoginShow(LoginShowFn fn);
void ShowLoginWindow(CMyYvDialog& dlg, bool bShow);

// An error box: the text and caption by text id. Without an installed
// function the box is only logged.
using LoginMessageBoxFn = std::function<void(unsigned nTextId, unsigned nCaptionId)>;
void InstallLoginMessageBox(LoginMessageBoxFn fn);
void LoginMessageBox(unsigned nTextId, unsigned nCaptionId);

// The launcher's command line: "<launcher word> <account> <password>
// <server>". The password is scrambled at once and never held in plain.
struct SLoginCommandLine {
    int nWords = 0; // words given, at most 4
    std::string strAccount;
    CEncryptData password;
    std::string strServer;
};
// Takes the words after the program name; the password's bytes in argv are
// overwritten (so the process's visible command line no longer holds it).
void CaptureLoginCommandLine(int argc, char** argv);
// Sets the command line directly (tests); the password is scrambled at once.
void SetLoginCommandLine(int nWords, const char* pszAccount, const char* pszPassword,
                         const char* pszServer);
const SLoginCommandLine& LoginCommandLine();
// Whether the command-line server is still to be looked up (once a process).
bool& LoginServerLookupPending();

// The current server's name (set when the connection stands), and the
// per-character settings file under it: "Log/<server>/<character>/Setup.ini",
// each name reduced to one safe path component.
const char* CurrentServerName();
void SetCurrentServerName(const char* pszName);
std::string CharacterSetupPath(const char* pszCharacter);
