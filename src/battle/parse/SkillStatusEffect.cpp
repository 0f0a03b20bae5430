/*
 * Decodes one status group from raw bytes into header fields and a list of heap entries that the
 * object owns. Read checks the size, empties the list through Clear and refills it through
 * AddEntry. Pointers from GetEntry therefore die at the next Clear or successful Read.
 */
#include "battle/parse/SkillStatusEffect.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Copying bytes avoids an unaligned read, since p + off need not suit T.
template <class T> T ReadAt(const unsigned char* p, std::size_t off) {
    T v{};
    std::memcpy(&v, p + off, sizeof(T));
    return v;
}

} // namespace

void SkillStatusEffectInfo::Clear() {
    for (SkillStatusEntry* p : setEntry)
        delete p;
    // Swapping with an empty vector also releases the capacity.
    std::vector<SkillStatusEntry*>().swap(setEntry);
}

void SkillStatusEffectInfo::AddEntry(SkillStatusEntry* p) {
    if (p != nullptr)
        setEntry.push_back(p);
}

SkillStatusEntry* SkillStatusEffectInfo::GetEntry(int nIndex) const {
    if (nIndex < 0 || setEntry.empty() || nIndex >= GetEntryAmount())
        return nullptr;
    return setEntry[static_cast<std::size_t>(nIndex)];
}

bool SkillStatusEffectInfo::Read(const void* pGroup, std::size_t nSize) {
    if (pGroup == nullptr || nSize < kHeadSize)
        return false;
    const auto* p = static_cast<const unsigned char*>(pGroup);
    // Done after the size check, so a refused buffer leaves the old contents intact.
    Clear();
    idStatus = ReadAt<std::uint32_t>(p, 0);
    idFighter = ReadAt<std::uint32_t>(p, 4);
    nFighterType = ReadAt<std::int32_t>(p, 8);
    dwParam = ReadAt<std::uint32_t>(p, 12);
    usParam = ReadAt<std::uint16_t>(p, 16);
    // The stored count is capped by the bytes present: a count of 10 with room for 3 entries reads
    // 3.
    const std::size_t nCount =
        std::min<std::size_t>(ReadAt<std::uint16_t>(p, 18), (nSize - kHeadSize) / kEntrySize);
    for (std::size_t i = 0; i < nCount; ++i) {
        auto* pEntry = new (std::nothrow) SkillStatusEntry;
        if (pEntry == nullptr)
            break;
        const unsigned char* q = p + kHeadSize + i * kEntrySize;
        pEntry->nParam = ReadAt<std::uint32_t>(q, 0);
        pEntry->nEffectType = ReadAt<std::int32_t>(q, 4);
        pEntry->nValue = ReadAt<std::int32_t>(q, 8);
        AddEntry(pEntry);
    }
    return true;
}
