#pragma once
// The drawing calls of one frame, kept with their texts and effect states:
// a frame whose calls are the very ones of the frame on the screen draws
// nothing and is not presented again, and the calls kept so far are drawn
// at once when a call differs.
#include "backend/Backend.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::backend::sdl {

class FrameCalls {
public:
    void Clear();
    void Add(const DrawOp& op);
    std::size_t Size() const { return m_calls.size(); }
    // The call `i` of both is the same (`i` below both sizes).
    bool SameCall(std::size_t i, const FrameCalls& other) const;
    // The call `i` as it came; its texts and effect point into this object
    // until it changes.
    DrawOp At(std::size_t i) const;

private:
    struct Call {
        DrawShape shape;
        float values[4] = {};
        std::uint32_t textAt = 0, textSize = 0;
        std::uint32_t faceAt = 0, faceSize = 0;
        // Into m_effects; -1 for none.
        int effect = -1;
    };
    std::vector<Call> m_calls;
    std::string m_chars;
    std::vector<EffectState> m_effects;
};

} // namespace plat::backend::sdl
