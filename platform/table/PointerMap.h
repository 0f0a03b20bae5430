#pragma once
// A map keyed by object address, kept in one open-addressed array (linear
// probing, at most half full): a look-up touches one or two cache lines, where
// a node-based map chases a pointer per entry. The game looks its roles and
// scene objects up by address several times a frame, for every one of them.
//
// Not thread-safe. Growth throws std::bad_alloc and leaves the map as it was.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace plat {

template <class Value> class PointerMap {
public:
    // The value of a key; null when the key is not in the map.
    Value* Find(const void* key) {
        if (m_slots.empty() || !key)
            return nullptr;
        for (std::size_t i = Home(key);; i = Next(i)) {
            if (m_slots[i].key == key)
                return &m_slots[i].value;
            if (m_slots[i].key == nullptr)
                return nullptr;
        }
    }
    const Value* Find(const void* key) const { return const_cast<PointerMap*>(this)->Find(key); }
    bool Contains(const void* key) const { return Find(key) != nullptr; }

    // The value of a key, made (value-initialised) when the key is new. The
    // key must not be null.
    Value& operator[](const void* key) {
        if (Value* v = Find(key))
            return *v;
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        std::size_t i = Home(key);
        while (m_slots[i].key != nullptr)
            i = Next(i);
        m_slots[i].key = key;
        m_slots[i].value = Value{};
        ++m_count;
        return m_slots[i].value;
    }

    // True when the key was in the map.
    bool Erase(const void* key) {
        if (m_slots.empty() || !key)
            return false;
        std::size_t i = Home(key);
        while (m_slots[i].key != key) {
            if (m_slots[i].key == nullptr)
                return false;
            i = Next(i);
        }
        // Later entries of the probe run move up into the hole unless their
        // home lies after it, so that no search stops early at the hole.
        for (std::size_t j = Next(i); m_slots[j].key != nullptr; j = Next(j)) {
            const std::size_t home = Home(m_slots[j].key);
            const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!stays) {
                m_slots[i] = std::move(m_slots[j]);
                i = j;
            }
        }
        m_slots[i] = Slot{};
        --m_count;
        return true;
    }

    // Forgets every key; the array keeps its size.
    void Clear() {
        for (Slot& s : m_slots)
            s = Slot{};
        m_count = 0;
    }

    std::size_t Size() const { return m_count; }

    // Calls fn(key, value) for every entry, in no particular order.
    template <class Fn> void ForEach(Fn fn) {
        for (Slot& s : m_slots)
            if (s.key)
                fn(s.key, s.value);
    }

private:
    struct Slot {
        const void* key = nullptr; // null: free
        Value value{};
    };

    std::size_t Home(const void* key) const {
        // Fibonacci hashing of the address: its top bits spread the keys.
        const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void Grow() {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        m_shift = 64;
        for (std::size_t n = m_slots.size(); n > 1; n >>= 1)
            --m_shift;
        for (Slot& s : old) {
            if (!s.key)
                continue;
            std::size_t i = Home(s.key);
            while (m_slots[i].key != nullptr)
                i = Next(i);
            m_slots[i] = std::move(s);
        }
    }

    std::vector<Slot> m_slots; // a power of two long
    std::size_t m_count = 0;
    unsigned m_shift = 64;
};

} // namespace plat
