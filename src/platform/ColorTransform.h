/*
 * Holds a per-channel multiply-then-add colour change and composes two of them into one, so nested
 * transforms can be folded into a single transform before use.
 */
#pragma once

namespace platform {

// Per-channel colour change: channel' = channel × multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // this applied after `inner`: the result transforms like inner then this.
    void concat(const ColorTransform& inner) {
        // Offsets are updated first, while the multipliers still hold this transform's own values:
        // (c·mi + oi)·m + o = c·(mi·m) + (oi·m + o). For example, an inner offset of 10 with a
        // multiplier of 2 and an offset of 5 gives an offset of 25.
        redOffset += redMultiplier * inner.redOffset;
        greenOffset += greenMultiplier * inner.greenOffset;
        blueOffset += blueMultiplier * inner.blueOffset;
        alphaOffset += alphaMultiplier * inner.alphaOffset;
        redMultiplier *= inner.redMultiplier;
        greenMultiplier *= inner.greenMultiplier;
        blueMultiplier *= inner.blueMultiplier;
        alphaMultiplier *= inner.alphaMultiplier;
    }
    bool isIdentity() const {
        // The comparison is exact, so a multiplier of 0.9999999 left by concats is not identity.
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
