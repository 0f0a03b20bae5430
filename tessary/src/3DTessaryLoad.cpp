// Battle-map files and the height and shake files that change the cells.
//
// A battle-map file is plain 8-bit text read line by line into a 1024-byte
// buffer (a longer line reads as several). Lines starting with a line end,
// '/' or ';' are comments; "[Name]" selects a section (names compared without
// case); every other line is data for the current section. The files come
// from outside the program: every value is scanned with a bound, a value that
// does not scan ends the line's scan, and counts are held to what a battle
// field can use.
#include "3DTessary.h"

#include "dataset/DataPath.h"
#include "foundation/BaseFunc.h"
#include "model3d/ISimple3DObj.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kModule = "Tessary/3DTessary.cpp";

// The texture that spans the grid: one copy for the library, kept across
// resets, written by the Map and CellTx lines.
DWORD g_idCellTexture = 0;
float g_cellTexRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};

constexpr std::size_t kLineSize = 1024;

// A cell mesh never needs more; further vertex lines of a file are ignored.
constexpr std::size_t kMaxVertexPerList = 3 * 1024;
// A battle field shows a handful of map effects; a file placing more than
// this has the rest ignored.
constexpr int kMaxFileEffects = 1024;
// Effects placed by the file being read.
int g_nFileEffects = 0;
// Every cell copies the whole mesh: a grid times mesh beyond this is refused.
constexpr long long kMaxMeshCopies = 1LL << 21;

enum Section {
    SECTION_NONE,
    SECTION_MAP,
    SECTION_CELL,
    SECTION_BG,
    SECTION_EFFECT,
    SECTION_SURFACE,
    SECTION_SIDE,
    SECTION_TX
};

struct SectionName {
    const char* name;
    Section section;
};
constexpr SectionName kSections[] = {
    {"Map", SECTION_MAP},
    {"Cell", SECTION_CELL},
    {"Bg", SECTION_BG},
    {"Effect", SECTION_EFFECT},
    {"CellSurfaceInfo", SECTION_SURFACE},
    {"CellInfo", SECTION_SIDE},
    {"CellTx", SECTION_TX},
};

void SoftAssert(const char* expr, int line) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, expr, line, kModule);
}

// Reads blank-separated values from a line the way the standard scan
// functions do, except that a number outside its type does not scan.
class CLineScanner {
public:
    explicit CLineScanner(const char* p) : m_p(p) {}

    bool Int(int* pOut) {
        long long v = 0;
        if (!Integer(&v) || v < INT_MIN || v > INT_MAX)
            return false;
        *pOut = static_cast<int>(v);
        return true;
    }
    // As "%u": a sign is allowed and a negative value wraps.
    bool Uint(unsigned* pOut) {
        long long v = 0;
        if (!Integer(&v) || v < -static_cast<long long>(UINT_MAX) || v > UINT_MAX)
            return false;
        *pOut = static_cast<unsigned>(v);
        return true;
    }
    bool Float(float* pOut) {
        SkipBlanks();
        char* end = nullptr;
        const float v = std::strtof(m_p, &end);
        if (end == m_p)
            return false;
        m_p = end;
        *pOut = v;
        return true;
    }
    // One word of at most size - 1 bytes. 0: no word; -1: the word is longer.
    int Word(char* pOut, std::size_t size) {
        SkipBlanks();
        std::size_t n = 0;
        while (m_p[n] && !std::isspace(static_cast<unsigned char>(m_p[n])))
            ++n;
        if (n == 0)
            return 0;
        if (n >= size)
            return -1;
        std::memcpy(pOut, m_p, n);
        pOut[n] = '\0';
        m_p += n;
        return 1;
    }

private:
    void SkipBlanks() {
        while (*m_p && std::isspace(static_cast<unsigned char>(*m_p)))
            ++m_p;
    }
    bool Integer(long long* pOut) {
        SkipBlanks();
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(m_p, &end, 10);
        if (end == m_p || errno == ERANGE)
            return false;
        m_p = end;
        *pOut = v;
        return true;
    }

    const char* m_p;
};

std::uint32_t CellKey(int cx, int cy) {
    return (static_cast<std::uint32_t>(cy) & 0xFFFFu) << 16 |
           (static_cast<std::uint32_t>(cx) & 0xFFFFu);
}

