/*
 * Turns the static drawing calls into DrawOp records and hands each one to the backend that
 * Current() returns. What the backend is not asked for (screen size, detail level, both cameras,
 * the simulated device loss and the list of presents) is held in function-local statics here. The
 * plat::gfx functions are the test side: they read the recorder's journals and set the same
 * statics, so IfDeviceLost and ResetDevice answer from what SetDeviceLost stored. Init3DEx has to
 * succeed before GameFontCreate can.
 */
#include "gfx/CMyBitmap.h"

#include "backend/RecordingBackend.h"
#include "gfx/GfxRecorder.h"
#include "text/CodePage.h"
#include "trace/DebugOutput.h"
#include "trace/Journal.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace {

using plat::backend::Current;
using plat::backend::DrawKind;
using plat::backend::DrawOp;
using plat::backend::Recorder;

// The game font is a fixed 12-pixel face: 6 pixels per byte, 12 per line.
constexpr int kFontHeight = 12;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// What the game asked of the device, whichever backend carries it out.
struct Device {
    std::atomic<int> width{kDefaultWidth};
    std::atomic<int> height{kDefaultHeight};
    std::atomic<bool> open{false};
    std::atomic<int> detail{0};
};

// A function-local static is built on first use, so a call made while other files are still
// initialising their globals finds it ready.
Device& Dev() {
    static Device d;
    return d;
}

// The 3D scene's camera (user-interface thread).
struct Camera {
    // Null selects the flat camera built from the three values below; otherwise SceneToScreen
    // leaves the whole mapping to this function.
    std::atomic<CMyBitmap::CameraProjectFn> project{nullptr};
    std::atomic<int> offsetX{0};
    std::atomic<int> offsetY{0};
    std::atomic<int> scale{100};
};

Camera& Cam() {
    static Camera c;
    return c;
}

// A coordinate far off the screen stays one: kept inside int.
int ToScreen(double v) {
    // The bound of 2^29 leaves headroom: two results can still be added or subtracted without
    // overflowing int.
    constexpr double kFar = 1 << 29;
    // The negated comparison also catches NaN, for which every comparison is false; it ends at
    // -2^29 instead of reaching lround, whose result would be unspecified.
    if (!(v > -kFar))
        return -(1 << 29);
    if (!(v < kFar))
        return 1 << 29;
    return static_cast<int>(std::lround(v));
}

// Lost-device state and the presents, as tests set and read them.
struct DeviceLoss {
    // Guards all the fields below. It is not recursive, so no function may call another one that
    // locks it while holding it.
    std::mutex mutex;
    int nLost = 0;
    bool bResettable = true;
    int nResets = 0;
    bool bBeginFails = false;
    std::vector<plat::gfx::PresentCall> presents;
};

DeviceLoss& Loss() {
    static DeviceLoss d;
    return d;
}

// Fills the fields that the shape calls share. The rest (a, b, c, text, face, values) keep
// DrawOp's defaults until the caller sets them, which has to happen before Draw.
DrawOp Make(DrawKind kind, int x1, int y1, int x2, int y2, DWORD colour) {
    DrawOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    return op;
}

