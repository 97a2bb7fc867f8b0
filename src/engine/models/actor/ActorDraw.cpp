// Drawing: the drawing matrix, filters, blend modes and the mouse over the drawn box.
#include "engine/models/actor/Actor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/graphics/BlendModes.h"
#include "engine/graphics/G.h"
#include "engine/graphics/SheetAnimation.h"
#include "engine/input/Input.h"
#include "engine/models/actor/ActorHelpers.h"
#include "engine/models/actor/Animation.h"
#include "engine/utils/Utils.h"
#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"
#include "runtime/ToInt.h"

namespace tessark::models {

using namespace actor_detail;

// Eases or copies the drawn position, then rebuilds transformMatrix from the pivot, scale,
// rotation and drawn position, and copies the result into the display transform. The order of
// steps is translate by the pivot, scale, rotate, then move to the drawn spot.
void Actor::updateDrawingMatrix(bool) {
    if (paused) return;
    if (smoothMove) {
        // On the first update the drawn position snaps to the real one, so the actor does not
        // glide in from its starting value.
        if (!firstMove) {
            drawX = realX;
            drawY = realY;
            firstMove = true;
        }
        // Moves the drawn value a fraction of the gap each update. It snaps when the gap is above
        // maxMove or at most minMove. Any step smaller than minMove is raised to minMove. With
        // multiplier 0.33, real 10 and drawn 0, the step is 3.3. With multiplier 0.05 and minMove
        // 1, the step of 0.5 becomes 1.
        auto ease = [this](double real, double& drawn, double& dist) {
            double d = real - drawn;
            dist = d;
            double ad = std::fabs(d);
            if (ad > maxMove || ad <= minMove) {
                drawn = real;
                return;
            }
            double step = d * moveMultiplier;
            if (std::fabs(step) <= minMove) step = d > 0 ? minMove : -minMove;
            drawn += step;
        };
        ease(realX, drawX, moveXDistance);
        ease(realY, drawY, moveYDistance);
    } else {
        drawX = realX;
        drawY = realY;
    }
    double S = Engine::SCALE;
    // The pivot is currOrigin offset by half the cached size in scaled units.
    transformPoint.x = currOrigin.x - cacheWidth * S * 0.5;
    transformPoint.y = currOrigin.y - cacheHeight * S * 0.5;
    transformMatrix.identity();
    transformMatrix.translate(-transformPoint.x * S, -transformPoint.y * S);
    transformMatrix.scale(realScaleX, realScaleY);
    if (realAngle != 0) transformMatrix.rotate(realAngle * RAD);
    double dx = drawX * S, dy = drawY * S;
    // Only the screen offset is rounded, so drawX and drawY keep their fractions for the next
    // eased step.
    if (Engine::pixelsnap) {
        dx = nearest(dx);
        dy = nearest(dy);
    }
    transformMatrix.translate(dx, dy);
    // The display object's transform takes the matrix.
    x = transformMatrix.tx;
    y = transformMatrix.ty;
    scaleX = realScaleX;
    scaleY = realScaleY;
    rotation = realAngle;
    updateMatrix = false;
    resetOrigin = false;
}

// ---------------------------------------------------------------------------
// Drawing, filters and blend modes

namespace {
// Visits only entries that are SheetAnimation; other display objects in the map are skipped.
template <class F>
void forEachSheet(runtime::OrderedMap<std::string, platform::DisplayObjectPtr>& map, F&& f) {
    for (auto& [n, obj] : map)
        if (auto* a = dynamic_cast<graphics::SheetAnimation*>(obj.get())) f(n, *a);
}

// A missing filter array reads as 0 for every position.
inline double filterNumber(const runtime::ArrayRef& f, int i) {
    return f ? f->get(i).asNumber() : 0;
}

// Values above 254 give 255 and below 1 give 0; others are truncated. For example, 254.5 gives
// 255, 0.9 gives 0 and 100.7 gives 100.
inline uint8_t clampByte(double v) {
    if (v > 254) return 255;
    if (v < 1) return 0;
    return uint8_t(runtime::truncToInt(v));
}
}  // namespace

// The mode is turned into its drawing name once, then set on every sheet animation.
void Actor::setBlendMode(const std::string& mode) {
    const std::string name = graphics::BlendModes::drawingName(mode);
    forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
        a.blendName = name;
        a.updateBitmap();
    });
}

void Actor::setBlendMode(platform::BlendMode mode) { setBlendMode(graphics::BlendModes::drawingName(mode)); }

void Actor::resetBlendMode() { setBlendMode("NORMAL"); }

