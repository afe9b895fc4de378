#pragma once
// The problems pane's lines, for a teacher to act on: one line per cause with
// the questions it concerns ("Erreur : image : fichier introuvable :
// questions 3, 5 et 8 (lapin.jpg, chien.jpg…)"), the remedy named where the
// atelier has one, and what to do first for a quiz with no title or no
// question yet. A double click goes to the first question concerned.

#include <optional>
#include <string>
#include <vector>

#include "atelier/model/document.h"
#include "builder/diagnostics.h"

struct ProblemLine {
    Severity severity = Severity::Error;
    std::string text;   // UTF-8, as the pane shows it
    SourcePlace place;  // the first place concerned
};

// What the quiz needs before anything else: a title, a question. None when it
// has both. Trying and making the quiz are refused with it too.
std::optional<ProblemLine> firstStepMissing(const Document& document);

// The lines for the check's diagnostics, the first step missing first; empty
// when there is nothing to say.
std::vector<ProblemLine> problemLines(const Diagnostics& found, const Document& document);

// "questions 3, 5 et 8"; "question 3" for one.
std::string questionList(const std::vector<int>& numbers);
