// Procedural art: shapes and colours by role, so every actor reads at a glance.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Content.h"
#include "platform/BitmapData.h"

namespace content {

namespace {

// Packs four channels into one ARGB word, clamping each to 0–255 first so overflowing arithmetic
// saturates; for example argb(255, 300, -5, 0) gives 0xFFFF0000.
uint32_t argb(int a, int r, int g, int b) {
    auto c = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}
// Channel extractors for ARGB words: alpha is the top byte and blue the bottom one.
int A(uint32_t c) { return int(c >> 24); }
int R(uint32_t c) { return int(c >> 16 & 255); }
int G(uint32_t c) { return int(c >> 8 & 255); }
int B(uint32_t c) { return int(c & 255); }

// Source-over blend of one pixel.
void blend(Image& im, int x, int y, uint32_t c) {
    // Off-image coordinates are dropped, so callers may draw shapes that cross the image edges.
    if (x < 0 || y < 0 || x >= im.width || y >= im.height) return;
    uint32_t& d = im.pixels[size_t(y) * im.width + x];
    const int sa = A(c), da = A(d);
    if (sa == 0) return;
    // Output alpha of source-over: a source at 128 over an opaque pixel gives 128 + 255*127/255 =
    // 255.
    const int oa = sa + da * (255 - sa) / 255;
    // Guards the division by oa in mix below.
    if (oa == 0) return;
    // Each channel is weighted by its alpha contribution and divided by the output alpha, giving
    // non-premultiplied colour; white at alpha 128 over opaque black gives (255*128 + 0)/255 =
    // 128.
    auto mix = [&](int s, int t) { return (s * sa + t * da * (255 - sa) / 255) / oa; };
    d = argb(oa, mix(R(c), R(d)), mix(G(c), G(d)), mix(B(c), B(d)));
}

// Replaces only the alpha byte, clamped to 0–255, and keeps the RGB of c.
uint32_t withAlpha(uint32_t c, int a) { return (c & 0xFFFFFF) | uint32_t(std::clamp(a, 0, 255)) << 24; }
// Scales the three colour channels by f and keeps alpha; f below 1 darkens, and f above 1
// saturates at 255 through argb.
uint32_t shade(uint32_t c, double f) {
    return argb(A(c), int(R(c) * f), int(G(c) * f), int(B(c) * f));
}

void fillRect(Image& im, int x, int y, int w, int h, uint32_t c) {
    // Loop bounds are clipped to the image, so the outside part of a box costs nothing, and a zero
    // or negative w or h draws nothing; every pixel is blended, so translucent colours mix with
    // what is already there.
    for (int j = std::max(0, y); j < std::min(im.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(im.width, x + w); ++i) blend(im, i, j, c);
}

void strokeRect(Image& im, int x, int y, int w, int h, int t, uint32_t c) {
    fillRect(im, x, y, w, t, c);
    fillRect(im, x, y + h - t, w, t, c);
    // The side bands run only between the top and bottom bands, so corner pixels are blended once
    // and a translucent border keeps an even alpha.
    fillRect(im, x, y + t, t, h - 2 * t, c);
    fillRect(im, x + w - t, y + t, t, h - 2 * t, c);
}

// Ellipse in the box (x, y, w, h); `ring` > 0 draws only a band of that width.
void ellipse(Image& im, double x, double y, double w, double h, uint32_t c, double ring = 0) {
    const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
    // A zero or negative size draws nothing and avoids dividing by a zero radius below.
    if (rx <= 0 || ry <= 0) return;
    for (int j = int(y); j < int(std::ceil(y + h)); ++j)
        for (int i = int(x); i < int(std::ceil(x + w)); ++i) {
            // Pixel centres are tested in coordinates normalised to the radii, so d is 1 on the
            // ellipse's edge.
            const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) continue;
            // The band keeps pixels where d is at least 1 - ring/min(rx, ry): with radii 10 and
            // ring 2 only d from 0.8 to 1 is drawn.
            if (ring > 0 && d < 1 - ring / std::min(rx, ry)) continue;
            blend(im, i, j, c);
        }
}

// Radial glow: opaque centre fading to nothing at the edge.
void glow(Image& im, double x, double y, double w, double h, uint32_t c) {
    const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
    for (int j = int(y); j < int(y + h); ++j)
        for (int i = int(x); i < int(x + w); ++i) {
            const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls with the square of the distance and is scaled by 1.6 then clamped by
            // withAlpha, so an opaque colour stays fully opaque out to about d = 0.21 and fades to
            // zero at the edge.
            if (d < 1) blend(im, i, j, withAlpha(c, int(A(c) * (1 - d) * (1 - d) * 1.6)));
        }
}

// Filled convex or concave polygon by even-odd scanlines.
void polygon(Image& im, const std::vector<std::pair<double, double>>& pts, uint32_t c) {
    // The vertical extent of the points limits the scanlines; with no points the range is empty
    // and nothing is drawn.
    double minY = 1e9, maxY = -1e9;
    for (auto& p : pts) minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    for (int j = std::max(0, int(minY)); j <= std::min(im.height - 1, int(maxY)); ++j) {
        // Each row is sampled at its pixel centre.
        const double sy = j + 0.5;
        std::vector<double> xs;
        for (size_t k = 0; k < pts.size(); ++k) {
            auto a = pts[k], b = pts[(k + 1) % pts.size()];
            // The half-open test counts a vertex shared by two edges once and skips horizontal
            // edges, so the division below never meets equal y values.
            if ((a.second <= sy) != (b.second <= sy))
                xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
        }
        // Sorted crossings pair up as enter and leave spans, which gives the even-odd rule.
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int i = int(std::ceil(xs[k] - 0.5)); i < int(std::ceil(xs[k + 1] - 0.5)); ++i) blend(im, i, j, c);
    }
}

// A deterministic pseudo-random sequence for stars and specks.
struct Lcg {
    // Generator state; the seed fixes the whole sequence, so the same seed always gives the same
    // art.
    uint32_t s;
    // Linear congruential step, wrapping modulo 2^32 through unsigned overflow.
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    // Drops the low 8 bits, whose cycles are shortest in such a generator, before reducing to
    // 0..n-1; n must be positive.
    int below(int n) { return int((next() >> 8) % uint32_t(n)); }
};

uint32_t hueColor(int k) {
    static const uint32_t palette[] = {0xFF4FC3F7, 0xFFFF8A65, 0xFFAED581, 0xFFBA68C8, 0xFFFFD54F,
                                       0xFF4DB6AC, 0xFFE57373, 0xFF9575CD, 0xFF81C784, 0xFFF06292};
    // The double modulo maps any k, negatives included, to an index 0..9: k = -3 gives 7 and k =
    // 13 gives 3.
    return palette[((k % 10) + 10) % 10];
}

void drawShip(Image& im, uint32_t body, int variant) {
    const double w = im.width, h = im.height;
    // Arrow-shaped hull with its nose at the top centre and a notch at 0.7 of the height.
    polygon(im, {{w / 2, 0}, {w, h * 0.85}, {w / 2, h * 0.7}, {0, h * 0.85}}, body);
    polygon(im, {{w / 2, h * 0.15}, {w * 0.62, h * 0.55}, {w * 0.38, h * 0.55}}, 0xFFE0F7FA);
    // Exhaust block under the notch, filling the bottom 15 percent of the frame.
    fillRect(im, int(w * 0.4), int(h * 0.85), int(w * 0.2), int(h * 0.15), 0xFFFFB74D);
    // Loadout marks: one dot per weapon choice.
    for (int k = 0; k < variant % 4; ++k) ellipse(im, 2 + k * 5, h - 6, 4, 4, 0xFFFFFFFF);
}

void drawEnemy(Image& im, uint32_t body, bool boss) {
    const double w = im.width, h = im.height;
    if (boss) {
        // Nose up: the bosses are turned half a circle when they enter.
        polygon(im, {{w / 2, 0}, {w, h * 0.45}, {w * 0.85, h}, {w * 0.15, h}, {0, h * 0.45}}, body);
        // A darker core from shade(0.6) first, then a small bright centre over it.
        ellipse(im, w * 0.3, h * 0.3, w * 0.4, h * 0.4, shade(body, 0.6));
        ellipse(im, w * 0.42, h * 0.42, w * 0.16, h * 0.16, 0xFFFFEB3B);
        // A translucent white frame sets boss frames apart.
        strokeRect(im, 0, 0, int(w), int(h), 2, withAlpha(0xFFFFFFFF, 90));
    } else {
        // Non-boss body is a triangle pointing down, opposite to the ship's nose.
        polygon(im, {{0, 0}, {w, 0}, {w / 2, h}}, body);
        ellipse(im, w * 0.3, h * 0.1, w * 0.4, h * 0.4, shade(body, 0.55));
        ellipse(im, w * 0.42, h * 0.2, w * 0.16, h * 0.16, 0xFFFFFFFF);
    }
}

void drawButton(Image& im, const std::string& anim) {
    // Blue is kept when the animation name matches none of the listed states.
    uint32_t fill = 0xFF1E88E5;
    if (anim == "locked" || anim == "lock" || anim == "off") fill = 0xFF616161;
    else if (anim == "active" || anim == "on") fill = 0xFF43A047;
    else if (anim == "1") fill = 0xFF8E24AA;
    else if (anim == "2") fill = 0xFFF4511E;
    // The whole button is first filled with the 80 percent shade, then the upper half gets the
    // full fill, leaving the lower half darker.
    fillRect(im, 0, 0, im.width, im.height, shade(fill, 0.8));
    fillRect(im, 2, 2, im.width - 4, im.height / 2 - 2, fill);
    strokeRect(im, 0, 0, im.width, im.height, 2, 0xFFFFFFFF);
}

// An enemy shot: the enemies' red with a hot amber rim inside a dark edge, so that it
// reads against the dark backgrounds and against bright stars, sparks and streaks.
void drawEnemyShot(Image& im) {
    const double w = im.width, h = im.height;
    // Edge and rim widths scale with the smaller side but never drop below one pixel; a 24 by 24
    // shot gets edge 2 and rim 3, so the amber ellipse spans 2 to 22 and the red one 5 to 19.
    const double edge = std::max(1.0, std::min(w, h) / 12), rim = std::max(1.0, std::min(w, h) / 8);
    // Layers go from outside in, each opaque ellipse covering the middle of the one before.
    ellipse(im, 0, 0, w, h, 0xFF1A0505);
    ellipse(im, edge, edge, w - 2 * edge, h - 2 * edge, 0xFFFFD030);
    ellipse(im, edge + rim, edge + rim, w - 2 * (edge + rim), h - 2 * (edge + rim), 0xFFFF1744);
    ellipse(im, w * 0.4, h * 0.4, w * 0.2, h * 0.2, 0xFFFFE0E0);
}

void drawLabels(Image& im, const std::vector<Label>& labels) {
    // Called after the art, so the text lies on top.
    for (const Label& l : labels) drawText(im, l.box.x, l.box.y, l.text, l.size, l.color);
}

}  // namespace

