// The SDL_Renderer backend: a software renderer on a surface (offscreen, needs no display) or the
// renderer of a window. Both take the same commands, so a headless screenshot shows what the
// window shows.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ScaledCopies.h"

namespace engine {
namespace {

// Least-recently-used map with a size cap; the release call frees evicted values.
template <class V>
class Lru {
public:
    using Release = void (*)(V&);
    Lru(size_t cap, Release release) : cap_(cap), release_(release) {}
    Lru(const Lru&) = delete;
    ~Lru() { Clear(); }
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        items_.splice(items_.begin(), items_, it->second);
        return &it->second->second;
    }
    V& Insert(const std::string& key, V value) {
        items_.emplace_front(key, std::move(value));
        index_[key] = items_.begin();
        while (items_.size() > cap_) {
            auto& back = items_.back();
            release_(back.second);
            index_.erase(back.first);
            items_.pop_back();
        }
        return items_.front().second;
    }
    void Clear() {
        for (auto& [k, v] : items_) release_(v);
        items_.clear();
        index_.clear();
    }
    size_t size() const { return items_.size(); }

private:
    size_t cap_;
    Release release_;
    std::list<std::pair<std::string, V>> items_;
    std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index_;
};

SDL_Color ToSdl(Color c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

struct LineTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};
void FreeLine(LineTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}
void FreeFont(TTF_Font*& f) {
    if (f) TTF_CloseFont(f);
    f = nullptr;
}

struct LaidLine {
    std::string text;
    int width = 0;
};
struct Layout {
    std::vector<LaidLine> lines;
    int widest = 0;
};
void NoRelease(Layout&) {}

// Fonts, laid-out text and rendered lines, all cached. Lines are rendered white and tinted when
// drawn, so a colour change or a fade costs no new texture.
class TextEngine {
public:
    explicit TextEngine(SDL_Renderer* r) : renderer_(r), fonts_(24, FreeFont), layouts_(512, NoRelease), lines_(768, FreeLine) {
        // TTF_Init counts its callers; each engine pairs it with its own TTF_Quit.
        if (TTF_Init() != 0) Debug::LogError(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
        else ownsTtf_ = true;
    }
    ~TextEngine() {
        lines_.Clear();
        fonts_.Clear();
        if (ownsTtf_) TTF_Quit();
    }
    TextEngine(const TextEngine&) = delete;

    TTF_Font* Font(bool bold, int px, int outline) {
        const std::string key = std::to_string(bold) + ":" + std::to_string(px) + ":" + std::to_string(outline);
        if (TTF_Font** f = fonts_.Find(key)) return *f;
        const std::string path = Fonts::Path(bold);
        if (path.empty()) {
            if (!warnedMissing_) Debug::LogError("text: no font file found (set GF_FONT or install fonts-dejavu-core)");
            warnedMissing_ = true;
            return nullptr;
        }
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f) {
            if (!warnedMissing_) Debug::LogError("text: font '" + path + "' could not be opened: " + TTF_GetError());
            warnedMissing_ = true;
            return nullptr;
        }
        if (outline > 0) TTF_SetFontOutline(f, outline);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        return fonts_.Insert(key, f);
    }

    static int Px(const TextStyle& s) { return std::clamp(static_cast<int>(std::lround(s.size)), 1, 512); }
    static int OutlinePx(const TextStyle& s) { return std::clamp(static_cast<int>(std::lround(s.outlineWidth)), 0, 64); }

