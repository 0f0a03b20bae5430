#include "gfx/CMyBitmap.h"

#include "gfx/GfxRecorder.h"
#include "text/CodePage.h"
#include "trace/DebugOutput.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The game font is a fixed 12-pixel face: 6 pixels per byte, 12 per line.
constexpr int kFontHeight = 12;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

struct Recorder {
    std::mutex mutex;
    std::vector<plat::gfx::DrawCall> open;
    std::vector<plat::gfx::DrawCall> last;
    int presents = 0;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool deviceAvailable = true;
    bool fontAvailable = true;
    bool device = false;
    bool font = false;
};

Recorder& Rec() {
    static Recorder r;
    return r;
}

plat::gfx::DrawCall Make(plat::gfx::DrawKind kind, int x1, int y1, int x2, int y2, DWORD colour) {
    plat::gfx::DrawCall c;
    c.kind = kind;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colour = colour;
    return c;
}

// A file name for the screenshot must stay inside the program's folder.
bool IsSafeRelativePath(const char* path) {
    if (!path || !*path || path[0] == '/')
        return false;
    std::string s(path);
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == 0x7f || ch == '\\')
            return false;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find('/', start);
        if (end == std::string::npos)
            end = s.size();
        if (s.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

const char* KindName(plat::gfx::DrawKind kind) {
    using plat::gfx::DrawKind;
    switch (kind) {
    case DrawKind::Clear:
        return "clear";
    case DrawKind::String:
        return "string";
    case DrawKind::Block:
        return "block";
    case DrawKind::Rect:
        return "rect";
    case DrawKind::Line:
        return "line";
    case DrawKind::Picture:
        return "picture";
    case DrawKind::Effect:
        return "effect";
    case DrawKind::Light:
        return "light";
    case DrawKind::ScreenShot:
        return "screenshot";
    }
    return "?";
}

} // namespace

namespace plat::gfx {

std::vector<DrawCall> Journal() {
    std::lock_guard lock(Rec().mutex);
    return Rec().open;
}

std::vector<DrawCall> LastFrame() {
    std::lock_guard lock(Rec().mutex);
    return Rec().last;
}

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
    std::lock_guard lock(Rec().mutex);
    return Rec().presents;
}

void Record(DrawCall call) {
    std::lock_guard lock(Rec().mutex);
    Rec().open.push_back(std::move(call));
}

void SetScreenSize(int width, int height) {
    std::lock_guard lock(Rec().mutex);
    if (width > 0 && height > 0) {
        Rec().width = width;
        Rec().height = height;
    }
}

void SetDeviceAvailable(bool available) {
    std::lock_guard lock(Rec().mutex);
    Rec().deviceAvailable = available;
}

void SetFontAvailable(bool available) {
    std::lock_guard lock(Rec().mutex);
    Rec().fontAvailable = available;
}

void Reset() {
    std::lock_guard lock(Rec().mutex);
    Recorder& r = Rec();
    r.open.clear();
    r.last.clear();
    r.presents = 0;
    r.width = kDefaultWidth;
    r.height = kDefaultHeight;
    r.deviceAvailable = true;
    r.fontAvailable = true;
    r.device = false;
    r.font = false;
}

} // namespace plat::gfx

int CMyBitmap::Init3DEx(void* hWnd, int width, int height, int nFlag1, int nFlag2) {
    std::lock_guard lock(Rec().mutex);
    Recorder& r = Rec();
    if (!r.deviceAvailable || width <= 0 || height <= 0)
        return 0;
    r.width = width;
    r.height = height;
    r.device = true;
    return 1;
}

int CMyBitmap::GameFontCreate() {
    std::lock_guard lock(Rec().mutex);
    Recorder& r = Rec();
    if (!r.device || !r.fontAvailable)
        return 0;
    r.font = true;
    return 1;
}

int CMyBitmap::Begin3D() {
    std::lock_guard lock(Rec().mutex);
    Rec().open.clear();
    return 1;
}

void CMyBitmap::End3D() {
    std::lock_guard lock(Rec().mutex);
    Rec().last = Rec().open;
}

void CMyBitmap::Flip(const void*, const void*, const void*) {
    std::lock_guard lock(Rec().mutex);
    ++Rec().presents;
}