std::FILE* OpenDataFile(const std::string& path) {
    return std::fopen(plat::data::FindDataFile(path).c_str(), "rb");
}

// Each line "x y value" until the end or the first line that does not give three.
template <class Fn> void ReadCellValues(std::FILE* pFile, Fn&& fn) {
    char line[kLineSize];
    while (std::fgets(line, sizeof line, pFile)) {
        CLineScanner scan(line);
        int x = 0, y = 0, value = 0;
        if (!scan.Int(&x) || !scan.Int(&y) || !scan.Int(&value))
            return;
        fn(x, y, value);
    }
}

} // namespace

void C3DTessary::LoadDataSetCamera() {
    const CRoleRecord* pRecord =
        RoleDataQuery()->NeedRecord(ROLETABLE_BATTLE_CAMERA, 0, "battlecamera", "battle field");
    if (!pRecord || pRecord->Size() < sizeof(CameraRecord))
        return;
    // Look-at x, y, z, eye x, y, z, angles x, y, z. The move-to camera keeps
    // the defaults, so the next step heads back to them unless the game sets
    // its own camera first.
    float values[9];
    for (int i = 0; i < 9; ++i) {
        const std::uint32_t bits = pRecord->U32(static_cast<std::size_t>(i) * 4);
        std::memcpy(&values[i], &bits, sizeof bits);
    }
    m_cameraCur = CameraRecord{values[0], values[1], values[2], values[3], values[4],
                               values[5], values[6], values[7], values[8]};
}

int C3DTessary::LoadMap(int idDoc) {
    ResetMap();
    LoadDataSetCamera();
    const std::string path = "map/battle/" + std::to_string(idDoc) + ".Tsry";
    // Map 0 stands in for a missing or refused file. What the refused file
    // read before its bad line stays: its placed effects, and its grid size
    // and background ids unless map 0 gives its own. With no map 0 the
    // refused file's grid is built.
    if (!ReadMapFile(path.c_str()))
        ReadMapFile("map/battle/0.Tsry");
    BuildCells();
    return 1;
}

void C3DTessary::ClearMapData() {
    m_defaultCell = CellRecord{};
    m_fMapValue2 = 0.0f;
    m_nMapWidthRead = m_nMapHeightRead = 0;
    m_nMapValueE = m_nMapValueF = 0;
    m_setSurfaceVertex.clear();
    m_setSideVertex.clear();
    m_mapCellRecord.clear();
}

BOOL C3DTessary::ReadMapFile(const char* pszPath) {
    ClearMapData();
    if (!pszPath)
        return 0;
    std::FILE* pFile = OpenDataFile(pszPath);
    if (!pFile)
        return 0;
    const BOOL bResult = ReadMapStream(pFile);
    std::fclose(pFile);
    return bResult;
}

BOOL C3DTessary::ReadMapStream(std::FILE* pFile) {
    if (!pFile)
        return 0;
    int nSection = SECTION_NONE;
    g_nFileEffects = 0;
    char line[kLineSize];
    while (std::fgets(line, sizeof line, pFile)) {
        const char c = line[0];
        if (c == '\n' || c == '\r' || c == '/' || c == ';')
            continue;
        if (c == '[') {
            char* pEnd = std::strchr(line, ']');
            if (!pEnd)
                continue;
            *pEnd = '\0';
            bool bKnown = false;
            for (const SectionName& s : kSections)
                if (strcasecmp(line + 1, s.name) == 0) {
                    nSection = s.section;
                    bKnown = true;
                    break;
                }
            if (bKnown)
                continue;
            // Any other bracketed name is data of the current section, cut at ']'.
        }
        if (!ParseMapLine(nSection, line))
            return 0;
    }
    return 1;
}

