// ondric_content <output dir>: writes the stand-in game content beside the game.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "Content.h"
#include "app/DefaultAssetLibrary.h"
#include "engine/io/SceneTileFile.h"
#include "engine/serialization/Serializer.h"
#include "runtime/Array.h"
#include "scripts/MyAssets.h"

namespace fs = std::filesystem;
using namespace content;
using tessark::AssetType;

namespace {

// One XML element, written with its attributes in the given order.
struct Xml {
    // Element name; written unescaped.
    std::string name;
    // Kept in the order added, which is the order written. A repeated key is written twice, not
    // merged.
    std::vector<std::pair<std::string, std::string>> atts;
    std::vector<Xml> children;

    Xml(std::string n) : name(std::move(n)) {}
    // Returns *this so calls chain.
    Xml& att(const std::string& k, const std::string& v) {
        atts.emplace_back(k, v);
        return *this;
    }
    Xml& att(const std::string& k, int v) { return att(k, std::to_string(v)); }
    // Returns a reference into children, valid only until the next add on the same parent, since
    // push_back may reallocate. Callers finish with one child before adding its next sibling.
    Xml& add(Xml child) {
        children.push_back(std::move(child));
        return children.back();
    }

    // Escapes &, <, > and double quotes. Single quotes pass through, which is enough because write
    // always puts values inside double quotes.
    static std::string escape(const std::string& s) {
        std::string out;
        for (char c : s) switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                default: out += c;
            }
        return out;
    }
    // Indents two spaces per level. An element without children closes itself with "/>"; otherwise
    // its children are written one level deeper between opening and closing tags.
    void write(std::string& out, int depth) const {
        out.append(size_t(depth) * 2, ' ');
        out += "<" + name;
        for (auto& [k, v] : atts) out += " " + k + "=\"" + escape(v) + "\"";
        if (children.empty()) {
            out += "/>\n";
            return;
        }
        out += ">\n";
        for (const Xml& c : children) c.write(out, depth + 1);
        out.append(size_t(depth) * 2, ' ');
        out += "</" + name + ">\n";
    }
    std::string text() const {
        std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        write(out, 0);
        return out;
    }
};

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Writes every asset under root_. Each file except the manifest is recorded in files_. resources_
// collects sprite, actor, background, font, tileset and sound elements for resources.xml, and
// graphicIDs_ collects the atlas members for game.xml.
class Generator {
public:
    explicit Generator(fs::path root) : root_(std::move(root)) {}

    bool run() {
        // Folders come first. The default-font files go into assets/graphics, which already exists
        // as the parent of 1x.
        for (const char* dir : {"assets/data", "assets/graphics/1x", "assets/sfx", "assets/music"})
            fs::create_directories(root_ / dir);
        // The tables are checked before any asset is written, so a table error leaves only the
        // empty folders.
        if (!checkTables()) return false;
        // Sounds are written on other threads while images are drawn. writeSounds touches neither
        // files_ nor resources_, which stay on this thread.
        std::future<bool> audio = std::async(std::launch::async, [this] { return writeSounds(); });
        // && stops at the first writer that fails.
        bool ok = writeSprites() && writeBackgrounds() && writeFonts() && writeTileset();
        closeFonts();
        // audio.get() comes first, so the sound task is always joined, even when an image step
        // failed.
        ok = audio.get() && ok;
        if (!ok) return false;
        // Sound elements and file records are added only after the join, so resources.xml lists
        // them after the graphics.
        listSounds();
        // game.xml comes after the image writers because its atlas reads graphicIDs_.
        // resources.xml likewise needs every element added first.
        ok = writeText("assets/data/game.xml", gameXml()) && writeText("assets/data/resources.xml", resources_.text()) &&
             writeText("assets/data/scenes.xml", scenesXml()) && writeText("assets/data/behaviors.xml", behaviorsXml());
        // Once one scene fails, the later ones are not written.
        for (const SceneDef& s : scenes()) ok = ok && writeScene(s);
        // The manifest comes last so it covers every file recorded above.
        return ok && writeManifest();
    }

private:
    fs::path root_;
    // Asset type and root-relative path of each written file, in write order. writeManifest turns
    // these into records.
    std::vector<std::pair<AssetType, std::string>> files_;
    Xml resources_{"resources"};
    std::vector<int> graphicIDs_;

