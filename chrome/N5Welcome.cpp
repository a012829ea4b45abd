/*
 * Builds N-5's welcome content and passes it to hollinWelcome, which lays the card over the host.
 * The content is assembled afresh on each call.
 */
#include "chrome/N5Welcome.h"

namespace n5
{

HollinWelcome::Card::Content n5WelcomeContent()
{
    return {
        "N",
        "5",
        "TUNER",
        juce::Colour (209, 164, 77),
        "TWO THINGS IN ONE: A TUNER, AND A MAP OF ANY KEY.",
        {
            "THE TOP TUNES. PLAY ONE NOTE AND THE NEEDLE SHOWS FLAT OR SHARP.",
            "THE REST IS THE MAP. PICK A KEY AND FIND ITS NOTES, SCALES AND CHORDS.",
            "GUITAR, BASS OR PIANO: THE SWITCH IS ABOVE THE NECK.",
        },
        {
            HollinAsk { HollinAsk::Kind::microphone, "MICROPHONE", "TO HEAR THE NOTE YOU PLAY. NOTHING IS RECORDED, KEPT OR SENT.", std::nullopt },
        },
        false,
    };
}

std::unique_ptr<HollinWelcome::Card> n5Welcome (juce::Component& host, HollinWelcome::Card::MicrophoneRequest askMicrophone)
{
    const auto c = n5WelcomeContent();
    // hollinWelcome takes the content's parts one by one, so the Content is unpacked field by
    // field. An empty askMicrophone is passed on unchanged.
    return hollinWelcome (host, c.letter, c.number, c.descriptor, c.accent, c.what, c.lines, c.asks, c.listening, std::move (askMicrophone));
}

} // namespace n5
