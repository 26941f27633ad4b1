/*
 * Registers the picture's settings by name, the sprite as a file under "sprites" and the others as
 * plain values.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::Describe(Fields<Image>& f) {
    f.File("sprite", &Image::sprite, "sprites");
    f.Value("color", &Image::color);
    f.Value("preserveAspect", &Image::preserveAspect);
    f.Value("raycastTarget", &Image::raycastTarget);
    f.Value("slice", &Image::slice);
    f.Value("cornerRadius", &Image::cornerRadius);
}

}  // namespace engine