bool savePNG(const Image& image, const std::string& path) {
    platform::BitmapData bd(image.width, image.height, true, 0);
    // Copies the ARGB words byte for byte into the bitmap's buffer, relying on that buffer having
    // the same size and 32-bit pixel layout.
    std::memcpy(bd.pixels(), image.pixels.data(), image.pixels.size() * 4);
    return bd.savePNG(path);
}

Image drawActorFrame(const ActorDef& a, int anim, int animCount, const std::string& name) {
    Image im(a.width, a.height);
    const double w = a.width, h = a.height;
    const int variant = anim;
    switch (a.role) {
        case Role::Ship:
            // Animation 0 is grey, others take palette colours by index; the index also sets how
            // many loadout dots are drawn.
            drawShip(im, anim == 0 ? 0xFF90A4AE : hueColor(anim), variant);
            break;
        case Role::Enemy:
            // Orange marks animation 0 only when the sprite has several animations and the first
            // carries a name of its own; otherwise the body is the usual red.
            drawEnemy(im, anim == 0 && animCount > 1 && name != "Animation 0" ? 0xFFFF7043 : 0xFFE53935, false);
            if (name == "intro" || name == "trans" || name == "unit") strokeRect(im, 0, 0, a.width, a.height, 2, 0xC0FFFFFF);
            break;
        case Role::Boss:
            drawEnemy(im, anim == 0 ? 0xFF7B1FA2 : 0xFF455A64, true);
            break;
        case Role::EnemyShot:
            drawEnemyShot(im);
            break;
        case Role::PlayerShot: {
            // Shot colour is chosen by group; any group not listed is yellow.
            const uint32_t c = a.group == 11 || a.group == 4 ? 0xFFFFA726
                               : a.group == 20                ? 0xFF40C4FF
                               : a.group == 14                ? 0xFF76FF03
                               : a.group == 16                ? 0xFFEA80FC
                                                              : 0xFFFFFF00;
            glow(im, 0, 0, w, h, c);
            // A white core stretched vertically over the coloured glow.
            ellipse(im, w * 0.3, h * 0.05, w * 0.4, h * 0.9, 0xFFFFFFFF);
            break;
        }
        case Role::Coin:
            ellipse(im, 0, 0, w, h, 0xFFFFC107);
            // The inner ring is 2 px wide.
            ellipse(im, w * 0.2, h * 0.2, w * 0.6, h * 0.6, 0xFFFFE082, 2);
            if (anim == 1) ellipse(im, w * 0.4, h * 0.4, w * 0.2, h * 0.2, 0xFFFFFFFF);
            break;
        case Role::Bubble:
            // Translucent fill with a more opaque 3 px rim on the same ellipse.
            ellipse(im, 0, 0, w, h, 0x3080D8FF);
            ellipse(im, 0, 0, w, h, 0x9080D8FF, 3);
            break;
        // Popups get no art here; any text they carry comes from the labels at the end.
        case Role::Popup:
            break;
        case Role::Explosion:
            // The outer glow colour depends on group and id; a smaller yellowish glow is layered
            // over the centre.
            glow(im, 0, 0, w, h, a.group == 2 && (a.id == 454 || a.id == 801) ? 0xFF80D8FF : 0xFFFF9100);
            glow(im, w * 0.25, h * 0.25, w * 0.5, h * 0.5, 0xFFFFF59D);
            break;
        case Role::Button:
            drawButton(im, name);
            break;
        case Role::Banner:
            // The pause panel is opaque: it hides whatever banner it opens over.
            fillRect(im, 0, 0, a.width, a.height,
                     a.id == 1029 ? 0xFF102030 : name == "Animation 1" ? 0x60101010 : 0xC0102030);
            strokeRect(im, 0, 0, a.width, a.height, 2, 0xFFFFC400);
            break;
        case Role::Scenery: {
            // Light streaks, drawn additively over the backgrounds.
            Lcg rng{uint32_t(a.id) * 7919u};
            // Seeded from the id, so each scenery type gets the same 40 streaks every run:
            // vertical bars 2 px wide, 20 to 99 px long, alpha 40 to 99, in the id's palette
            // colour.
            for (int k = 0; k < 40; ++k) {
                // The three draws happen in this order per streak; reordering them shifts every
                // later streak.
                const int x = rng.below(a.width), y = rng.below(a.height), len = 20 + rng.below(80);
                fillRect(im, x, y, 2, len, withAlpha(hueColor(a.id), 40 + rng.below(60)));
            }
            break;
        }
        case Role::Picture:
            fillRect(im, 0, 0, a.width, a.height, 0xFF263238);
            strokeRect(im, 0, 0, a.width, a.height, 2, 0xFF90A4AE);
            // Picture 945 shows a ship in the next palette colour with anim loadout dots; other
            // pictures show a disc coloured by animation plus id.
            if (a.id == 945) drawShip(im, hueColor(anim + 1), anim);
            else ellipse(im, w * 0.2, h * 0.2, w * 0.6, h * 0.6, hueColor(anim + a.id));
            break;
        case Role::Drone:
            polygon(im, {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}, 0xFF26A69A);
            ellipse(im, w * 0.35, h * 0.35, w * 0.3, h * 0.3,
                    name == "leva" ? 0xFFFFEB3B : name == "prava" ? 0xFFFF5722 : 0xFFE0F2F1);
            break;
        case Role::Indicator:
            fillRect(im, 0, 0, a.width, a.height, name == "loading" ? 0xA0F44336 : 0xA076FF03);
            break;
        case Role::Decoration:
            polygon(im, {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}, 0x80E040FB);
            ellipse(im, w * 0.3, h * 0.3, w * 0.4, h * 0.4, 0xC0FFFFFF);
            break;
        case Role::Invisible:
            break;
    }
    // Labels come from the actor and animation name and are drawn over everything in the frame.
    drawLabels(im, actorLabels(a, name));
    return im;
}

