/*
 * Gives the bodies of the small scene behaviours. Each one acts once, in init. The bounty class
 * has only its attribute table.
 */
#include "scripts/design/SmallBehaviours.h"

#include "runtime/ToInt.h"
#include "runtime/Trace.h"
#include "scripts/design/ScreenFilter.h"

namespace scripts::design {

TESSARK_SCRIPT_TABLE(Design_475_475_filters, "scripts.Design_475_475_filters", table) {}

// Everything is delegated to applyScreenFilter, which reads "filter" when the scene is created.
void Design_475_475_filters::init() { applyScreenFilter(*this); }

TESSARK_SCRIPT_TABLE(Design_30_30_BackgroundMusic, "scripts.Design_30_30_BackgroundMusic", table) {
    table.attr("Music to Play", &Design_30_30_BackgroundMusic::_MusictoPlay)
        .attr("Channel", &Design_30_30_BackgroundMusic::_Channel)
        .attr("Stop Channel First", &Design_30_30_BackgroundMusic::_StopChannelFirst);
}

// The channel is the attribute truncated to a whole number.
void Design_30_30_BackgroundMusic::init() {
    // Truncation maps a channel of 2.7 to 2 and -1.5 to -1. The stop happens even when no sound is
    // set.
    if (_StopChannelFirst) stopSoundOnChannel(runtime::truncToInt(_Channel));
    // With no sound, a trace is written and nothing is looped.
    if (!_MusictoPlay) {
        runtime::trace("Background music: no sound to play");
        return;
    }
    loopSoundOnChannel(_MusictoPlay, runtime::truncToInt(_Channel));
}

TESSARK_SCRIPT_TABLE(Design_150_150_scoring, "scripts.Design_150_150_scoring", table) {}

void Design_150_150_scoring::init() {
    // The API is initialised before the score stat is sent. The score is read once, at scene
    // creation.
    kongregateInitAPI();
    kongregateSubmitStat(runtime::Value("score"), runtime::Value(getGameAttributeNumber("score")));
}

TESSARK_SCRIPT_TABLE(Design_327_327_Bounty, "scripts.Design_327_327_Bounty", table) {
    // The only attribute of this behaviour; it does nothing else.
    table.attr("bonus", &Design_327_327_Bounty::_bonus);
}

}  // namespace scripts::design