// A file name for the screenshot must stay inside the program's folder.
bool IsSafeRelativePath(const char* path) {
    if (!path || !*path || path[0] == '/')
        return false;
    std::string s(path);
    // Refusing the backslash leaves '/' as the one separator that the component loop below has to
    // split on.
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == 0x7f || ch == '\\')
            return false;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find('/', start);
        if (end == std::string::npos)
            end = s.size();
        // Compares whole components: "a/../b" splits into "a" and ".." and is refused, while
        // "a..b" is one component and passes.
        if (s.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

namespace plat::gfx {

std::vector<DrawCall> Journal() {
    return Recorder().Journal();
}

std::vector<DrawCall> LastFrame() {
    return Recorder().LastFrame();
}

// Filters a copy of the open journal, so the recorded order is kept and later drawing does not
// alter the result.
std::vector<DrawCall> Calls(DrawKind kind) {
    std::vector<DrawCall> out;
    for (auto& c : Journal())
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<std::string> Strings() {
    std::vector<std::string> out;
    for (auto& c : Calls(DrawKind::String))
        out.push_back(c.text);
    return out;
}

int PresentCount() {
    return Recorder().PresentCount();
}

std::vector<PresentCall> Presents() {
    std::lock_guard lock(Loss().mutex);
    return Loss().presents;
}

void SetDeviceLost(int nState, bool bResettable) {
    std::lock_guard lock(Loss().mutex);
    Loss().nLost = nState;
    Loss().bResettable = bResettable;
}

int DeviceResetCount() {
    std::lock_guard lock(Loss().mutex);
    return Loss().nResets;
}

void SetBeginFails(bool bFails) {
    std::lock_guard lock(Loss().mutex);
    Loss().bBeginFails = bFails;
}

void Record(const DrawCall& call) {
    Current().Draw(plat::backend::ViewOf(call));
}

void SetScreenSize(int width, int height) {
    // Both sizes must be positive or neither is stored: (0, 600) leaves the earlier width and
    // height as they were.
    if (width > 0 && height > 0) {
        Dev().width = width;
        Dev().height = height;
    }
}

void SetDeviceAvailable(bool available) {
    Recorder().SetDeviceAvailable(available);
}

void SetFontAvailable(bool available) {
    Recorder().SetFontAvailable(available);
}

void Reset() {
    Recorder().ResetDrawing();
    // This also drops a projection installed by SetCameraProjection, since SetFlatCamera sets the
    // function pointer to null.
    CMyBitmap::SetFlatCamera(0, 0, 100);
    Dev().width = kDefaultWidth;
    Dev().height = kDefaultHeight;
    Dev().open = false;
    std::lock_guard lock(Loss().mutex);
    Loss().nLost = 0;
    Loss().bResettable = true;
    Loss().nResets = 0;
    Loss().bBeginFails = false;
    Loss().presents.clear();
}

} // namespace plat::gfx

int CMyBitmap::Init3DEx(void* hWnd, int width, int height, int nFlag1, int nFlag2) {
    // The size is tested first, so the backend is never asked to open with a bad one. The statics
    // change only after success, and a failed start leaves the previous size in place.
    if (width <= 0 || height <= 0 || !Current().OpenDevice(hWnd, width, height))
        return 0;
    Dev().width = width;
    Dev().height = height;
    Dev().open = true;
    return 1;
}

int CMyBitmap::GameFontCreate() {
    if (!Dev().open || !Current().CreateGameFont())
        return 0;
    return 1;
}

int CMyBitmap::Begin3D() {
    Current().BeginFrame();
    std::lock_guard lock(Loss().mutex);
    return Loss().bBeginFails ? 0 : 1;
}

void CMyBitmap::End3D() {
    Current().EndFrame();
}

void CMyBitmap::Flip(const void* pSrcRect, const void* pDstRect, const void* hWnd) {
    Current().Present();
    // The backend has presented by now in either case; the rest only notes the arguments for
    // Presents().
    if (!plat::IsRecording(plat::JournalKind::Drawing))
        return;
    plat::gfx::PresentCall call;
    call.hWnd = hWnd;
    if (pSrcRect) {
        call.bSrc = true;
        // The rectangle arrives as an untyped pointer, so its bytes are copied instead of being
        // read through a cast. The caller must supply at least the size of a CMyRect.
        std::memcpy(&call.src, pSrcRect, sizeof call.src);
    }
    if (pDstRect) {
        call.bDst = true;
        std::memcpy(&call.dst, pDstRect, sizeof call.dst);
    }
    std::lock_guard lock(Loss().mutex);
    plat::JournalAppend(Loss().presents, call);
}

int CMyBitmap::IfDeviceLost() {
    std::lock_guard lock(Loss().mutex);
    return Loss().nLost;
}

// Counts every call, including those that fail or were not needed. State 2 with bResettable
// becomes 0 and returns 1; state 1 stays 1 and returns 0; a device that was not lost returns 1
// unchanged.
int CMyBitmap::ResetDevice() {
    std::lock_guard lock(Loss().mutex);
    ++Loss().nResets;
    if (Loss().nLost == 2 && Loss().bResettable)
        Loss().nLost = 0;
    return Loss().nLost == 0 ? 1 : 0;
}

void CMyBitmap::ClearBuffer(int bZBuffer, int bTarget, DWORD dwColor) {
    DrawOp op = Make(DrawKind::Clear, 0, 0, GetScreenWidth(), GetScreenHeight(), dwColor);
    // The order turns round here: the parameters come depth first, but the target flag goes into a
    // and the depth flag into b.
    op.a = bTarget;
    op.b = bZBuffer;
    Current().Draw(op);
}

namespace {

struct GameCamera {
    int nType = 0;
    // Tells a point set to (0, 0, 0) from one that was never set; both arrays are indexed by the
    // mode, 0 to 2.
    bool abSet[3] = {};
    float af[3][3] = {};
};

// Shares its name with the struct Camera above. From here on the plain name means this function,
// and the scene's camera is reached through Cam().
GameCamera& Camera() {
    static GameCamera s_camera;
    return s_camera;
}

} // namespace

void CMyBitmap::GameCameraSetType(int nType) {
    Camera().nType = nType;
}

int CMyBitmap::GameCameraGetType() {
    return Camera().nType;
}

void CMyBitmap::GameCameraSet(float x, float y, float z, int nMode) {
    // The mode indexes the arrays directly, so one outside 0 to 2 is ignored.
    if (nMode < 0 || nMode > 2)
        return;
    GameCamera& c = Camera();
    c.abSet[nMode] = true;
    c.af[nMode][0] = x;
    c.af[nMode][1] = y;
    c.af[nMode][2] = z;
}

// On false the outputs are left untouched. Any of the three pointers may be null when that
// coordinate is not wanted.
bool CMyBitmap::GameCameraGet(int nMode, float* pX, float* pY, float* pZ) {
    const GameCamera& c = Camera();
    if (nMode < 0 || nMode > 2 || !c.abSet[nMode])
        return false;
    if (pX)
        *pX = c.af[nMode][0];
    if (pY)
        *pY = c.af[nMode][1];
    if (pZ)
        *pZ = c.af[nMode][2];
    return true;
}

void CMyBitmap::HintGraphicDetail(int nLevel) {
    Dev().detail = nLevel;
}

int CMyBitmap::GetGraphicDetail() {
    return Dev().detail;
}

void CMyBitmap::GetScreenSize(int& nWidth, int& nHeight) {
    nWidth = Dev().width;
    nHeight = Dev().height;
}

int CMyBitmap::GetScreenWidth() {
    return Dev().width;
}

int CMyBitmap::GetScreenHeight() {
    return Dev().height;
}

int CMyBitmap::GetFontSize() {
    return kFontHeight;
}

void CMyBitmap::GetFontSize(CMySize& size) {
    size.cx = kFontHeight / 2;
    size.cy = kFontHeight;
}

bool CMyBitmap::IsDBCSLeadByte(const char* text, int index) {
    if (!text || index < 0)
        return false;
    // Never look past the terminator: the index may come from a width count.
    for (int i = 0; i < index; ++i)
        if (text[i] == '\0')
            return false;
    // The leading :: is needed, as the plain name would find this member instead of the global
    // one-byte test. An index equal to the length gets this far and tests the terminator.
    return ::IsDBCSLeadByte(text[index]);
}

void CMyBitmap::ShowString(int x, int y, DWORD dwColor, const char* pszText, const char* pszFace,
                           int nFontSize, int nFontFlag, RENDER_TEXT_STYLE style,
                           DWORD dwSecondColor, CMyPos* pPosOut) {
    DrawOp op = Make(DrawKind::String, x, y, 0, 0, dwColor);
    op.colour2 = dwSecondColor;
    op.text = pszText ? std::string_view(pszText) : std::string_view();
    op.face = pszFace ? std::string_view(pszFace) : std::string_view();
    op.a = nFontSize;
    op.b = nFontFlag;
    op.c = static_cast<int>(style);
    // The width counts bytes, so a double-byte character takes two cells: four bytes drawn at x =
    // 10 end at 10 + 4 * 6 = 34. The requested font size does not enter into it, and a null text
    // has no width.
    op.x2 = x + static_cast<int>(op.text.size()) * (kFontHeight / 2);
    op.y2 = y + kFontHeight;
    if (pPosOut) {
        // The position handed back is the right end of the text on the same line, where a
        // following piece can continue.
        pPosOut->x = op.x2;
        pPosOut->y = y;
    }
    Current().Draw(op);
}

namespace {

// The caller must pass an i inside the text, since text[i] is read unchecked; the two digits are
// bounds-checked. "#07" matches, and "#7" at the end of a text does not.
bool IsEmotionCodeAt(std::string_view text, std::size_t i) {
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    return text[i] == '#' && digit(i + 1) && digit(i + 2);
}

} // namespace

bool CMyBitmap::HasEmotionCode(const char* pszText) {
    if (pszText == nullptr)
        return false;
    const std::string_view text(pszText);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsEmotionCodeAt(text, i))
            return true;
    return false;
}

// Cuts the line into text runs and icons: start marks the first byte not yet drawn and nLeft the x
// of the next piece. With x = 0, "ab#05c" draws "ab" at 0, icon 5 at 12 and "c" at 12 + 18 = 30.
void CMyBitmap::ShowEmotionString(int x, int y, DWORD dwColor, const char* pszText,
                                  IEmotionIcons* pIcons, const char* pszFace, int /*nFontSize*/,
                                  DWORD dwSecondColor) {
    if (pszText == nullptr)
        return;
    const std::string_view text(pszText);
    const int cx = kFontHeight / 2;
    std::size_t start = 0;
    int nLeft = x;
    auto flush = [&](std::size_t end) {
        // Nothing is pending between two adjacent codes or after a final one, so no empty string
        // is drawn.
        if (end <= start)
            return;
        // ShowString needs a terminated string and the run is a slice of a longer one, hence the
        // copy.
        const std::string run(text.substr(start, end - start));
        ShowString(nLeft, y, dwColor, run.c_str(), pszFace, kFontHeight, 0, RENDER_TEXT_SIMPLE,
                   dwSecondColor);
        nLeft += static_cast<int>(run.size()) * cx;
    };
    // Without a set the loop does not run at all, and the last flush draws the whole text as one
    // run.
    for (std::size_t i = 0; pIcons != nullptr && i < text.size();) {
        // Steps over both bytes, so a trail byte is never examined as the start of a code. A lead
        // byte that ends the text is treated as a single byte.
        if (::IsDBCSLeadByte(text[i]) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (!IsEmotionCodeAt(text, i)) {
            ++i;
            continue;
        }
        flush(i);
        const int n = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
        // Aligns the bottoms: for a line at y = 100 a 20-pixel icon starts at 100 + 12 - 20 = 92
        // and ends at 112, as the line does.
        pIcons->ShowIcon(n, nLeft, y + kFontHeight - pIcons->GetIconSize());
        nLeft += 3 * cx;
        i += 3;
        start = i;
    }
    flush(text.size());
}

void CMyBitmap::ShowBlock(int x1, int y1, int x2, int y2, DWORD dwColor) {
    Current().Draw(Make(DrawKind::Block, x1, y1, x2, y2, dwColor));
}

void CMyBitmap::ShowRect(int x1, int y1, int x2, int y2, DWORD dwColor) {
    Current().Draw(Make(DrawKind::Rect, x1, y1, x2, y2, dwColor));
}

void CMyBitmap::ShowLine(int x1, int y1, int x2, int y2, DWORD dwColor) {
    Current().Draw(Make(DrawKind::Line, x1, y1, x2, y2, dwColor));
}

int CMyBitmap::ScreenShot(const char* pszFile) {
    if (!IsSafeRelativePath(pszFile)) {
        OutputDebugStringA("gfx: screenshot refused: the file name must be a relative path "
                           "without \"..\"\n");
        return 0;
    }
    int width = 0, height = 0;
    GetScreenSize(width, height);
    // The UTF-8 temporary lives until the whole call has returned, so its c_str() stays valid for
    // the backend.
    if (!Current().ScreenShot(pszFile, plat::text::ToUtf8(pszFile).c_str(), width, height)) {
        OutputDebugStringA("gfx: screenshot file could not be written\n");
        return 0;
    }
    return 1;
}

void CMyBitmap::SetLight(int nIndex, float x, float y, float z, DWORD dwAmbient, DWORD dwDiffuse,
                         float fRange) {
    // A light has no box: its position goes into values 0 to 2, its range into value 3, ambient
    // into colour and diffuse into colour2.
    DrawOp op = Make(DrawKind::Light, 0, 0, 0, 0, dwAmbient);
    op.colour2 = dwDiffuse;
    op.a = nIndex;
    op.values[0] = x;
    op.values[1] = y;
    op.values[2] = z;
    op.values[3] = fRange;
    Current().Draw(op);
}

void CMyBitmap::SetFlatCamera(int nOffsetX, int nOffsetY, int nScalePercent) {
    Cam().project = nullptr;
    Cam().offsetX = nOffsetX;
    Cam().offsetY = nOffsetY;
    // A scale of zero would collapse the scene onto the screen's centre and a negative one would
    // mirror it, so both become 100.
    Cam().scale = nScalePercent > 0 ? nScalePercent : 100;
}

void CMyBitmap::SetCameraProjection(CameraProjectFn fn) {
    // Null returns to the flat camera with the offset and scale it was last given.
    Cam().project = fn;
}

void CMyBitmap::SceneToScreen(float x, float y, float fHeight, int& nSx, int& nSy) {
    // The pointer is loaded once, so the function that was tested is the one called.
    if (CameraProjectFn fn = Cam().project.load()) {
        fn(x, y, fHeight, nSx, nSy);
        return;
    }
    const double cx = GetScreenWidth() / 2;
    const double cy = GetScreenHeight() / 2;
    const double k = Cam().scale / 100.0;
    // Offset first, then zoom about the centre: on an 800-pixel screen with offset -50 and scale
    // 200, x = 500 gives 400 + (500 - 50 - 400) * 2 = 500.
    nSx = ToScreen(cx + (static_cast<double>(x) + Cam().offsetX - cx) * k);
    nSy = ToScreen(cy + (static_cast<double>(y) + Cam().offsetY - cy) * k);
}
