#pragma once
// Test boards and levels from text pictures, one row per string and one token per square.
//
// Legend (parts of a token are joined by '+', layers listed bottom to top):
//   .  plain square, filled by the game          X  hole
//   0..5  placed simple piece of that colour      0h 0v 0p 0m 0t  placed striped (horizontal,
//   vertical), package, marmalade, time bomb of colour 0 (* for any colour)
//   M  multicolor       I0 I1  ingredient        G  sugar   J  jelly   W  wire   T  thriving
//   S S2 S3  solid layers    U  undestroyable    @  spiral
//   B2x2  big block body here (B2x1r turned)     b  square covered by a big block
//   v ^ < >  exit direction (default down)       E  entry square (squares nothing feeds are entries)
//   #1 =1  teleport entrance 1 and its exit
// Example:
//   BoardPicture::Field({". 1 2 X",
//                        "G+3 S2 W+0h #1",
//                        "=1 . . ."});
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match3/level/LevelData.h"
#include "match3/level/LevelPicture.h"

namespace gftest {

struct BoardPicture {
    using Rows = std::vector<std::string>;

    static Glintfield::Scripts::Level::FieldData Field(const Rows& rows,
                                                       const Glintfield::Scripts::Level::LevelPicture::Options& options = {}) {
        std::string error;
        auto field = Glintfield::Scripts::Level::LevelPicture::Parse(rows, options, &error);
        EXPECT_TRUE(field.has_value()) << "bad board picture: " << error;
        return field ? std::move(*field) : Glintfield::Scripts::Level::FieldData{};
    }

    // A level of one board per picture, numbered `number`, with `colours` colours.
    static Glintfield::Scripts::Level::LevelData Level(std::initializer_list<Rows> boards, int number = 1,
                                                       int colours = 5) {
        Glintfield::Scripts::Level::LevelData level;
        level.levelNum = number;
        level.Name = "Level " + std::to_string(number);
        level.colorLimit = colours;
        int sub = 0;
        for (const auto& rows : boards) {
            level.fields.push_back(Field(rows));
            level.fields.back().subLevel = sub++;
        }
        return level;
    }
};

}  // namespace gftest
