/*
 * Gives the default answers: no game matches, and AdaptToRecord keeps the same annotator.
 */
#include "core/record/annotator.h"

Annotator::~Annotator() = default;

bool Annotator::AnnotateGame(GameRecord&, ViewData*) { return false; }

Annotator* Annotator::AdaptToRecord(GameRecord&) { return this; }

bool Annotator::Reserved9() { return true; }