    const Layout& LayOut(TTF_Font* font, const TextStyle& style, std::string_view text, float wrapWidth) {
        const int wrap = style.wrap && wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0;
        std::string key = std::to_string(Px(style)) + ":" + std::to_string(style.bold) + ":" + std::to_string(wrap) + ":";
        key.append(text);
        if (Layout* l = layouts_.Find(key)) return *l;
        Layout out;
        auto widthOf = [&](const std::string& s) {
            int w = 0, h = 0;
            if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
            return w;
        };
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string_view::npos) nl = text.size();
            std::string para(text.substr(start, nl - start));
            if (!para.empty() && para.back() == '\r') para.pop_back();
            if (wrap <= 0) {
                out.lines.push_back({para, widthOf(para)});
            } else {
                // Greedy: add words while the line fits; a single word wider than the area stands alone.
                std::string line;
                size_t i = 0;
                bool any = false;
                while (i <= para.size()) {
                    size_t sp = para.find(' ', i);
                    if (sp == std::string::npos) sp = para.size();
                    const std::string word = para.substr(i, sp - i);
                    const std::string trial = line.empty() ? word : line + " " + word;
                    if (!line.empty() && widthOf(trial) > wrap) {
                        out.lines.push_back({line, widthOf(line)});
                        line = word;
                    } else {
                        line = trial;
                    }
                    any = true;
                    i = sp + 1;
                }
                if (any || para.empty()) out.lines.push_back({line, widthOf(line)});
            }
            start = nl + 1;
        }
        for (const auto& l : out.lines) out.widest = std::max(out.widest, l.width);
        return layouts_.Insert(key, std::move(out));
    }

    const LineTexture* Line(TTF_Font* font, const TextStyle& style, int outline, const std::string& text) {
        if (text.empty()) return nullptr;
        std::string key = std::to_string(Px(style)) + ":" + std::to_string(style.bold) + ":" + std::to_string(outline) + ":";
        key += text;
        if (LineTexture* t = lines_.Find(key)) return t;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        LineTexture lt;
        lt.texture = SDL_CreateTextureFromSurface(renderer_, s);
        lt.w = s->w;
        lt.h = s->h;
        SDL_FreeSurface(s);
        if (!lt.texture) return nullptr;
        SDL_SetTextureBlendMode(lt.texture, SDL_BLENDMODE_BLEND);
        return &lines_.Insert(key, lt);
    }

    // Outline and fill in one picture, in their own colours: half the copies of drawing them apart.
    const LineTexture* OutlinedLine(TTF_Font* font, TTF_Font* outlineFont, const TextStyle& style, int outline,
                                    const std::string& text) {
        if (text.empty()) return nullptr;
        const SDL_Color fc = ToSdl(style.color), oc = ToSdl(style.outlineColor);
        std::string key = std::to_string(Px(style)) + ":" + std::to_string(style.bold) + ":o" + std::to_string(outline) + ":" +
                          std::to_string(fc.r) + "," + std::to_string(fc.g) + "," + std::to_string(fc.b) + ":" +
                          std::to_string(oc.r) + "," + std::to_string(oc.g) + "," + std::to_string(oc.b) + ":";
        key += text;
        if (LineTexture* t = lines_.Find(key)) return t;
        SDL_Surface* back = TTF_RenderUTF8_Blended(outlineFont, text.c_str(), SDL_Color{oc.r, oc.g, oc.b, 255});
        SDL_Surface* front = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{fc.r, fc.g, fc.b, 255});
        LineTexture lt;
        if (back && front) {
            SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, front->w, front->h};
            SDL_BlitSurface(front, nullptr, back, &at);
            lt.texture = SDL_CreateTextureFromSurface(renderer_, back);
            lt.w = back->w;
            lt.h = back->h;
        }
        if (back) SDL_FreeSurface(back);
        if (front) SDL_FreeSurface(front);
        if (!lt.texture) return nullptr;
        SDL_SetTextureBlendMode(lt.texture, SDL_BLENDMODE_BLEND);
        return &lines_.Insert(key, lt);
    }

    void Clear() {
        lines_.Clear();
        layouts_.Clear();
    }

private:
    SDL_Renderer* renderer_;
    Lru<TTF_Font*> fonts_;
    Lru<Layout> layouts_;
    Lru<LineTexture> lines_;
    bool ownsTtf_ = false;
    bool warnedMissing_ = false;
};

