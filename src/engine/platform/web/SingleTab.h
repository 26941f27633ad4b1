#pragma once

#include <string>

namespace engine {

// One page of the site plays at a time: the save is the browser's, shared by every tab, and two
// pages playing it would write over each other. The page that holds the browser's lock (Web
// Locks, named after the program) plays; a page that finds it taken says so and offers to play
// here, and asks the page playing to hand over (a BroadcastChannel message). That page saves
// everything, stops, lets the lock go and says where the game went; the asking page then
// starts from the save. Browsers without Web Locks play in every tab as before.
class SingleTab {
  public:
    struct Texts {
        std::string elsewhere;  // the game is played in another tab
        std::string movedAway;  // this tab handed the game over
        std::string playHere;   // the button that takes it (back)
    };

    // Calls claimed() once the save is this page's; until then the page shows that it is played
    // elsewhere. takenOver() is called when another page asks for the save: save, stop, then
    // call HandOver().
    static void Claim(const Texts& texts, void (*claimed)(), void (*takenOver)());
    // Lets the lock go to the page that asked, and says so on this one, whose button takes it
    // back (the page starts again and asks at once).
    static void HandOver(const Texts& texts);
};

}  // namespace engine
