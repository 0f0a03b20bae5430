#pragma once
// One line of text at a screen point in one colour. The world scene and the
// battle queue these during a frame and draw them together after the scene.
#include "foundation/VornString.h"
#include "gamemap/GamemapTypes.h" // POINT
#include "time/TimeSource.h"      // DWORD

#include <vector>

class CInfoView {
public:
    CInfoView() = default;
    virtual ~CInfoView() = default;
    CInfoView(const CInfoView&) = delete;
    CInfoView& operator=(const CInfoView&) = delete;

    virtual void Show() {}
};

class CStringInfoView : public CInfoView {
public:
    CStringInfoView() = default;

    // Draws the text with the game font, its top-left corner at the point.
    void Show() override;

    const char* GetText() const { return m_strText; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    DWORD GetColor() const { return m_dwColor; }

private:
    friend CStringInfoView* CreateStringInfoView(const char*, const POINT*, DWORD);
    friend class CStringInfoViewSet;
    void Set(const char* pszText, const POINT& pos, DWORD dwColor);

    CVornString m_strText;
    int m_nX = 0;
    int m_nY = 0;
    DWORD m_dwColor = 0;
};

// A view holding copies of the text, the point and the colour; the caller owns
// it. Null for a null text or a null point, and when it cannot be allocated.
CStringInfoView* CreateStringInfoView(const char* pszText, const POINT* pPos, DWORD dwColor);

// The short texts queued during one frame (names and lines over the roles),
// drawn together after the scene. The set owns its views. Every role in view
// queues its name each frame, so the views of a frame are kept for the next
// ones: a text queued where one stood before takes its view (and its text
// block) over, and a frame of the usual texts allocates nothing.
class CStringInfoViewSet {
public:
    CStringInfoViewSet() = default;
    virtual ~CStringInfoViewSet();
    CStringInfoViewSet(const CStringInfoViewSet&) = delete;
    CStringInfoViewSet& operator=(const CStringInfoViewSet&) = delete;

    // Queues a copy of the text at the point; nothing for a null text or
    // point.
    void AddString(const char* pszText, const POINT* pPos, DWORD dwColor);
    // Draws every queued view in queue order, then empties the set, so a text
    // shows for exactly one frame.
    void Show();
    // Empties the set.
    void Clear();

    int GetAmount() const { return static_cast<int>(m_nQueued); }
    // The view at a queue index, or null outside the queue.
    const CStringInfoView* GetView(int nIndex) const;

private:
    std::vector<CStringInfoView*> m_setView; // the first m_nQueued are queued
    std::size_t m_nQueued = 0;
};
