#pragma once
// The system settings window (dialog 331): shadows, music and sound effects
// with their volumes, role names, screen mode, and the buttons that quit,
// delete the character and open the login security settings. Its controls
// hold the live values: the main dialog's settings reader sets them when a
// character's settings load and its writer reads them back.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgSystemSettings : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSystemSettings;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_MUSIC_VOLUME = 1843,
        IDC_SHOW_NAMES = 1959,
        IDC_NEWS = 1840,
        IDC_SECURITY = 2874,
        IDC_AUTO_TEAM = 1962,
        IDC_FULL_SCREEN = 1960,
        IDC_WINDOWED = 1961,
        IDC_SOUND_VOLUME = 1839,
        IDC_MUSIC_ON = 1837,
        IDC_SHADOW_SIMPLE = 1835,
        IDC_SOUND_ON = 1838,
        IDC_QUIT = 1841,
        IDC_DELETE_ROLE = 1665,
        IDC_SHADOW_COMPLEX = 1836,
        IDC_CLOSE = 1842,
        IDC_X = 1692,
    };

    CDlgSystemSettings() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // ---- What the settings reader sets. ----
    void SetShadowChecks(bool bComplex);
    void SetScreenModeChecks(bool bFull);
    // On: the music plays at 100 whatever the slider says; off: silent.
    void SetMusicOn(bool bOn);
    void SetSoundOn(bool bOn);
    // Above 100 is 100.
    void SetMusicVolume(int nVolume);
    void SetSoundVolume(int nVolume);
    void SetShowNames(bool bOn);

    // ---- What the settings writer reads. ----
    // 2 with the complex shadow ticked, else 1.
    int GetShadowMode() const { return m_chkShadowComplex.IsChecked() ? 2 : 1; }
    bool IsMusicOn() const { return m_chkMusic.IsChecked(); }
    bool IsSoundOn() const { return m_chkSound.IsChecked(); }
    bool IsShowNames() const { return m_chkShowNames.IsChecked(); }
    int GetMusicVolume() const { return m_sldMusic.GetPos(); }
    int GetSoundVolume() const { return m_sldSound.GetPos(); }
    bool IsFullScreenChecked() const { return m_chkFullScreen.IsChecked(); }
    // Rises with every change of a value the settings keep, so the main
    // dialog knows when to take them again.
    unsigned GetChangeCount() const { return m_nChanges; }

    // Hides this window and the information filter.
    void Close();

private:
    void OnShadow(int nMode);
    void OnMusicCheck();
    void OnSoundCheck();
    void OnScreenMode(bool bFull);
    void OnAutoTeam();

    CMyYvSlider m_sldMusic;
    CMyYvSlider m_sldSound;
    CMyYvCheck m_chkShowNames;
    CMyYvCheck m_chkAutoTeam;
    CMyYvCheck m_chkFullScreen;
    CMyYvCheck m_chkWindowed;
    CMyYvCheck m_chkMusic;
    CMyYvCheck m_chkSound;
    CMyYvCheck m_chkShadowSimple;
    CMyYvCheck m_chkShadowComplex;
    CMyYvButton m_btnNews;
    CMyYvButton m_btnSecurity;
    CMyYvButton m_btnQuit;
    CMyYvButton m_btnDeleteRole;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnX;
    unsigned m_nChanges = 0;
};
