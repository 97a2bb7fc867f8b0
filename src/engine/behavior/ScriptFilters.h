#pragma once
#include "runtime/Value.h"

// Filter descriptions for actors: a list with the kind's tag first, then its numbers.
namespace tessark::behavior::filters {

runtime::Value createBrightnessFilter(double amount);
runtime::Value createSaturationFilter(double amount);
runtime::Value createHueFilter(double amount);
runtime::Value createSepiaFilter();
runtime::Value createTintFilter(int color, double amount = 1.0);
runtime::Value createNegativeFilter();
runtime::Value createGrayscaleFilter();

}  // namespace tessark::behavior::filters
