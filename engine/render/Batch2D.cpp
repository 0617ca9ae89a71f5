/*
 * Turns draw calls into one vertex list, one index list and a list of commands that each own a
 * contiguous run of indices. Axis-aligned shapes are cut to the clip on the CPU first, while free
 * quads may ask for a scissor instead. Both paths end in `AddQuadVertices`, which lets
 * `CommandFor` choose the command to extend and then shifts the runs behind it. The clip is read
 * as each quad is added, so changing it later leaves the quads already listed as they are.
 */
#include "engine/render/Batch2D.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {

Batch2D::Batch2D() : Batch2D(GlyphAtlas::Shared()) {}

Batch2D::Batch2D(GlyphAtlas& atlas) : _atlas(&atlas) {
    // Room for 1024 quads, at 4 vertices and 6 indices each.
    _vertices.reserve(4096);
    _indices.reserve(6144);
    _commands.reserve(64);
    _clips.reserve(16);
}

void Batch2D::Begin(Vec2 screenSize) {
    _screen = screenSize;
    _clips.clear();
    _vertices.clear();
    _indices.clear();
    _commands.clear();
}

// Each entry is already intersected with the ones below it, so the top alone is the whole clip and
// a pop restores the previous area.
void Batch2D::PushClip(const Rect& rect) { _clips.push_back(CurrentClip().Intersect(rect)); }

void Batch2D::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

Rect Batch2D::CurrentClip() const { return _clips.empty() ? Rect{0, 0, _screen.x, _screen.y} : _clips.back(); }

const Texture* Batch2D::WhiteTexture() const { return _atlas->GetTexture().get(); }

void Batch2D::DrawRect(const Rect& rect, Color color) {
    // A UV rectangle of zero size makes all four corners sample the same white point, which leaves
    // just the vertex colour.
    const Vec2 w = _atlas->WhiteUV();
    AddClippedQuad(rect, {w.x, w.y, 0, 0}, WhiteTexture(), PackColor(color));
}

void Batch2D::DrawRectOutline(const Rect& rect, float thickness, Color color) {
    // The cap at half of each side keeps opposite edges from overlapping, which a translucent
    // colour would show. A 10 x 4 rectangle with thickness 3 gets t = 2: top and bottom fill it,
    // and the sides have height 0.
    const float t = std::min({thickness, rect.width * 0.5f, rect.height * 0.5f});
    if (t <= 0) return;
    DrawRect({rect.x, rect.y, rect.width, t}, color);
    DrawRect({rect.x, rect.Bottom() - t, rect.width, t}, color);
    // The sides start below the top edge and stop above the bottom one, so no corner is blended
    // twice.
    DrawRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
    DrawRect({rect.Right() - t, rect.y + t, t, rect.height - 2 * t}, color);
}

void Batch2D::DrawImage(const Rect& rect, const Texture* texture, Color tint, const Rect& uv) {
    if (!texture) {
        DrawRect(rect, tint);
        return;
    }
    AddClippedQuad(rect, uv, texture, PackColor(tint));
}

void Batch2D::DrawQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Texture* texture, Color color) {
    if (!texture) {
        const Vec2 w = _atlas->WhiteUV();
        const Vec2 white[4] = {w, w, w, w};
        AddQuadVertices(corners, white, WhiteTexture(), PackColor(color), true);
        return;
    }
    AddQuadVertices(corners, uvs, texture, PackColor(color), true);
}

void Batch2D::DrawRotatedImage(const Rect& rect, float degrees, const Texture* texture, Color tint) {
    const Vec2 c = rect.Center();
    const float a = degrees * kDegToRad;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // y points down, so this turns clockwise on screen.
        corners[i] = {c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs};
    }
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawQuad(corners, uvs, texture, tint);
}

