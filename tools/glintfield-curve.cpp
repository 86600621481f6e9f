// glintfield-curve: draws the difficulty curve as a PNG: the bot's win rate by level for the
// casual and the strong profile over the casual target band and the strong floor.
//
//   glintfield-curve [--casual FILE] [--strong FILE] [--curve FILE] OUT.png
//
// FILEs are the lines of `glintfield --headless --autoplay --level all --runs 100 --json --bot P`;
// the curve defaults to tools/levels/difficulty-curve.json.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "match3/level/DifficultyCurve.h"
#include "platform/engine/Debug.h"
#include "platform/render/RenderBackend.h"

namespace fs = std::filesystem;
using namespace Glintfield::Scripts;
using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

constexpr int kWidth = 1400, kHeight = 640;
// Margins in pixels, with y counted up from the bottom edge. They leave a plot area of 1280 by
// 490, with the title and legend in the top margin and the level numbers in the bottom one.
constexpr float kLeft = 90, kRight = 30, kBottom = 70, kTop = 80;

const Color kBack = Color::FromBytes(252, 251, 247);
const Color kGrid = Color::FromBytes(220, 220, 214);
const Color kAxis = Color::FromBytes(90, 90, 90);
const Color kInk = Color::FromBytes(40, 40, 40);
const Color kBand = Color::FromBytes(196, 230, 196);
const Color kTarget = Color::FromBytes(70, 150, 70);
const Color kCasual = Color::FromBytes(232, 110, 30);
const Color kStrong = Color::FromBytes(40, 90, 200);
const Color kFloor = Color::FromBytes(120, 150, 220);

// Holds the backend by reference, so the backend must outlive the plot. X divides by lastLevel,
// which therefore has to be above zero.
struct Plot {
    engine::RenderBackend& out;
    int lastLevel;

    // Gives each level an equal column and returns its centre. With 20 levels a column is 64
    // pixels wide: level 1 lands at 122, level 20 at 1338, and 0.5 and 20.5 are the left and right
    // edges, 90 and 1370.
    float X(double level) const {
        return kLeft + static_cast<float>((level - 0.5) / lastLevel) * (kWidth - kLeft - kRight);
    }
    // 0 percent is at 70, 50 at 315 and 100 at 560.
    float Y(double percent) const { return kBottom + static_cast<float>(percent / 100.0) * (kHeight - kBottom - kTop); }

    void Text(const std::string& text, Vector2 at, float size, engine::HorizontalAlign h, Color c = kInk,
              float rotation = 0) {
        engine::TextStyle style;
        style.size = size;
        style.color = c;
        style.horizontal = h;
        style.vertical = engine::VerticalAlign::Middle;
        style.rotation = rotation;
        const float w = 400;
        // Places a 400 pixel box so that at.x is its left edge, right edge or centre, according to
        // the alignment. Right-aligned text at x 80 gets a box from -320 to 80, so the text ends
        // at 80.
        const float x = h == engine::HorizontalAlign::Left ? at.x : h == engine::HorizontalAlign::Right ? at.x - w : at.x - w / 2;
        out.DrawText(style, text, Rect{x, at.y - size, w, size * 2});
    }

    void Axes() {
        for (int p = 0; p <= 100; p += 10) {
            // The lines at 0, 50 and 100 percent are drawn thicker than the rest.
            out.DrawLine({X(0.5), Y(p)}, {X(lastLevel + 0.5), Y(p)}, p % 50 == 0 ? 2.0f : 1.0f, kGrid);
            Text(std::to_string(p) + "%", {kLeft - 10, Y(p)}, 18, engine::HorizontalAlign::Right, kAxis);
        }
        for (int l = 1; l <= lastLevel; ++l) {
            const bool labelled = l == 1 || l % 5 == 0;
            out.DrawLine({X(l), Y(0)}, {X(l), Y(0) - (labelled ? 10.0f : 5.0f)}, 1.5f, kAxis);
            if (labelled) Text(std::to_string(l), {X(l), Y(0) - 24}, 18, engine::HorizontalAlign::Center, kAxis);
        }
        // Drawn after the grid so that the axes cover the ends of its lines.
        out.DrawLine({X(0.5), Y(0)}, {X(lastLevel + 0.5), Y(0)}, 2, kAxis);
        out.DrawLine({X(0.5), Y(0)}, {X(0.5), Y(100)}, 2, kAxis);
        // The middle of the axis from 0.5 to lastLevel + 0.5 is (lastLevel + 1) / 2.
        Text("level", {X((lastLevel + 1) / 2.0), 18}, 20, engine::HorizontalAlign::Center, kAxis);
        Text("win rate", {26, Y(50)}, 20, engine::HorizontalAlign::Center, kAxis, 90);
    }