class SdlRenderBackend final : public RenderBackend {
public:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
        : renderer_(renderer), surface_(surface), window_(window) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        text_ = std::make_unique<TextEngine>(renderer_);
        ReadSize();
        MakeScaledCopies();
    }
    ~SdlRenderBackend() override {
        text_.reset();
        scaled_.reset();
        for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
        textures_.clear();
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    int width() const override { return w_; }
    int height() const override { return h_; }
    bool isOffscreen() const override { return surface_ != nullptr; }

    void Resize(int width, int height) override {
        if (surface_) {
            width = std::max(width, 1);
            height = std::max(height, 1);
            if (width == w_ && height == h_) return;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
            if (!r) {
                Debug::LogError(std::string("render: offscreen resize failed: ") + SDL_GetError());
                if (s) SDL_FreeSurface(s);
                return;
            }
            // Textures belong to a renderer: drop them with the old one, they upload again on use.
            text_.reset();
            scaled_.reset();
            for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
            textures_.clear();
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
            renderer_ = r;
            surface_ = s;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            text_ = std::make_unique<TextEngine>(renderer_);
        }
        ReadSize();
        MakeScaledCopies();
    }

    void BeginFrame(Color clear) override {
        ReadSize();
        clips_.clear();
        ApplyClip();
        const SDL_Color c = ToSdl(clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    void EndFrame() override {
        clips_.clear();
        ApplyClip();
        if (!surface_) SDL_RenderPresent(renderer_);
        else SDL_RenderFlush(renderer_);
        if (++frames_ % 120 == 0) PurgeTextures();
    }

    void PushClip(Rect r) override {
        // To device pixels, y down; edges rounded so a pixel is inside when its centre is.
        const int x0 = static_cast<int>(std::lround(r.x));
        const int x1 = static_cast<int>(std::lround(r.xMax()));
        const int y0 = h_ - static_cast<int>(std::lround(r.yMax()));
        const int y1 = h_ - static_cast<int>(std::lround(r.y));
        SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (!clips_.empty()) {
            SDL_Rect out{};
            if (!SDL_IntersectRect(&clips_.back(), &c, &out)) out = {0, 0, 0, 0};
            c = out;
        }
        clips_.push_back(c);
        ApplyClip();
    }
    void PopClip() override {
        if (!clips_.empty()) clips_.pop_back();
        ApplyClip();
    }
    int clipDepth() const override { return static_cast<int>(clips_.size()); }

    void FillRect(Rect r, Color color) override {
        if (clippedAway_) return;
        const SDL_Color c = ToSdl(color);
        const SDL_FRect fr{r.x, static_cast<float>(h_) - r.yMax(), r.width, r.height};
        Fill(fr, c);
    }

    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        if (clippedAway_ || vertices.empty()) return;
        SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
        if (texture && !tex) return;
        if (tex && TryBlitQuad(*texture, tex, vertices, indices)) return;
        if (tex && indices.empty() && vertices.size() % 6 == 0 && vertices.size() <= 6 * 16 && BlitQuadPairs(*texture, tex, vertices))
            return;
        DrawGeometry(tex, vertices, indices);
    }

    void DrawGeometry(SDL_Texture* tex, std::span<const Vertex> vertices, std::span<const int> indices) {
        scratch_.resize(vertices.size());
        const float h = static_cast<float>(h_);
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            scratch_[i].position = {v.position.x, h - v.position.y};
            scratch_[i].color = ToSdl(v.color);
            // SDL refuses a whole batch when one coordinate strays outside 0..1 by a rounding error.
            scratch_[i].tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        }
        if (tex && surface_ && HasTurnedRightAngle(vertices)) {
            // The software renderer takes an axis-aligned textured quad for a plain blit and loses a
            // quarter turn of the picture; a hair's shift keeps it on the triangle path.
            for (size_t i = 0; i < scratch_.size(); i += 2) scratch_[i].position.x += 0.01f;
        }
        if (SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(scratch_.size()),
                               indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) != 0) {
            if (!warnedGeometry_) Debug::LogError(std::string("render: triangles rejected: ") + SDL_GetError());
            warnedGeometry_ = true;
        }
    }

    TextExtent MeasureText(const TextStyle& style, std::string_view text, float wrapWidth) override {
        TTF_Font* font = text_->Font(style.bold, TextEngine::Px(style), 0);
        const int o = TextEngine::OutlinePx(style);
        if (!font) {
            // No font: a rough estimate keeps layouts sane.
            const float w = static_cast<float>(text.size()) * style.size * 0.55f;
            return {{w, style.size * 1.2f}, text.empty() ? 0 : 1};
        }
        const Layout& l = text_->LayOut(font, style, text, wrapWidth);
        const int n = static_cast<int>(l.lines.size());
        const float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
        const float hgt = n > 0 ? skip * static_cast<float>(n - 1) + static_cast<float>(TTF_FontHeight(font)) : 0;
        return {{static_cast<float>(l.widest + 2 * o), hgt + 2.0f * static_cast<float>(o)}, text.empty() ? 0 : n};
    }

    void DrawText(const TextStyle& style, std::string_view text, Rect area) override {
        if (clippedAway_ || text.empty()) return;
        TTF_Font* font = text_->Font(style.bold, TextEngine::Px(style), 0);
        if (!font) return;
        const int o = TextEngine::OutlinePx(style);
        TTF_Font* outlineFont = o > 0 && style.outlineColor.a > 0 ? text_->Font(style.bold, TextEngine::Px(style), o) : nullptr;
        const Layout& layout = text_->LayOut(font, style, text, area.width);
        const int n = static_cast<int>(layout.lines.size());
        const float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
        const float total = n > 0 ? skip * static_cast<float>(n - 1) + static_cast<float>(TTF_FontHeight(font)) : 0;
        float top = area.yMax();  // y up
        if (style.vertical == VerticalAlign::Middle) top = area.y + (area.height + total) * 0.5f;
        else if (style.vertical == VerticalAlign::Bottom) top = area.y + total;
        const Vector2 pivot = area.center();
        const float rad = style.rotation * kDeg2Rad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Copy the lines: drawing may evict cached layouts.
        const std::vector<LaidLine> lines = layout.lines;
        for (int i = 0; i < n; ++i) {
            const LaidLine& line = lines[static_cast<size_t>(i)];
            if (line.text.empty()) continue;
            float x = area.x;
            if (style.horizontal == HorizontalAlign::Center) x = area.x + (area.width - static_cast<float>(line.width)) * 0.5f;
            else if (style.horizontal == HorizontalAlign::Right) x = area.xMax() - static_cast<float>(line.width);
            const float lineTop = top - skip * static_cast<float>(i);
            if (outlineFont) {
                if (const LineTexture* t = text_->OutlinedLine(font, outlineFont, style, o, line.text)) {
                    const Color fade{1, 1, 1, std::max(style.color.a, style.outlineColor.a)};
                    Blit(*t, x - static_cast<float>(o), lineTop + static_cast<float>(o), fade, pivot, cs, sn);
                }
            } else if (const LineTexture* t = text_->Line(font, style, 0, line.text)) {
                Blit(*t, x, lineTop, style.color, pivot, cs, sn);
            }
        }
    }

    Image ReadPixels() override {
        Image img(w_, h_);
        if (w_ <= 0 || h_ <= 0) return img;
        SDL_RenderFlush(renderer_);
        // Reading honours no clip; lift it for the read and restore after.
        const auto saved = clips_;
        clips_.clear();
        ApplyClip();
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w_ * 4) != 0) {
            Debug::LogError(std::string("render: reading pixels failed: ") + SDL_GetError());
        }
        clips_ = saved;
        ApplyClip();
        return img;
    }

