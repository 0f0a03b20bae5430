/*
 * Turns a text into pictures, places them in a row or column and draws them, sliding if asked.
 * SetText and SetStyle rebuild the picture list, which ends in a new layout; Layout fixes start,
 * end and delay of each picture and restarts the clock. Show then has to be called repeatedly,
 * because it both draws the pictures and moves them on. SetSize alone changes nothing on screen
 * until the next layout.
 */
#include "ui/base/PictureText.h"

#include "dataset/GameDataSet.h"
#include "gui/YvGui.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <strings.h>

namespace {

constexpr double kSlideSpeed = 0.25;
constexpr unsigned kDelayStep = 200;

// The first frame of a section, or null when the section is not found or has no frames. Callers
// skip a null picture.
CMyPicture* Picture(const std::string& file, const std::string& section) {
    CAni* ani = GameDataSetQuery()->GetDataAni(file.c_str(), section.c_str(), 1, 30000);
    return ani && ani->GetFrameAmount() > 0 ? ani->GetFrame(0) : nullptr;
}

} // namespace

void CPictureText::AddPicture(const char* file, const char* section, bool bRelayout) {
    if (!file || !section)
        return;
    m_vecPictures.push_back(SPicItem{file, section});
    if (bRelayout)
        Layout(m_nLayoutMode);
}

// Keeps the text and style, which lets Rebuild clear first and then read them.
void CPictureText::Clear() {
    m_vecPictures.clear();
    m_vecLayout.clear();
}

void CPictureText::SetDirection(int n, bool bRelayout) {
    m_nDirection = n;
    if (bRelayout)
        Relayout();
}

void CPictureText::SetOrder(int n, bool bRelayout) {
    m_nOrder = n;
    if (bRelayout)
        Relayout();
}

void CPictureText::SetSize(const int size[2]) {
    m_nWidth = size[0];
    m_nHeight = size[1];
}

void CPictureText::SetText(const char* text) {
    if (!text)
        return;
    m_strText = text;
    Rebuild();
}

void CPictureText::SetStyle(int n) {
    m_nStyle = n;
    Rebuild();
}

void CPictureText::Rebuild() {
    Clear();
    // Read as unsigned, so a byte above 127 is looked up as 128 to 255 and not as a negative
    // number.
    for (unsigned char c : m_strText) {
        const CRoleRecord* rec = RoleDataExQuery()->NeedPair(ROLETABLE_PICTURE_CHAR,
                                                             static_cast<std::uint32_t>(m_nStyle),
                                                             c, "picturechar", "picture text");
        const std::string section =
            rec ? rec->Text(PICTURE_CHAR_SECTION, PICTURE_CHAR_SECTION_SIZE) : std::string();
        // A byte with no section adds nothing, so the pictures around it close up without a gap.
        if (!section.empty())
            AddPicture(kControlAni, section.c_str(), false);
    }
    Relayout();
}

bool CPictureText::GetPictureSize(const char* file, const char* section, int out[2]) {
    // Cleared first, so a failed call leaves both sizes at 0.
    out[0] = out[1] = 0;
    if (!file || !section)
        return false;
    // The control pictures and every other file have their sizes in the data
    // set's picture index.
    CMyPicture* pic = Picture(file, section);
    if (!pic)
        return false;
    out[0] = pic->GetWidth();
    out[1] = pic->GetHeight();
    return true;
}

void CPictureText::Layout(int bAnimate) {
    m_vecLayout.clear();
    const bool row = m_nDirection == 0;
    const int count = static_cast<int>(m_vecPictures.size());
    // Places picture i at the pen and moves the pen along the row or column. A picture that cannot
    // be loaded takes no room.
    auto place = [&](int i, int& penX, int& penY, bool farEdge) {
        const SPicItem& item = m_vecPictures[static_cast<std::size_t>(i)];
        if (!Picture(item.strAniFile, item.strAniName))
            return;
        int size[2];
        GetPictureSize(item.strAniFile.c_str(), item.strAniName.c_str(), size);
        SPicLayout l{item.strAniFile,  item.strAniName, 0,          0, 0, 0, 0, 0, 0,
                     bAnimate ? 1 : 0, kSlideSpeed,     kSlideSpeed};
        // From the far edge the pen moves before placing: at width 100, pictures 20 wide end at
        // 80, then 60.
        if (farEdge)
            (row ? penX : penY) -= row ? size[0] : size[1];
        l.nEndX = penX;
        l.nEndY = penY;
        if (!bAnimate) {
            l.nStartX = penX;
            l.nStartY = penY;
        } else if (!farEdge) {
            // Slides in from the opposite edge: a picture 20 wide in a width of 100 starts at 80.
            // The far order keeps its start at 0.
            l.nStartX = row ? m_nWidth - size[0] : 0;
            l.nStartY = row ? 0 : m_nHeight - size[1];
        }
        l.nCurX = l.nStartX;
        l.nCurY = l.nStartY;
        // The picture nearest its packing edge goes first. Of three, the near order waits 0, 200
        // and 400 ms by index, the far order 400, 200 and 0.
        l.dwDelay = static_cast<unsigned>(farEdge ? count - 1 - i : i) * kDelayStep;
        m_vecLayout.push_back(l);
        if (!farEdge)
            (row ? penX : penY) += row ? size[0] : size[1];
    };
    if (m_nOrder == 0) {
        int x = 0, y = 0;
        for (int i = 0; i < count; ++i)
            place(i, x, y, false);
    } else if (m_nOrder == 1) {
        int x = row ? m_nWidth : 0, y = row ? 0 : m_nHeight;
        // Walks backwards so that the last picture lands at the edge and the text still reads
        // forwards.
        for (int i = count - 1; i >= 0; --i)
            place(i, x, y, true);
    }
    // The delays of all pictures count from this one tick, so a new layout starts the slide over.
    m_dwStart = timeGetTime();
}

void CPictureText::Show(int x, int y) {
    const unsigned now = timeGetTime();
    for (SPicLayout& l : m_vecLayout) {
        CMyPicture* pic = Picture(l.strAniFile, l.strAniName);
        if (!pic)
            continue;
        if (!l.bMoving) {
            pic->Show(x + l.nEndX, y + l.nEndY);
            continue;
        }
        // Unsigned subtraction stays right when the millisecond clock wraps.
        const unsigned since = now - m_dwStart;
        if (since < l.dwDelay)
            continue;
        // Drawn before the move below, so the first visible frame stands at the start position.
        pic->Show(x + l.nCurX, y + l.nCurY);
        const double d = static_cast<double>(since - l.dwDelay);
        const bool row = m_nDirection == 0;
        int& cur = row ? l.nCurX : l.nCurY;
        const int start = row ? l.nStartX : l.nStartY;
        const int end = row ? l.nEndX : l.nEndY;
        if (m_nOrder == 1) {
            // Computed from the elapsed time and not added up per frame, so the speed doesn't
            // depend on how often Show runs: 400 ms at 0.25 is 100 pixels.
            cur = static_cast<int>(start + d * (row ? l.dSpeedX : l.dSpeedY));
            if (cur >= end) {
                cur = end;
                l.bMoving = 0;
            }
        } else if (m_nOrder == 0) {
            cur = static_cast<int>(start - d * (row ? l.dSpeedX : l.dSpeedY));
            // Stops exactly at the end even if a late frame overshoots. From 80 down to 0 takes
            // 320 ms.
            if (cur <= end) {
                cur = end;
                l.bMoving = 0;
            }
        }
    }
}
