#pragma once

#include "chrome/HollinWelcomeCard.h"

namespace n5
{

/** The application's welcome: N-5's letter, number, descriptor, accent, summary, starter lines
    and its one ask, the microphone. Its door flag is "hollin.welcome.N-5.v2". */
HollinWelcome::Card::Content n5WelcomeContent();

/** Lays the application's welcome card over the window's content (host) and returns it; keep it
    as long as the host. The microphone is asked through MicrophoneAccess unless askMicrophone says
    otherwise. Apply it after every other overlay, so that its dimmer covers them. */
std::unique_ptr<HollinWelcome::Card> n5Welcome (juce::Component& host, HollinWelcome::Card::MicrophoneRequest askMicrophone = {});

} // namespace n5
