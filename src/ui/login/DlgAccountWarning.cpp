/*
 * Shows a blinking popup cut to the non-magenta pixels of a bitmap, with a file lock keeping it to
 * one popup at a time. OnInitDialog reads the outline into m_region and sizes the window to it.
 * ShowWarning takes the lock, centres and shows the window and starts two timers, whose ticks
 * WindowProc routes to Blink and PullCursor. Blink only chooses picture names; Show draws whatever
 * names the members hold at that moment. OnOK stops the timers and hides the window, and the lock
 * is given back in OnHidden or, at the latest, in the destructor.
 */
#include "ui/login/DlgAccountWarning.h"

#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "window/Window.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

constexpr std::uintptr_t TIMER_BLINK = 1;
// The tick only samples the clock. Blink changes phase every WARNING_BLINK_MS (500), so about five
// ticks fall into each phase and a late tick delays a change only slightly.
constexpr unsigned TIMER_BLINK_MS = 100;
constexpr std::uintptr_t TIMER_PULL = 2;
constexpr unsigned TIMER_PULL_MS = 2500;
constexpr int PULL_OFFSET = 15;
// A shape wider or taller than any screen is a broken file.
constexpr int MAX_BITMAP_SIDE = 8192;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of p
// matters. Each byte is widened to unsigned before its shift, since a top byte of 128 or more
// shifted by 24 would not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The shape's fill where the look's picture is missing: amber (look 1) or
// red (look 2), darker in the blink's second phase.
DWORD LookColour(int nLook, bool bSecond) {
    if (nLook == 2)
        return bSecond ? 0xFF901818 : 0xFFD03030;
    return bSecond ? 0xFF9A6A10 : 0xFFE0A020;
}

// Every look other than 2 gets the first row, but nPhase is used as an index unchecked: callers
// must pass 0 or 1.
const char* LookPicture(int nLook, int nPhase) {
    static const char* const kPictures[2][2] = {{"warning1-1.bmp", "warning1-2.bmp"},
                                                {"warning2-1.bmp", "warning2-2.bmp"}};
    return kPictures[nLook == 2 ? 1 : 0][nPhase];
}

} // namespace

// The list is emptied before anything can fail, so a false return always leaves it empty; nWidth
// and nHeight are written only after all checks have passed.
bool ReadBitmapRegion(const std::string& path, int& nWidth, int& nHeight,
                      std::vector<SRegionRun>& runs) {
    runs.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // File header plus info header. With this many bytes present, the fixed-offset reads below
    // (the last ends at byte 33) stay inside the buffer.
    constexpr std::size_t kHeaders = 14 + 40;
    if (bytes.size() < kHeaders || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t offset = Le32(data + 10);
    const auto width = static_cast<std::int32_t>(Le32(data + 18));
    const auto height = static_cast<std::int32_t>(Le32(data + 22));
    const std::uint16_t bits = Le16(data + 28);
    const std::uint32_t compression = Le32(data + 30);
    // Bounding the height on both sides also makes the negation below valid, because the most
    // negative 32-bit value has no positive counterpart.
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || width > MAX_BITMAP_SIDE ||
        height == 0 || height > MAX_BITMAP_SIDE || height < -MAX_BITMAP_SIDE)
        return false;
    const int rows = height < 0 ? -height : height;
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, and
    // (15 + 3) & ~3 gives 16.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits / 8) + 3) & ~std::size_t{3};
    // The offset is tested first so that the unsigned subtraction cannot wrap; dividing by the
    // stride then counts the whole rows the file really holds.
    if (offset > bytes.size() || (bytes.size() - offset) / stride < static_cast<std::size_t>(rows))
        return false;
    nWidth = width;
    nHeight = rows;
    for (int y = 0; y < rows; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const int fileRow = height > 0 ? rows - 1 - y : y;
        const unsigned char* row = data + offset + static_cast<std::size_t>(fileRow) * stride;
        int start = -1;
        // Runs one step past the last pixel. That extra column counts as outside and closes a run
        // touching the right edge: in a row of width 4 with magenta only at x = 1, the runs are
        // [0, 1) and [2, 4).
        for (int x = 0; x <= width; ++x) {
            bool inShape = false;
            if (x < width) {
                const unsigned char* px = row + static_cast<std::size_t>(x) * (bits / 8);
                // Only an exact match is cut away, so a nearly magenta edge pixel belongs to the
                // shape. The fourth byte of a 32-bit pixel is ignored.
                inShape = !(px[0] == 255 && px[1] == 0 && px[2] == 255); // B, G, R
            }
            if (inShape && start < 0)
                start = x;
            if (!inShape && start >= 0) {
                runs.push_back(SRegionRun{y, start, x});
                start = -1;
            }
        }
    }
    return true;
}

