/*
 * Checks that liquid drops are drawn by the renderer of their own group and merge when close. The
 * fixture builds drops and renderers, and the test judges them by pixel colours and by each
 * renderer's count of filled cells.
 */
#include "platform/render/LiquidRenderer.h"
#include "RenderFixture.h"

namespace engine::test {

namespace {
class Liquid : public RenderFixture {
protected:
    LiquidDrop* Drop(int group, Vector2 at) {
        GameObject* g = GameObject::Create("Drop");
        // Kept inactive until group and radius are set, so activation sees the final values.
        g->SetActive(false);
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* d = g->AddComponent<LiquidDrop>();
        d->group = group;
        d->radius = 0.5f;
        g->SetActive(true);
        return d;
    }
    LiquidRenderer* Renderer(int group, Color core) {
        auto* r = GameObject::Create("Liquid")->AddComponent<LiquidRenderer>();
        r->group = group;
        r->coreColor = r->edgeColor = r->surfaceColor = core;
        return r;
    }
};
}  // namespace

TEST_F(Liquid, DrawsItsOwnGroupsDropsAsOneBodyAndNothingOnceTheyAreGone) {
    LiquidRenderer* water = Renderer(0, Color(0, 0, 1, 1));
    LiquidRenderer* lava = Renderer(1, Color(1, 0, 0, 1));
    // With radius 0.5 these circles end at x = -0.1 and 0.1, so the origin lies in neither drop.
    LiquidDrop* a = Drop(0, {-0.6f, 0});
    LiquidDrop* b = Drop(0, {0.6f, 0});
    Drop(1, {0, 3});
    const Image img = module_->ReadPixels();
    // Between two close drops the blobs merge: the gap is filled like the drops themselves.
    const Rgba gap = AtWorld(img, {0, 0});
    EXPECT_GT(gap.b, 200);
    EXPECT_LT(gap.r, 50);
    EXPECT_GT(AtWorld(img, {0, 3}).r, 200);
    EXPECT_EQ(AtWorld(img, {3, -3}).b, 0);  // far from any drop
    EXPECT_GT(water->filledCells(), 0u);
    EXPECT_GT(lava->filledCells(), 0u);
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    // Draws again so that filledCells reflects the deactivated drops.
    module_->ReadPixels();
    EXPECT_EQ(water->filledCells(), 0u);
}

}  // namespace engine::test
