/*
 * Builds filter descriptions as runtime lists, with the tag naming the filter first and then its
 * numbers. The brightness, saturation, hue and sepia kinds start from a utils::ColorMatrix, adjust
 * it and flatten it through tagged(). Tint carries its own four numbers, and negative and
 * grayscale carry only the tag.
 */
#include "engine/behavior/ScriptFilters.h"

#include <vector>

#include "engine/utils/ColorMatrix.h"
#include "runtime/Array.h"

namespace tessark::behavior::filters {

namespace {

runtime::Value tagged(const char* tag, const utils::ColorMatrix& matrix) {
    std::vector<double> numbers;
    // The numbers follow the tag in toArray's order.
    matrix.toArray(numbers);
    auto list = runtime::Array::make();
    list->push(tag);
    for (double n : numbers) list->push(n);
    return list;
}

runtime::Value tagOnly(const char* tag) { return runtime::Array::make({runtime::Value(tag)}); }

}  // namespace

runtime::Value createBrightnessFilter(double amount) {
    utils::ColorMatrix m;
    // Percent to fraction: 50 becomes 0.5.
    m.adjustBrightness(amount / 100);
    return tagged("BrightnessFilter", m);
}

runtime::Value createSaturationFilter(double amount) {
    utils::ColorMatrix m;
    m.adjustSaturation(amount / 100);
    return tagged("SaturationFilter", m);
}

runtime::Value createHueFilter(double amount) {
    utils::ColorMatrix m;
    // The hue amount is passed on unchanged, unlike brightness and saturation; saturation is then
    // adjusted by 1 on the same matrix.
    m.adjustHue(amount);
    m.adjustSaturation(1);
    return tagged("HueFilter", m);
}

runtime::Value createSepiaFilter() {
    utils::ColorMatrix m;
    m.set({0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0, 0, 0, 0, 1, 0});
    return tagged("SepiaFilter", m);
}

runtime::Value createTintFilter(int color, double amount) {
    // Splits 0xRRGGBB into channels in 0..1: 0xFF8000 gives 1.0, 128/255 and 0, followed by amount
    // as given.
    auto c = std::uint32_t(color);
    return runtime::Array::make({runtime::Value("TintFilter"), runtime::Value(((c >> 16) & 0xFF) / 255.0),
                                 runtime::Value(((c >> 8) & 0xFF) / 255.0), runtime::Value((c & 0xFF) / 255.0),
                                 runtime::Value(amount)});
}

// Tag only, with no numbers after it.
runtime::Value createNegativeFilter() { return tagOnly("NegativeFilter"); }
runtime::Value createGrayscaleFilter() { return tagOnly("GrayscaleFilter"); }

}  // namespace tessark::behavior::filters
