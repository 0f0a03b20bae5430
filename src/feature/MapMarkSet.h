#pragma once
// The roles the player marked on the zoom map: each mark keeps the role's
// cell and flag from the map-member answers, its name and the detail
// records the member-detail answers add.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include "gamemap/GamemapTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMapMark {
public:
    explicit CMapMark(std::uint32_t id) : m_id(id) {}

    std::uint32_t GetId() const { return m_id; }
    void SetCell(int x, int y, int nFlag) {
        m_nX = x;
        m_nY = y;
        m_nFlag = nFlag;
    }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    int GetFlag() const { return m_nFlag; }
    // The mark's own id sets its name; another id adds a detail record.
    void SetInfo(std::uint32_t id, const char* pszName);
    const char* GetName() const { return m_strName.c_str(); }
    struct SDetail {
        std::uint32_t id = 0;
        std::string strName;
    };
    const std::vector<SDetail>& GetDetails() const { return m_vecDetail; }
    // The name; a mark without one asks the server for it, once (the
    // request says whether the mark is flagged).
    const char* QueryName();

    // Where the zoom map last drew the mark (window point), or not drawn.
    void SetZoomPos(int x, int y) {
        m_nZoomX = x;
        m_nZoomY = y;
        m_bZoomShown = true;
    }
    void HideZoomPos() { m_bZoomShown = false; }
    bool IsZoomShown() const { return m_bZoomShown; }
    int GetZoomX() const { return m_nZoomX; }
    int GetZoomY() const { return m_nZoomY; }

private:
    std::uint32_t m_id;
    int m_nX = 0;
    int m_nY = 0;
    int m_nFlag = 0;
    std::string m_strName;
    std::vector<SDetail> m_vecDetail;
    bool m_bNameAsked = false;
    bool m_bZoomShown = false;
    int m_nZoomX = 0;
    int m_nZoomY = 0;
};

class CMapMarkSet {
public:
    CMapMarkSet();
    ~CMapMarkSet();
    CMapMarkSet(const CMapMarkSet&) = delete;
    CMapMarkSet& operator=(const CMapMarkSet&) = delete;

    // Back to the state of a new connection.
    void Clear() { m_vecMark.clear(); }
    CMapMark* Find(std::uint32_t id) const;
    // Adds a mark of the id, or gives the one there is. Marks stay in role
    // id order.
    CMapMark* Add(std::uint32_t id);
    int GetAmount() const { return static_cast<int>(m_vecMark.size()); }
    CMapMark* GetMark(int nIndex) const;
    // The first mark (in role id order) the zoom map drew less than 4
    // pixels off a window point on both axes.
    CMapMark* HitTest(const POINT& pt) const;

private:
    std::vector<std::unique_ptr<CMapMark>> m_vecMark;
};