// An unset, empty or relative XDG_RUNTIME_DIR is passed over. The fallback carries the user id in
// its name, so users sharing one temporary folder get separate lock files.
std::string AccountWarningLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path folder =
        runtime != nullptr && runtime[0] == '/'
            ? std::filesystem::path(runtime)
            : std::filesystem::temp_directory_path() / ("brisel-" + std::to_string(::getuid()));
    return (folder / "brisel" / ACCOUNT_WARNING_LOCK_NAME).string();
}

namespace {

// A static inside a function is built at its first use, so the setting can be reached from any
// other start-up code whatever the initialisation order. It is empty until SetProgramFolder is
// called.
std::string& ProgramFolderSetting() {
    static std::string folder;
    return folder;
}

} // namespace

CDlgAccountWarning::CDlgAccountWarning() : CMyYvDialog(DLG_ACCOUNT_WARNING) {}

void CDlgAccountWarning::SetProgramFolder(std::string strFolder) {
    ProgramFolderSetting() = std::move(strFolder);
}

std::string CDlgAccountWarning::PictureFolder() {
    return ProgramFolderSetting() + ACCOUNT_WARNING_FOLDER;
}

void CDlgAccountWarning::DoDataExchange() {
    DDX_Control(ACCOUNT_WARNING_OK, m_btnOk);
}

void CDlgAccountWarning::MessageMap() {
    PushMsgMap(WM_COMMAND, ACCOUNT_WARNING_OK, [this] { OnOK(); });
}

int CDlgAccountWarning::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP)) {
        // The halves of lParam are signed: a cursor just left of the origin arrives as 0xFFFF and
        // must become -1, not 65535.
        const POINT pt{static_cast<int>(static_cast<std::int16_t>(LOWORD(pMsg->lParam))),
                       static_cast<int>(static_cast<std::int16_t>(HIWORD(pMsg->lParam)))};
        if (m_btnOk.PtInWindow(pt))
            m_strButton = pMsg->message == WM_LBUTTONDOWN ? "Iknow2.bmp" : "Iknow1.bmp";
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

CDlgAccountWarning::~CDlgAccountWarning() {
    if (m_hWnd != nullptr) {
        KillTimer(m_hWnd, TIMER_BLINK);
        KillTimer(m_hWnd, TIMER_PULL);
    }
    // Needed here because a popup may be destroyed while still shown, and once this destructor has
    // finished, the base class can no longer reach this class's OnHidden.
    ReleaseLock();
}

int CDlgAccountWarning::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddCtrl(&m_btnOk);
    m_strFolder = PictureFolder();
    m_strBackground = LookPicture(1, 0);
    m_strButton = "Iknow1.bmp";
    int w = 0, h = 0;
    // One file gives the outline for both looks and both phases, so the window never changes shape
    // while blinking. The window takes the bitmap's size to make the runs' coordinates match
    // window offsets. On failure m_region stays empty and Show paints the plain rectangle.
    if (ReadBitmapRegion(m_strFolder + "warning2-2.bmp", w, h, m_region)) {
        RECT rc;
        GetWindowRect(rc);
        MoveWindow(rc.left, rc.top, w, h);
    } else {
        LogMsg("Account warning: no shape from %swarning2-2.bmp; the popup keeps its size.",
               m_strFolder.c_str());
    }
    // The button stays where the layout put it, as large as its picture.
    std::vector<SRegionRun> buttonShape;
    // Only the width and height are wanted here; the runs are thrown away.
    if (ReadBitmapRegion(m_strFolder + "Iknow1.bmp", w, h, buttonShape)) {
        RECT rc;
        m_btnOk.GetWindowRect(rc);
        m_btnOk.MoveWindow(rc.left, rc.top, w, h);
    }
    return 1;
}

