/*
 * Runs the menu scene. init zeroes the combo, graze, score and block-control attributes and saves
 * the game. After 100 ms it plays the menu music if the "music" attribute is 1, and it applies the
 * screen filter. It then adds two listeners. The draw listener names the ship that matches the
 * FSlot, Bslot and Dslot attributes. The update listener reloads this scene with one-second fades
 * when "Key 0" is pressed.
 */
#include "scripts/scenes/SceneEvents_23.h"

#include "engine/behavior/TimedTask.h"
#include "engine/graphics/G.h"
#include "runtime/Trace.h"
#include "scripts/design/ScreenFilter.h"

namespace scripts {

using runtime::Value;
using tessark::behavior::TimedTask;

TESSARK_SCRIPT_TABLE(SceneEvents_23, "scripts.SceneEvents_23", table) {}

// There is one row for each of the 27 loadouts whose three slots are each 1, 2 or 3, so exactly
// one row matches any such loadout.
const std::array<SceneEvents_23::ShipName, 27> SceneEvents_23::SHIP_NAMES = {{
    {2, 1, 1, "Razor", 510},      {2, 1, 2, "Raptor", 505},      {2, 1, 3, "Punisher", 495},
    {2, 2, 1, "Striker", 505},    {2, 2, 2, "Shredder", 493},    {2, 2, 3, "Falcon", 505},
    {2, 3, 1, "Inquisitor", 495}, {2, 3, 2, "Curator", 500},     {2, 3, 3, "Hammer", 500},
    {1, 1, 1, "Blade", 510},      {1, 1, 2, "Assasin", 500},     {1, 1, 3, "Shocker", 495},
    {1, 2, 1, "Storm", 510},      {1, 2, 2, "Talos", 513},       {1, 2, 3, "Anzu", 515},
    {1, 3, 1, "Vagabond", 483},   {1, 3, 2, "Hellfire", 505},    {1, 3, 3, "Paladin", 503},
    {3, 1, 1, "Warlock", 495},    {3, 1, 2, "Wrath", 510},       {3, 1, 3, "Thunder", 495},
    {3, 2, 1, "Hulk", 518},       {3, 2, 2, "Devastator", 477},  {3, 2, 3, "Werewolf", 487},
    {3, 3, 1, "Cerberus", 490},   {3, 3, 2, "Hound", 505},       {3, 3, 3, "Ogre", 515},
}};

void SceneEvents_23::init() {
    for (const char* name : {"grazecombo", "combo", "Gcombtime", "CombBSize", "score", "block control"})
        setGameAttribute(name, Value(0));
    stopAllSounds();
    // The save result is ignored.
    saveGame(SAVE_NAME, [](bool) {});
    auto self = std::static_pointer_cast<SceneEvents_23>(shared_from_this());
    // The attribute is compared as a value, so an unset "music" attribute or any value other than
    // 1 plays nothing.
    runLater(100, [self](TimedTask&) {
        if (self->getGameAttribute("music") != Value(1)) return;
        // The volume is set on channel 15 before the track starts, so it plays at 0.7 from the
        // start.
        self->setVolumeForChannel(MUSIC_VOLUME, MUSIC_CHANNEL);
        if (auto music = self->getSound(MUSIC))
            self->playSoundOnChannel(music, MUSIC_CHANNEL);
        else
            runtime::trace("Menu: no sound " + std::to_string(MUSIC));
    });
    design::applyScreenFilter(*this);
    addWhenDrawingListener(nullptr, [self](tessark::graphics::G* g, double, double, auto&) {
        if (self->enabled() && g) self->drawShipName(*g);
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (!self->enabled() || !isKeyPressed("Key 0")) return;
        // A second press during the fade-out is ignored by the engine.
        self->switchScene(MENU_SCENE, createFadeOut(1), createFadeIn(1));
    });
}

// Every loadout is one row of the table; a slot value outside it names no ship.
void SceneEvents_23::drawShipName(tessark::graphics::G& g) {
    g.setFont(getFont(NAME_FONT));
    Value front = getGameAttribute("FSlot");
    Value rear = getGameAttribute("Bslot");
    Value drones = getGameAttribute("Dslot");
    // Every row is tested. For example, FSlot 1, Bslot 2, Dslot 3 draws "Anzu" at x 515, y 595.
    for (const ShipName& row : SHIP_NAMES)
        if (front == Value(row.front) && rear == Value(row.rear) && drones == Value(row.drones))
            g.drawString(row.name, row.x, NAME_Y);
}

}  // namespace scripts
