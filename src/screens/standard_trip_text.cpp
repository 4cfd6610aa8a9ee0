/*
 * Renders the screens of a trip away from town, one overload per screen struct, so the caller
 * picks the text by the type of screen it passes. The `say` overloads write fixed text to a
 * stream. `type` drives a `Console` through `typeText` so the ending appears character by
 * character.
 */
#include <ostream>

#include "console/typewriter.h"
#include "screens/standard_text.h"
#include "screens/story_text.h"

void say(std::ostream& out, const EnemiesAppear&) {
    out << "An random enemy has appeared!!!\n\n";
}

void say(std::ostream& out, const GateTried&) {
    out << "You tried going to the Demon layer\n";
}

void say(std::ostream& out, const GateOpens&) {
    out << "You felt how much stronger you are now by how easily it was to "
           "destroy the barrier..\n\n"
        << "*It's time to take him down!!!\n";
}

// The hero's distance and level sit between the fixed demands of 30 and 20. `std::endl` ends the
// last line and adds the blank line after it.
void say(std::ostream& out, const GateRepels& screen) {
    out << "But you were repelled by the massive barrier that has a threshold\n\n"
        << "*Gotta come back stronger!!!\n"
        << "------------------------------------------------------------------\n\n"
        << "Current distance travelled: " << screen.distance
        << "   (Need to atleast travelled 30 times before figthing the boss)\n\n"
        << "Current Level: " << screen.level
        << "    (Need to have atleast level 20 to try your hand at the Demon Lord "
           "Urizen)\n"
        << std::endl;
}

void type(Console& console, const EndingPlays&) {
    // Each line is typed over `kEndingLineMs` and followed by a blank line written straight to the
    // console.
    for (const std::string_view line : kEndingLines) {
        typeText(console, std::string(line), kEndingLineMs);
        console.out() << "\n\n";
    }
}
