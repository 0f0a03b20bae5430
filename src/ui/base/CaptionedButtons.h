#pragma once
// A window's table of buttons that carry a caption of their own: each row
// names the control and the caption it shows where the layout gave none
// (CMyYvDialog::AddCaptioned reads pszCaption).
#include <array>
#include <cstddef>
#include <tuple>

namespace uibase {

struct SCaptionedButton {
    unsigned nId;
    const char* pszCaption;
};

// The rows' control ids in order, for binding the window's button array
// (CMyYvDialog::BindEach); the table and the array must match in length.
template <class Buttons, std::size_t N>
constexpr std::array<unsigned, N> CaptionedIds(const SCaptionedButton (&rows)[N]) {
    static_assert(N == std::tuple_size_v<Buttons>, "one table row per button");
    std::array<unsigned, N> ids{};
    for (std::size_t i = 0; i < N; ++i)
        ids[i] = rows[i].nId;
    return ids;
}

} // namespace uibase
