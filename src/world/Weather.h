#pragma once
// The weather of the current map. The server chooses the kinds with a mask of
// bits (rain, snow, sand, leaves, ...); the world scene forwards the weather
// message to AddWeather and DelWeather, processes the weather once per frame
// and draws it after the fireworks. Changing maps leaves the mask alone; a sea
// map adds its sea scene by itself.
//
// Each kind is a named effect of one effect set. The set is drawn four times
// a frame, on a 2 x 2 grid of screen-sized tiles whose anchors follow the
// view, so the screen is always covered whichever way the view moves.
//
// User-interface thread only.
#include "gamemap/GamemapTypes.h"

#include <cstdint>

class IMy3DEffect;

// The map-type flag of a sea map and the effect it shows.
constexpr int WEATHER_SEA_MAP_FLAG = 0x8000;
constexpr const char* WEATHER_SEA_SCENE = "SeaScene";
// The mask bits, in the order they are handled each frame.
constexpr int WEATHER_KIND_AMOUNT = 10;
// Height above the bottom of the screen of the row the view is measured on.
constexpr int WEATHER_VIEW_BOTTOM = 100;
// How far outside the screen's sides the first column anchors are placed.
constexpr int WEATHER_SIDE_MARGIN = 20;

// The effect name of mask bit nBit (0 to 9); null for any other bit.
const char* GetWeatherEffectName(int nBit);

class CWeather {
public:
    CWeather();
    virtual ~CWeather();
    CWeather(const CWeather&) = delete;
    CWeather& operator=(const CWeather&) = delete;

    // Sets the kinds of the bits.
    void AddWeather(int nMask) { m_nWeather |= nMask; }
    // Clears the kinds of the bits; -1 clears every kind.
    void DelWeather(int nMask) { m_nWeather &= ~nMask; }
    int GetWeather() const { return m_nWeather; }

    // Once per frame outside battles: moves the tiles with the view, updates
    // the set and makes its effects follow the mask and the map's sea flag.
    void Process();
    // Draws the set at the four tile anchors.
    void Show();

    // The tile anchors in effect positions: 0 top left, 1 top right, 2
    // bottom left, 3 bottom right; (0, 0) outside 0 to 3.
    POINT GetAnchor(int nIndex) const;
    bool IsPlaced() const { return m_bPlaced; }
    // Null when the effect library could not make a set.
    IMy3DEffect* GetEffectSet() const { return m_pEffect; }

private:
    void PlaceAll(int nWidth, int nHeight);
    void UpdateEffects();

    IMy3DEffect* m_pEffect = nullptr; // owned
    std::int32_t m_nWeather = 0;
    POINT m_posAnchor[4] = {};
    bool m_bPlaced = false;
};