    // The band as a strip through the levels' low and high ends, the target as a line.
    void Band(const Level::DifficultyCurve& curve) {
        const auto& bands = curve.casual;
        for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
            const auto& a = bands[i];
            const auto& b = bands[i + 1];
            // Joins neighbouring levels only, so a level missing from the curve leaves a gap in
            // the strip. This relies on the bands being in ascending level order.
            if (b.level != a.level + 1) continue;
            // The corners run around the outline, along the low ends and back along the high ends.
            // Another order would make the shape cross itself.
            const std::vector<Vector2> quad{{X(a.level), Y(a.low)}, {X(b.level), Y(b.low)}, {X(b.level), Y(b.high)},
                                            {X(a.level), Y(a.high)}};
            out.FillPolygon(quad, kBand);
        }
        std::vector<Vector2> target;
        // Unlike the strip, the target line runs straight across missing levels.
        for (const auto& b : bands) target.push_back({X(b.level), Y(b.target)});
        if (target.size() >= 2) out.DrawPolyline(target, 2, 2, kTarget, kTarget);
        // The strong floor, dashed.
        for (double l = 0.5; l < lastLevel + 0.5; l += 1.0)
            out.DrawLine({X(l), Y(curve.strongMin)}, {X(l + 0.55), Y(curve.strongMin)}, 2, kFloor);
    }

    void Series(const Level::BotResults& results, Color color) {
        // A sorted copy, because the lines are joined by level number and the rows may come in
        // another order.
        std::vector<Level::LevelResult> rows = results.levels;
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
        std::vector<Vector2> line;
        // Draws the run gathered so far and starts a new one. A run of one level gets no line and
        // shows only as its dot.
        auto flush = [&] {
            if (line.size() >= 2) out.DrawPolyline(line, 3, 3, color, color);
            line.clear();
        };
        int previous = -1;
        for (const auto& r : rows) {
            if (r.level > lastLevel) continue;
            // A missing level breaks the line instead of bridging it. Levels 1, 2, 3, 5, 6 give
            // one line over 1 to 3 and another over 5 and 6. On the first row the run is empty, so
            // the flush draws nothing.
            if (r.level != previous + 1) flush();
            line.push_back({X(r.level), Y(r.WinRate())});
            previous = r.level;
        }
        flush();
        // A second pass puts the dots over the finished lines. The larger circle in the background
        // colour leaves a rim of one pixel around each dot.
        for (const auto& r : rows) {
            if (r.level > lastLevel) continue;
            out.FillCircle({X(r.level), Y(r.WinRate())}, 5.5f, kBack);
            out.FillCircle({X(r.level), Y(r.WinRate())}, 4.5f, color);
        }
    }

    enum class Key { Series, Band, Dashed };
    // Draws one entry at x and moves x on to where the next one starts, so entries must be drawn
    // from left to right.
    void LegendEntry(float& x, Color c, const std::string& label, Key key) {
        const float y = kHeight - 50;
        if (key == Key::Band) out.FillRect(Rect{x, y - 9, 34, 18}, kBand);
        if (key == Key::Dashed) {
            // Dashes start at 0, 12 and 24 and are 7 long, so the last ends at 31, inside the 34
            // pixel sample.
            for (float d = 0; d < 34; d += 12) out.DrawLine({x + d, y}, {x + d + 7, y}, 2, c);
        } else {
            out.DrawLine({x, y}, {x + 34, y}, key == Key::Band ? 2.0f : 3.0f, c);
        }
        if (key == Key::Series) out.FillCircle({x + 17, y}, 4.5f, c);
        Text(label, {x + 44, y}, 19, engine::HorizontalAlign::Left);
        // The label's width is estimated at 11 pixels a character, not measured. "casual bot" has
        // 10 characters and moves x on by 44 + 110 + 36 = 190.
        x += 44 + 11.0f * static_cast<float>(label.size()) + 36;
    }
};

