// Image: a UI graphic showing a sprite (or a plain colour): simple, nine-sliced, tiled or
// filled, with a fill amount the tweens drive and an optional custom hit filter.
#pragma once

#include <functional>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiInterfaces.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values per method:
//   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
//   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180: 0 bottom, 1 left, 2 top, 3 right.  Radial360: 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic, public ILayoutElement, public IFillTarget {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Loads the sprite by resource path; an unknown path clears it (and returns false).
    bool SetSpritePath(std::string_view path);

    ImageType type() const { return m_type; }
    void SetType(ImageType t) { m_type = t; SetVerticesDirty(); }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; SetVerticesDirty(); }
    bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool v) { m_fillCenter = v; SetVerticesDirty(); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; SetVerticesDirty(); }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int o) { m_fillOrigin = o; SetVerticesDirty(); }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool v) { m_fillClockwise = v; SetVerticesDirty(); }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) override;
    float GetFillAmount() const override { return m_fillAmount; }
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { m_pixelsPerUnitMultiplier = m > 0.01f ? m : 0.01f; SetVerticesDirty(); }

    // A screen point over the image counts as a hit only when the filter agrees.
    using HitFilter = std::function<bool(Vec2 screenPoint, const Camera* eventCamera)>;
    void SetHitFilter(HitFilter filter) {
        m_hitFilter = std::move(filter);
        PictureChanges::Note();  // what a resting pointer is over
    }
    bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const override;

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<const Texture> mainTexture() const override;
    std::shared_ptr<const Texture> mainTextureFor(Vec2 screenPerUnit) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    static void Describe(ComponentDescriptor& d);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void PopulateSimple(VertexHelper& vh, Rect r) const;
    void PopulateSliced(VertexHelper& vh, Rect r) const;
    void PopulateTiled(VertexHelper& vh, Rect r) const;
    void PopulateFilled(VertexHelper& vh, Rect r) const;
    Rect DrawingRect() const;

    std::shared_ptr<const Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    float m_pixelsPerUnitMultiplier = 1.0f;
    HitFilter m_hitFilter;
};

}  // namespace engine
