#include "gamemap/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace plat::gamemap {

void CPath::Clear() {
    std::lock_guard lock(m_mutex);
    m_steps.clear();
    m_next = 0;
}

BOOL CPath::PopStep(PathStep* pStep, int bPeek) {
    std::lock_guard lock(m_mutex);
    if (m_next >= m_steps.size())
        return 0;
    if (pStep)
        *pStep = m_steps[m_next];
    if (!bPeek)
        ++m_next;
    return 1;
}

void CPath::CopySteps(std::deque<PathStep>* pSteps) {
    if (!pSteps)
        return;
    std::lock_guard lock(m_mutex);
    pSteps->clear();
    pSteps->insert(pSteps->end(), m_steps.begin() + static_cast<std::ptrdiff_t>(m_next),
                   m_steps.end());
}

int CPath::GetNextIndex() {
    std::lock_guard lock(m_mutex);
    return m_next < m_steps.size() ? static_cast<int>(m_next) : -1;
}

int CPath::GetStepAmount() {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_steps.size() - m_next);
}

void CPath::AddStep(const PathStep& step) {
    std::lock_guard lock(m_mutex);
    m_steps.push_back(step);
}

void CPath::Assign(std::vector<PathStep> steps) {
    std::lock_guard lock(m_mutex);
    m_steps = std::move(steps);
    m_next = 0;
}

