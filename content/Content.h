#pragma once
// The stand-in game content: declarative tables (Tables.cpp) and the pieces that
// turn them into the game's files (art, fonts, sounds, data files).
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// How an actor type is drawn.
enum class Role {
    Ship, Enemy, Boss, EnemyShot, PlayerShot, Coin, Bubble, Popup, Explosion,
    Button, Banner, Scenery, Picture, Drone, Indicator, Decoration, Invisible
};

struct ActorDef {
    int id;
    int group;
    Role role;
    int width, height;  // one frame
    const char* description;
};
// All actor types; type N uses sprite N + 1.
const std::vector<ActorDef>& actorTypes();
const ActorDef* findActor(int id);

// Animation names of a sprite, by animation id; empty for "Animation <id>".
struct SpriteNames {
    int sprite;
    int defaultAnimation;
    std::vector<const char*> names;
};
const std::vector<SpriteNames>& spriteNames();

struct Group {
    int id;
    const char* name;
};
const std::vector<Group>& groups();
const std::vector<std::pair<int, int>>& collisionPairs();
// Groups whose members need a collision box in every animation.
bool collides(int group);

struct GameAttribute {
    const char* name;
    bool isBool;
    double number;
    bool flag;
};
const std::vector<GameAttribute>& gameAttributes();

struct SoundDef {
    int id;
    bool music;
    const char* name;
};
const std::vector<SoundDef>& sounds();

struct BackgroundDef {
    int id;
    const char* name;
    bool scrolls;
    bool opaque;  // base layers are opaque; overlays mostly transparent
};
const std::vector<BackgroundDef>& backgrounds();

struct FontDef {
    int id;
    int size;  // pixel size of the face
    uint32_t color;
};
const std::vector<FontDef>& fonts();

// The end4 glow tiles.
constexpr int TILESET_ID = 1065;

// Behaviours beside the generated ActorEvents_<id> (10000 + id) and SceneEvents_<id> (20000 + id).
struct AttributeDef {
    const char* type;  // "number", "boolean", "sound", "thisactor"
    const char* field;
    const char* fullName;
    const char* defaultValue;  // nullptr: none
};
struct BehaviorDef {
    int id;
    const char* className;  // registered name without "scripts."
    bool sceneBehavior;
    std::vector<AttributeDef> attributes;
};
const std::vector<BehaviorDef>& designBehaviors();
constexpr int ACTOR_EVENTS_BASE = 10000;
constexpr int SCENE_EVENTS_BASE = 20000;
constexpr int COMBOS_BEHAVIOR = 65;
constexpr int BLINK_BEHAVIOR = 477;
constexpr int DRIFT_BEHAVIOR = 7;
constexpr int BUBBLES_BEHAVIOR = 40;
// Decorations that drift down the mission view with the always-active behaviour.
bool drifts(int actorType);

// The web addresses that the menu's link buttons open, as text game attributes.
struct LinkAddress {
    int button;           // the link button's actor type
    const char* setting;  // the game attribute's name
    const char* address;
    const char* label;    // what the button says: where it leads
};
const std::vector<LinkAddress>& linkAddresses();

// A value that one placement gives its actor type's own script, by the attribute's field.
struct PlacedValue {
    const char* field;
    const char* value;
};
struct Placement {
    int type;
    int x, y;
    int layer;  // layer id
    std::vector<PlacedValue> values = {};  // any: the placement carries its own behaviour values
};
// The attributes of an actor type's own script that placements set (empty for most types).
// Such a type's script is declared as a plain behaviour, so that its attribute values reach it.
const std::vector<AttributeDef>& placedAttributes(int actorType);
struct LayerDef {
    enum Kind { Actors, Background } kind;
    const char* name;
    int background;  // resource id of a background layer
};
struct SceneDef {
    int id;
    const char* name;
    int width, height;
    bool mission;
    std::vector<LayerDef> layers;  // front-most first; ids are positions
    std::vector<Placement> actors;
    int tileLayer = -1;                // layer id holding the end4 tiles, -1 for none
    std::vector<int> behaviors = {};  // designer behaviours beside the combos of a mission
};
const std::vector<SceneDef>& scenes();

// Camera anchor and ship of the mission scenes.
constexpr int ANCHOR_TYPE = 78;
constexpr int ANCHOR_AID = 8;
constexpr int SHIP_TYPE = 2;

// Writers (Art.cpp, Fonts.cpp, Audio.cpp). Each returns false after printing why.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // ARGB
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
};
bool savePNG(const Image& image, const std::string& path);
Image drawActorFrame(const ActorDef& actor, int animation, int animationCount, const std::string& animationName);
Image drawBackground(const BackgroundDef& bg);
Image drawTileset();
// Releases the font library (end of the run).
void closeFonts();
// Draws text in DejaVu Sans Bold at the given pixel size, its line box's top-left at (x, y).
void drawText(Image& image, int x, int y, const std::string& text, int size, uint32_t color);

// Where a text lies on an image: its whole line box, as drawn.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool inside(int width, int height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
    bool meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
// The line box of the text at that size (width as rendered, the face's line height).
Box measureText(const std::string& text, int size);

// A word the stand-in art writes on an image.
struct Label {
    std::string text;
    int size;
    uint32_t color;
    Box box;  // measured, at its place on the image
};
// The label at the largest size up to `maxSize` that fits the width `room` with a margin,
// centred on (cx, cy); an empty text gives no label.
Label fitLabel(const std::string& text, int maxSize, uint32_t color, int cx, int cy, int room);
// The label centred on x with its line box's top at y.
Label centredLabel(const std::string& text, int size, uint32_t color, int cx, int y);
// The label with its line box's top-left at (x, y).
Label label(const std::string& text, int size, uint32_t color, int x, int y);

// What the stand-in art writes on a frame of an actor type and on a background: the words
// a player reads there, laid out where the scripts draw nothing of their own.
std::vector<Label> actorLabels(const ActorDef& actor, const std::string& animationName);
std::vector<Label> backgroundLabels(const BackgroundDef& bg);
bool writeFont(int size, uint32_t color, const std::string& fntPath, const std::string& pngPath,
               const std::string& pageName);
bool writeSound(const SoundDef& sound, const std::string& path);

}  // namespace content