// Returns 2 for a wrong command line, while main returns 1 when reading, drawing or writing fails.
int Usage() {
    std::cerr << "usage: glintfield-curve [--casual FILE] [--strong FILE] [--curve FILE] OUT.png\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEchoLevel(engine::LogLevel::Error);
    std::string casualFile, strongFile, outFile;
    std::string curveFile = (fs::path(GF_ASSETS_DIR).parent_path() / "tools" / "levels" / "difficulty-curve.json").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Points at the string that the option fills, or is null when the argument is not a known
        // option.
        std::string* into = arg == "--casual" ? &casualFile : arg == "--strong" ? &strongFile
                          : arg == "--curve"  ? &curveFile : nullptr;
        if (into) {
            // An option in last place has no value to take. Otherwise the next argument is taken
            // as it stands, even if it starts with dashes.
            if (i + 1 >= argc) return Usage();
            *into = argv[++i];
        } else if (arg.starts_with("--") || !outFile.empty()) {
            // Reached by an unknown option or by a second output name.
            return Usage();
        } else {
            outFile = arg;
        }
    }
    if (outFile.empty()) return Usage();

    std::string error;
    const auto curve = Level::DifficultyCurve::Load(curveFile, &error);
    if (!curve) {
        std::cerr << error << "\n";
        return 1;
    }
    std::optional<Level::BotResults> casual, strong;
    // The file is loaded inside the condition, and only when one was named. Leaving the option out
    // is fine, but a named file that fails to load ends the run.
    if (!casualFile.empty() && !(casual = Level::BotResults::Load(casualFile, &error))) {
        std::cerr << error << "\n";
        return 1;
    }
    if (!strongFile.empty() && !(strong = Level::BotResults::Load(strongFile, &error))) {
        std::cerr << error << "\n";
        return 1;
    }
    int lastLevel = curve->casual.empty() ? 1 : curve->casual.back().level;
    // Widens the axis to the highest level in either result set, so results beyond the curve's
    // last level are still drawn.
    for (const auto* r : {casual ? &*casual : nullptr, strong ? &*strong : nullptr}) {
        if (r) for (const auto& l : r->levels) lastLevel = std::max(lastLevel, l.level);
    }

    auto backend = engine::CreateOffscreenBackend(kWidth, kHeight);
    if (!backend) {
        std::cerr << "glintfield-curve: cannot draw offscreen\n";
        return 1;
    }
    backend->BeginFrame(kBack);
    Plot plot{*backend, lastLevel};
    // Later drawing covers earlier drawing: the band lies under the grid, and the casual line lies
    // over the strong one.
    plot.Band(*curve);
    plot.Axes();
    if (strong) plot.Series(*strong, kStrong);
    if (casual) plot.Series(*casual, kCasual);
    plot.Text("Win rate by level", {kLeft, kHeight - 22}, 24, engine::HorizontalAlign::Left);
    // The legend starts right of the title, on the same strip. With both bots the entries start at
    // 350, 540, 730 and 1052, and the last ends near 1264, within the 1400 pixel width.
    float x = kLeft + 260;
    if (casual) plot.LegendEntry(x, kCasual, "casual bot", Plot::Key::Series);
    if (strong) plot.LegendEntry(x, kStrong, "strong bot", Plot::Key::Series);
    plot.LegendEntry(x, kTarget, "casual target and band", Plot::Key::Band);
    plot.LegendEntry(x, kFloor, "strong floor", Plot::Key::Dashed);
    backend->EndFrame();
    // The picture is saved after EndFrame, once the frame is finished.
    if (!backend->SavePng(outFile)) {
        std::cerr << outFile << ": cannot write\n";
        return 1;
    }
    std::cout << "wrote " << outFile << "\n";
    return 0;
}
