/*
 * Packs a frame's drawing calls into three growing buffers so that two frames can be compared call
 * by call and replayed. Add copies the shape and values into a Call and puts the strings and
 * effect into shared storage, SameCall compares two entries by content, and At rebuilds a DrawOp
 * that views that storage.
 */
#include "backend/sdl/FrameCalls.h"

#include <cstring>
#include <string_view>
#include <type_traits>

namespace plat::backend::sdl {

// Compared byte for byte: no padding may hold stray bytes.
static_assert(std::has_unique_object_representations_v<DrawShape>);

void FrameCalls::Clear() {
    // The storage stays: a still frame allocates nothing once warm.
    m_calls.clear();
    m_chars.clear();
    m_effects.clear();
}

void FrameCalls::Add(const DrawOp& op) {
    Call& c = m_calls.emplace_back();
    c.shape = op;
    std::memcpy(c.values, op.values, sizeof c.values);
    // Offsets are kept, not pointers, because m_chars may move as it grows. After a first call
    // with text "abc" and face "x", the next text starts at 4.
    c.textAt = static_cast<std::uint32_t>(m_chars.size());
    c.textSize = static_cast<std::uint32_t>(op.text.size());
    m_chars.append(op.text);
    c.faceAt = static_cast<std::uint32_t>(m_chars.size());
    c.faceSize = static_cast<std::uint32_t>(op.face.size());
    m_chars.append(op.face);
    if (op.effect) {
        c.effect = static_cast<int>(m_effects.size());
        m_effects.push_back(*op.effect);
    }
}

bool FrameCalls::SameCall(std::size_t i, const FrameCalls& other) const {
    const Call& a = m_calls[i];
    const Call& b = other.m_calls[i];
    // Values are compared as bytes, so 0.0 and -0.0 count as different. For effects only presence
    // is checked here, as their indices belong to separate lists.
    if (std::memcmp(&a.shape, &b.shape, sizeof a.shape) != 0 ||
        std::memcmp(a.values, b.values, sizeof a.values) != 0 || a.textSize != b.textSize ||
        a.faceSize != b.faceSize || (a.effect < 0) != (b.effect < 0))
        return false;
    const std::string_view ac(m_chars), bc(other.m_chars);
    if (ac.substr(a.textAt, a.textSize) != bc.substr(b.textAt, b.textSize) ||
        ac.substr(a.faceAt, a.faceSize) != bc.substr(b.faceAt, b.faceSize))
        return false;
    return a.effect < 0 || m_effects[static_cast<std::size_t>(a.effect)] ==
                               other.m_effects[static_cast<std::size_t>(b.effect)];
}

DrawOp FrameCalls::At(std::size_t i) const {
    const Call& c = m_calls[i];
    DrawOp op;
    static_cast<DrawShape&>(op) = c.shape;
    std::memcpy(op.values, c.values, sizeof op.values);
    const std::string_view chars(m_chars);
    op.text = chars.substr(c.textAt, c.textSize);
    op.face = chars.substr(c.faceAt, c.faceSize);
    op.effect = c.effect < 0 ? nullptr : &m_effects[static_cast<std::size_t>(c.effect)];
    return op;
}

} // namespace plat::backend::sdl