    void list(AssetType type, const std::string& path) { files_.emplace_back(type, path); }

    // Writes in binary mode. The path is recorded for the manifest only if the stream still
    // reports success after the write.
    bool writeText(const std::string& path, const std::string& text, AssetType type = AssetType::TEXT) {
        std::ofstream out(root_ / path, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "ondric_content: could not write %s\n", path.c_str());
            return false;
        }
        list(type, path);
        return true;
    }

    // savePNG gets the full path; files_ keeps the relative one.
    bool image(const Image& im, const std::string& path) {
        if (!savePNG(im, (root_ / path).string())) {
            std::fprintf(stderr, "ondric_content: could not write %s\n", path.c_str());
            return false;
        }
        list(AssetType::IMAGE, path);
        return true;
    }

    // For example, sound 553 (music) gives "assets/music/sound-553.ogg" and sound 60 gives
    // "assets/sfx/sound-60.ogg".
    static std::string soundPath(const SoundDef& s) {
        return std::string(s.music ? "assets/music" : "assets/sfx") + "/sound-" + std::to_string(s.id) + ".ogg";
    }

    // The compiled-in load list, by kind: sprite id -> animation ids, background and font ids.
    struct Listed {
        std::map<int, std::vector<int>> sprites;
        std::set<int> backgrounds, fonts;
    };
    // Reads every row of every resource group compiled into scripts::MyAssets. The file part's
    // prefix picks the kind; a row that is neither sprite nor background counts as a font.
    static Listed listed() {
        Listed l;
        for (const auto& group : scripts::MyAssets::resourceGroups())
            for (const auto& row : group) {
                const std::string key = row.key;  // "<id>-<n>.png", "<id>.fnt", "<id>.png"
                // stoi stops at the first non-digit, so "121-2.png" gives 121 and "750.fnt" gives
                // 750.
                const int id = std::stoi(key);
                // rfind(prefix, 0) == 0 tests for a prefix. The animation number is read after the
                // first '-', so "121-2.png" adds animation 2 to sprite 121.
                if (row.filePart.rfind("/sprite-", 0) == 0) l.sprites[id].push_back(std::stoi(key.substr(key.find('-') + 1)));
                else if (row.filePart.rfind("/background-", 0) == 0) l.backgrounds.insert(id);
                else l.fonts.insert(id);
            }
        return l;
    }

    // Reports every problem instead of stopping at the first, and returns false if any was found.
    bool checkTables() {
        const Listed l = listed();
        bool ok = true;
        auto fail = [&](const std::string& what) {
            std::fprintf(stderr, "ondric_content: %s\n", what.c_str());
            ok = false;
        };
        // Actor, sprite, background, font, sound and tileset ids share this one set, so claim
        // flags any id used a second time across all of them.
        std::set<int> ids;
        auto claim = [&](int id) {
            if (!ids.insert(id).second) fail("resource id " + std::to_string(id) + " is used twice");
        };
        for (const ActorDef& a : actorTypes()) {
            claim(a.id);
            // The sprite of actor a takes id a + 1, so actor 120 claims 120 and 121. Two actor ids
            // one apart therefore collide.
            claim(a.id + 1);
            // writeSprites later reads l.sprites.at(a.id + 1), and this check makes sure that
            // entry exists.
            if (!l.sprites.count(a.id + 1)) fail("actor " + std::to_string(a.id) + " has no sprite in the load list");
        }
        // The reverse check: every listed sprite needs an actor type one id lower.
        for (const auto& [sprite, anims] : l.sprites)
            if (!findActor(sprite - 1)) fail("sprite " + std::to_string(sprite) + " has no actor type");
        for (const BackgroundDef& b : backgrounds()) claim(b.id);
        // Only listed backgrounds and fonts must be defined here. Defined ones missing from the
        // load list pass.
        for (int b : l.backgrounds)
            if (std::none_of(backgrounds().begin(), backgrounds().end(), [&](auto& d) { return d.id == b; }))
                fail("background " + std::to_string(b) + " is not defined");
        for (const FontDef& f : fonts()) claim(f.id);
        for (int f : l.fonts)
            if (std::none_of(fonts().begin(), fonts().end(), [&](auto& d) { return d.id == f; }))
                fail("font " + std::to_string(f) + " is not defined");
        for (const SoundDef& s : sounds()) claim(s.id);
        claim(TILESET_ID);
        // Placed actors exist, and their own values name attributes their type declares.
        for (const SceneDef& s : scenes())
            for (const Placement& p : s.actors) {
                const std::string where = "scene " + std::to_string(s.id) + ": actor " + std::to_string(p.type);
                if (!findActor(p.type)) fail(where + " is not defined");
                // Placed values are matched by field name against the type's placedAttributes; a
                // type without any rejects every value.
                const std::vector<AttributeDef>& declared = placedAttributes(p.type);
                for (const PlacedValue& v : p.values)
                    if (std::none_of(declared.begin(), declared.end(),
                                     [&](const AttributeDef& d) { return std::string(d.field) == v.field; }))
                        fail(where + " sets " + v.field + ", which its script does not take from placements");
            }
        return ok;
    }

    // Linear lookup in the static spriteNames table. nullptr means the sprite has no named
    // animations.
    static const SpriteNames* namesOf(int sprite) {
        for (const SpriteNames& n : spriteNames())
            if (n.sprite == sprite) return &n;
        return nullptr;
    }

    // For each actor type, writes one PNG per listed animation, a sprite element with one anim
    // child per animation, and an actor element that ties the type to its sprite, group and event
    // script.
    bool writeSprites() {
        const Listed l = listed();
        for (const ActorDef& a : actorTypes()) {
            const int sprite = a.id + 1;
            // at() finds the entry here because checkTables already required every actor's sprite
            // to be in the load list.
            const std::vector<int>& anims = l.sprites.at(sprite);
            const SpriteNames* names = namesOf(sprite);
            Xml s("sprite");
            s.att("id", sprite).att("name", std::string(a.description) + " (" + std::to_string(sprite) + ")");
            // The default comes from spriteNames when present. Otherwise it is the first listed
            // animation, which exists because each map entry was created by a push_back.
            s.att("width", a.width).att("height", a.height).att("defaultAnimation", names ? names->defaultAnimation : anims.front());
            for (int anim : anims) {
                std::string name = "Animation " + std::to_string(anim);
                // With names {"idle", "leva", "prava"}, animation 2 takes the third entry. An
                // animation past the end of the list keeps "Animation n".
                if (names && anim < int(names->names.size())) name = names->names[size_t(anim)];
                const std::string file = "assets/graphics/1x/sprite-" + std::to_string(sprite) + "-" + std::to_string(anim) + ".png";
                // A failed image stops the whole method, and the sprite and actor for this type
                // are not added.
                if (!image(drawActorFrame(a, anim, int(anims.size()), name), file)) return false;
                Xml& e = s.add(Xml("anim"));
                e.att("id", anim).att("name", name).att("width", a.width).att("height", a.height);
                // The origin is the centre: width 33 gives "16.5".
                e.att("originx", numberText(a.width / 2.0)).att("originy", numberText(a.height / 2.0));
                e.att("numframes", 1).att("across", 1).att("down", 1).att("loop", "true").att("sync", "false");
                e.att("durations", "100");
                if (collides(a.group)) {
                    // The data gives the point count, then x,y pairs. For 32×16 it reads
                    // 4,0,0,32,0,32,16,0,16.
                    const std::string w = std::to_string(a.width), h = std::to_string(a.height);
                    // Top-left corner first: it places the box.
                    e.add(Xml("poly")).att("id", 0).att("sensor", "true").att("data", "4,0,0," + w + ",0," + w + "," + h + ",0," + h);
                }
            }
            resources_.add(std::move(s));
            graphicIDs_.push_back(sprite);

            Xml actor("actor");
            actor.att("id", a.id).att("name", std::string(a.description) + " [" + std::to_string(a.id) + "]");
            actor.att("sprite", sprite).att("gid", a.group).att("physicsMode", 1);
            // 1029 is the only type written as not pausable.
            actor.att("pausable", a.id == 1029 ? "false" : "true");
            // This id matches the actor-events behaviour that behaviorsXml writes for the same
            // type.
            actor.att("eventsnippetid", ACTOR_EVENTS_BASE + a.id);
            addTypeBehaviors(actor.add(Xml("snippets")), a);
            resources_.add(std::move(actor));
        }
        return true;
    }

    // The designer behaviours every actor of the type starts with, beside its own script.
    static void addTypeBehaviors(Xml& snippets, const ActorDef& a) {
        // Group 7 adds blink and drifting types add drift, so one type can get both.
        if (a.group == 7) snippets.add(Xml("snip")).att("id", BLINK_BEHAVIOR).att("enabled", "true");
        if (drifts(a.id)) snippets.add(Xml("snip")).att("id", DRIFT_BEHAVIOR).att("enabled", "true");
    }

    // A placement's own behaviour values take the place of its type's, so they list every
    // behaviour of the type: the designer ones, then its own script with the given values.
    static void addPlacedBehaviors(Xml& actor, const Placement& p, const ActorDef& a) {
        Xml& snippets = actor.add(Xml("snippets"));
        addTypeBehaviors(snippets, a);
        Xml& own = snippets.add(Xml("snip")).att("id", ACTOR_EVENTS_BASE + a.id).att("enabled", "true");
        const std::vector<AttributeDef>& declared = placedAttributes(a.id);
        // Each value whose field is declared becomes an element named by the attribute's type,
        // with its position in the declared list as id. For example "_facingvector" at position 0
        // with "30" gives number id 0, val 30. Values naming no declared field are skipped here.
        for (const PlacedValue& v : p.values)
            for (size_t k = 0; k < declared.size(); ++k)
                if (std::string(declared[k].field) == v.field)
                    own.add(Xml(declared[k].type)).att("id", int(k)).att("val", v.value);
    }

    // Each background is drawn to background-<id>-0.png. Scrolling ones get dy 2, the rest dy 0.
    bool writeBackgrounds() {
        for (const BackgroundDef& b : backgrounds()) {
            if (!image(drawBackground(b), "assets/graphics/1x/background-" + std::to_string(b.id) + "-0.png")) return false;
            Xml& e = resources_.add(Xml("background"));
            e.att("id", b.id).att("name", b.name).att("dx", 0).att("dy", b.scrolls ? 2 : 0);
            e.att("xpf", 0).att("ypf", 0).att("numframes", 0).att("durations", "").att("repeats", "true");
            graphicIDs_.push_back(b.id);
        }
        return true;
    }

    // Each font writes a .fnt and a .png. After the table's fonts, a size 14 default font is
    // written into assets/graphics; it is listed for the manifest but added to neither resources
    // nor the atlas.
    bool writeFonts() {
        for (const FontDef& f : fonts()) {
            const std::string base = "assets/graphics/1x/font-" + std::to_string(f.id);
            if (!writeFont(f.size, f.color, (root_ / (base + ".fnt")).string(), (root_ / (base + ".png")).string(),
                           "font-" + std::to_string(f.id) + ".png"))
                return false;
            list(AssetType::TEXT, base + ".fnt");
            list(AssetType::IMAGE, base + ".png");
            resources_.add(Xml("font")).att("id", f.id).att("name", "font " + std::to_string(f.id));
            graphicIDs_.push_back(f.id);
        }
        if (!writeFont(14, 0xFFFFFFFF, (root_ / "assets/graphics/default-font.fnt").string(),
                       (root_ / "assets/graphics/default-font.png").string(), "default-font.png"))
            return false;
        list(AssetType::TEXT, "assets/graphics/default-font.fnt");
        list(AssetType::IMAGE, "assets/graphics/default-font.png");
        return true;
    }

    // Four 32×32 tiles in one row. Tile k shows frame k and has collision -1. tiles() fills scene
    // cells with this same TILESET_ID.
    bool writeTileset() {
        if (!image(drawTileset(), "assets/graphics/1x/tileset-" + std::to_string(TILESET_ID) + ".png")) return false;
        Xml& t = resources_.add(Xml("tileset"));
        t.att("id", TILESET_ID).att("name", "end4 glow").att("across", 4).att("down", 1).att("tw", 32).att("th", 32);
        for (int k = 0; k < 4; ++k)
            t.add(Xml("tile")).att("id", k).att("collision", -1).att("data", "").att("frames", k).att("durations", "100");
        graphicIDs_.push_back(TILESET_ID);
        return true;
    }

    // Starts one task per sound at once. Each lambda holds a reference to an element of the static
    // sounds() table, which outlives the tasks.
    bool writeSounds() {
        std::vector<std::future<bool>> jobs;
        for (const SoundDef& s : sounds())
            jobs.push_back(std::async(std::launch::async, [this, &s] { return writeSound(s, (root_ / soundPath(s)).string()); }));
        bool ok = true;
        // j.get() comes first, so every task is waited for even after one has failed.
        for (auto& j : jobs) ok = j.get() && ok;
        return ok;
    }

    // Music streams and loops. Sound 1042 also loops; every other sound plays once.
    void listSounds() {
        for (const SoundDef& s : sounds()) {
            Xml& e = resources_.add(Xml("sound"));
            e.att("id", s.id).att("name", s.name).att("stream", s.music ? "true" : "false");
            e.att("loop", s.id == 1042 || s.music ? "true" : "false").att("pan", 0).att("volume", 1).att("type", "ogg");
            list(s.music ? AssetType::MUSIC : AssetType::SOUND, soundPath(s));
        }
    }

    // The 1024×640 size matches the screen scenes, and default scene 23 is the menu.
    std::string gameXml() const {
        Xml g("game");
        g.att("width", 1024).att("height", 640).att("awidth", 1024).att("aheight", 640).att("scale", 1);
        g.att("defaultSceneID", 23);
        g.add(Xml("collisions"));
        std::string members;
        // Each id is followed by a comma, so ids 121 and 750 give "121,750,".
        for (int id : graphicIDs_) members += std::to_string(id) + ",";
        Xml& atlases = g.add(Xml("atlases"));
        atlases.add(Xml("atlas")).att("id", 0).att("name", "Default").att("members", members).att("allScenes", "true");
        Xml& gs = g.add(Xml("groups"));
        for (const Group& grp : groups()) gs.add(Xml("group")).att("id", grp.id).att("name", grp.name);
        Xml& cg = g.add(Xml("cgroups"));
        for (auto [a, b] : collisionPairs()) cg.add(Xml("cgroup")).att("g1", a).att("g2", b);
        Xml& attrs = g.add(Xml("attributes"));
        // n keeps counting from the game attributes into the link texts, so the links take the ids
        // after the last game attribute.
        int n = 0;
        for (const GameAttribute& a : gameAttributes()) {
            Xml& e = attrs.add(Xml(a.isBool ? "bool" : "number"));
            e.att("id", n++).att("name", a.name).att("value", a.isBool ? (a.flag ? "true" : "false") : numberText(a.number));
        }
        for (const LinkAddress& link : linkAddresses())
            attrs.add(Xml("text")).att("id", n++).att("name", link.setting).att("value", link.address);
        return g.text();
    }

    // Only id and name per scene; each scene's content goes in its own file from writeScene.
    static std::string scenesXml() {
        Xml s("scenes");
        for (const SceneDef& d : scenes()) s.add(Xml("scene")).att("id", d.id).att("name", d.name);
        return s.text();
    }

    // Holds three kinds of behaviour: the designer ones, one scene-events behaviour per scene and
    // one actor-events behaviour per type. Their ids are the ones the snippet lists in
    // resources.xml and the scene files refer to.
    static std::string behaviorsXml() {
        Xml list("behaviors");
        for (const BehaviorDef& b : designBehaviors()) {
            Xml& e = list.add(Xml("behavior"));
            e.att("id", b.id).att("name", b.className).att("type", b.sceneBehavior ? "scene" : "actor");
            e.att("class", std::string("scripts.") + b.className);
            int n = 0;
            for (const AttributeDef& a : b.attributes) {
                Xml& at = e.add(Xml(a.type));
                at.att("id", n++).att("name", a.field).att("fullname", a.fullName).att("hidden", "false");
                // A null default leaves the attribute out.
                if (a.defaultValue) at.att("defaultValue", a.defaultValue);
            }
        }
        for (const SceneDef& s : scenes()) {
            const std::string cls = "SceneEvents_" + std::to_string(s.id);
            // SCENE_EVENTS_BASE + id matches the eventsnippetid that writeScene gives the scene.
            list.add(Xml("behavior")).att("id", SCENE_EVENTS_BASE + s.id).att("name", cls).att("type", "scene")
                .att("class", "scripts." + cls).att("attachedevent", "true");
        }
        for (const ActorDef& a : actorTypes()) {
            const std::string cls = "ActorEvents_" + std::to_string(a.id);
            Xml& e = list.add(Xml("behavior"));
            e.att("id", ACTOR_EVENTS_BASE + a.id).att("name", cls).att("type", "actor").att("class", "scripts." + cls);
            // An attached event hides its attributes from the script; one with attributes that
            // placements set is a plain behaviour.
            const std::vector<AttributeDef>& placed = placedAttributes(a.id);
            if (placed.empty()) e.att("attachedevent", "true");
            int n = 0;
            for (const AttributeDef& at : placed)
                e.add(Xml(at.type)).att("id", n++).att("name", at.field).att("fullname", at.fullName)
                    .att("hidden", "false").att("defaultValue", at.defaultValue);
        }
        return list.text();
    }

    bool writeScene(const SceneDef& s) {
        Xml x("scene");
        // depth is 1 only for scenes with a tile layer.
        x.att("depth", s.tileLayer >= 0 ? 1 : 0).att("width", s.width).att("height", s.height);
        x.att("tilew", 32).att("tileh", 32).att("gravx", 0).att("gravy", 0);
        x.att("eventsnippetid", SCENE_EVENTS_BASE + s.id);
        Xml& actors = x.add(Xml("actors"));
        int aid = 0;
        for (const Placement& p : s.actors) {
            // Ids count from 0 but the camera anchor keeps the id the mission scripts follow.
            int id = p.type == ANCHOR_TYPE ? ANCHOR_AID : aid++;
            // A non-anchor placement whose counter reaches ANCHOR_AID takes the next number
            // instead, leaving that id to the anchor.
            if (id == ANCHOR_AID && p.type != ANCHOR_TYPE) id = aid++;
            const ActorDef* a = findActor(p.type);
            Xml& actor = actors.add(Xml("actor"));
            // The group comes from the type, or is 2 when the type is unknown. "c" is true only
            // when the placement sets its own values, and only then are its behaviours written
            // out.
            actor.att("aid", id).att("x", p.x).att("y", p.y).att("sx", 1).att("sy", 1).att("z", p.layer).att("a", 0)
                .att("group", a ? a->group : 2).att("id", p.type).att("c", p.values.empty() ? "false" : "true");
            if (a && !p.values.empty()) addPlacedBehaviors(actor, p, *a);
        }
        Xml& snippets = x.add(Xml("snippets"));
        // Every mission gets combos first, then that scene's own behaviours, such as bubbles.
        if (s.mission) snippets.add(Xml("snip")).att("id", COMBOS_BEHAVIOR).att("enabled", "true");
        for (int behavior : s.behaviors) snippets.add(Xml("snip")).att("id", behavior).att("enabled", "true");
        // Empty sections, written with nothing inside.
        for (const char* empty : {"joints", "regions", "terrainRegions", "terrain"}) x.add(Xml(empty));
        Xml& layers = x.add(Xml("layers"));
        // Layer id and order are the position in s.layers, so a placement's layer number indexes
        // this list: in a mission, 0 Front, 1 Middle, 2 Back or end4.
        for (size_t k = 0; k < s.layers.size(); ++k) {
            const LayerDef& l = s.layers[k];
            const int id = int(k);
            if (l.kind == LayerDef::Actors) {
                layers.add(Xml("layer")).att("id", id).att("name", l.name).att("order", id).att("scrollFactorX", 1)
                    .att("scrollFactorY", 1).att("opacity", 100).att("blendMode", "normal");
            } else {
                // rid is the background id, which is -1 when bg() found no match.
                layers.add(Xml("background")).att("id", id).att("name", l.name).att("order", id)
                    .att("scrollFactorX", 0).att("scrollFactorY", 0).att("opacity", 100).att("blendMode", "normal")
                    .att("rid", l.background).att("customScrollFactor", "true");
            }
        }
        layers.add(Xml("color-bg")).att("red", 0).att("green", 0).att("blue", 0);
        const std::string base = "assets/data/scene-" + std::to_string(s.id);
        // Every scene gets both files. For a scene without tiles, the .scn holds an empty string.
        return writeText(base + ".xml", x.text()) && writeText(base + ".scn", tiles(s), AssetType::BINARY);
    }

    // The end4 glow: every fourth row a band of the four tiles, the rest empty.
    static std::string tiles(const SceneDef& s) {
        // A scene without a tile layer gets an empty string.
        if (s.tileLayer < 0) return {};
        // A mission's 1024×10240 gives 32 columns and 320 rows, 10240 cells in all.
        const int cols = s.width / 32, rows = s.height / 32;
        std::vector<std::pair<int, int>> cells;
        cells.reserve(size_t(cols) * rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells.emplace_back(r % 4 == 0 && c % 3 == 0 ? TILESET_ID : -1, r % 4 == 0 ? (c / 3 + r / 4) % 4 : 0);
        // The block sits on the scene's tile layer with a z order equal to that layer id.
        tessark::io::SceneTileBlock block;
        block.layerID = s.tileLayer;
        block.zOrder = s.tileLayer;
        block.runs = tessark::io::SceneTileFile::encodeCells(cells);
        return tessark::io::SceneTileFile::write({block});
    }

    // Builds one AssetData record per recorded file, using the path as its id. A serialization
    // error is reported and returns false. The manifest itself is not listed.
    bool writeManifest() {
        runtime::ArrayRef records = runtime::Array::make();
        for (auto& [type, path] : files_) {
            auto r = std::make_shared<tessark::AssetData>();
            r->type = type;
            r->path = path;
            r->id = path;
            records->push(runtime::Value(r));
        }
        std::string text;
        try {
            text = tessark::serialization::Serializer::run(runtime::Value(records));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ondric_content: could not write the manifest: %s\n", e.what());
            return false;
        }
        std::ofstream out(root_ / "manifest", std::ios::binary);
        out << text;
        // True only if the stream is still good after the write.
        return bool(out);
    }
};

}  // namespace

// Exits 2 on wrong usage, 1 when any step fails and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ondric_content <output folder>\n");
        return 2;
    }
    // Class registration runs once, before any generation step.
    tessark::DefaultAssetLibrary::registerClasses();
    return Generator(argv[1]).run() ? 0 : 1;
}
