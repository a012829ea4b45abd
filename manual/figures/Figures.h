#pragma once

#include "manual/figures/FigureKit.h"

#include <memory>

namespace n5::figures
{

/** The faceplate's sections in their order: the needle pinned on top, the rest scrolling below. */
std::unique_ptr<Figure> layoutFigure();

/** The header's IN and MIC buttons with what their lamp colours mean. */
std::unique_ptr<Figure> signalFigure();

/** The 15-segment meter flat, sharp and in tune, each with its advice. */
std::unique_ptr<Figure> needleFigure();

/** The LCD reading A2 played 12 cents sharp. */
std::unique_ptr<Figure> lcdFigure();

/** Standard guitar's string names on the LCD: one in tune, one played, the others dim. */
std::unique_ptr<Figure> stringsFigure();

/** The header's rack strip: previous and next keys around the current tuning. */
std::unique_ptr<Figure> rackFigure();

/** The neck map's colour code: root, other notes of the key, the note heard now. */
std::unique_ptr<Figure> ideaFigure();

/** The key panel: root chips, scale chips and the scale's notes. */
std::unique_ptr<Figure> keyFigure();

/** The chords of C major as chips, the first lit. */
std::unique_ptr<Figure> chordsFigure();

/** The map's LIVE switch as it ships, with what it does. */
std::unique_ptr<Figure> mapFigure();

/** A five-step practice routine across the faceplate. */
std::unique_ptr<Figure> practiceFigure();

/** Panel headers open, shut, and the tuner shut while it still reads the note. */
std::unique_ptr<Figure> foldsFigure();

} // namespace n5::figures
