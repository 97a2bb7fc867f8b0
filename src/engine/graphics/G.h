#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/graphics/DrawnActor.h"
#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {
class DisplayObject;
class Graphics;
struct Matrix;
class Tilesheet;
}  // namespace platform
namespace tessark::models {
class Font;
}

namespace tessark::graphics {

// The drawing surface handed to drawing listeners. Coordinates are the listener's
// scene units, scaled by scaleX/scaleY and placed at the origin (x, y). When the
// origin belongs to an actor that is not on the HUD, every operation adds the
// engine's camera translation for its own duration.
class G {
public:
    G();
    virtual ~G();

    std::vector<double> drawData;
    DrawnActor* actor = nullptr;
    bool drawActor = false;
    double firstY = 0;
    double firstX = 0;
    int32_t pointCounter = 0;
    bool drawPoly = false;
    std::vector<double> data{0, 0, 0};
    platform::Point point2;
    platform::Point point;
    platform::Rectangle rect;
    std::shared_ptr<models::Font> font;
    int32_t strokeColor = 0;
    int32_t fillColor = 0;
    int32_t strokeSize = 0;
    double alpha = 1.0;
    double scaleY;
    double scaleX;
    double y = 0;
    double x = 0;
    platform::DisplayObject* canvas = nullptr;
    platform::Graphics* graphics = nullptr;
    std::shared_ptr<models::Font> defaultFont;

    virtual void resetFont();
    virtual int32_t toARGB(int32_t rgb, int32_t newAlpha) const;
    virtual void drawImage(const std::shared_ptr<platform::BitmapData>& img, double x, double y, double angle = 0,
                           const platform::Matrix* matrix = nullptr);
    virtual void addPointToPolygon(double x, double y);
    virtual void beginDrawPolygon();
    virtual void endDrawingPolygon();
    virtual void beginFillPolygon();
    virtual void fillCircle(double x, double y, double radius);
    virtual void drawCircle(double x, double y, double radius);
    virtual void fillRoundRect(double x, double y, double width, double height, double arc);
    virtual void drawRoundRect(double x, double y, double width, double height, double arc);
    virtual void fillRect(double x, double y, double width, double height);
    virtual void drawRect(double x, double y, double width, double height);
    virtual void fillPixel(double x, double y);
    virtual void drawLine(double x1, double y1, double x2, double y2);
    virtual void drawString(std::string_view text, double x, double y);
    virtual void translateToActor(DrawnActor* a);
    virtual void translateToScreen();
    virtual void moveTo(double x, double y);
    virtual void translate(double dx, double dy);
    virtual void endGraphics();
    virtual void startGraphics();
    virtual void setFont(const std::shared_ptr<models::Font>& f);
    virtual void resetGraphicsSettings();

private:
    // Drawing is shifted by the camera: relative to an actor that is not on the HUD.
    bool shifted() const { return drawActor && (actor == nullptr || !actor->isHUDActor()); }
    void placeAtActor();
    const std::shared_ptr<platform::Tilesheet>& sheetFor(const std::shared_ptr<platform::BitmapData>& img);

    struct CachedSheet {
        std::shared_ptr<platform::Tilesheet> sheet;
        int width = 0;
        int height = 0;
    };
    // One-tile sheets of drawn images by image identity, so an image drawn every frame
    // reuses its sheet (and its texture). Kept small: cleared when it grows past a bound.
    std::unordered_map<const platform::BitmapData*, CachedSheet> sheets_;
};

}  // namespace tessark::graphics
