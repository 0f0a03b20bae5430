/*
 * Holds an editable copy of each touched map's camera regions and carries values between that
 * copy, the dialog's text fields and the region files. A world click enters through ClickAt, and
 * adding or selecting stores a map id with an index, then has ShowRegion copy that region into the
 * fields. Apply goes the other way and reads the typed texts back through FieldValue. The
 * selection is an index rather than a pointer, so it is looked up again before each use. Edits
 * stay in memory until Save writes the lists out.
 */
#include "shell/RegionEditor.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "profile/AtomicSave.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

constexpr std::int32_t kNewRegionRadius = 50;
// The edit fields take at most this many characters, as the dialog's
// controls do.
constexpr std::size_t kFieldMax = 255;

// The number a field's text starts with (0 for none), kept inside what a
// region file may hold so that a saved region reads back.
std::int32_t FieldValue(const std::string& strText, std::int32_t nLow) {
    const std::string text = strText.substr(0, kFieldMax);
    // strtoll stops at the first character that is no digit and saturates on overflow: "12abc"
    // reads as 12, and an endless row of digits ends at VIEW_REGION_VALUE_MAX after the clamp.
    // With a low bound of 0, "-5" becomes 0.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(v, nLow, VIEW_REGION_VALUE_MAX));
}

constexpr int kEditorChannel = 2017;
constexpr std::uint32_t TEXT_NO_REGION_THERE = 160170;
constexpr std::uint32_t TEXT_REGIONS_SAVED = 160171;
constexpr std::uint32_t TEXT_REGIONS_NOT_SAVED = 160172;

void TellEditor(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(idText), kEditorChannel, CHAT_COLOUR_RED);
}

constexpr DWORD kSelectedColour = 0xffff00ff;
constexpr DWORD kFixedColour = 0xff0000ff;
constexpr DWORD kRegionColour = 0xffffff00;

} // namespace

bool SaveViewRegions(const std::string& strFile, const std::vector<SViewRegion>& list) {
    std::ostringstream out;
    // The heading names the columns in the order the loop below writes them; change both together.
    out << "# x y kind size1 size2 fixed offsetX offsetY\n";
    for (const SViewRegion& r : list)
        out << r.x << ' ' << r.y << ' ' << r.kind << ' ' << r.size1 << ' ' << r.size2 << ' '
            << r.fixed << ' ' << r.offsetX << ' ' << r.offsetY << '\n';
    int nError = 0;
    if (!plat::profile::SaveFileAtomically(strFile, out.str(), nError)) {
        LogMsg("view regions: cannot write %s (%s)", strFile.c_str(), std::strerror(nError));
        return false;
    }
    return true;
}

// The unsigned cast keeps a minus sign out of the name: id -1 gives "4294967295.txt".
std::string CRegionEditor::FileOf(int idMap) const {
    // The map id is the only part of the name: nothing typed reaches it.
    return m_strFolder + "/" + std::to_string(static_cast<std::uint32_t>(idMap)) + ".txt";
}

// The file is read once; after that the held list is what counts, also when it is empty.
// References to a list stay good while other maps are loaded, as std::map does not move its
// entries, but pointers to single regions do not survive an insert or erase.
std::vector<SViewRegion>& CRegionEditor::Regions(int idMap) {
    auto it = m_mapRegions.find(idMap);
    if (it == m_mapRegions.end())
        it = m_mapRegions.emplace(idMap, LoadViewRegions(FileOf(idMap))).first;
    return it->second;
}

// Lists and field texts are left alone, so unsaved edits survive closing and showing the window
// again.
void CRegionEditor::OnShown() {
    m_nMode = MODE_IDLE;
    m_nIndex = -1;
    m_idMap = 0;
}

bool CRegionEditor::AddRegionAt(int idMap, POINT world) {
    // Set before the checks, so a refused add also ends the add mode.
    m_nMode = MODE_IDLE;
    if (idMap == 0)
        return false;
    std::vector<SViewRegion>& list = Regions(idMap);
    if (list.size() >= VIEW_REGIONS_MAX) {
        LogMsg("view regions: map %d holds %zu regions; no more added", idMap, list.size());
        return false;
    }
    SViewRegion r;
    // Clamped to the same range FieldValue allows, so a later Apply does not shift the centre.
    r.x = std::clamp(world.x, -VIEW_REGION_VALUE_MAX, VIEW_REGION_VALUE_MAX);
    r.y = std::clamp(world.y, -VIEW_REGION_VALUE_MAX, VIEW_REGION_VALUE_MAX);
    r.size1 = kNewRegionRadius;
    list.push_back(r);
    m_idMap = idMap;
    m_nIndex = static_cast<int>(list.size()) - 1;
    ShowRegion(m_idMap, m_nIndex);
    return true;
}

