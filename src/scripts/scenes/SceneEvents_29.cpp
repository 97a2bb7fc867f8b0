/*
 * Gives the survival scene its attribute and event table. The class adds no code of its own.
 */
#include "scripts/scenes/SceneEvents_29.h"

namespace scripts {

TESSARK_SCRIPT_TABLE(SceneEvents_29, "scripts.SceneEvents_29", table) {
    // The attribute names are the game data's own, spaces and underscores included. "med_max" and
    // "bs" are marked "object", and the rest are bound without a type tag. The four custom events
    // "miniboss", "formation", "medium" and "popcorn" are bound by name to the scene's handlers.
    table.attr("formation_max", &SceneEvents_29::_formationmax)
        .attr("miniBoss", &SceneEvents_29::_miniBoss)
        .attr("fcount", &SceneEvents_29::_fcount)
        .attr("formation", &SceneEvents_29::_formation)
        .attr("formation alive", &SceneEvents_29::_formationalive)
        .attr("med_min", &SceneEvents_29::_medmin)
        .attr("med_m", &SceneEvents_29::_medm)
        .attr("med_max", &SceneEvents_29::_medmax, "object")
        .attr("pop_max", &SceneEvents_29::_popmax)
        .attr("medrng", &SceneEvents_29::_medrng)
        .attr("corn", &SceneEvents_29::_corn)
        .attr("rng_dodad", &SceneEvents_29::_rngdodad)
        .attr("rng_enviro", &SceneEvents_29::_rngenviro)
        .attr("bounty time", &SceneEvents_29::_bountytime)
        .attr("time detect", &SceneEvents_29::_timedetect)
        .attr("difference", &SceneEvents_29::_difference)
        .attr("time", &SceneEvents_29::_time)
        .attr("bs", &SceneEvents_29::_bs, "object")
        .event("miniboss", &SceneEvents_29::_customEvent_miniboss)
        .event("formation", &SceneEvents_29::_customEvent_formation)
        .event("medium", &SceneEvents_29::_customEvent_medium)
        .event("popcorn", &SceneEvents_29::_customEvent_popcorn);
}

}  // namespace scripts
