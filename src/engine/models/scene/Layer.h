#pragma once
#include <memory>

#include "engine/models/scene/layers/RegularLayer.h"

namespace tessark::models::scene {

class TileLayer;

// An actor layer: its tiles, the container of its actors and the surfaces the
// drawing listeners draw on, bottom first.
class Layer : public layers::RegularLayer {
public:
    Layer(int ID, const std::string& layerName, int order, double scrollFactorX, double scrollFactorY,
          double opacity, std::optional<platform::BlendMode> blendMode, std::shared_ptr<TileLayer> tiles);
    ~Layer() override;

    std::shared_ptr<TileLayer> tiles;
    std::shared_ptr<platform::Sprite> underActors;
    std::shared_ptr<platform::Sprite> actorContainer;
    std::shared_ptr<platform::Sprite> overActors;
    std::shared_ptr<platform::Sprite> overlay;
    std::shared_ptr<platform::Sprite> bitmapOverlay;
    bool drawnOn = false;

    void updatePosition(double x, double y, double elapsed) override;
};

}  // namespace tessark::models::scene
