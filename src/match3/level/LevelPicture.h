#pragma once
// Builds a field from a small text picture, one row of the board per line and one token per
// square, separated by spaces. Used to write levels and test boards by hand.
//
// A token is one or more parts joined by '+', read left to right (layers bottom to top):
//   .        plain square, the game fills it        X        hole (no square)
//   0..5     a placed simple piece of that colour
//   0h 0v    placed horizontal / vertical striped piece of colour 0 (any digit, or * for any colour)
//   0p 0m 0t placed package / marmalade / time bomb      M        placed multicolor
//   I0 I1    placed ingredient (cherry, hazelnut)
//   G        sugar ground              J        jelly ground            W        wire cage
//   S S2 S3  one to three solid layers T        thriving block          U        undestroyable block
//   @        spiral                    B2x2     big block body of 2 x 2 squares here (B2x1r: turned)
//   b        square covered by a big block body to its left and/or above
//   v ^ < >  pieces leave down / up / left / right (default: the picture's flow, down)
//   E        new pieces enter here (squares that nothing feeds are entries anyway, but for U)
//   #1 =1    teleport entrance 1 and its exit (any number)
// Example: ". 1 2+W 3h X S2 G+4 #1 =1+^".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match3/level/FieldData.h"

namespace Glintfield::Scripts::Level {

class LevelPicture {
public:
    struct Options {
        engine::Vector2 flow{0, -1};  // direction of squares without an arrow
        bool autoEntries = true;      // mark squares that nothing feeds as entries
        int bombTimer = 15;
    };

    // The field, or nullopt with "row R, column C: token 'T': problem" in `error`.
    static std::optional<FieldData> Parse(const std::vector<std::string>& rows, const Options& options,
                                          std::string* error = nullptr);
    static std::optional<FieldData> Parse(const std::vector<std::string>& rows, std::string* error = nullptr) {
        return Parse(rows, Options{}, error);
    }
};

}  // namespace Glintfield::Scripts::Level
