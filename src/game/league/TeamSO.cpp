/*
 * Describes a team's data, sums its power and draws its layered crest. ShowCrest spreads the
 * layers over a base image and its children, and ShowLayer sets or clears one image.
 */
#include "game/league/TeamSO.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void CrestLayer::Describe(engine::Fields<CrestLayer>& f) {
    f.File("sprite", &CrestLayer::sprite, "sprites");
    f.Value("color", &CrestLayer::color);
}

void TeamSO::Describe(engine::Fields<TeamSO>& f) {
    f.Value("teamLogo", &TeamSO::teamLogo);
    f.Value("teamName", &TeamSO::teamName);
    f.Value("teamDefGen", &TeamSO::teamDefGen);
    f.Value("teamMidGen", &TeamSO::teamMidGen);
    f.Value("teamForGen", &TeamSO::teamForGen);
    f.Value("teamPrice", &TeamSO::teamPrice);
    f.Value("victoryTrophy", &TeamSO::victoryTrophy);
}

long long TeamSO::TotalGen() const {
    // Widening the first term makes the whole sum long long: three parts of 1,000,000,000 give
    // 3,000,000,000, too much for a 32-bit int.
    return static_cast<long long>(teamDefGen) + teamMidGen + teamForGen;
}

namespace {

void ShowLayer(engine::Image& image, const CrestLayer* layer) {
    image.sprite = layer ? layer->sprite : std::string();
    if (layer) image.color = layer->color;
    // An image without a sprite would draw a plain rectangle.
    image.SetEnabled(layer && !layer->sprite.empty());
}

}  // namespace

void ShowCrest(engine::Image* base, const std::vector<CrestLayer>& crest) {
    if (!base) return;
    ShowLayer(*base, crest.empty() ? nullptr : &crest[0]);
    size_t next = 1;
    for (const auto& child : base->Object().Children()) {
        auto* image = child->Get<engine::Image>();
        // A child without an image uses up no layer and keeps its active state.
        if (!image) continue;
        // With three layers and four image children, the first two children take layers 1 and 2
        // and the others are switched off. Layers beyond the last child are not drawn.
        const CrestLayer* layer = next < crest.size() ? &crest[next] : nullptr;
        ShowLayer(*image, layer);
        child->SetActive(layer != nullptr);
        ++next;
    }
}

}  // namespace game
