#pragma once
// The weather of the current map. The server chooses the kinds with a mask of
// bits (rain, snow, sand, leaves, ...); the world scene forwards the weather
// message to AddWeather and DelWeather, processes the weather once per frame
// and draws it after the fireworks. Changing maps leaves the mask alone.
//
// The named effects that show each kind are not played yet: the mask is kept
// and Process and Show have nothing to draw.
//
// User-interface thread only.
#include <cstdint>

class CWeather {
public:
    CWeather() = default;
    virtual ~CWeather() = default;
    CWeather(const CWeather&) = delete;
    CWeather& operator=(const CWeather&) = delete;

    // Sets the kinds of the bits.
    void AddWeather(int nMask) { m_nWeather |= nMask; }
    // Clears the kinds of the bits; -1 clears every kind.
    void DelWeather(int nMask) { m_nWeather &= ~nMask; }
    int GetWeather() const { return m_nWeather; }

    void Process() {}
    void Show() {}

private:
    std::int32_t m_nWeather = 0;
};
