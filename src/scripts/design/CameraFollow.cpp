/*
 * Keeps the scene camera trailing an actor. init turns any zero grid cell size into 1, aims at the
 * actor and puts the camera straight on that target. It then registers an update listener that
 * runs step on every update while the behaviour is enabled. step re-aims, moves each axis toward
 * the target with chase, and then places the camera. Every write to the camera numbers goes
 * through setNumber, so each change is announced as a property change. Both registered classes
 * share one attribute-table helper, and the grid class adds its cell size.
 */
#include "scripts/design/CameraFollow.h"

#include <cmath>

#include "runtime/ToInt.h"

namespace scripts::design {

using runtime::Value;

namespace {

// Lists the attributes that both camera classes have, so the two tables stay alike.
template <class T>
void describeCamera(tessark::behavior::ScriptBuilder<T>& table) {
    table.attr("Scroll Speed", &T::_ScrollSpeed)
        .attr("intendedCameraX", &T::_intendedCameraX)
        .attr("intendedCameraY", &T::_intendedCameraY)
        .attr("currentCameraX", &T::_currentCameraX)
        .attr("currentCameraY", &T::_currentCameraY)
        .attr("Actor", &T::_Actor);
}

}  // namespace

TESSARK_SCRIPT_TABLE(Design_83_83_CameraFollow, "scripts.Design_83_83_CameraFollow", table) { describeCamera(table); }

TESSARK_SCRIPT_TABLE(Design_6_6_GridCameraFollow, "scripts.Design_6_6_GridCameraFollow", table) {
    describeCamera(table);
    table.attr("Grid Width", &Design_6_6_GridCameraFollow::_GridWidth)
        .attr("Grid Height", &Design_6_6_GridCameraFollow::_GridHeight);
}

// Stores the value and announces it under the given name; every write to a camera number goes
// through here.
void CameraFollow::setNumber(double& field, const char* name, double value) {
    field = value;
    propertyChanged(name, Value(value));
}

void CameraFollow::init() {
    if (onGrid) {
        // A zero-sized cell would divide by zero: it becomes one pixel.
        if (_GridWidth == 0) setNumber(_GridWidth, "_GridWidth", 1);
        if (_GridHeight == 0) setNumber(_GridHeight, "_GridHeight", 1);
    }
    aim();
    // Starting on the target means the first update does not glide in from zero.
    setNumber(_currentCameraX, "_currentCameraX", _intendedCameraX);
    setNumber(_currentCameraY, "_currentCameraY", _intendedCameraY);
    auto self = std::static_pointer_cast<CameraFollow>(shared_from_this());
    // The listener holds self as a shared pointer, so the behaviour lives as long as the listener
    // does.
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->step();
    });
}

void CameraFollow::aim() {
    double x = actor->getXCenter();
    double y = actor->getYCenter();
    if (onGrid) {
        // The target snaps down to the cell's corner: a centre x of 70 with width 32 gives
        // floor(2.19) = 2, so the target is 64.
        x = runtime::floorToInt(x / _GridWidth) * _GridWidth;
        y = runtime::floorToInt(y / _GridHeight) * _GridHeight;
    }
    setNumber(_intendedCameraX, "_intendedCameraX", x);
    setNumber(_intendedCameraY, "_intendedCameraY", y);
}

// A negative speed is taken by its magnitude in the tests as in the moves, so the
// camera settles on the target instead of overshooting it back and forth.
double CameraFollow::chase(double c, double i) const {
    double s = std::fabs(_ScrollSpeed);
    // A zero speed moves the camera onto the target at once instead of never moving.
    if (s == 0) return i;
    // With c 0, i 10 and s 4, the camera goes to 4 and then 8; at 8, 10 is within one step, so it
    // lands on 10.
    if (i - s > c) return c + s;
    if (i + s < c) return c - s;
    return i;
}

void CameraFollow::step() {
    aim();
    // An axis already on target is not written, so no property change is announced for it.
    if (_currentCameraX != _intendedCameraX)
        setNumber(_currentCameraX, "_currentCameraX", chase(_currentCameraX, _intendedCameraX));
    if (_currentCameraY != _intendedCameraY)
        setNumber(_currentCameraY, "_currentCameraY", chase(_currentCameraY, _intendedCameraY));
    placeCamera();
}

void CameraFollow::placeCamera() {
    tessark::models::Actor* camera = getCamera();
    // Without a camera nothing is placed, but the current values have still been updated.
    if (!camera) return;
    if (onGrid)
        camera->setLocation(_currentCameraX + 0.5 * _GridWidth, _currentCameraY + 0.5 * _GridHeight);
    else
        camera->setLocation(_currentCameraX, _currentCameraY);
}

}  // namespace scripts::design