private:
    struct Uploaded {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        bool oneColour = false;  // every pixel the same: drawn as a filled rectangle
        SDL_Color colour{};
    };

    void ReadSize() {
        int w = 0, h = 0;
        if (surface_) {
            w = surface_->w;
            h = surface_->h;
        } else {
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        }
        w_ = w;
        h_ = h;
    }

    // A textured rectangle with one colour - upright, turned or mirrored - is a copy of a region,
    // which SDL does far faster than triangles (in software especially).
    bool TryBlitQuad(const Texture& t, SDL_Texture* tex, std::span<const Vertex> v, std::span<const int> idx) {
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        if (v.size() != 4 || idx.size() != 6 || !std::equal(idx.begin(), idx.end(), kQuad)) return false;
        for (int i = 1; i < 4; ++i) {
            if (!(v[i].color == v[0].color)) return false;
        }
        const Vector2 a = v[1].position - v[0].position;  // the sprite's bottom edge
        const Vector2 b = v[3].position - v[0].position;  // its left edge
        const float la = a.Magnitude(), lb = b.Magnitude();
        if (la < 1e-3f || lb < 1e-3f) return true;  // nothing to draw
        // A rectangle: right angle at v0 and v2 opposite.
        const Vector2 far = v[0].position + a + b - v[2].position;
        if (std::fabs(Vector2::Dot(a, b)) > 1e-3f * la * lb || far.SqrMagnitude() > 1e-4f) return false;
        // Texture axes along the edges: u changes only along a, v only along b.
        constexpr float e = 1e-5f;
        if (std::fabs(v[1].uv.y - v[0].uv.y) > e || std::fabs(v[3].uv.x - v[0].uv.x) > e ||
            std::fabs(v[2].uv.x - v[1].uv.x) > e || std::fabs(v[2].uv.y - v[3].uv.y) > e) {
            return false;
        }
        const float u0 = std::clamp(std::min(v[0].uv.x, v[1].uv.x), 0.0f, 1.0f), u1 = std::clamp(std::max(v[0].uv.x, v[1].uv.x), 0.0f, 1.0f);
        const float w0 = std::clamp(std::min(v[0].uv.y, v[3].uv.y), 0.0f, 1.0f), w1 = std::clamp(std::max(v[0].uv.y, v[3].uv.y), 0.0f, 1.0f);
        const SDL_Rect src{static_cast<int>(std::lround(u0 * t.width())), static_cast<int>(std::lround(w0 * t.height())),
                           static_cast<int>(std::lround((u1 - u0) * t.width())), static_cast<int>(std::lround((w1 - w0) * t.height()))};
        if (src.w <= 0 || src.h <= 0) return true;
        // Unmirrored: u grows along a, v (rows from the top) shrinks along b, b a quarter turn
        // anticlockwise from a. A clockwise b mirrors the picture across a.
        bool flipH = v[1].uv.x < v[0].uv.x;
        bool flipV = v[3].uv.y > v[0].uv.y;
        if (a.x * b.y - a.y * b.x < 0) flipV = !flipV;
        const float angle = -std::atan2(a.y, a.x) * kRad2Deg;  // SDL turns clockwise on a y-down screen
        const Vector2 c = v[0].position + (a + b) * 0.5f;
        const bool upright = std::fabs(angle) < 1e-3f;
        if (!upright) return false;  // turned: triangles, the same path on every renderer
        // Upright copies land on whole pixels like the triangle path's pixel centres.
        SDL_FRect dst;
        if (upright) {
            const float x0 = std::round(c.x - la * 0.5f), x1 = std::round(c.x + la * 0.5f);
            const float y0 = std::round(static_cast<float>(h_) - (c.y + lb * 0.5f)), y1 = std::round(static_cast<float>(h_) - (c.y - lb * 0.5f));
            if (x1 <= x0 || y1 <= y0) return true;
            dst = {x0, y0, x1 - x0, y1 - y0};
        } else {
            dst = {c.x - la * 0.5f, static_cast<float>(h_) - c.y - lb * 0.5f, la, lb};
        }
        const SDL_Color col = ToSdl(v[0].color);
        const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        if (const auto it = textures_.find(t.id()); it != textures_.end() && it->second.oneColour) {
            // A picture of one colour stretched is still that colour: fill, do not copy.
            const SDL_Color p = it->second.colour;
            auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
            Fill(dst, {mul(p.r, col.r), mul(p.g, col.g), mul(p.b, col.b), mul(p.a, col.a)});
            return true;
        }
        if (scaled_) {
            CopyUpright(t, tex, src, SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                              static_cast<int>(dst.h)},
                        flip, col);
            return true;
        }
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        if (flip == 0 && upright) SDL_RenderCopyF(renderer_, tex, &src, &dst);
        else SDL_RenderCopyExF(renderer_, tex, &src, &dst, upright ? 0.0 : angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return true;
    }

    // Quads sent as two triangles each (a, b, c, a, c, d), as the interface draws them: copied as
    // quads when every one of them is an upright copy, else left to the triangle path whole.
    bool BlitQuadPairs(const Texture& t, SDL_Texture* tex, std::span<const Vertex> v) {
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        const size_t n = v.size() / 6;
        for (size_t q = 0; q < n; ++q) {
            const Vertex* g = &v[q * 6];
            if (!SameVertex(g[3], g[0]) || !SameVertex(g[4], g[2]) || !IsUprightCopy(g[0], g[1], g[2], g[5])) return false;
        }
        for (size_t q = 0; q < n; ++q) {
            const Vertex* g = &v[q * 6];
            const Vertex quad[4] = {g[0], g[1], g[2], g[5]};
            if (!TryBlitQuad(t, tex, quad, kQuad)) DrawGeometry(tex, std::span<const Vertex>(g, 6), {});
        }
        return true;
    }
    static bool SameVertex(const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color;
    }
    // One colour, screen edges along the axes, texture axes along the edges, not mirrored across a
    // diagonal: what TryBlitQuad copies rather than hands to the triangles.
    static bool IsUprightCopy(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        if (!(b.color == a.color) || !(c.color == a.color) || !(d.color == a.color)) return false;
        constexpr float e = 1e-3f, u = 1e-5f;
        const bool axes = std::fabs(b.position.y - a.position.y) < e && std::fabs(d.position.x - a.position.x) < e &&
                          std::fabs(c.position.x - b.position.x) < e && std::fabs(c.position.y - d.position.y) < e &&
                          b.position.x > a.position.x + e && d.position.y > a.position.y + e;
        const bool texAxes = std::fabs(b.uv.y - a.uv.y) < u && std::fabs(d.uv.x - a.uv.x) < u &&
                             std::fabs(c.uv.x - b.uv.x) < u && std::fabs(c.uv.y - d.uv.y) < u;
        return axes && texAxes;
    }

    // An upright copy on the software renderer: only what can be seen is copied, from a picture
    // already stretched (and mirrored) to its screen size, so the renderer never makes a scratch
    // picture per copy, and a sprite many times the screen costs no more than the screen.
    void CopyUpright(const Texture& t, SDL_Texture* tex, SDL_Rect src, SDL_Rect dst, int flip, SDL_Color col) {
        SDL_Rect seen{};
        if (!ClipToVisible(dst, seen)) return;
        if (flip == 0 && src.w == dst.w && src.h == dst.h) {
            Copy(tex, &src, dst, col);  // SDL clips an unstretched copy exactly
            return;
        }
        // Only the part on screen is stretched; a copy that fits the screen is made whole, so it
        // stays reusable while it moves about (SDL clips a one-to-one copy exactly).
        const bool whole = static_cast<long long>(dst.w) * dst.h <= static_cast<long long>(w_) * h_;
        const SDL_Rect crop = whole ? SDL_Rect{0, 0, dst.w, dst.h} : SDL_Rect{seen.x - dst.x, seen.y - dst.y, seen.w, seen.h};
        const SDL_Rect at = whole ? dst : seen;
        if (SDL_Texture* part = scaled_->Get(t, src, dst.w, dst.h, crop, flip)) Copy(part, nullptr, at, col);
        else if (whole) CopyStretched(tex, src, dst, flip, col);
    }
    void Copy(SDL_Texture* tex, const SDL_Rect* src, SDL_Rect dst, SDL_Color col) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopy(renderer_, tex, src, &dst);
    }
    void CopyStretched(SDL_Texture* tex, SDL_Rect src, SDL_Rect dst, int flip, SDL_Color col) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }

    // A blended rectangle of one colour. Offscreen, a large one (a dimming over the screen) is
    // blended straight into the picture: SDL's software fill works pixel by pixel at several
    // times the cost.
    void Fill(const SDL_FRect& r, SDL_Color c) {
        if (c.a == 0) return;
        const SDL_Rect area{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                            static_cast<int>(std::lround(r.x + r.w)) - static_cast<int>(std::lround(r.x)),
                            static_cast<int>(std::lround(r.y + r.h)) - static_cast<int>(std::lround(r.y))};
        SDL_Rect seen{};
        if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface_) &&
            ClipToVisible(area, seen) && static_cast<long long>(seen.w) * seen.h >= kDirectFillPixels) {
            SDL_RenderFlush(renderer_);  // what was drawn before lies under the fill
            BlendFill(seen, c);
            return;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
    }
    static constexpr long long kDirectFillPixels = 256 * 256;

    bool ClipToVisible(const SDL_Rect& r, SDL_Rect& out) const {
        SDL_Rect visible{0, 0, w_, h_};
        if (!clips_.empty() && !SDL_IntersectRect(&visible, &clips_.back(), &visible)) return false;
        return SDL_IntersectRect(&r, &visible, &out) == SDL_TRUE;
    }

    // The blend SDL applies (colour times alpha over what is there times one minus alpha), on
    // ARGB8888 pixels, to the last bit: SDL truncates x * inv / 255, done here as
    // (t + 1 + t / 256) / 256, exact for every t = x * inv. Each channel is worked in 16 bits, four
    // pixels at a time as vectors (wide multiplies on any target the compiler knows).
    void BlendFill(const SDL_Rect& r, SDL_Color c) {
        using Bytes = uint8_t __attribute__((vector_size(16)));
        using Words = uint16_t __attribute__((vector_size(32)));
        const uint16_t a = c.a, inv = static_cast<uint16_t>(255 - a);
        // In memory an ARGB8888 pixel is B, G, R, A.
        const uint8_t add[4] = {static_cast<uint8_t>(c.b * a / 255), static_cast<uint8_t>(c.g * a / 255),
                                static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(a)};
        Bytes add4;
        for (int k = 0; k < 16; ++k) add4[k] = add[k % 4];
        const auto blend = [inv](uint16_t x) {
            const uint16_t t = static_cast<uint16_t>(x * inv);
            return static_cast<uint8_t>((t + 1 + (t >> 8)) >> 8);
        };
        auto* const base = static_cast<uint8_t*>(surface_->pixels);
        const size_t pitch = static_cast<size_t>(surface_->pitch);
        const size_t bytes = static_cast<size_t>(r.w) * 4;
        for (int y = r.y; y < r.y + r.h; ++y) {
            uint8_t* px = base + static_cast<size_t>(y) * pitch + static_cast<size_t>(r.x) * 4;
            size_t i = 0;
            for (; i + 16 <= bytes; i += 16) {
                Bytes in;
                std::memcpy(&in, px + i, 16);
                const Words t = __builtin_convertvector(in, Words) * inv;
                const Bytes out = __builtin_convertvector((t + 1 + (t >> 8)) >> 8, Bytes) + add4;
                std::memcpy(px + i, &out, 16);
            }
            for (; i < bytes; ++i) px[i] = static_cast<uint8_t>(blend(px[i]) + add[i % 4]);
        }
    }

    // Stretched copies are kept only where the renderer works in software (offscreen, or a window
    // without a graphics driver); a graphics card stretches as it draws.
    void MakeScaledCopies() {
        SDL_RendererInfo info{};
        const bool software = surface_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
        if (!software) return;
        const Uint32 format = surface_ ? surface_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
        // Three screens' worth of pixels: a level's pictures at their sizes fit many times over.
        scaled_ = std::make_unique<ScaledCopies>(renderer_, format, 3LL * std::max(w_, 64) * std::max(h_, 64));
    }

    // True when some edge runs along one screen axis while its texture runs along the other.
    static bool HasTurnedRightAngle(std::span<const Vertex> v) {
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            const Vector2 d = v[i + 1].position - v[i].position;
            const Vector2 t = v[i + 1].uv - v[i].uv;
            if (std::fabs(d.x) < 1e-3f && std::fabs(d.y) > 1e-3f && std::fabs(t.x) > 1e-6f && std::fabs(t.y) < 1e-6f) return true;
            if (std::fabs(d.y) < 1e-3f && std::fabs(d.x) > 1e-3f && std::fabs(t.y) > 1e-6f && std::fabs(t.x) < 1e-6f) return true;
        }
        return false;
    }

    void ApplyClip() {
        clippedAway_ = false;
        if (clips_.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        const SDL_Rect& c = clips_.back();
        // SDL reads an empty rectangle as "no clipping"; nothing may be drawn then.
        if (c.w <= 0 || c.h <= 0) {
            clippedAway_ = true;
            return;
        }
        SDL_RenderSetClipRect(renderer_, &c);
    }

    SDL_Texture* Upload(const Texture& t) {
        if (auto it = textures_.find(t.id()); it != textures_.end()) return it->second.texture;
        if (t.width() <= 0 || t.height() <= 0) return nullptr;
        // The software renderer blends fastest from its own surface format.
        const Uint32 format = surface_ ? surface_->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!tex) {
            Debug::LogError("render: texture '" + t.name() + "' could not be created: " + SDL_GetError());
            textures_[t.id()] = {t.weak_from_this(), nullptr};
            return nullptr;
        }
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(tex, nullptr, t.image().rgba.data(), t.width() * 4);
        } else {
            std::vector<uint8_t> converted(t.image().rgba.size());
            SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA32, t.image().rgba.data(), t.width() * 4, format,
                              converted.data(), t.width() * 4);
            SDL_UpdateTexture(tex, nullptr, converted.data(), t.width() * 4);
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        Uploaded& up = textures_[t.id()] = {t.weak_from_this(), tex};
        const auto& px = t.image().rgba;
        up.oneColour = OneColour(t.image());
        if (up.oneColour) up.colour = {px[0], px[1], px[2], px[3]};
        return tex;
    }

    static bool OneColour(const Image& img) {
        const auto& px = img.rgba;
        for (size_t i = 4; i + 3 < px.size(); i += 4) {
            if (px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2] || px[i + 3] != px[3]) return false;
        }
        return !px.empty();
    }

    void PurgeTextures() {
        if (scaled_) scaled_->Purge();
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // A line's top-left at (x, yTopUp) in y-up pixels, turned about pivot when the text is rotated.
    void Blit(const LineTexture& t, float x, float yTopUp, Color color, Vector2 pivot, float cs, float sn) {
        if (std::fabs(sn) < 1e-6f && cs > 0) {
            const SDL_Color c = ToSdl(color);
            SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t.texture, c.a);
            const SDL_FRect dst{std::round(x), std::round(static_cast<float>(h_) - yTopUp), static_cast<float>(t.w),
                                static_cast<float>(t.h)};
            SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
            return;
        }
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        const float w = static_cast<float>(t.w), hh = static_cast<float>(t.h);
        const Vector2 corners[4] = {{x, yTopUp - hh}, {x + w, yTopUp - hh}, {x + w, yTopUp}, {x, yTopUp}};
        const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const SDL_Color c = ToSdl(color);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vector2 d = corners[i] - pivot;
            const Vector2 p{pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
            v[i].position = {p.x, static_cast<float>(h_) - p.y};
            v[i].color = c;
            v[i].tex_coord = {uvs[i].x, uvs[i].y};
        }
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, t.texture, v, 4, idx, 6);
    }

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Window* window_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<ScaledCopies> scaled_;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> scratch_;
    bool clippedAway_ = false;
    bool warnedGeometry_ = false;
    int w_ = 0, h_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogError(std::string("render: offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Debug::LogError(std::string("render: software renderer failed: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(r, s, nullptr);
}

std::unique_ptr<RenderBackend> CreateWindowBackend(SDL_Window* window, bool vsync, std::string* error) {
    if (!window) {
        if (error) *error = "no window";
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(r, nullptr, window);
}

}  // namespace engine
