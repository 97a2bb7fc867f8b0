/*
 * Drives three kinds of menu actor: scene buttons that switch scene on a press, a notice that goes
 * when pressed or when "notified" is 1, and link buttons that open an address read from a game
 * attribute on release. Per-type data sits in the constant row tables, matched by typeID. Each
 * button holds its row by reference, so the tables must outlive every button.
 */
#include "scripts/ui/MenuLinks.h"

#include "runtime/Trace.h"
#include "scripts/ui/MenuButtonLook.h"

namespace scripts {

using runtime::Value;

namespace {

constexpr double OPTION_DIMMED = 0.7;
constexpr double LINK_DIMMED = 0.8;

// The second field is the scene number handed to switchScene.
const std::array<SceneButton::Row, 2> SCENE_BUTTONS = {{
    {1058, 30},  // options
    {1022, 27},  // tutorial
}};

// The third field chooses whether the link also dims away from the pointer; only 638 and 1025 do.
const std::array<LinkButton::Row, 5> LINKS = {{
    {638, "music maker page", true}, {640, "catalogue page", false}, {642, "social page", false},
    {644, "microblog page", false},  {1025, "maker page", true},
}};

}  // namespace

const SceneButton::Row* sceneButtonRow(int typeID) { return findRow(SCENE_BUTTONS, typeID); }
const LinkButton::Row* linkButtonRow(int typeID) { return findRow(LINKS, typeID); }

// ---- Scene buttons ----

void SceneButton::init() {
    // The fade-in's task fires 10 ms after creation. From then on, the hover fade asked for every
    // step decides the alpha.
    ui::fadeInFromNothing(*this);
    ui::everyStep(*this, [](SceneButton& b) {
        // Each fade lasts 1 s, with colour 0 passed to both.
        if (b.actor->isMousePressed()) b.switchScene(b.row_.scene, createFadeOut(1, 0), createFadeIn(1, 0));
    });
    ui::everyStep(*this, [](SceneButton& b) { ui::hoverFade(*b.actor, OPTION_DIMMED); });
}

TESSARK_SCRIPT_TABLE(ActorEvents_1058, "scripts.ActorEvents_1058", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_1022, "scripts.ActorEvents_1022", table) { (void)table; }

// ---- Notice ----

TESSARK_SCRIPT_TABLE(ActorEvents_1062, "scripts.ActorEvents_1062", table) { (void)table; }

void ActorEvents_1062::init() {
    Value notified = getGameAttribute("notified");
    // A missing "notified" leaves the notice up. Only the number 1 removes it at creation, and it
    // returns before any listener is added.
    if (hasValue(notified) && attributeAsNumber(notified, "notified") == 1) {
        recycleActor(actor);
        return;
    }
    ui::everyStep(*this, [](ActorEvents_1062& b) {
        if (b.actor->isMousePressed()) b.recycleActor(b.actor);
    });
}

// ---- Links ----

void LinkButton::init() {
    ui::everyStep(*this, [](LinkButton& b) { b.openOnRelease(); });
    // Links without the hover fade keep whatever alpha they have.
    if (row_.hoverFade) ui::everyStep(*this, [](LinkButton& b) { ui::hoverFade(*b.actor, LINK_DIMMED); });
}

// The platform opens only web addresses, without a shell; a missing setting is traced.
void LinkButton::openOnRelease() {
    if (!actor->isMouseReleased()) return;
    // The address is read anew on each release, so a changed setting applies on the next click.
    // Any non-text value, a missing one included, only traces.
    Value address = getGameAttribute(row_.addressSetting);
    if (address.isString())
        openURLInBrowser(address.stringValue());
    else
        runtime::trace(std::string("No web address in ") + row_.addressSetting);
}

// Link tables bind nothing; the behaviour comes from LinkButton and each type's row.
#define ONDRIC_LINK_TABLE(N) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { (void)table; }
ONDRIC_LINK_TABLE(638)
ONDRIC_LINK_TABLE(640)
ONDRIC_LINK_TABLE(642)
ONDRIC_LINK_TABLE(644)
ONDRIC_LINK_TABLE(1025)
#undef ONDRIC_LINK_TABLE

}  // namespace scripts
