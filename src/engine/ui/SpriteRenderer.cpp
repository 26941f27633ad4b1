/*
 * Names the sprite, colour, size and sorting order as authored fields, with the sprite given as a
 * file.
 */
#include "engine/ui/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.File("sprite", &SpriteRenderer::sprite, "sprites");
    f.Value("color", &SpriteRenderer::color);
    f.Value("size", &SpriteRenderer::size);
    f.Value("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