LRESULT CDlgAccountWarning::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == TIMER_BLINK) {
        Blink();
        return 0;
    }
    if (msg == WM_TIMER && wParam == TIMER_PULL) {
        PullCursor();
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CDlgAccountWarning::Show() {
    if (!IsWindowVisible())
        return 0;
    // The pictures the data set serves for the folder's files, by name.
    std::string folder = ACCOUNT_WARNING_FOLDER;
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    CMyPicture* pBack = uibase::Frame0(folder.c_str(), m_strBackground.c_str());
    // The phase is read back from the picture's name: "warning2-2.bmp" contains "-2." while
    // "warning2-1.bmp" does not, as the 2 of the look stands before the hyphen. Renaming the
    // pictures would break this test.
    const DWORD dwFill = LookColour(m_nLook, m_strBackground.find("-2.") != std::string::npos);
    if (m_region.empty()) {
        if (pBack != nullptr)
            pBack->ShowEx(m_rect.left, m_rect.top, nullptr, m_rect.right - m_rect.left,
                          m_rect.bottom - m_rect.top);
        else
            CMyBitmap::ShowBlock(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, dwFill);
    } else {
        // Only the shape's pixels are the window: row by row, run by run.
        for (const SRegionRun& run : m_region) {
            const int x = m_rect.left + run.left;
            const int y = m_rect.top + run.y;
            if (pBack != nullptr) {
                // The source strip lies at the same offset in the picture as the target in the
                // window. With the window at (100, 50), the run {3, 10, 25} is drawn at (110, 53),
                // 15 pixels wide and one high.
                const CMyRect src{run.left, run.y, run.right, run.y + 1};
                pBack->ShowEx(x, y, &src, run.right - run.left, 1);
            } else {
                CMyBitmap::ShowBlock(x, y, x + run.right - run.left, y + 1, dwFill);
            }
        }
    }
    if (!m_btnOk.IsWindowVisible())
        return 1;
    RECT rcButton{};
    m_btnOk.GetWindowRect(rcButton);
    if (CMyPicture* pButton = uibase::Frame0(folder.c_str(), m_strButton.c_str()))
        pButton->ShowEx(rcButton.left, rcButton.top, nullptr, rcButton.right - rcButton.left,
                        rcButton.bottom - rcButton.top);
    else
        m_btnOk.Show();
    return 1;
}

void CDlgAccountWarning::OnHidden() {
    ReleaseLock(); // another client's popup may come up now
}

bool CDlgAccountWarning::ShowWarning(const char* /*pszText*/, int nLook) {
    const std::string path = AccountWarningLockPath();
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // reports it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Close-on-exec keeps a program started from here from inheriting the descriptor, which could
    // hold the lock on after this process died.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogMsg("Account warning: the lock file cannot be opened; nothing is shown.");
        return false;
    }
    // A lock of this process's own popup counts as taken too: each open
    // file has a lock of its own.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // From here on the object owns the descriptor, and ReleaseLock must close it.
    m_nLockFd = fd;
    m_nLook = nLook;
    m_strButton = "Iknow1.bmp";
    if (nLook == 1 || nLook == 2)
        m_strBackground = LookPicture(nLook, 0);
    // The warning stands in the middle of the screen, wherever it was left.
    RECT rc{};
    GetWindowRect(rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    // Centres without resizing: a window 400 wide on a screen 1024 wide lands at x = 312.
    MoveWindow((CMyBitmap::GetScreenWidth() - w) / 2, (CMyBitmap::GetScreenHeight() - h) / 2, w, h);
    BringWindowToTop();
    ShowDialog(5);
    if (m_hWnd != nullptr) {
        SetTimer(m_hWnd, TIMER_BLINK, TIMER_BLINK_MS);
        SetTimer(m_hWnd, TIMER_PULL, TIMER_PULL_MS);
    }
    // Each showing gets its own allowance of cursor pulls.
    m_nPulls = 0;
    return true;
}

// The -1 left behind makes a second call do nothing, so OnHidden followed by the destructor closes
// the descriptor only once.
void CDlgAccountWarning::ReleaseLock() {
    if (m_nLockFd < 0)
        return;
    ::flock(m_nLockFd, LOCK_UN);
    ::close(m_nLockFd);
    m_nLockFd = -1;
}

// The phase comes from the clock, not from counting ticks: at 1200 ms, 1200 / 500 = 2 gives phase
// 0, and at 1700 ms, 3 gives phase 1.
void CDlgAccountWarning::Blink() {
    const int phase = static_cast<int>((timeGetTime() / WARNING_BLINK_MS) % 2);
    m_strBackground = LookPicture(m_nLook, phase);
    m_strButton = phase == 0 ? "Iknow1.bmp" : "Iknow2.bmp";
}

// A tick that finds the cursor already over the popup does not use up a pull; only real moves
// count towards WARNING_MAX_PULLS.
void CDlgAccountWarning::PullCursor() {
    if (m_nPulls >= WARNING_MAX_PULLS)
        return;
    IYvGuiMgr* gui = YvGuiMgrQuery();
    if (PtInWindow(gui->GetCursorPos()))
        return;
    RECT rc;
    GetWindowRect(rc);
    gui->SetCursorPos(POINT{rc.left + PULL_OFFSET, rc.top + PULL_OFFSET});
    ++m_nPulls;
}

void CDlgAccountWarning::OnOK() {
    if (m_hWnd != nullptr) {
        KillTimer(m_hWnd, TIMER_BLINK);
        KillTimer(m_hWnd, TIMER_PULL);
    }
    m_nPulls = 0;
    ShowDialog(0);
}
