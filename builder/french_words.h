#pragma once
// The small rules of French that messages built from numbers and names need:
// the plural from two on ("0 fichier", "1 fichier", "2 fichiers"), and "de"
// elided before a vowel or a mute h ("d'animaux.toml", "de quiz.toml"). UTF-8.

#include <string>
#include <string_view>

// "12 fichiers", "1 fichier", "0 fichier".
std::string countOf(long long count, std::string_view singular, std::string_view plural);
// Whether a count takes the plural: from 2 on.
bool takesPlural(long long count);

// "de " or "d'" then `name`, as French writes it before that word.
std::string ofName(std::string_view name);
// Whether `word` begins with a vowel or an h, so that "de", "le", "que" elide.
bool elidesBefore(std::string_view word);
