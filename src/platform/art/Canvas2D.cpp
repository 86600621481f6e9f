/*
 * Rasterises vector paths in software onto a float canvas whose colours are premultiplied by
 * alpha. A path is turned into a coverage mask, and Composite blends a paint through that mask and
 * the current clip; strokes, shadows and gloss are reduced to the same two steps. Clips form a
 * stack of canvas-sized masks in which the top entry already includes those below it. ToImage
 * divides the alpha back out and produces 8-bit pixels, so precision is lost only at the end.
 */
#include "platform/art/Canvas2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sampling is stepped only vertically, at 16 lines per pixel row; along a line the covered width
// is computed exactly. A higher value smooths nearly flat edges at a matching cost in time.
constexpr int kSubScanlines = 16;

struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    // Change in x per unit of y, which gives the crossing point at any sample line.
    float dxdy;
    // Is 1 if the path ran towards larger y and -1 if it ran back; the winding count needs this
    // after the ends are swapped.
    int dir;
};

}  // namespace

// Negative sizes become zero. The buffer size is computed from width_ and height_, so the class
// must declare those before px_. All zeros means fully transparent.
Canvas2D::Canvas2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f) {}

// Overwrites the whole canvas and ignores the clip. The colour is multiplied by its alpha because
// the other methods expect that form.
void Canvas2D::Clear(Color c) {
    const float p[4] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    for (size_t i = 0; i < px_.size(); i += 4)
        for (int k = 0; k < 4; ++k) px_[i + k] = p[k];
}

// Expands the tight mask to canvas size, so that a clip can be read with the same index as a
// pixel.
std::vector<float> Canvas2D::Coverage(const Path& path) const {
    const Mask m = CoverageMask(path, 0);
    std::vector<float> full(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f);
    for (int y = m.y0; y < m.y0 + m.h; ++y)
        for (int x = m.x0; x < m.x0 + m.w; ++x) full[static_cast<size_t>(y) * width_ + x] = m.At(x, y);
    return full;
}