// A miss leaves the earlier selection and the fields as they were.
bool CRegionEditor::SelectRegionAt(int idMap, POINT world) {
    if (idMap == 0)
        return false;
    const int i = FindViewRegion(Regions(idMap), world.x, world.y);
    if (i < 0)
        return false;
    m_nMode = MODE_IDLE;
    m_idMap = idMap;
    m_nIndex = i;
    ShowRegion(m_idMap, m_nIndex);
    return true;
}

// Null when nothing is selected or the index no longer fits the list. The pointer holds only until
// the list next grows or shrinks.
SViewRegion* CRegionEditor::Selected() {
    if (m_idMap == 0 || m_nIndex < 0)
        return nullptr;
    std::vector<SViewRegion>& list = Regions(m_idMap);
    if (static_cast<std::size_t>(m_nIndex) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(m_nIndex)];
}

void CRegionEditor::ShowRegion(int idMap, int nIndex) {
    if (idMap == 0 || nIndex < 0)
        return;
    const std::vector<SViewRegion>& list = Regions(idMap);
    if (static_cast<std::size_t>(nIndex) >= list.size())
        return;
    const SViewRegion& r = list[static_cast<std::size_t>(nIndex)];
    m_fields.x = std::to_string(r.x);
    m_fields.y = std::to_string(r.y);
    // Kind 0 is a circle with its radius in size1, 2 a horizontal rectangle, and other values show
    // as vertical. The size texts of the shape not shown keep what they held.
    if (r.kind != 0) {
        m_fields.bCircle = false;
        m_fields.bRect = true;
        m_fields.bHorizontal = r.kind == 2;
        m_fields.bVertical = r.kind != 2;
        m_fields.width = std::to_string(r.size1);
        m_fields.height = std::to_string(r.size2);
    } else {
        m_fields.bCircle = true;
        m_fields.bRect = m_fields.bVertical = m_fields.bHorizontal = false;
        m_fields.radius = std::to_string(r.size1);
    }
    m_fields.offsetX = std::to_string(r.offsetX);
    m_fields.offsetY = std::to_string(r.offsetY);
}

void CRegionEditor::Apply() {
    SViewRegion* pRegion = Selected();
    if (pRegion == nullptr)
        return;
    SViewRegion r;
    r.x = FieldValue(m_fields.x, -VIEW_REGION_VALUE_MAX);
    r.y = FieldValue(m_fields.y, -VIEW_REGION_VALUE_MAX);
    // Sizes stop at 0, while the centre and the offsets may be negative.
    if (m_fields.bCircle) {
        r.kind = 0;
        r.size1 = FieldValue(m_fields.radius, 0);
        r.size2 = 0;
    } else {
        r.kind = m_fields.bHorizontal ? 2 : 1;
        r.size1 = FieldValue(m_fields.width, 0);
        r.size2 = FieldValue(m_fields.height, 0);
    }
    r.offsetX = FieldValue(m_fields.offsetX, -VIEW_REGION_VALUE_MAX);
    r.offsetY = FieldValue(m_fields.offsetY, -VIEW_REGION_VALUE_MAX);
    *pRegion = r;
    // Shows what was really stored: a typed "12abc" turns into "12".
    ShowRegion(m_idMap, m_nIndex);
}

bool CRegionEditor::Delete() {
    if (Selected() == nullptr)
        return false;
    std::vector<SViewRegion>& list = Regions(m_idMap);
    // Selected has just proved the index valid. The regions behind it move down one, so the old
    // index would name a neighbour; that is why the selection is cleared.
    list.erase(list.begin() + m_nIndex);
    m_nIndex = -1;
    m_idMap = 0;
    return true;
}

bool CRegionEditor::Save() {
    bool bAll = true;
    // One failed file does not stop the others. A list emptied by Delete is written too, as a
    // heading alone, so the deletion reaches the disk.
    for (const auto& [idMap, list] : m_mapRegions)
        if (!SaveViewRegions(FileOf(idMap), list))
            bAll = false;
    return bAll;
}

// An idle click does nothing, and the selection is tried only in select mode.
void CRegionEditor::ClickAt(int idMap, POINT world) {
    if (m_nMode == MODE_ADD)
        AddRegionAt(idMap, world);
    else if (m_nMode == MODE_SELECT && !SelectRegionAt(idMap, world))
        TellEditor(TEXT_NO_REGION_THERE);
}

