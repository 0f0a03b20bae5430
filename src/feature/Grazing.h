#pragma once
// The grazing Phantlings (role kind 201) that follow the hero: the ids of
// the hero's own called Phantlings in view, in the order they came.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <vector>

class CGrazing {
public:
    CGrazing();
    ~CGrazing();
    CGrazing(const CGrazing&) = delete;
    CGrazing& operator=(const CGrazing&) = delete;

    // Back to the state of a new connection.
    void Reset() { Clear(); }

    // Not twice, and never id 0.
    void AddRole(std::uint32_t id);
    bool HasRole(std::uint32_t id) const;
    void Clear() { m_vecRole.clear(); }
    int GetAmount() const { return static_cast<int>(m_vecRole.size()); }
    // 0 for an index out of range.
    std::uint32_t GetRole(int nIndex) const {
        return nIndex >= 0 && nIndex < GetAmount() ? m_vecRole[static_cast<std::size_t>(nIndex)]
                                                   : 0;
    }
    // Whom a listed role walks behind: the role listed before it, idHero
    // for the first, so that they form a chain behind the hero; 0 for a
    // role that is not listed.
    std::uint32_t GetFollowTarget(std::uint32_t idRole, std::uint32_t idHero) const;

private:
    std::vector<std::uint32_t> m_vecRole;
};
