#pragma once
// The frame window's own parts of the screen: the band above the game screen
// where the title bar stands, and the cursor drawn over the frame at the
// mouse. The drawing calls come in game-screen coordinates; the band moves
// them down by its height. The cursor is a picture when the program ships
// one for its file (`<picture folder>/<cursor file>/cursor/0.png`), else a
// drawn arrow with the cursor's name beside it, so the mode shows.
#include "backend/Backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::backend::sdl {

// The call with every screen coordinate of its kind moved down by dy
// (sizes, 3D positions and source regions stay).
DrawOp MovedDown(const DrawOp& op, int dy);

// The name a placeholder cursor shows: the file's last part without its
// ending ("Data2/Cursor/Attack.ani" gives "Attack"); empty for the normal
// cursor, which is the plain arrow.
std::string CursorLabelOf(std::string_view file);

// The cursor of the file as a texture, its hot spot at its top-left corner;
// null when it cannot be made. The font draws the placeholder's name (null:
// the arrow alone).
SDL_Texture* MakeCursorTexture(SDL_Renderer* renderer, TTF_Font* font, std::string_view file,
                               int& w, int& h);

// The cursor the game set, drawn over the window's output at the mouse.
class FrameCursor {
public:
    FrameCursor() = default;
    ~FrameCursor() { Drop(); }
    FrameCursor(const FrameCursor&) = delete;
    FrameCursor& operator=(const FrameCursor&) = delete;

    void Set(std::string_view file) { m_file.assign(file); }
    // Draws it where the mouse is, while the mouse is over the window; sx
    // and sy: the output's pixels per window pixel.
    void Draw(SDL_Window* window, SDL_Renderer* renderer, TTF_Font* font, double sx, double sy);
    void Drop();

private:
    std::string m_file;
    std::string m_madeFor;
    SDL_Texture* m_texture = nullptr;
    int m_w = 0;
    int m_h = 0;
};

// The window's output as the last present showed it, kept while a test asks.
class WindowFrameKeeper {
public:
    void Keep(bool bKeep) {
        m_keep = bKeep;
        if (!bKeep)
            m_pixels.clear();
    }
    bool Keeping() const { return m_keep; }
    // Reads the output before it is presented.
    void Take(SDL_Renderer* renderer, int w, int h);
    bool Read(std::vector<std::uint32_t>& pixels, int& w, int& h) const;

private:
    bool m_keep = false;
    std::vector<std::uint32_t> m_pixels;
    int m_w = 0;
    int m_h = 0;
};

} // namespace plat::backend::sdl