// Scan conversion: collect the edges, walk the sample lines from top to bottom, and add up the
// covered spans for each pixel row. The result is a box cut to the canvas, grown by pad pixels on
// each side so that a blur has room to spread.
Canvas2D::Mask Canvas2D::CoverageMask(const Path& path, int pad) const {
    Mask mask;
    if (width_ == 0 || height_ == 0) return mask;

    std::vector<Edge> edges;
    float bx0 = 1e30f, bx1 = -1e30f;
    for (const Path::Contour& c : path.Contours()) {
        const size_t n = c.size();
        // Contours are closed implicitly by the wrap to point 0, and fewer than three points
        // enclose no area.
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = c[i], b = c[(i + 1) % n];
            // An infinite or NaN coordinate would upset the sort below and the conversions to int,
            // so such an edge is dropped.
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
            bx0 = std::min(bx0, a.x);
            bx1 = std::max(bx1, a.x);
            // A level edge crosses no sample line and would divide by zero in the slope. Its x has
            // already been counted in the bounds.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    if (edges.empty()) return mask;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });

    float minY = edges.front().y0, maxY = minY;
    for (const Edge& e : edges) maxY = std::max(maxY, e.y1);
    // A path from x = 10.3 to 20.6 with a pad of 4 gives a box from 6 to 26, 20 px wide. Clamping
    // leaves a path wholly off the canvas with an empty box.
    mask.x0 = std::clamp(static_cast<int>(std::floor(bx0)) - pad, 0, width_);
    mask.y0 = std::clamp(static_cast<int>(std::floor(minY)) - pad, 0, height_);
    const int mx1 = std::clamp(static_cast<int>(std::ceil(bx1)) + 1 + pad, 0, width_);
    const int my1 = std::clamp(static_cast<int>(std::ceil(maxY)) + 1 + pad, 0, height_);
    mask.w = std::max(0, mx1 - mask.x0);
    mask.h = std::max(0, my1 - mask.y0);
    mask.a.assign(static_cast<size_t>(mask.w) * static_cast<size_t>(mask.h), 0.0f);
    if (mask.w == 0 || mask.h == 0) return mask;
    // Only rows the path can touch are scanned; the padding rows keep their zeros.
    const int row0 = std::max(mask.y0, static_cast<int>(std::floor(minY)));
    const int row1 = std::min(mask.y0 + mask.h - 1, static_cast<int>(std::ceil(maxY)));

    const bool evenOdd = path.Rule() == FillRule::EvenOdd;
    const float wt = 1.0f / kSubScanlines;
    const int mw = mask.w;
    const float left = static_cast<float>(mask.x0);
    // acc holds the partly covered end pixels, while diff marks where full coverage starts and
    // stops. The spare entries allow a write at index mw when a span ends at the right border.
    std::vector<float> acc(static_cast<size_t>(mw) + 2, 0.0f);
    std::vector<float> diff(static_cast<size_t>(mw) + 2, 0.0f);
    std::vector<std::pair<float, int>> xs;
    std::vector<size_t> active;
    size_t next = 0;

    // spans are in mask-local x
    auto addSpan = [&](float xa, float xb) {
        xa = std::max(xa - left, 0.0f);
        xb = std::min(xb - left, static_cast<float>(mw));
        if (xb <= xa) return;
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        // Both ends fall in one pixel, so the span's own width is its coverage.
        if (ia == ib) {
            acc[ia] += (xb - xa) * wt;
            return;
        }
        // A span from 2.25 to 5.5 adds 0.75 to pixel 2 and 0.5 to pixel 5, and marks 3 to 4 as
        // full through diff, each weighted by 1/16. Long spans therefore cost no more than short
        // ones.
        acc[ia] += (static_cast<float>(ia + 1) - xa) * wt;
        diff[ia + 1] += wt;
        diff[ib] -= wt;
        if (ib < mw) acc[ib] += (xb - static_cast<float>(ib)) * wt;
    };

    // The active list and next carry over from row to row, which works because the sample lines
    // only move down.
    for (int row = row0; row <= row1; ++row) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        std::fill(diff.begin(), diff.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples in the middle of a sub-line: the first one in row 3 lies at 3.03125.
            const float sy = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) * wt;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(next++);
            // An edge counts from y0 inclusive to y1 exclusive, so a corner where one edge ends
            // and the next begins is crossed once, not twice.
            active.erase(std::remove_if(active.begin(), active.end(), [&](size_t i) { return edges[i].y1 <= sy; }),
                         active.end());
            if (active.empty()) continue;
            xs.clear();
            for (size_t i : active) {
                const Edge& e = edges[i];
                xs.push_back({e.x0 + (sy - e.y0) * e.dxdy, e.dir});
            }
            std::sort(xs.begin(), xs.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].second;
                // Each crossing changes the winding by one, so its lowest bit tells odd from even.
                // Two nested contours in the same direction give 1, 2, 1: non-zero fills all three
                // spans, even-odd leaves the middle one open.
                const bool inside = evenOdd ? (winding & 1) != 0 : winding != 0;
                if (inside) {
                    addSpan(xs[i].first, xs[i + 1].first);
                    any = true;
                }
            }
        }
        if (!any) continue;
        float run = 0;
        float* out = &mask.a[static_cast<size_t>(row - mask.y0) * mw];
        for (int x = 0; x < mw; ++x) {
            // The running sum turns the start and stop marks into full coverage for the pixels
            // between. The cap at 1 absorbs rounding and overlapping spans.
            run += diff[x];
            out[x] = std::min(1.0f, acc[x] + run);
        }
    }
    return mask;
}

// Source-over blending on premultiplied values: opaque white at coverage 0.5 on an empty pixel
// leaves 0.5 in all four channels.
void Canvas2D::Composite(const Mask& mask, const Paint& paint) {
    const std::vector<float>* clip = clips_.empty() ? nullptr : &clips_.back();
    const bool solid = paint.kind == Paint::Kind::Solid;
    float src[4];
    // A solid paint is the same everywhere, so it is sampled once; other kinds are sampled at
    // pixel centres in the loop.
    if (solid) paint.SampleAt(0, 0, src);
    for (int y = mask.y0; y < mask.y0 + mask.h; ++y) {
        for (int x = mask.x0; x < mask.x0 + mask.w; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            float cov = mask.At(x, y);
            if (clip) cov *= (*clip)[i];
            if (cov <= 0.0f) continue;
            if (!solid) paint.SampleAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, src);
            float* d = &px_[i * 4];
            const float sa = src[3] * cov;
            const float keep = 1.0f - sa;
            d[0] = src[0] * cov + d[0] * keep;
            d[1] = src[1] * cov + d[1] * keep;
            d[2] = src[2] * cov + d[2] * keep;
            d[3] = sa + d[3] * keep;
        }
    }
}

void Canvas2D::Fill(const Path& path, const Paint& paint) { Composite(CoverageMask(path, 0), paint); }

// The stroke becomes a closed outline that is filled like any other path. A width of zero or less
// draws nothing.
void Canvas2D::Stroke(const Path& path, float width, const Paint& paint) {
    if (width <= 0) return;
    Fill(path.StrokeOutline(width, true), paint);
}

void Canvas2D::FillAndStroke(const Path& path, const Paint& fill, float outlineWidth, Color outline) {
    Fill(path, fill);
    Stroke(path, outlineWidth, outline);
}