// Item 0 of filters is itself an array. Its item 0 is the filter name and the numbers follow it.
// An empty or missing array does nothing.
void Actor::setFilter(const runtime::ArrayRef& filters) {
    if (!filters || filters->empty()) return;
    runtime::ArrayRef f = filters->get(0).asArray();
    if (!f || f->empty()) return;
    std::string fname = f->get(0).text();

    // Non-tint filters rewrite pixels in place. Before the first one, each sheet image is cloned
    // into backupAnimationMap, and the sheet gets a new Tilesheet over a second clone. Frame i
    // sits at column i % across and row i / across, so with across 4, frame 6 is at (2·width,
    // height). The backup happens once, so later filters act on already filtered pixels.
    if (fname != "TintFilter" && !animsBackedUp) {
        backupAnimationMap = std::make_unique<runtime::OrderedMap<std::string, std::shared_ptr<platform::BitmapData>>>();
        forEachSheet(animationMap, [&](const std::string& key, graphics::SheetAnimation& a) {
            auto bmp = a.tilesheet ? a.tilesheet->image() : nullptr;
            if (!bmp) return;
            (*backupAnimationMap)[key] = bmp->clone();
            auto sheet = std::make_shared<platform::Tilesheet>(bmp->clone());
            int across = std::max(1, a.framesAcross);
            for (int i = 0; i < a.numFrames; ++i)
                sheet->addTileRect(platform::Rectangle(double((i % across) * a.frameWidth),
                                                       double((i / across) * a.frameHeight), double(a.frameWidth),
                                                       double(a.frameHeight)));
            a.tilesheet = sheet;
            a.updateBitmap();
        });
        animsBackedUp = true;
    }

    // Tint changes no pixels. Each channel becomes min(1, value + 1 − amount), so r 0.2 with
    // amount 0.5 gives 0.7, and amount 0 gives 1 for every channel.
    if (fname == "TintFilter") {
        tint = true;
        double r = filterNumber(f, 1), g = filterNumber(f, 2), b = filterNumber(f, 3), amount = filterNumber(f, 4);
        forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
            a.tint = true;
            a.redValue = std::min(1.0, r + (1 - amount));
            a.greenValue = std::min(1.0, g + (1 - amount));
            a.blueValue = std::min(1.0, b + (1 - amount));
            a.updateBitmap();
        });
        return;
    }

    double m[12];
    // Positions 1–3 with 5 give red's coefficients and offset, 6–8 with 10 give green's, and 11–13
    // with 15 give blue's. Positions 4, 9 and 14 are not read.
    static constexpr int idx[12] = {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15};
    for (int i = 0; i < 12; ++i) m[i] = filterNumber(f, idx[i]);
    // Any name other than NegativeFilter or GrayscaleFilter is treated as a colour matrix.
    int kind = fname == "NegativeFilter" ? 0 : fname == "GrayscaleFilter" ? 1 : 2;

    forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
        auto bmp = a.tilesheet ? a.tilesheet->image() : nullptr;
        if (!bmp) return;
        uint32_t* px = bmp->pixels();
        if (!px) return;
        std::size_t n = std::size_t(bmp->width()) * std::size_t(bmp->height());
        // Pixels are packed alpha, red, green, blue. Alpha is kept as it is, and fully transparent
        // pixels are left untouched.
        for (std::size_t i = 0; i < n; ++i) {
            uint32_t p = px[i];
            uint32_t al = p >> 24;
            if (al == 0) continue;
            int R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
            int r, g, b;
            if (kind == 0) {
                r = 255 - R;
                g = 255 - G;
                b = 255 - B;
            } else if (kind == 1) {
                // The sum of halves can pass 255, hence the clamp. For example, (200, 100, 50)
                // gives 175, and (255, 255, 255) gives 382, clamped to 255.
                int grey = int(R * 0.5 + G * 0.5 + B * 0.5);
                grey = std::clamp(grey, 0, 255);
                r = g = b = grey;
            } else {
                r = clampByte(m[0] * R + m[1] * G + m[2] * B + m[3]);
                g = clampByte(m[4] * R + m[5] * G + m[6] * B + m[7]);
                b = clampByte(m[8] * R + m[9] * G + m[10] * B + m[11]);
            }
            px[i] = (al << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        }
        bmp->markChanged();
        a.updateBitmap();
    });
}