void CRegionEditor::SaveAndTell() {
    TellEditor(Save() ? TEXT_REGIONS_SAVED : TEXT_REGIONS_NOT_SAVED);
}

void CRegionEditor::CheckCircle() {
    m_fields.bCircle = true;
    m_fields.bRect = m_fields.bVertical = m_fields.bHorizontal = false;
    if (m_fields.radius.empty()) {
        const std::int32_t w = FieldValue(m_fields.width, -VIEW_REGION_VALUE_MAX);
        const std::int32_t h = FieldValue(m_fields.height, -VIEW_REGION_VALUE_MAX);
        // The larger side becomes the radius, copied as text: "30" by "80" gives "80". On a tie
        // the width is taken.
        m_fields.radius = h > w ? m_fields.height : m_fields.width;
    }
}

void CRegionEditor::CheckRect() {
    m_fields.bCircle = false;
    m_fields.bRect = true;
    // A direction already chosen is kept; vertical is the default.
    if (!m_fields.bVertical && !m_fields.bHorizontal)
        m_fields.bVertical = true;
    FillEmptySizes();
}

void CRegionEditor::CheckVertical() {
    m_fields.bCircle = m_fields.bHorizontal = false;
    m_fields.bRect = m_fields.bVertical = true;
    FillEmptySizes();
}

void CRegionEditor::CheckHorizontal() {
    m_fields.bCircle = m_fields.bVertical = false;
    m_fields.bRect = m_fields.bHorizontal = true;
    FillEmptySizes();
}

// Typed sizes are never overwritten: radius "50" with an empty width and height "20" gives 50 by
// 20. If the radius is empty too, the field stays empty and Apply reads it as 0.
void CRegionEditor::FillEmptySizes() {
    if (m_fields.height.empty())
        m_fields.height = m_fields.radius;
    if (m_fields.width.empty())
        m_fields.width = m_fields.radius;
}

void CRegionEditor::DrawRegions(int idMap, const std::function<POINT(POINT)>& toScreen) {
    if (idMap == 0)
        return;
    const std::vector<SViewRegion>& list = Regions(idMap);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SViewRegion& r = list[i];
        DWORD dwColour = kRegionColour;
        // The selection's colour wins over the fixed one.
        if (idMap == m_idMap && static_cast<int>(i) == m_nIndex)
            dwColour = kSelectedColour;
        else if (r.fixed != 0)
            dwColour = kFixedColour;
        if (r.kind != 0) {
            // The point is the centre and the sizes are full widths, halved in whole numbers: x
            // 100 with size1 51 runs from 75 to 125.
            const POINT a = toScreen(POINT{r.x - r.size1 / 2, r.y - r.size2 / 2});
            const POINT b = toScreen(POINT{r.x + r.size1 / 2, r.y + r.size2 / 2});
            CMyBitmap::ShowRect(a.x, a.y, b.x, b.y, dwColour);
            continue;
        }
        // A radius of 0 has no outline and would divide by zero below.
        if (r.size1 <= 0)
            continue;
        const double dRadius = r.size1;
        // Larger circles get finer steps, between 1 and 30 degrees: radius 50 gives 20, radius 10
        // is capped from 100 to 30, and radius 2000 is raised from 0.5 to 1.
        double dStepDeg = 1000.0 / dRadius;
        if (!std::isfinite(dStepDeg) || dStepDeg < 1.0)
            dStepDeg = 1.0;
        dStepDeg = std::min(dStepDeg, 30.0);
        // The steps are counted, not summed, so that rounding never adds or
        // drops the last one: the polyline closes one step past the start.
        const double dEndDeg = 360.0 + 2.0 * dStepDeg - 1e-9;
        const auto at = [&](double dDeg) {
            const double a = dDeg * M_PI / 180.0;
            return toScreen(POINT{r.x + static_cast<int>(dRadius * std::sin(a)),
                                  r.y + static_cast<int>(dRadius * std::cos(a))});
        };
        POINT prev = at(0.0);
        // For radius 50 the end lies just under 400 degrees, so k runs to 19 and the last line
        // ends at 380.
        for (int k = 1; k * dStepDeg < dEndDeg; ++k) {
            const POINT next = at(k * dStepDeg);
            CMyBitmap::ShowLine(prev.x, prev.y, next.x, next.y, dwColour);
            prev = next;
        }
    }
}