namespace {

// The cells a search may look at whatever its limit: a crowded square of a
// few hundred cells, whole.
constexpr int kLeastCellsLooked = 4096;

struct Node {
    int g;
    int parent; // cell index, -1 for the start
    bool closed;
};

int Chebyshev(int x0, int y0, int x1, int y1) {
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

// Among cells equally many steps away, the one closer in a straight line (10
// per straight step, 14 per diagonal one) is tried first, so open ground is
// crossed in a straight line rather than a zigzag.
int Octile(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
}

// Node stores: a short search touches few cells and keeps them in a hash map;
// a long one may visit much of the map and keeps one slot per cell.
class SparseNodes {
public:
    SparseNodes(std::size_t, int limit) {
        m_nodes.reserve(static_cast<std::size_t>(std::clamp(limit, 1, 1 << 16)) * 2);
    }
    Node* Find(int n) {
        auto it = m_nodes.find(n);
        return it == m_nodes.end() ? nullptr : &it->second;
    }
    Node& Put(int n, Node v) { return m_nodes[n] = v; }

private:
    std::unordered_map<int, Node> m_nodes;
};

class DenseNodes {
public:
    DenseNodes(std::size_t cells, int) : m_nodes(cells, Node{-1, -1, false}) {}
    Node* Find(int n) {
        Node& v = m_nodes[static_cast<std::size_t>(n)];
        return v.g < 0 ? nullptr : &v;
    }
    Node& Put(int n, Node v) { return m_nodes[static_cast<std::size_t>(n)] = v; }

private:
    std::vector<Node> m_nodes;
};

template <class Nodes>
SearchResult Search(const CMapData& map, POINT from, POINT& to, int limit,
                    const std::atomic<bool>* cancel, bool avoidMarks, std::vector<PathStep>& steps,
                    std::atomic<int>* progress) {
    const int cols = map.columns;
    auto index = [cols](int x, int y) { return y * cols + x; };
    auto blocked = [&](int x, int y) {
        const MapCell* c = map.Cell(x, y);
        if (!c || c->mask != 0)
            return true;
        if (avoidMarks && map.Mark(x, y) > 0 && !(x == from.x && y == from.y))
            return true;
        return false;
    };
    if (!map.Inside(from.x, from.y)) {
        to = from;
        return SearchResult::Partial;
    }

    // Open list ordered by f, then h (deeper first), then the straight-line
    // distance, then discovery order.
    using Entry = std::tuple<int, int, int, unsigned, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    Nodes nodes(map.cells.size(), limit);
    unsigned seq = 0;

    const int start = index(from.x, from.y);
    const bool goalInside = map.Inside(to.x, to.y);
    const int goal = goalInside ? index(to.x, to.y) : -1;
    nodes.Put(start, {0, -1, false});
    const int h0 = Chebyshev(from.x, from.y, to.x, to.y);
    const int o0 = Octile(from.x, from.y, to.x, to.y);
    open.emplace(h0, h0, o0, seq++, start);
    int best = start, bestH = h0, bestO = o0, bestG = 0;
    int expanded = 0;
    const int maxSteps = std::max(limit, 1);
    // The search stays bounded too: a target out of reach would otherwise
    // have it look at every cell within the walk's length (a whole large
    // map for the auto-run's limit). A short walk may still look at a small
    // crowded place whole.
    const int maxExpand = std::max(limit, kLeastCellsLooked);

    while (!open.empty()) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            steps.clear();
            return SearchResult::Cancelled;
        }
        auto [f, h, o, order, cur] = open.top();
        open.pop();
        Node& node = *nodes.Find(cur);
        if (node.closed || f - h != node.g)
            continue; // a stale entry: the cell was reached more cheaply since
        node.closed = true;
        if (cur == goal) {
            best = cur;
            break;
        }
        ++expanded;
        if (progress)
            progress->store(expanded, std::memory_order_relaxed);
        if (expanded >= maxExpand)
            break;
        const int g = node.g;
        // The limit is the walk's length: no step leads further than that
        // from the start, however many cells a crowded place makes the
        // search look at.
        if (g >= maxSteps)
            continue;
        const int cx = cur % cols, cy = cur / cols;
        for (int d = 0; d < 8; ++d) {
            const int nx = cx + kDirX[d], ny = cy + kDirY[d];
            if (blocked(nx, ny))
                continue;
            if (kDirX[d] != 0 && kDirY[d] != 0 && (blocked(nx, cy) || blocked(cx, ny)))
                continue;
            const int n = index(nx, ny);
            const Node* seen = nodes.Find(n);
            if (seen && (seen->closed || seen->g <= g + 1))
                continue;
            nodes.Put(n, {g + 1, cur, false});
            const int nh = Chebyshev(nx, ny, to.x, to.y);
            const int no = Octile(nx, ny, to.x, to.y);
            open.emplace(g + 1 + nh, nh, no, seq++, n);
            // The reached cell nearest to the target, should it stay out of reach.
            const int ng = g + 1;
            if (std::tie(nh, no, ng) < std::tie(bestH, bestO, bestG)) {
                best = n;
                bestH = nh;
                bestO = no;
                bestG = ng;
            }
        }
    }

    std::vector<int> chain;
    for (int c = best; c != -1; c = nodes.Find(c)->parent)
        chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const int px = chain[i - 1] % cols, py = chain[i - 1] / cols;
        const int x = chain[i] % cols, y = chain[i] / cols;
        unsigned char dir = 0;
        for (int d = 0; d < 8; ++d)
            if (kDirX[d] == x - px && kDirY[d] == y - py)
                dir = static_cast<unsigned char>(d);
        steps.push_back({dir, x, y});
    }
    const bool reached = best == goal;
    to = {best % cols, best / cols};
    return reached ? SearchResult::Reached : SearchResult::Partial;
}

} // namespace

SearchResult SearchPath(const CMapData& map, POINT from, POINT& to, int limit,
                        const std::atomic<bool>* cancel, bool avoidMarks,
                        std::vector<PathStep>& steps, std::atomic<int>* expanded) {
    steps.clear();
    // Each expanded cell discovers up to eight more.
    if (static_cast<long long>(limit) * 8 >= static_cast<long long>(map.cells.size()) / 4)
        return Search<DenseNodes>(map, from, to, limit, cancel, avoidMarks, steps, expanded);
    return Search<SparseNodes>(map, from, to, limit, cancel, avoidMarks, steps, expanded);
}

} // namespace plat::gamemap