void Batch2D::DrawText(const TextLayout& layout, Vec2 origin, Color color) {
    const Texture* atlasTexture = WhiteTexture();
    const uint32_t packed = PackColor(color);
    for (const GlyphQuad& q : layout.Quads()) {
        AddClippedQuad({q.rect.x + origin.x, q.rect.y + origin.y, q.rect.width, q.rect.height},
                       {q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, atlasTexture, packed);
    }
}

void Batch2D::DrawText(std::string_view text, const TextStyle& style, const Rect& box, Color color) {
    // The scratch layout is overwritten by each call; its quads are copied into the batch straight
    // away.
    _scratchLayout.Set(text, style, box.Size(), *_atlas);
    DrawText(_scratchLayout, box.Position(), color);
}

void Batch2D::AddClippedQuad(Rect rect, Rect uv, const Texture* texture, uint32_t color) {
    // The top byte of a packed colour is its alpha. Dropping empty rectangles here also keeps the
    // divisions below from dividing by zero.
    if (rect.IsEmpty() || (color >> 24) == 0) return;
    const Rect clip = CurrentClip();
    const Rect visible = rect.Intersect(clip);
    if (visible.IsEmpty()) return;
    // Texture coordinates follow the cut edges proportionally.
    const float su = uv.width / rect.width;
    const float sv = uv.height / rect.height;
    // For a rectangle 100 wide at x = 0 with u from 0 to 1, a clip starting at x = 25 gives su =
    // 0.01, so u starts at 0.25 and spans 0.75.
    const Rect cutUV{uv.x + (visible.x - rect.x) * su, uv.y + (visible.y - rect.y) * sv, visible.width * su,
                     visible.height * sv};
    const Vec2 corners[4] = {{visible.Left(), visible.Top()},
                             {visible.Right(), visible.Top()},
                             {visible.Right(), visible.Bottom()},
                             {visible.Left(), visible.Bottom()}};
    const Vec2 uvs[4] = {{cutUV.Left(), cutUV.Top()},
                         {cutUV.Right(), cutUV.Top()},
                         {cutUV.Right(), cutUV.Bottom()},
                         {cutUV.Left(), cutUV.Bottom()}};
    AddQuadVertices(corners, uvs, texture, color, false);
}

void Batch2D::AddQuadVertices(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Texture* texture, uint32_t color,
                              bool scissor) {
    if ((color >> 24) == 0) return;
    const Rect clip = CurrentClip();
    if (scissor) {
        // A quad wholly inside the clip needs no scissor; one wholly outside is dropped.
        Vec2 lo = corners[0];
        Vec2 hi = corners[0];
        for (const Vec2& p : corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Rect box = Rect::FromCorners(lo, hi);
        if (box.Intersect(clip).IsEmpty()) return;
        // Only a quad that crosses the clip's edge keeps its scissor; one wholly inside can share
        // a command with unscissored quads.
        scissor = !(box.x >= clip.x && box.y >= clip.y && box.Right() <= clip.Right() && box.Bottom() <= clip.Bottom());
    }
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Rect bounds = Rect::FromCorners(lo, hi);
    const size_t target = CommandFor(texture, scissor, clip, bounds);
    // An index equal to the list's size asks for a new command, whose run starts at the current
    // end of the indices.
    if (target == _commands.size()) {
        DrawCommand2D cmd;
        cmd.texture = texture;
        cmd.firstIndex = static_cast<int>(_indices.size());
        cmd.scissor = scissor;
        cmd.scissorRect = scissor ? clip : Rect{};
        cmd.bounds = bounds;
        _commands.push_back(cmd);
    }
    DrawCommand2D& into = _commands[target];
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], color});
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    // The run may lie in the middle of the list. Inserting there works because indices hold
    // absolute vertex numbers, so only the later commands' offsets have to move.
    const auto at = _indices.begin() + into.firstIndex + into.indexCount;
    _indices.insert(at, std::begin(quad), std::end(quad));
    into.indexCount += 6;
    into.bounds = Rect::FromCorners({std::min(into.bounds.x, bounds.x), std::min(into.bounds.y, bounds.y)},
                                    {std::max(into.bounds.Right(), bounds.Right()), std::max(into.bounds.Bottom(), bounds.Bottom())});
    // If the first command owns indices 0 to 11 and the second starts at 12, a quad added to the
    // first moves the second to 18. Without this the later commands would draw the wrong indices.
    for (size_t c = target + 1; c < _commands.size(); ++c) _commands[c].firstIndex += 6;
}

size_t Batch2D::CommandFor(const Texture* texture, bool scissor, const Rect& clip, const Rect& bounds) const {
    auto fits = [&](const DrawCommand2D& c) {
        return c.texture == texture && c.scissor == scissor && (!scissor || c.scissorRect == clip);
    };
    // Back over the latest commands while the quad covers none of what they draw: joining an
    // earlier command of its texture then changes no pixel's order.
    const size_t stop = _commands.size() > kLookBack ? _commands.size() - kLookBack : 0;
    // The fit is tested before the overlap, since a quad may cover its own command: it is appended
    // after that command's quads. With an atlas command followed by an icon, a label clear of the
    // icon joins the atlas command, while one touching it starts a new command. Bounds are one box
    // around all of a command's quads, so a gap between them can count as overlap; that costs a
    // draw call but keeps the order right.
    for (size_t c = _commands.size(); c-- > stop;) {
        if (fits(_commands[c])) return c;
        if (!_commands[c].bounds.Intersect(bounds).IsEmpty()) break;
    }
    return _commands.size();
}

}  // namespace engine
