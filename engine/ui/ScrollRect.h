// ScrollRect: a viewport over larger content that the player drags, with inertia and an
// elastic or clamped edge, reporting every move to its value-changed listeners.
#pragma once

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ComponentDescriptor;
class RectTransform;

// Settings are plain values that take effect at the next event or LateUpdate; their setters move
// nothing themselves. Drag state runs from OnBeginDrag to OnEndDrag, and LateUpdate takes over the
// motion once the drag has ended.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Unrestricted ignores the edges, Elastic lets the content overrun and springs it back, and
    // Clamped stops it at the edge. Describe casts a name's index to this enum, so the order
    // matters.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // With the normalized position (0..1 per axis; 0 is the left / bottom end).
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const;
    void SetContent(GameObject* content) { m_content = Ref<GameObject>(content); }
    // The viewport: its own object unless set.
    RectTransform* viewport() const;
    void SetViewport(GameObject* viewport) { m_viewport = Ref<GameObject>(viewport); }
    bool horizontal() const { return m_horizontal; }
    bool vertical() const { return m_vertical; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    void SetVertical(bool v) { m_vertical = v; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType m) { m_movementType = m; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float e) { m_elasticity = e; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }
    Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    // Ends coasting only: elastic content beyond an edge is still pulled back.
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    // Not const, because it refreshes the bounds before reading them.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    // Overridable: a subclass may act when a drag starts (after this runs).
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static void Describe(ComponentDescriptor& d);

protected:
    void LateUpdate() override;
    void OnEnable() override;

private:
    // A box in the viewport's local space. The comparison is exact, so even a tiny change counts
    // as a move to report.
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Ref<GameObject> m_content;
    Ref<GameObject> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    // The spring's smoothing time in seconds; smaller values pull back faster.
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    // The share of the velocity left after one second of coasting.
    float m_decelerationRate = 0.135f;
    // Units of content movement per unit of wheel delta.
    float m_scrollSensitivity = 30.0f;

    // In units of anchored position per second. Measured while dragging with inertia on, then used
    // up by the coasting or the spring.
    Vec2 m_velocity;
    bool m_dragging = false;
    // The press point in viewport space, and below it the content's position when the drag began;
    // valid only while m_dragging is set.
    Vec2 m_pointerStartLocalCursor;
    Vec2 m_contentStartPosition;
    // The content bounds are padded to at least the view's size, so they may be larger than the
    // content's own rect.
    Bounds m_viewBounds, m_contentBounds, m_prevViewBounds, m_prevContentBounds;
    Vec2 m_prevPosition;
    // False until the first LateUpdate with content after enabling; until then the previous values
    // must not be compared or reported.
    bool m_hasPrev = false;
};

}  // namespace engine
