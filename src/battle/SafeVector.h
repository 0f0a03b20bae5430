#pragma once
// A growable array whose subscript never reaches outside its elements. A
// wrong index is reported (debug log, stack text, error report) and answered
// with the vector's scratch element, reset to the default value each time, so
// one bad index in a battle step shows up in the log instead of corrupting
// memory. Writes through the scratch element change nothing in the vector.
//
// User-interface thread only.
#include "foundation/CrashGuard.h" // LogCatch

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

template <class T> class CSafeVector {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    CSafeVector() = default;
    explicit CSafeVector(T defaultValue) : m_default(std::move(defaultValue)) {}
    CSafeVector(std::initializer_list<T> init) : m_vec(init) {}

    T& operator[](int nIndex) {
        if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vec.size())
            return m_vec[static_cast<std::size_t>(nIndex)];
        return Scratch();
    }
    const T& operator[](int nIndex) const {
        if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vec.size())
            return m_vec[static_cast<std::size_t>(nIndex)];
        return Scratch();
    }

    std::size_t size() const { return m_vec.size(); }
    bool empty() const { return m_vec.empty(); }
    void push_back(const T& v) { m_vec.push_back(v); }
    void push_back(T&& v) { m_vec.push_back(std::move(v)); }
    template <class... A> T& emplace_back(A&&... args) {
        return m_vec.emplace_back(std::forward<A>(args)...);
    }
    iterator insert(const_iterator pos, const T& v) { return m_vec.insert(pos, v); }
    iterator erase(const_iterator pos) { return m_vec.erase(pos); }
    iterator erase(const_iterator first, const_iterator last) { return m_vec.erase(first, last); }
    void clear() { m_vec.clear(); }
    void reserve(std::size_t n) { m_vec.reserve(n); }
    void pop_back() {
        if (!m_vec.empty())
            m_vec.pop_back();
    }

    iterator begin() { return m_vec.begin(); }
    iterator end() { return m_vec.end(); }
    const_iterator begin() const { return m_vec.begin(); }
    const_iterator end() const { return m_vec.end(); }

private:
    T& Scratch() const {
        LogCatch(nullptr,
                 BRISEL_LOG_STAR "CSafeVector()" BRISEL_LOG_STAR
                                 " position error: *** %s %d crash! ***",
                 "include/SafeVector", 39);
        m_scratch = m_default;
        return m_scratch;
    }

    std::vector<T> m_vec;
    T m_default{};
    mutable T m_scratch{};
};
