#pragma once
// The A* search behind IGamemap::FindPath, the path object and the search
// state. Internal to the map library.
#include "gamemap/IGamemap.h"
#include "gamemap/MapData.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace plat::gamemap {

// Role direction table: step d moves by (kDirX[d], kDirY[d]).
inline constexpr int kDirX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
inline constexpr int kDirY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

class CPath final : public IPath {
public:
    void Release() override { delete this; }
    void Clear() override;
    BOOL PopStep(PathStep* pStep, int bPeek) override;
    void CopySteps(std::deque<PathStep>* pSteps) override;
    int GetNextIndex() override;
    int GetStepAmount() override;
    void AddStep(const PathStep& step) override;

    void Assign(std::vector<PathStep> steps);

private:
    ~CPath() override = default;
    std::mutex m_mutex;
    std::vector<PathStep> m_steps;
    std::size_t m_next = 0;
};

class CAStar final : public IAStar {
public:
    void Release() override { delete this; }
    void Cancel() override { m_cancel.store(true, std::memory_order_relaxed); }
    void Arm() override {
        m_cancel.store(false, std::memory_order_relaxed);
        m_armed.store(true, std::memory_order_relaxed);
        m_expanded.store(0, std::memory_order_relaxed);
    }
    int GetExpanded() override { return m_expanded.load(std::memory_order_relaxed); }

    // A search begins: an unarmed one forgets an earlier Cancel, an armed one
    // keeps it.
    void Begin() {
        if (!m_armed.exchange(false, std::memory_order_relaxed))
            m_cancel.store(false, std::memory_order_relaxed);
        m_expanded.store(0, std::memory_order_relaxed);
    }
    const std::atomic<bool>& Flag() const { return m_cancel; }
    std::atomic<int>& Expanded() { return m_expanded; }

private:
    ~CAStar() override = default;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_armed{false};
    std::atomic<int> m_expanded{0};
};

enum class SearchResult { Reached, Partial, Cancelled };

// Searches from `from` towards `to` on `map` for a walk of at most `limit`
// steps, looking at no more than `limit` cells (a few thousand at least). `to` becomes the cell the
// steps lead to. With `avoidMarks`, cells marked by roles are walls (the start cell excepted).
// Moves go to the eight neighbours at equal cost; a diagonal move may not cut the corner of a
// blocked cell. Ties are broken the same way every time. `expanded` (may be
// null) follows the count of expanded cells as the search goes.
SearchResult SearchPath(const CMapData& map, POINT from, POINT& to, int limit,
                        const std::atomic<bool>* cancel, bool avoidMarks,
                        std::vector<PathStep>& steps, std::atomic<int>* expanded = nullptr);

} // namespace plat::gamemap