void CMyBitmap::ClearBuffer(int bTarget, int bZBuffer, DWORD dwColor) {
    auto c = Make(plat::gfx::DrawKind::Clear, 0, 0, GetScreenWidth(), GetScreenHeight(), dwColor);
    c.a = bTarget;
    c.b = bZBuffer;
    plat::gfx::Record(std::move(c));
}

void CMyBitmap::GetScreenSize(int& nWidth, int& nHeight) {
    std::lock_guard lock(Rec().mutex);
    nWidth = Rec().width;
    nHeight = Rec().height;
}

int CMyBitmap::GetScreenWidth() {
    std::lock_guard lock(Rec().mutex);
    return Rec().width;
}

int CMyBitmap::GetScreenHeight() {
    std::lock_guard lock(Rec().mutex);
    return Rec().height;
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
    return ::IsDBCSLeadByte(text[index]);
}

void CMyBitmap::ShowString(int x, int y, DWORD dwColor, const char* pszText, const char* pszFace,
                           int nFontSize, int nFontFlag, RENDER_TEXT_STYLE style,
                           DWORD dwSecondColor, CMyPos* pPosOut) {
    auto c = Make(plat::gfx::DrawKind::String, x, y, 0, 0, dwColor);
    c.colour2 = dwSecondColor;
    c.text = pszText ? pszText : "";
    c.face = pszFace ? pszFace : "";
    c.a = nFontSize;
    c.b = nFontFlag;
    c.c = static_cast<int>(style);
    int len = static_cast<int>(c.text.size());
    c.x2 = x + len * (kFontHeight / 2);
    c.y2 = y + kFontHeight;
    if (pPosOut) {
        pPosOut->x = c.x2;
        pPosOut->y = y;
    }
    plat::gfx::Record(std::move(c));
}

void CMyBitmap::ShowBlock(int x1, int y1, int x2, int y2, DWORD dwColor) {
    plat::gfx::Record(Make(plat::gfx::DrawKind::Block, x1, y1, x2, y2, dwColor));
}

void CMyBitmap::ShowRect(int x1, int y1, int x2, int y2, DWORD dwColor) {
    plat::gfx::Record(Make(plat::gfx::DrawKind::Rect, x1, y1, x2, y2, dwColor));
}

void CMyBitmap::ShowLine(int x1, int y1, int x2, int y2, DWORD dwColor) {
    plat::gfx::Record(Make(plat::gfx::DrawKind::Line, x1, y1, x2, y2, dwColor));
}

int CMyBitmap::ScreenShot(const char* pszFile) {
    if (!IsSafeRelativePath(pszFile)) {
        OutputDebugStringA("gfx: screenshot refused: the file name must be a relative path "
                           "without \"..\"\n");
        return 0;
    }
    std::vector<plat::gfx::DrawCall> calls = plat::gfx::Journal();
    std::FILE* f = std::fopen(plat::text::ToUtf8(pszFile).c_str(), "wb");
    if (!f) {
        OutputDebugStringA("gfx: screenshot file could not be written\n");
        return 0;
    }
    std::fprintf(f, "screen %d %d\n", GetScreenWidth(), GetScreenHeight());
    for (const auto& c : calls)
        std::fprintf(f, "%s %d %d %d %d %08x %08x %d %d %d \"%s\" \"%s\"\n", KindName(c.kind), c.x1,
                     c.y1, c.x2, c.y2, static_cast<unsigned>(c.colour),
                     static_cast<unsigned>(c.colour2), c.a, c.b, c.c, c.text.c_str(),
                     c.face.c_str());
    bool ok = std::fclose(f) == 0;
    plat::gfx::DrawCall shot;
    shot.kind = plat::gfx::DrawKind::ScreenShot;
    shot.text = pszFile;
    plat::gfx::Record(std::move(shot));
    return ok ? 1 : 0;
}

void CMyBitmap::SetLight(int nIndex, float x, float y, float z, DWORD dwAmbient, DWORD dwDiffuse,
                         float fRange) {
    auto c = Make(plat::gfx::DrawKind::Light, 0, 0, 0, 0, dwAmbient);
    c.colour2 = dwDiffuse;
    c.a = nIndex;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", x, y, z, fRange);
    c.text = buf;
    plat::gfx::Record(std::move(c));
}
