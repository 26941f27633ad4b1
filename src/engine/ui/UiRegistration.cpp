/*
 * Enters the UI component types in the shared TypeRegistry under their names. Loading a
 * PersistentCall looks its component type up there, so this has to run before content with such
 * calls is loaded.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LandscapeRegion.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"

namespace engine {

void RegisterUiComponents() {
    // The string is the name that lookups go by: in a button call it is the part of the method
    // before the dot. Changing one breaks content that uses the old name, even if the C++ type
    // stays the same.
    TypeRegistry& r = TypeRegistry::Get();
    r.RegisterComponent<RectTransform>("RectTransform");
    r.RegisterComponent<Canvas>("Canvas");
    r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    r.RegisterComponent<Text>("Text");
    r.RegisterComponent<Image>("Image");
    r.RegisterComponent<Button>("Button");
    r.RegisterComponent<InputField>("InputField");
    r.RegisterComponent<Slider>("Slider");
    r.RegisterComponent<CanvasGroup>("CanvasGroup");
    r.RegisterComponent<RectMask>("RectMask");
    r.RegisterComponent<ScrollView>("ScrollView");
    r.RegisterComponent<LayoutGroup>("LayoutGroup");
    r.RegisterComponent<VirtualList>("VirtualList");
    r.RegisterComponent<Animator>("Animator");
    r.RegisterComponent<LocalizedText>("LocalizedText");
    r.RegisterComponent<LandscapeRegion>("LandscapeRegion");
}

}  // namespace engine
