// Counts and names in the atelier's French: "0 fichier sur 30", "d'animaux.toml".

#include <gtest/gtest.h>

#include "builder/french_words.h"

namespace {

// countOf uses the singular for 0 and 1 and the plural from 2. ofName elides "de" to "d'" before a
// vowel, an accented capital, h or œ. Anything else, even an empty name, takes "de " in front.
TEST(FrenchWords, PluralsFromTwoAndElisions) {
    EXPECT_EQ(countOf(0, "fichier", "fichiers"), "0 fichier");
    EXPECT_EQ(countOf(1, "fichier", "fichiers"), "1 fichier");
    EXPECT_EQ(countOf(2, "fichier", "fichiers"), "2 fichiers");
    struct Case {
        const char* name;
        const char* said;
    } cases[] = {
        {"animaux.toml", "d'animaux.toml"},
        {"quiz.toml", "de quiz.toml"},
        {"Écoles.toml", "d'Écoles.toml"},
        {"histoire.toml", "d'histoire.toml"},
        {"œufs.toml", "d'œufs.toml"},
        {"Sans titre", "de Sans titre"},
        {"", "de "},
    };
    for (const Case& c : cases) EXPECT_EQ(ofName(c.name), c.said) << c.name;
}

}  // namespace