// With backups, the saved pixels are copied back into each sheet's current image and tint is
// cleared there. The backups and animsBackedUp are kept. Without backups, only the tint flags are
// cleared.
void Actor::clearFilters() {
    if (animsBackedUp) {
        if (!backupAnimationMap) return;
        for (auto& [key, saved] : *backupAnimationMap) {
            platform::DisplayObjectPtr* obj = animationMap.find(key);
            auto* a = obj ? dynamic_cast<graphics::SheetAnimation*>(obj->get()) : nullptr;
            if (!a || !saved || !a->tilesheet || !a->tilesheet->image()) continue;
            a->tilesheet->image()->copyPixels(*saved, saved->rect(), platform::Point(0, 0));
            a->tint = false;
            a->updateBitmap();
        }
    } else if (tint) {
        forEachSheet(animationMap, [&](const std::string&, graphics::SheetAnimation& a) {
            a.tint = false;
            a.updateBitmap();
        });
    }
}

bool Actor::drawsImage() { return drawActor; }

// Sets both the current animation and every entry of the map, since the current one is set
// separately.
void Actor::setAnimationsVisible(bool v) {
    if (currAnimation) currAnimation->visible = v;
    for (auto& [n, anim] : animationMap)
        if (anim) anim->visible = v;
}

void Actor::disableActorDrawing() {
    drawActor = false;
    setAnimationsVisible(false);
}

void Actor::enableActorDrawing() {
    drawActor = true;
    setAnimationsVisible(true);
}

std::shared_ptr<platform::BitmapData> Actor::getCurrentImage() {
    return currAnimationAsAnim ? currAnimationAsAnim->getCurrentImage() : nullptr;
}

// Draws the current animation at g's position, adding the camera offset only when g->drawActor is
// set. For positive angles it rebuilds a matrix about the collision position. It then shifts the
// draw point by the gap between that matrix's translation and transformMatrix's.
void Actor::drawImage(graphics::G* g) {
    if (!g || !currAnimationAsAnim) return;
    double x_ = g->x, y_ = g->y;
    if (g->drawActor) {
        x_ += Engine::cameraX;
        y_ += Engine::cameraY;
    }
    if (realAngle > 0) {
        double S = Engine::SCALE;
        drawMatrix.identity();
        transformPoint.x = -cacheWidth * S * 0.5;
        transformPoint.y = -cacheHeight * S * 0.5;
        drawMatrix.translate(-transformPoint.x * S, -transformPoint.y * S);
        drawMatrix.scale(realScaleX, realScaleY);
        drawMatrix.rotate(realAngle * RAD);
        drawMatrix.translate(colX * S, colY * S);
        x_ += transformMatrix.tx - drawMatrix.tx;
        y_ += transformMatrix.ty - drawMatrix.ty;
    }
    currAnimationAsAnim->draw(*g, x_, y_, realAngle * RAD, g->alpha);
}

// ---------------------------------------------------------------------------
// Mouse, size and physical properties

bool Actor::isMouseOver() {
    // Converts the mouse into world units. HUD actors ignore the camera.
    double S = Engine::SCALE;
    double mx, my;
    if (isHUD) {
        mx = Input::mouseX / S;
        my = Input::mouseY / S;
    } else {
        mx = (Input::mouseX - Engine::cameraX) / S;
        my = (Input::mouseY - Engine::cameraY) / S;
    }
    // The box grows by half the cached size, floored, times the extra scale on each side. For
    // example, width 33 at scaleX 2 gives offX 16, so the box spans colX − 16 to colX + 49.
    double offX = runtime::floorToInt(cacheWidth / 2) * (scaleX - 1);
    double offY = runtime::floorToInt(cacheHeight / 2) * (scaleY - 1);
    double left = colX - offX, top = colY - offY;
    // The mouse is rotated by the angle about the box's pivot and then tested against the
    // unrotated box.
    if (rotation != 0) {
        double a = rotation * RAD;
        double px = currOrigin.x + left, py = currOrigin.y + top;
        double dx = mx - px, dy = my - py;
        mx = px + std::cos(a) * dx + std::sin(a) * dy;
        my = py - std::sin(a) * dx + std::cos(a) * dy;
    }
    return mx >= left && my >= top && mx < left + cacheWidth + 2 * offX && my < top + cacheHeight + 2 * offY;
}

// Each query combines the hit test with the matching Input state of the current frame.
bool Actor::isMouseHover() { return isMouseOver() && Input::mouseUp; }
bool Actor::isMouseDown() { return isMouseOver() && Input::mouseDown; }
bool Actor::isMousePressed() { return isMouseOver() && Input::mousePressed; }
bool Actor::isMouseReleased() { return isMouseOver() && Input::mouseReleased; }

}  // namespace tessark::models
