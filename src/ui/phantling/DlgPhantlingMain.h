#pragma once
// The Phantling main window (dialog 379, inside the Phantling host) as far
// as the command rows drive it: the two answers of its Phantling query (a
// place was accepted; the operation ends), its mode, the line it shows for a
// Phantling, the effects it plays on one, the Phantlings it marks after a
// level-up, and its rank buttons.
#include "ui/main/ItemWindow.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class CDlgPhantlingMain : public CMainWindow<379, 363> {
public:
    // The first answer: the place the window asked for was accepted and the
    // window shows the new state.
    void OnPlaceAccepted() {
        m_bOperating = false;
        ++m_nPlacesAccepted;
        Refresh();
    }
    // The second answer: the pending operation ends.
    void ResetOperate() { m_bOperating = false; }
    void BeginOperate() { m_bOperating = true; }
    bool IsOperating() const { return m_bOperating; }
    int GetPlacesAccepted() const { return m_nPlacesAccepted; }

    // The Phantling the player selected in the window (0: none); a Phantling
    // dragged from the window is this one.
    void SetCurrentSelId(std::uint32_t id) { m_idCurrentSel = id; }
    std::uint32_t GetCurrentSelId() const { return m_idCurrentSel; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    // A line of the data set the window shows for the Phantling.
    void ShowTalk(std::uint32_t idPhantling, std::uint32_t idText) {
        m_idTalkPhantling = idPhantling;
        m_idTalkText = idText;
    }
    std::uint32_t GetTalkPhantling() const { return m_idTalkPhantling; }
    std::uint32_t GetTalkText() const { return m_idTalkText; }
    // An effect with its corner effect over the Phantling's place.
    void PlayEffect(std::uint32_t idPhantling, const char* pszEffect, const char* pszCorner) {
        m_idEffectPhantling = idPhantling;
        m_strEffect = pszEffect;
        m_strCorner = pszCorner;
    }
    std::uint32_t GetEffectPhantling() const { return m_idEffectPhantling; }
    const std::string& GetEffect() const { return m_strEffect; }
    const std::string& GetCornerEffect() const { return m_strCorner; }
    void RefreshRankButtons() { ++m_nRankRefreshes; }
    unsigned GetRankRefreshCount() const { return m_nRankRefreshes; }
    // A Phantling that levelled up: marked once until the window shows it.
    void AddResumed(std::uint32_t idPhantling) {
        if (std::find(m_vecResumed.begin(), m_vecResumed.end(), idPhantling) == m_vecResumed.end())
            m_vecResumed.push_back(idPhantling);
    }
    const std::vector<std::uint32_t>& GetResumed() const { return m_vecResumed; }

private:
    bool m_bOperating = false;
    int m_nPlacesAccepted = 0;
    int m_nMode = 0;
    std::uint32_t m_idCurrentSel = 0;
    std::uint32_t m_idTalkPhantling = 0;
    std::uint32_t m_idTalkText = 0;
    std::uint32_t m_idEffectPhantling = 0;
    std::string m_strEffect;
    std::string m_strCorner;
    unsigned m_nRankRefreshes = 0;
    std::vector<std::uint32_t> m_vecResumed;
};
