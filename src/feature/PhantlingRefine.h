#pragma once
// The Phantling refining, fusion and growth results the refine answers leave
// for the windows, the Phantling as it was when the request went out, and
// whether two Phantlings may be fused.
// One belongs to the hero for its whole life.
#include <array>
#include <cstdint>

class CPhantling;
class CRoleRecord;

// A kind word, the Phantling id and its values (88 bytes).
struct SRefineResult {
    std::uint32_t dwKind = 0;
    std::uint32_t idPhantling = 0;
    std::array<std::uint32_t, 20> dwValue{};
};
static_assert(sizeof(SRefineResult) == 88);

// The Phantling a request was sent for, taken before the answer changes it:
// the growth window shows old against new.
struct SRefineSnapshot {
    std::uint32_t idPhantling = 0;
    std::uint32_t dwScoreBonusA = 0;
    float fLevel = 0.0F; // level with its fraction
    std::uint32_t dwScore = 0;
};
static_assert(sizeof(SRefineSnapshot) == 16);

// The three minimums a fusion record sets.
struct SFusionRecord {
    std::uint32_t dwMainLevel = 0;
    std::uint32_t dwSecondLevel = 0;
    std::uint32_t dwSecondScore = 0;
};

class CPhantlingRefine {
public:
    CPhantlingRefine();
    ~CPhantlingRefine();
    CPhantlingRefine(const CPhantlingRefine&) = delete;
    CPhantlingRefine& operator=(const CPhantlingRefine&) = delete;

    // Request kinds: refine, fusion, growth.
    enum : int { KIND_REFINE = 0, KIND_FUSION = 1, KIND_GROWTH = 2 };
    // Fusion modes.
    enum : int { FUSE_MODE_RECORD = 0, FUSE_MODE_SAME_TYPE = 1 };

    // How the hero's own Phantlings are found by id; the hero sets it.
    using OwnPhantlingFinder = const CPhantling* (*)(std::uint32_t idPhantling);
    void SetOwnPhantlingFinder(OwnPhantlingFinder pfnFind) { m_pfnFindOwn = pfnFind; }

    // Only for an own Phantling: keeps its snapshot, then sends the request
    // of that kind (other kinds send nothing). False when nothing was sent.
    bool RequestRefine(int nKind, std::uint32_t idPhantling, std::uint32_t dwValue);

    void SetResult(const SRefineResult& result) { m_result = result; }
    const SRefineResult& GetResult() const { return m_result; }
    const SRefineSnapshot& GetSnapshot() const { return m_snapshot; }

    // The fusion record of the Phantling's type fusion class and quality;
    // false without a type record or a fusion record.
    static bool GetRecord(const CPhantling& phantling, SFusionRecord& out);
    bool GetRecordById(std::uint32_t idPhantling, SFusionRecord& out) const;

    // Whether second may be fused into main in that mode; a Phantling equal
    // to main or with the excluded id (the line-up leader) never may.
    static bool CanFuse(int nMode, const CPhantling* pMain, const CPhantling* pSecond,
                        std::uint32_t idExcluded);
    bool CanFuseById(int nMode, std::uint32_t idMain, std::uint32_t idSecond,
                     std::uint32_t idExcluded) const;
    // True when some initial attribute 1-7 of a is lower than b's.
    static bool IsAnyInitAttrLower(const CPhantling& a, const CPhantling& b);

private:
    const CPhantling* FindOwn(std::uint32_t id) const {
        return m_pfnFindOwn != nullptr ? m_pfnFindOwn(id) : nullptr;
    }

    SRefineResult m_result;
    SRefineSnapshot m_snapshot;
    OwnPhantlingFinder m_pfnFindOwn = nullptr;
};
