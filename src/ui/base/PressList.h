#pragma once
// A list that tells its window of a press on one of its rows (while the
// list takes presses, state 1) and of a double click on it.
#include "ui/base/MyYvLists.h"

#include <functional>
#include <utility>

namespace uibase {

class CPressList : public CMyYvList {
public:
    void SetOnPress(std::function<void()> fn) { m_onPress = std::move(fn); }
    void SetOnDoubleClick(std::function<void()> fn) { m_onDoubleClick = std::move(fn); }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> m_onPress;
    std::function<void()> m_onDoubleClick;
};

} // namespace uibase
