#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// One line of the match commentary feed, cloned from the feed's template.
class AnnouncerLine : public engine::Component {
  public:
    engine::Text* announcerText = nullptr;

    static void Describe(engine::Fields<AnnouncerLine>& f);

    // Sets the line's label to the text.
    void Config(const std::string& Text);

    // Which commentary array and line the text came from (set -1 for a text of no array),
    // so that the feed can be rewritten in another language.
    struct Source {
        int set = -1;
        int index = -1;
        // The players the line names, the same in every language.
        std::string player, mate, rival;
    };
    Source source;
};

}  // namespace game
