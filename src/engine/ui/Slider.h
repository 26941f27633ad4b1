#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {

class RectTransform;

// A bar between minValue and maxValue; the fill covers the value's share of the area.
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Event<float> onValueChanged;

    static void Describe(Fields<Slider>& f);
    void OnCreate() override;
    float Value() const { return value; }
    // Clamps to [minValue, maxValue] (rounded with wholeNumbers), moves the fill and handle.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void Refresh();

  private:
    float value = 0;
    float authoredValue = 0;
    friend struct SliderFields;
};

}  // namespace engine
