// Transform: an object's 2D place: local position, rotation about z (degrees) and scale,
// and conversions between local and world space.
#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/PictureChanges.h"

namespace engine {

class GameObject;
class RectTransform;

// Owned by its GameObject (one each, never shared). For an object with a RectTransform the
// local position is derived from the anchored position and the parent's rect.
class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_owner; }
    // The parent object's transform, or nullptr for a root.
    Transform* parent() const;

    Vec2 localPosition() const;
    void SetLocalPosition(Vec2 p);
    float localRotation() const { return m_localRotation; }  // degrees about z
    void SetLocalRotation(float degrees) {
        if (degrees == m_localRotation) return;
        m_localRotation = degrees;
        Moved();
    }
    Vec2 localScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s) {
        if (s == m_localScale) return;
        m_localScale = s;
        Moved();
    }

    // World space.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float degrees);
    Vec2 lossyScale() const;

    Affine2 localMatrix() const;
    Affine2 localToWorldMatrix() const;
    Affine2 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    Vec2 TransformVector(Vec2 local) const { return localToWorldMatrix().MultiplyVector(local); }

    bool isRect() const { return m_isRect; }
    RectTransform* AsRect();
    const RectTransform* AsRect() const;

    // Copies position, rotation and scale (and rect data when both are rects).
    virtual void CopyFrom(const Transform& other);

    // What this transform and those below it derive from their parents (world matrix, rect)
    // is worked out again on its next use: after a change of parent, or of the transform's
    // kind above them. Changes through the setters do it themselves.
    void ParentChanged() const { Invalidate(true); }

protected:
    Transform(GameObject* owner, bool isRect) : m_owner(owner), m_isRect(isRect) {}

    // A change to this transform's own fields: the picture may differ, and what this
    // transform and everything below it derive is stale.
    void Moved() {
        PictureChanges::NoteLooks();
        if (m_catcherFreeAt != PictureChanges::CatchersEpoch()) NoteTouchesBelow();
        Invalidate(false);
    }

    GameObject* m_owner;
    Vec2 m_localPosition;  // plain transforms only; a rect derives it
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1.0f, 1.0f};

    // Derived values kept until something they depend on changes. A drawn frame asks every
    // picture's world matrix and rect, each of which climbs to the root: kept, a frame costs
    // one step per object instead of one per object and ancestor (squared, for rects).
    // Invariant: a stale transform has only stale transforms below it, so marking a subtree
    // stops where it finds one already stale.
    mutable bool m_worldStale = true;
    mutable bool m_rectStale = false;  // rects only
    mutable Affine2 m_world;
    // PictureChanges::CatchersEpoch() when nothing at or below this object was found to catch
    // or place touches (0: not looked at since).
    mutable std::uint64_t m_catcherFreeAt = 0;

private:
    friend class GameObject;
    void Invalidate(bool force) const;
    void NoteTouchesBelow() const;
    bool m_isRect = false;
};

}  // namespace engine