BOOL C3DTessary::ParseMapLine(int nSection, const char* pszLine) {
    CLineScanner scan(pszLine);
    switch (nSection) {
    case SECTION_MAP: {
        int nTexture = 0, nWidth = 0, nHeight = 0, nE = 0, nF = 0;
        float fValue2 = 0.0f;
        if (!scan.Int(&nTexture) || !scan.Float(&fValue2) || !scan.Int(&nWidth) ||
            !scan.Int(&nHeight) || !scan.Int(&nE) || !scan.Int(&nF)) {
            SoftAssert("6 == sscanf(szLine, \"%d %f %d %d %d %d\", ...)", __LINE__);
            return 0;
        }
        g_idCellTexture = static_cast<DWORD>(nTexture);
        m_fMapValue2 = fValue2;
        m_nMapValueE = nE;
        m_nMapValueF = nF;
        if (!SetMapSize(nWidth, nHeight)) {
            SoftAssert("SetMapSize(nWidth, nHeight)", __LINE__);
            return 0;
        }
        m_nMapWidthRead = nWidth;
        m_nMapHeightRead = nHeight;
        return 1;
    }
    case SECTION_CELL: {
        int x = 0, y = 0, nValue = 0, nAttr = 0;
        float fHeight = 0.0f;
        if (!scan.Int(&x) || !scan.Int(&y) || !scan.Float(&fHeight) || !scan.Int(&nValue) ||
            !scan.Int(&nAttr))
            return 1;
        if (!IsInGrid(x, y)) {
            SoftAssert("IsInGrid(x, y)", __LINE__);
            return 1;
        }
        m_mapCellRecord[CellKey(x, y)] =
            CellRecord{static_cast<WORD>(nValue), static_cast<WORD>(nAttr), fHeight};
        return 1;
    }
    case SECTION_BG:
        ParseBgLine(pszLine);
        return 1;
    case SECTION_EFFECT: {
        POINT pos{0, 0};
        char szName[64];
        if (!scan.Int(&pos.x) || !scan.Int(&pos.y))
            return 1;
        const int nWord = scan.Word(szName, sizeof szName);
        if (nWord < 0) {
            LogMsg("Tessary: effect name longer than 63 bytes in a battle map, line skipped: "
                   "%.63s...",
                   pszLine);
            return 1;
        }
        if (nWord == 0)
            return 1;
        if (g_nFileEffects >= kMaxFileEffects) {
            if (g_nFileEffects++ == kMaxFileEffects)
                LogMsg("Tessary: battle map places more than %d effects; the rest is ignored",
                       kMaxFileEffects);
            return 1;
        }
        if (AddEffect(&pos, szName, 1, -1))
            ++g_nFileEffects;
        return 1;
    }
    case SECTION_SURFACE:
    case SECTION_SIDE: {
        CellVertex v{};
        if (!scan.Float(&v.x) || !scan.Float(&v.y) || !scan.Float(&v.z) || !scan.Float(&v.u) ||
            !scan.Float(&v.v))
            return 1;
        std::vector<CellVertex>& list =
            nSection == SECTION_SURFACE ? m_setSurfaceVertex : m_setSideVertex;
        if (list.size() >= kMaxVertexPerList) {
            if (list.size() == kMaxVertexPerList)
                LogMsg("Tessary: battle map has more than %zu mesh vertices in a list; the rest "
                       "is ignored",
                       kMaxVertexPerList);
            return 1;
        }
        list.push_back(v);
        return 1;
    }
    case SECTION_TX: {
        unsigned idTexture = 0;
        if (!scan.Uint(&idTexture))
            return 1;
        g_idCellTexture = idTexture;
        for (float& t : g_cellTexRect)
            if (!scan.Float(&t))
                break;
        return 1;
    }
    default:
        return 1;
    }
}

void C3DTessary::ParseBgLine(const char* pszLine) {
    if (!pszLine || !*pszLine)
        return;
    m_setBgId.clear();
    // The number at the start and the one after every space; a run of
    // spaces separates like one, so no id is taken twice from one place.
    auto take = [this](const char* p) {
        errno = 0;
        const long v = std::strtol(p, nullptr, 10);
        if (v != 0 && errno != ERANGE && v >= INT_MIN && v <= INT_MAX)
            m_setBgId.push_back(static_cast<int>(v));
    };
    if (*pszLine != ' ')
        take(pszLine);
    for (const char* p = pszLine; *p; ++p)
        if (*p == ' ' && p[1] != ' ')
            take(p + 1);
}

const CellRecord* C3DTessary::FindCellRecord(int cx, int cy) const {
    const auto it = m_mapCellRecord.find(CellKey(cx, cy));
    return it != m_mapCellRecord.end() ? &it->second : &m_defaultCell;
}

void C3DTessary::CreateBgObjects() {
    for (ISimple3DObj* pObj : m_setBgObj)
        if (pObj)
            pObj->Release();
    m_setBgObj.clear();
    for (int id : m_setBgId)
        if (ISimple3DObj* pObj = Simple3DObjCreate(static_cast<DWORD>(id)))
            m_setBgObj.push_back(pObj);
}

