#pragma once
// Screen-space drawing for canvases and overlays: coloured and textured quads and text, in
// pixels with the origin at the top-left of the window and y down.
//
// Everything drawn between Begin() and the renderer's flush is appended to one vertex list and
// split into draw commands only where the texture or the scissor changes. Plain rectangles and
// text share the glyph atlas (it has a white block), so a panel of boxes and labels is one
// draw call. Drawing order is painter's order: later calls cover earlier ones. A quad that
// overlaps nothing drawn since the last command of its texture (within the last few commands)
// joins that command instead of starting one: a label between two icons costs no extra draw
// call, and what covers what stays as drawn.
//
// Clipping: PushClip narrows the drawable area to its intersection with the current one.
// Axis-aligned quads are clipped exactly on the CPU (positions and texture coordinates), so
// scroll lists clip without breaking batches; rotated quads are clipped by a scissor rectangle.
//
// The batch only builds lists; the renderer's backend draws them. Buffers keep their capacity
// from frame to frame, so steady-state drawing does not allocate.

#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/util/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Texture;
class GlyphAtlas;

struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    uint32_t color;  // RGBA8, straight (not premultiplied) alpha
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // never null: rectangles use the glyph atlas
    int firstIndex = 0;
    int indexCount = 0;
    bool scissor = false;
    Rect scissorRect{};
    Rect bounds{};  // what its quads cover, in pixels
};

class Batch2D {
public:
    Batch2D();
    // Uses `atlas` instead of the shared glyph atlas (tests).
    explicit Batch2D(GlyphAtlas& atlas);

    // Starts a new frame of `width` x `height` pixels: empties the lists and the clip stack.
    void Begin(Vec2 screenSize);
    Vec2 ScreenSize() const { return _screen; }

    // Narrows the drawable area; every Push needs a Pop.
    void PushClip(const Rect& rect);
    void PopClip();
    // The current drawable area (the whole screen when nothing is pushed).
    Rect CurrentClip() const;

    void DrawRect(const Rect& rect, Color color);
    // Four edges of `thickness` pixels inside `rect`.
    void DrawRectOutline(const Rect& rect, float thickness, Color color);
    // `uv` selects part of the texture (0..1, origin top-left); null texture draws a rectangle.
    void DrawImage(const Rect& rect, const Texture* texture, Color tint = Color::White(), const Rect& uv = {0, 0, 1, 1});
    // A free quad: corners and texture coordinates in order top-left, top-right, bottom-right,
    // bottom-left (rotated images, spinners).
    void DrawQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Texture* texture, Color color);
    // A rectangle rotated by `degrees` clockwise around its centre.
    void DrawRotatedImage(const Rect& rect, float degrees, const Texture* texture, Color tint = Color::White());

    // Draws a laid-out text with its box's top-left at `origin`.
    void DrawText(const TextLayout& layout, Vec2 origin, Color color);
    // Lays out and draws `text` in `box` at once, for debug and overlay text; labels that draw
    // every frame should keep a TextLayout instead.
    void DrawText(std::string_view text, const TextStyle& style, const Rect& box, Color color);

    const std::vector<Vertex2D>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<DrawCommand2D>& Commands() const { return _commands; }
    int QuadCount() const { return static_cast<int>(_indices.size() / 6); }

private:
    void AddClippedQuad(Rect rect, Rect uv, const Texture* texture, uint32_t color);
    void AddQuadVertices(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Texture* texture, uint32_t color,
                         bool scissor);
    const Texture* WhiteTexture() const;
    // The command a quad joins: the latest of its texture and scissor that nothing drawn after it
    // overlaps `bounds` (looking back kLookBack commands at most), else _commands.size() (a new one).
    size_t CommandFor(const Texture* texture, bool scissor, const Rect& clip, const Rect& bounds) const;

    static constexpr size_t kLookBack = 8;

    GlyphAtlas* _atlas;
    Vec2 _screen{};
    std::vector<Rect> _clips;
    std::vector<Vertex2D> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<DrawCommand2D> _commands;
    TextLayout _scratchLayout;
};

}  // namespace engine
