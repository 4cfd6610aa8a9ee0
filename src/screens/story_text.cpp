/*
 * Holds the story's fixed words. There are three intro paragraphs, each with one or two numbered
 * passages, a count of passages in use and a total time of 20000, 40000 or 60000 ms. There are
 * also the four ending lines. `typedParagraph` joins a paragraph's passages into the one string
 * typed on screen, using `text` and ignoring `spoken`.
 */
#include "screens/story_text.h"

// The first paragraph's count is 1, so its second slot `{0, "", ""}` only fills the array and
// `typedParagraph` never reads it. Passages 1 to 3 leave `spoken` empty, while 4 and 5 give a
// version without the bracketed and parenthesised names or the trailing dots.
const std::array<StoryParagraph, 3> kIntroParagraphs{{
    {{{{1, "The story begins in an unknown time when Humans & Mythical species co-existed. But "
           "then the sealed demon race came from their realm and broke the Angel Seal unearthing "
           "the greatest calamity to befall on mankind. "},
       {0, "", ""}}},
     1,
     20000},
    {{{{2, "The Fairies, Giants, and Elves were all wiped out in the attack, only the humans "
           "were left."},
       {3, "On the 6th day of the war, the Demon Lord Urizen came to finally annihilate the "
           "remaining resistance only to get stop in his tracks by the unexpected Celestials "
           "coming down to hold back the demon army."}}},
     2,
     40000},
    {{{{4,
        "On the 7th day, things were still very grim, even the Celestials were dwindling in "
        "numbers, but something magical happened and a holy light came down to bestowed upon "
        "a Human and a Celestial two Godly items ( The legendary sword [ Rhyender ] and the "
        "magnificent [ Zendyr Armor ] ) With both items in hand, the chosen heroes fought "
        "back the demon army and in the last hours of the war, the heroes sacrifice "
        "themselves to seal Urizen and the demon realm back where they belong.",
        "On the 7th day, things were still very grim, even the Celestials were dwindling in "
        "numbers, but something magical happened and a holy light came down to bestowed upon "
        "a Human and a Celestial two Godly items, the legendary sword Rhyender and the "
        "magnificent Zendyr Armor. With both items in hand, the chosen heroes fought back the "
        "demon army and in the last hours of the war, the heroes sacrifice themselves to seal "
        "Urizen and the demon realm back where they belong."},
       {5,
        "Now, 2000 years later. The Angel Seal has been broken again by a cult of "
        "worshippers to the Demon Lord Urizen, unleashing once again unto to this land the "
        "tremendous evil. Now more than ever, a chosen hero must step up and take up the "
        "mantle of fighting the demon army and take down Urizen once and for "
        "all..........",
        "Now, 2000 years later. The Angel Seal has been broken again by a cult of worshippers "
        "to the Demon Lord Urizen, unleashing once again unto to this land the tremendous "
        "evil. Now more than ever, a chosen hero must step up and take up the mantle of "
        "fighting the demon army and take down Urizen once and for all."}}},
     2,
     60000},
}};

// Each line gets the same `kEndingLineMs` whatever its length, so shorter lines type slower per
// character. The tests expect 263 ms per character for the 19-character first line, which is 5000
// / 19 truncated.
const std::array<std::string_view, 4> kEndingLines{
    "CONGLATURATION !!!!",
    "YOU HAVE COMPLETED A GREAT GAME. ",
    "AND PROOVED THE JUSTICE OF OUR CULTURE. ",
    "NOW GO AND REST OUR HEROES ! ",
};

std::string typedParagraph(const StoryParagraph& paragraph) {
    std::string text;
    // Only the first `count` passages are read, so a count of 1 leaves the second slot untouched.
    for (int i = 0; i < paragraph.count; ++i) {
        const StoryPassage& passage = paragraph.passages[static_cast<std::size_t>(i)];
        // A single space separates passages; none goes before the first or after the last.
        if (i > 0) {
            text += ' ';
        }
        // Each passage is prefixed with its number in tildes. For the second paragraph this gives
        // "~2~ The Fairies... ~3~ On the 6th day...".
        text += '~';
        text += std::to_string(passage.number);
        text += "~ ";
        text += passage.text;
    }
    return text;
}