Image drawBackground(const BackgroundDef& bg) {
    // Backgrounds are always 1024 by 640 whatever the background definition says.
    Image im(1024, 640);
    // The seed comes from the id, so stars, rings and specks repeat exactly for the same
    // background.
    Lcg rng{uint32_t(bg.id) * 2654435761u + 1};
    const uint32_t tint = hueColor(bg.id);
    if (bg.opaque) {
        // Vertical gradient that returns to its start colour, so the image tiles.
        for (int y = 0; y < 640; ++y) {
            // t is a raised cosine: 0 at row 0, 1 at row 320 and back to 0 at row 640, so the ends
            // match; a tint red of 200 gives red 8 at the top and 8 + 36 = 44 in the middle.
            const double t = 0.5 - 0.5 * std::cos(y * 2 * M_PI / 640);
            const uint32_t c = argb(255, int(8 + R(tint) * 0.18 * t), int(10 + G(tint) * 0.18 * t),
                                    int(24 + B(tint) * 0.25 * t));
            // Written directly rather than blended, since the gradient is the opaque base.
            for (int x = 0; x < 1024; ++x) im.pixels[size_t(y) * 1024 + x] = c;
        }
    }
    if (bg.scrolls) {
        // Stars stay dim and grey, below every enemy shot's rim.
        for (int k = 0; k < 160; ++k) {
            // 160 grey stars of 1 or 2 px with alpha 50 to 129.
            const int x = rng.below(1024), y = rng.below(640), s = 1 + rng.below(2);
            fillRect(im, x, y, s, s, withAlpha(0xFF7A84A0, 50 + rng.below(80)));
        }
        if (!bg.opaque)
            for (int k = 0; k < 12; ++k) {
                // Positions stay 120 px from the right and bottom edges and sizes stay below 120,
                // so each ring fits inside the image.
                const int x = rng.below(1024 - 120), y = rng.below(640 - 120), s = 30 + rng.below(90);
                ellipse(im, x, y, s, s, withAlpha(tint, 50), 3);
            }
        else
            for (int x = 0; x < 1024; x += 128) fillRect(im, x, 0, 1, 640, withAlpha(tint, 40));
    }
    // Specks draw from the same generator after stars and rings, so their positions depend on
    // those draws; they stay in the top 600 rows.
    if (bg.id == 379)
        for (int k = 0; k < 200; ++k) fillRect(im, rng.below(1024), rng.below(600), 2, 2, 0xFFFFFFFF);
    drawLabels(im, backgroundLabels(bg));
    return im;
}

Image drawTileset() {
    Image im(128, 32);
    for (int k = 0; k < 4; ++k) {
        // Four 32 px tiles side by side, each a glow in its own palette colour.
        glow(im, k * 32, 0, 32, 32, hueColor(k + 3));
        // A 2 px line at each tile's centre, brighter from tile to tile: alpha 60, 100, 140 and
        // 180.
        fillRect(im, k * 32 + 15, 0, 2, 32, withAlpha(0xFFFFFFFF, 60 + 40 * k));
    }
    return im;
}

}  // namespace content