// A sliding sum makes the cost independent of r: moving one pixel adds the value entering the
// window and drops the one leaving. Samples outside the buffer count as zero, so callers must
// leave a margin. Each pass goes across into tmp and then down back into m, ready for the next
// pass.
void Canvas2D::BoxBlur(std::vector<float>& m, int w, int h, int r) {
    if (r <= 0 || w == 0 || h == 0) return;
    std::vector<float> tmp(m.size());
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {  // horizontal
            const float* src = &m[static_cast<size_t>(y) * w];
            float* dst = &tmp[static_cast<size_t>(y) * w];
            float sum = 0;
            for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w) ? src[x] : 0.0f;
            for (int x = 0; x < w; ++x) {
                dst[x] = sum * inv;
                const int add = x + r + 1, sub = x - r;
                sum += (add < w ? src[add] : 0.0f) - (sub >= 0 ? src[sub] : 0.0f);
            }
        }
        for (int x = 0; x < w; ++x) {  // vertical
            float sum = 0;
            for (int y = -r; y <= r; ++y) sum += (y >= 0 && y < h) ? tmp[static_cast<size_t>(y) * w + x] : 0.0f;
            for (int y = 0; y < h; ++y) {
                m[static_cast<size_t>(y) * w + x] = sum * inv;
                const int add = y + r + 1, sub = y - r;
                sum += (add < h ? tmp[static_cast<size_t>(add) * w + x] : 0.0f) -
                       (sub >= 0 ? tmp[static_cast<size_t>(sub) * w + x] : 0.0f);
            }
        }
    }
}

// Paints the whole blurred silhouette, including the part under the shape, so call it before
// filling the shape.
void Canvas2D::DropShadow(const Path& path, Vector2 offset, float blur, Color color) {
    // three box passes of radius r approximate a Gaussian of sigma ~ r
    const int r = static_cast<int>(std::lround(blur * 0.5f));
    // Three passes carry the blur 3r px outwards, which the pad has to hold. A blur of 6 gives r =
    // 3 and a pad of 10.
    Mask mask = CoverageMask(path.Translated(offset), r * 3 + 1);
    BoxBlur(mask.a, mask.w, mask.h, r);
    Composite(mask, Paint::Solid(color));
}

// Takes everything outside a shifted copy of the shape, blurs it, and keeps what falls inside the
// original. An offset of (0, 6) moves the copy down, so the shade appears along the top.
void Canvas2D::InnerShadow(const Path& shape, Vector2 offset, float blur, Color color) {
    const int r = static_cast<int>(std::lround(blur * 0.5f));
    // Makes room for the reach of the three blur passes and for the larger of the two offsets.
    const int pad = r * 3 + 2 + static_cast<int>(std::ceil(std::max(std::fabs(offset.x), std::fabs(offset.y))));
    const Mask inside = CoverageMask(shape, 0);
    Mask outside = CoverageMask(shape.Translated(offset), 0);
    // the blurred "outside" must be computed on a box covering the shape with room for the blur
    Mask out;
    out.x0 = std::max(0, inside.x0 - pad);
    out.y0 = std::max(0, inside.y0 - pad);
    out.w = std::min(width_, inside.x0 + inside.w + pad) - out.x0;
    out.h = std::min(height_, inside.y0 + inside.h + pad) - out.y0;
    if (out.w <= 0 || out.h <= 0) return;
    // Starts as fully outside; only pixels covered by the shifted copy are lowered.
    out.a.assign(static_cast<size_t>(out.w) * out.h, 1.0f);
    for (int y = outside.y0; y < outside.y0 + outside.h; ++y)
        for (int x = outside.x0; x < outside.x0 + outside.w; ++x)
            if (x >= out.x0 && x < out.x0 + out.w && y >= out.y0 && y < out.y0 + out.h)
                out.a[static_cast<size_t>(y - out.y0) * out.w + (x - out.x0)] = 1.0f - outside.At(x, y);
    BoxBlur(out.a, out.w, out.h, r);
    // beyond the box everything is outside: the blur's zero padding would wrongly fade the rim
    for (int y = out.y0; y < out.y0 + out.h; ++y)
        for (int x = out.x0; x < out.x0 + out.w; ++x) {
            const bool in = x >= inside.x0 && x < inside.x0 + inside.w && y >= inside.y0 && y < inside.y0 + inside.h;
            out.a[static_cast<size_t>(y - out.y0) * out.w + (x - out.x0)] *= in ? inside.At(x, y) : 0.0f;
        }
    Composite(out, Paint::Solid(color));
}

