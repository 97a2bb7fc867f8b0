#pragma once

namespace scripts::minibosses {

// Registers the seven mini-boss script classes.
void registerMiniBossClasses();

}  // namespace scripts::minibosses
