#pragma once
// The account-safety warning (dialog 392): an always-on-top, blinking popup
// shaped by its picture, shown in one of two looks when the monitor reports
// a danger. Only one such popup is up at a time for the user: the popup
// holds an exclusive lock on a file in the user's runtime folder while it is
// shown, and a popup that finds the lock taken shows nothing.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <string>
#include <vector>

constexpr unsigned DLG_ACCOUNT_WARNING = 392;
// The pictures' folder below the program's own folder.
constexpr const char* ACCOUNT_WARNING_FOLDER = "data2/interface/AccountWarning/";
// The popup's one button.
constexpr unsigned ACCOUNT_WARNING_OK = 1;
constexpr const char* ACCOUNT_WARNING_LOCK_NAME = "MutexForMirrin.lock";
constexpr unsigned WARNING_BLINK_MS = 500;
constexpr int WARNING_MAX_PULLS = 2;

// One row run of the popup's shape: pixels [left, right) of row y.
struct SRegionRun {
    int y;
    int left;
    int right;
    bool operator==(const SRegionRun&) const = default;
};
// The shape of a 24- or 32-bit uncompressed bitmap file: every pixel whose
// colour is not exactly magenta (255, 0, 255). False (no shape) for a file
// that is missing or not such a bitmap; sizes are checked against the file.
bool ReadBitmapRegion(const std::string& path, int& nWidth, int& nHeight,
                      std::vector<SRegionRun>& runs);

// The lock file: "<runtime folder>/brisel/MutexForMirrin.lock", the runtime
// folder being $XDG_RUNTIME_DIR, else the temporary folder.
std::string AccountWarningLockPath();

class CDlgAccountWarning : public CMyYvDialog {
public:
    CDlgAccountWarning();
    ~CDlgAccountWarning() override;

    // The folder the running program was started from (with a trailing
    // '/'; empty: the working folder), set once at start-up.
    static void SetProgramFolder(std::string strFolder);
    // Where the popup reads its pictures.
    static std::string PictureFolder();

    YV_DIALOG_HOOKS();
    // The look's picture of the blink's phase, cut to the shape (the whole
    // window without one), and the button's picture of its state over the
    // button; a picture the data set lacks fills the shape in the look's
    // colour, the button then shows its face.
    int Show() override;
    // A press on the button shows its pressed picture until the release.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;

    // Shows the popup in look 1 or 2 when the lock is free; the text is not
    // shown (the pictures carry the message). True when it was shown.
    bool ShowWarning(const char* pszText, int nLook);
    // The OK button.
    void OnOK();

    bool HoldsLock() const { return m_nLockFd >= 0; }
    int GetLook() const { return m_nLook; }
    const std::string& GetBackground() const { return m_strBackground; }
    const std::string& GetButtonPicture() const { return m_strButton; }
    const std::vector<SRegionRun>& GetRegion() const { return m_region; }
    int GetPullCount() const { return m_nPulls; }

private:
    void OnHidden() override;

    void ReleaseLock();
    void Blink();
    void PullCursor();

    int m_nLockFd = -1;
    int m_nLook = 1;
    int m_nPulls = 0;
    CMyYvButton m_btnOk;
    std::string m_strFolder;
    std::string m_strBackground;
    std::string m_strButton;
    std::vector<SRegionRun> m_region;
};
