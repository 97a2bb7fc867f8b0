#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// One shot of a volley: from the drone's (left x + dx, top y), pushed at angle with force.
struct VolleyShot {
    double dx, angle, force;
};

// Drone pairs 2 (499, 501) and 3 (817, 819): a drone that holds a fixed place
// beside the ship's centre and fires a volley per re-arm period while the ship fires.
struct FollowDroneRow {
    int typeID;
    double damage;  // "drone dmg"
    double rearmMs;
    double dx, dy;  // from the ship's centre
    int shotType;
    int volleySize;
    std::array<VolleyShot, 3> volleyA;  // "autofire" 1
    std::array<VolleyShot, 3> volleyB;  // "autofire" 2
};

const FollowDroneRow* followDroneRow(int typeID);

class FollowDrone : public tessark::behavior::ActorScript {
public:
    FollowDrone(const FollowDroneRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    double _lasercd = 0;
    double _speed = 0;
    double _guncd = 0;
    double _uhel = 0;
    double _Xseter = 0;
    double _Yseter = 0;
    double _riflecd = 0;

    void init() override;

private:
    void fire();
    void follow();

    const FollowDroneRow& row_;
};

#define ONDRIC_FOLLOW_DRONE(N) ONDRIC_ROW_SCRIPT(FollowDrone, followDroneRow, N)

ONDRIC_FOLLOW_DRONE(499)
ONDRIC_FOLLOW_DRONE(501)
ONDRIC_FOLLOW_DRONE(817)
ONDRIC_FOLLOW_DRONE(819)

#undef ONDRIC_FOLLOW_DRONE

}  // namespace scripts
