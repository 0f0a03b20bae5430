#pragma once
// The Phantling refining result the refine answers leave for the windows: a
// kind word, the Phantling id and its values (88 bytes).
// One belongs to the hero for its whole life.
#include <array>
#include <cstdint>

struct SRefineResult {
    std::uint32_t dwKind = 0;
    std::uint32_t idPhantling = 0;
    std::array<std::uint32_t, 20> dwValue{};
};
static_assert(sizeof(SRefineResult) == 88);

class CPhantlingRefine {
public:
    CPhantlingRefine();
    ~CPhantlingRefine();
    CPhantlingRefine(const CPhantlingRefine&) = delete;
    CPhantlingRefine& operator=(const CPhantlingRefine&) = delete;

    void SetResult(const SRefineResult& result) { m_result = result; }
    const SRefineResult& GetResult() const { return m_result; }

private:
    SRefineResult m_result;
};