void C3DTessary::BuildCells() {
    CreateBgObjects();
    m_cells.Delete();
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return;

    const std::size_t nSurface = m_setSurfaceVertex.size();
    const std::size_t nVertex = nSurface + m_setSideVertex.size();
    const long long nCopies = static_cast<long long>(m_nWidth) * m_nHeight *
                              static_cast<long long>(nVertex > 0 ? nVertex : 1);
    if (nCopies > kMaxMeshCopies) {
        LogMsg("Tessary: battle map of %d x %d cells with %zu mesh vertices is too large; no "
               "cells built",
               m_nWidth, m_nHeight, nVertex);
        return;
    }
    if (!CreateCells())
        return;

    std::vector<float> pos(nVertex * 3);
    std::vector<float> tex(nVertex * 2);
    for (std::size_t i = 0; i < nVertex; ++i) {
        const CellVertex& v = i < nSurface ? m_setSurfaceVertex[i] : m_setSideVertex[i - nSurface];
        pos[i * 3] = v.x;
        pos[i * 3 + 1] = v.y;
        pos[i * 3 + 2] = v.z;
        if (i >= nSurface) {
            tex[i * 2] = v.u;
            tex[i * 2 + 1] = 1.0f - v.v;
        }
    }

    const float t1 = g_cellTexRect[0], t2 = g_cellTexRect[1];
    const float t3 = g_cellTexRect[2], t4 = g_cellTexRect[3];
    const float fWidth = static_cast<float>(m_nWidth);
    const float fHeight = static_cast<float>(m_nHeight);
    for (int cy = -m_nHalfHeight; cy <= m_nHalfHeight; ++cy) {
        for (int cx = -m_nHalfWidth; cx <= m_nHalfWidth; ++cx) {
            const CellRecord* pRecord = FindCellRecord(cx, cy);
            // Each cell shows its own piece of the one texture rectangle.
            for (std::size_t i = 0; i < nSurface; ++i) {
                const CellVertex& v = m_setSurfaceVertex[i];
                tex[i * 2] = t2 + (t1 - t2) / fHeight * (m_nHalfHeight + v.u + cy);
                tex[i * 2 + 1] = (1.0f - t4) + (t4 - t3) / fWidth * (cx + v.v + m_nHalfWidth);
            }
            C3DBattleCell* pCell = m_cells.FindCell(cx, cy);
            if (pCell)
                pCell->Init(g_idCellTexture, static_cast<int>(nVertex), pos.data(), tex.data(), cx,
                            cy, static_cast<short>(pRecord->wValue), pRecord->wAttr,
                            pRecord->fHeight);
        }
    }
}

BOOL C3DTessary::ResetCellHeights(BOOL bLoad) {
    if (m_cells.GetCount() <= 0) {
        SoftAssert("m_pCells", __LINE__);
        return 0;
    }
    for (int i = 0; i < m_cells.GetCount(); ++i)
        m_cells.GetAt(i)->SetHeight(0.0f, 0, 0);
    if (!bLoad)
        return 1;
    std::FILE* pFile = OpenDataFile("ini/tessary0.ini");
    if (!pFile)
        return 0;
    ReadCellValues(pFile, [this](int x, int y, int nHeight) {
        if (C3DBattleCell* pCell = m_cells.FindCell(x, y))
            pCell->SetHeight(static_cast<float>(nHeight), 0, 1);
    });
    std::fclose(pFile);
    return 1;
}

BOOL C3DTessary::LoadShake(int n) {
    if (m_cells.GetCount() <= 0) {
        SoftAssert("m_pCells", __LINE__);
        return 0;
    }
    for (int i = 0; i < m_cells.GetCount(); ++i)
        m_cells.GetAt(i)->SetHeight(0.0f, 0, 0);
    std::FILE* pFile = OpenDataFile("ini/tessaryShake" + std::to_string(n) + ".ini");
    if (!pFile)
        return 0;
    ReadCellValues(pFile, [this](int x, int y, int nRise) {
        if (C3DBattleCell* pCell = m_cells.FindCell(x, y))
            pCell->StartBump(nRise);
    });
    std::fclose(pFile);
    return 1;
}
