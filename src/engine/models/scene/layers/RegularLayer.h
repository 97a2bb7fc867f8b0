#pragma once
#include <optional>
#include <string>

#include "platform/BlendMode.h"
#include "platform/Sprite.h"

namespace tessark::models::scene::layers {

// Base of the scene layers: identity, drawing order and parallax factors.
class RegularLayer : public platform::Sprite {
public:
    RegularLayer(int ID, const std::string& layerName, int order, double scrollFactorX, double scrollFactorY,
                 double opacity, std::optional<platform::BlendMode> blendMode)
        : ID(ID), layerName(layerName), order(order), scrollFactorX(scrollFactorX), scrollFactorY(scrollFactorY) {
        alpha = opacity;
    }

    int ID;
    std::string layerName;
    int order;
    double scrollFactorX;
    double scrollFactorY;

    // Places the layer for the camera offset (display pixels, 0 or negative).
    virtual void updatePosition(double x, double y, double elapsed) {}
};

}  // namespace tessark::models::scene::layers
