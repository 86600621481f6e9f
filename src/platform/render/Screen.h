#pragma once
// The size of the drawing output in pixels (portrait 720 x 1280 until a backend says otherwise).
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the render module when the output changes size.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace engine
