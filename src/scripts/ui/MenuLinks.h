#pragma once
#include <array>
#include <string>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// A button that leads to another scene on the press, fading through black.
class SceneButton : public tessark::behavior::ActorScript {
public:
    struct Row {
        int typeID;
        int scene;
    };

    SceneButton(const Row& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const Row& row_;
};

const SceneButton::Row* sceneButtonRow(int typeID);

ONDRIC_ROW_SCRIPT(SceneButton, sceneButtonRow, 1058)
ONDRIC_ROW_SCRIPT(SceneButton, sceneButtonRow, 1022)

// A notice shown until the tutorial has been started once ("notified"); a press
// puts it away for this visit.
class ActorEvents_1062 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_1062)
    using ActorScript::ActorScript;

    void init() override;
};

// A button that opens a web page on the release over it. The address is a text
// game attribute that the game data sets.
class LinkButton : public tessark::behavior::ActorScript {
public:
    struct Row {
        int typeID;
        const char* addressSetting;  // game attribute holding the address
        bool hoverFade;
    };

    LinkButton(const Row& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const Row& row_;
    void openOnRelease();
};

const LinkButton::Row* linkButtonRow(int typeID);

ONDRIC_ROW_SCRIPT(LinkButton, linkButtonRow, 638)
ONDRIC_ROW_SCRIPT(LinkButton, linkButtonRow, 640)
ONDRIC_ROW_SCRIPT(LinkButton, linkButtonRow, 642)
ONDRIC_ROW_SCRIPT(LinkButton, linkButtonRow, 644)
ONDRIC_ROW_SCRIPT(LinkButton, linkButtonRow, 1025)

}  // namespace scripts
