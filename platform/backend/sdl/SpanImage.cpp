/*
 * Cuts a picture into runs once and then lays it over a surface as often as needed. Make stores
 * the pixels without their padding and lists, row by row, the stretches to copy or blend; clear
 * stretches it drops are simply absent from the list. Over clips those runs to the surface and
 * hands them to memcpy or BlendOver. The blend exists twice, in BlendOne and in SSE2 form, and
 * both must give the same bits, so a change to one belongs in the other.
 */
#include "backend/sdl/SpanImage.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::backend::sdl {

namespace {

// The renderer's blend of one pixel: a clear one leaves the screen as it
// was, an opaque one replaces it, any other is mixed channel by channel:
// (source * alpha >> 8) + (screen * (255 - alpha) >> 8), the alpha channel
// with 255 for the source's factor.
std::uint32_t BlendOne(std::uint32_t d, std::uint32_t s) {
    // Both shortcuts matter, as the formula loses a little: at alpha 255 a channel of 255 would
    // come out as 254. For 0x80FF0000 over 0xFF0000FF the factors are 128 and 127, and the result
    // is 0xFD7F007E. Each product is rounded down by itself, before the sum.
    const std::uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 0xFF)
        return s;
    const std::uint32_t ia = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFF;
        const std::uint32_t dc = (d >> shift) & 0xFF;
        const std::uint32_t f = shift == 24 ? 255 : a;
        out |= (((sc * f) >> 8) + ((dc * ia) >> 8)) << shift;
    }
    return out;
}

} // namespace

void BlendOver(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // 255 in each pixel's alpha lane; 255 in every lane.
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i all = _mm_set1_epi16(0xFF);
    const __m128i opaque = _mm_set1_epi32(0xFF);
    // Blends two pixels widened to 16 bits a channel. The shuffles spread each pixel's alpha over
    // its four lanes, the OR turns the alpha lane's own factor into 255, and the XOR gives 255 -
    // alpha. Products reach 65025, which fits 16 unsigned bits, so the shift must be the logical
    // one.
    const auto half = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i sf = _mm_or_si128(a, alphaLane);
        const __m128i df = _mm_xor_si128(a, all);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sf), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, df), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        // The sums are at most 254, so the packing never saturates.
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        // All four pixels were mixed; the masks now put back the source where it is opaque and the
        // screen where it is clear, as BlendOne's shortcuts do.
        __m128i out = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    // The last pixels, up to three, or the whole row without SSE2.
    for (; i < n; ++i)
        dst[i] = BlendOne(dst[i], src[i]);
}

void SpanImage::Clear() {
    m_w = m_h = 0;
    m_pixels.clear();
    m_runs.clear();
    m_rowStart.clear();
}

bool SpanImage::Make(const std::uint32_t* pixels, int w, int h, int pitch) {
    Clear();
    // A run keeps its start and length in 16 bits, which limits the sides.
    constexpr int kMaxSide = std::numeric_limits<std::uint16_t>::max();
    if (!pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || pitch < w)
        return false;
    // Runs of one kind shorter than this are left to the four-at-once blend:
    // a run of its own would cost more than it saves.
    constexpr int kLongRun = 12;
    m_pixels.resize(static_cast<std::size_t>(w) * h);
    m_rowStart.reserve(static_cast<std::size_t>(h) + 1);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        std::copy(row, row + w, m_pixels.data() + static_cast<std::size_t>(y) * w);
        // Noted before the row's first run is added; a row without runs gets the same start as the
        // next one.
        m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
        const auto add = [&](int x, int n, bool copy) {
            if (n <= 0)
                return;
            if (!copy && !m_runs.empty() && m_runs.size() > m_rowStart.back() &&
                !m_runs.back().copy && m_runs.back().x + m_runs.back().n == x) {
                m_runs.back().n = static_cast<std::uint16_t>(m_runs.back().n + n);
                return;
            }
            m_runs.push_back(
                Run{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(n), copy});
        };
        // Pixels since `mixed` wait to be blended; a long clear or opaque run
        // ends them.
        int mixed = 0, x = 0;
        // A row of 5 clear, 8 translucent, 15 opaque, 4 translucent and 8 clear pixels gives three
        // runs: blend 5 to 12, copy 13 to 27, blend 28 to 31.
        while (x < w) {
            const std::uint32_t a = row[x] >> 24;
            int end = x + 1;
            if (a == 0 || a == 0xFF)
                while (end < w && (row[end] >> 24) == a)
                    ++end;
            const bool edge = x == 0 || end == w;
            // A clear stretch at either end of the row is dropped however short, because that only
            // shortens the blended part and adds no run.
            if ((a == 0 && (end - x >= kLongRun || edge)) || (a == 0xFF && end - x >= kLongRun)) {
                add(mixed, x - mixed, false);
                if (a == 0xFF)
                    add(x, end - x, true);
                mixed = end;
            }
            x = end;
        }
        add(mixed, w - mixed, false);
    }
    // One entry past the last row, so that Over can read the end of any row from the next entry.
    m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
    m_w = w;
    m_h = h;
    return true;
}

void SpanImage::Over(SDL_Surface* dst, int x, int y) const {
    if (Empty() || !dst || dst->format->BytesPerPixel != 4)
        return;
    // The bounds are in the picture's own coordinates: a picture 10 wide at x = -3 on a surface 5
    // wide shows its columns 3 to 7.
    const int top = std::max(0, -y);
    const int bottom = std::min(m_h, dst->h - y);
    const int left = std::max(0, -x);
    const int right = std::min(m_w, dst->w - x);
    if (top >= bottom || left >= right)
        return;
    auto* base = static_cast<std::uint8_t*>(dst->pixels);
    for (int row = top; row < bottom; ++row) {
        // The surface's pitch counts bytes, so the row is found on the byte pointer before the
        // cast.
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y + row) *
                                                                dst->pitch);
        const std::uint32_t* in = m_pixels.data() + static_cast<std::size_t>(row) * m_w;
        for (std::uint32_t r = m_rowStart[static_cast<std::size_t>(row)];
             r < m_rowStart[static_cast<std::size_t>(row) + 1]; ++r) {
            const Run& run = m_runs[r];
            const int from = std::max<int>(run.x, left);
            const int to = std::min<int>(run.x + run.n, right);
            if (from >= to)
                continue;
            if (run.copy)
                std::memcpy(out + x + from, in + from, static_cast<std::size_t>(to - from) * 4);
            else
                BlendOver(out + x + from, in + from, to - from);
        }
    }
}

} // namespace plat::backend::sdl
