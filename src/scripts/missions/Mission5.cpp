// Mission 5: the first layer fades back in, then the final boss's first stage arrives.
#include "scripts/missions/Missions.h"

namespace scripts::missions {

const Mission5& mission5() {
    static const Mission5 m{
        {554, 10, 0.7, true},
        {{"tech", 18, 25, true}},
        {fadeLayer("odr1", 0, 0.1), fadeLayer("descent1", 0, 0.1), fadeLayer("ctvrtA", 0, 0.1),
         fadeLayer("end1", 0, 0.1)},
        {
            {3000, {fadeLayer("odr1", 1, 3), fadeLayer("tech", 0.1, 3)}},
            {6000, {{1006, 410, 9500, F}}},
        },
    };
    return m;
}

}  // namespace scripts::missions