// Sized from the shape's bounds and clipped to the shape, on top of any clip already set. The
// early return for empty bounds comes before the push, so pushes and pops stay paired.
void Canvas2D::Gloss(const Path& shape, float strength) {
    float x0, y0, x1, y1;
    shape.Bounds(x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0) return;
    const float w = x1 - x0, h = y1 - y0;
    const Vector2 c{(x0 + x1) * 0.5f, y0 + h * 0.30f};
    PushClip(shape);
    // The ellipse spans 8 to 52 percent of the height and the gradient reaches zero at 52, so the
    // highlight fades out without a visible lower edge.
    Fill(Path::Ellipse(c, w * 0.36f, h * 0.22f),
         Paint::Linear({c.x, y0 + h * 0.06f}, {c.x, y0 + h * 0.52f},
                       {{0, WithAlpha(Color::white(), strength)}, {1, WithAlpha(Color::white(), 0.0f)}}));
    // a small hard specular spot sells the "shiny candy" look at phone size
    const float m = std::min(w, h);
    const Vector2 spot{x0 + w * 0.5f - m * 0.17f, y0 + h * 0.22f};
    Fill(Path::Ellipse(spot, m * 0.075f, m * 0.05f).Rotated(-0.6f, spot),
         WithAlpha(Color::white(), std::min(1.0f, strength * 1.5f)));
    PopClip();
}

// Scales colour and alpha by the same factor, which fades a pixel without changing its hue. It
// removes everything drawn there so far, shadows included, and respects the clip.
void Canvas2D::Erase(const Path& path, float amount) {
    const Mask mask = CoverageMask(path, 0);
    const std::vector<float>* clip = clips_.empty() ? nullptr : &clips_.back();
    for (int y = mask.y0; y < mask.y0 + mask.h; ++y)
        for (int x = mask.x0; x < mask.x0 + mask.w; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            float cov = mask.At(x, y) * amount;
            if (clip) cov *= (*clip)[i];
            if (cov <= 0) continue;
            const float keep = 1.0f - std::min(cov, 1.0f);
            for (int k = 0; k < 4; ++k) px_[i * 4 + k] *= keep;
        }
}

// Multiplying by the previous top makes nested clips intersect, so drawing only has to read the
// last entry. Each push needs a matching PopClip, or later drawing stays restricted.
void Canvas2D::PushClip(const Path& path) {
    std::vector<float> mask = Coverage(path);
    if (!clips_.empty())
        for (size_t i = 0; i < mask.size(); ++i) mask[i] *= clips_.back()[i];
    clips_.push_back(std::move(mask));
}

void Canvas2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Blends pixel for pixel without scaling. Offsets may be negative, and whatever falls off the
// canvas is skipped. This canvas's clip applies; the other's is not consulted.
void Canvas2D::DrawCanvas(const Canvas2D& other, int ox, int oy, float opacity) {
    const std::vector<float>* clip = clips_.empty() ? nullptr : &clips_.back();
    for (int y = 0; y < other.height_; ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < other.width_; ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= width_) continue;
            const size_t di = static_cast<size_t>(ty) * width_ + tx;
            float k = opacity;
            if (clip) k *= (*clip)[di];
            if (k <= 0) continue;
            const float* s = &other.px_[(static_cast<size_t>(y) * other.width_ + x) * 4];
            float* d = &px_[di * 4];
            const float keep = 1.0f - s[3] * k;
            for (int c = 0; c < 4; ++c) d[c] = s[c] * k + d[c] * keep;
        }
    }
}

// Image pixels carry colour separate from alpha, so they are multiplied by it first: red 255 at
// alpha 128 becomes about 0.5. The temporary canvas then goes through DrawCanvas for placement,
// clip and opacity.
void Canvas2D::DrawImage(const Image& image, int ox, int oy, float opacity) {
    Canvas2D tmp(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* s = image.pixel(x, y);
            float* d = &tmp.px_[(static_cast<size_t>(y) * image.width + x) * 4];
            const float a = s[3] / 255.0f;
            d[0] = s[0] / 255.0f * a;
            d[1] = s[1] / 255.0f * a;
            d[2] = s[2] / 255.0f * a;
            d[3] = a;
        }
    DrawCanvas(tmp, ox, oy, opacity);
}

Image Canvas2D::ToImage() const {
    Image img(width_, height_);
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i) {
        const float* s = &px_[i * 4];
        uint8_t* d = &img.rgba[i * 4];
        const float a = std::clamp(s[3], 0.0f, 1.0f);
        // Below half a step, alpha would round to zero anyway, and dividing by so small a number
        // would only magnify noise in the colour.
        if (a <= 0.5f / 255.0f) {
            d[0] = d[1] = d[2] = d[3] = 0;
            continue;
        }
        // Undoes the premultiplication: 0.25 at alpha 0.5 is a true colour of 0.5, stored as 128.
        // The clamp in to8 catches quotients slightly above 1.
        d[0] = to8(s[0] / a);
        d[1] = to8(s[1] / a);
        d[2] = to8(s[2] / a);
        d[3] = to8(a);
    }
    return img;
}

}  // namespace engine
