/*
 * Builds reproducible benchmark inputs from a seed. frenchText draws from fixed French word
 * tables, whose accented letters are code page 1252 bytes, and strings together questions,
 * sentences, hints and dated lines until the requested size is reached. randomBytes fills a buffer
 * with raw generator output. Each function seeds its own std::mt19937, so the same size and seed
 * always give the same bytes.
 */
#include "bench/french_text.h"

#include <random>

namespace {

// Accented letters as code page 1252 bytes.
// clang-format off
const char* const Subjects[] = {
    "le ch\342teau de Versailles", "la cath\351drale de Chartres", "le peintre", "la reine",
    "un \351crivain c\351l\350bre", "le fleuve", "la capitale", "ce compositeur",
    "l'architecte", "le roi Henri IV", "la premi\xE8re femme ministre", "le navigateur",
    "cette montagne", "le mus\351e du Louvre", "la for\352t de Broc\351liande",
    "le chanteur", "l'\xE9quipe de France", "le savant", "la ville de Lyon", "ce po\xE8te",
    "le tableau", "la chanson", "le film", "l'\xEEle de Beaut\xE9", "le vainqueur du Tour"};
// clang-format on

// clang-format off
const char* const Verbs[] = {
    "a \351t\351 construit", "se trouve", "a vu le jour", "a \351crit", "a peint",
    "traverse", "domine", "a remport\351", "a compos\351", "est n\351", "a d\351couvert",
    "a chant\xE9", "a re\xE7u", "accueille", "a inspir\xE9", "a fond\xE9", "a r\xE9nov\xE9"};
// clang-format on

// clang-format off
const char* const Complements[] = {
    "au bord de la Loire", "en plein c\234ur de Paris", "au si\350cle des Lumi\350res",
    "pendant la R\351volution", "dans les Alpes", "pr\350s de la mer M\351diterran\351e",
    "apr\xE8s la guerre", "sous le r\xE8gne de Louis XIV", "\xE0 la fin du Moyen \xC2ge",
    "dans une petite ville de Bretagne", "en Provence", "au pied des Pyr\351n\351es",
    "\340 l'\351poque romaine", "avant l'an mil", "au d\351but du vingti\350me si\350cle",
    "entre Bordeaux et Toulouse", "sur les rives de la Seine", "gr\342ce \340 son g\351nie"};
// clang-format on

// clang-format off
const char* const Questions[] = {
    "Qui", "Quel", "Quelle", "O\xF9", "Quand", "Comment", "Pourquoi", "Combien de fois"};
// clang-format on

// clang-format off
const char* const Hints[] = {
    "Pensez \xE0 l'histoire de France.", "La r\xE9ponse commence par un P.",
    "C'est un nom tr\xE8s connu.", "Regardez bien l'image.", "Il y a un accent.",
    "Indice : la r\xE9ponse est dans la question.", "Ce n'est pas si difficile !",
    "Souvenez-vous de vos le\xE7ons."};
// clang-format on

template <std::size_t N>
const char* pick(const char* const (&words)[N], std::mt19937& rng) {
    // Each call advances the caller's generator once, so the order of pick calls in frenchText
    // fixes the text produced for a given seed.
    return words[rng() % N];
}

}  // namespace

// Whole pieces are appended until the text reaches or passes size, so the last piece usually
// overshoots. A size of 0 returns an empty string without drawing anything.
std::string frenchText(std::size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string text;
    while (text.size() < size) {
        // Four equally weighted shapes: a question ending in " ?|", a capitalised sentence ending
        // in ". ", a hint ending in '|', and a dated line ending in "\r\n".
        switch (rng() % 4) {
        case 0:
            text += pick(Questions, rng);
            text += ' ';
            text += pick(Subjects, rng);
            text += ' ';
            text += pick(Verbs, rng);
            text += " ?|";
            break;
        case 1: {
            std::string subject = pick(Subjects, rng);
            // Subtracting 32 capitalises an ASCII lower-case first byte. Every Subjects entry
            // starts with one (le, la, un, ce, cette, l').
            subject[0] = char(subject[0] - ('a' - 'A'));
            text += subject + ' ' + pick(Verbs, rng) + ' ' + pick(Complements, rng) + ". ";
            break;
        }
        case 2:
            text += pick(Hints, rng);
            text += '|';
            break;
        default:
            text += "En ";
            // rng() % 520 gives 0 to 519, so the years run from 1500 to 2019.
            text += std::to_string(1500 + rng() % 520);
            text += ", ";
            text += pick(Subjects, rng);
            text += ' ';
            text += pick(Verbs, rng);
            text += ' ';
            text += pick(Complements, rng);
            text += ".\r\n";
            break;
        }
    }
    // Cuts the overshoot, so the text can end in the middle of a word, of an accented sequence or
    // of "\r\n".
    text.resize(size);
    return text;
}

// Keeps only the low 8 bits of each 32-bit draw, using one draw per byte.
std::vector<uint8_t> randomBytes(std::size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes) byte = uint8_t(rng());
    return bytes;
}
