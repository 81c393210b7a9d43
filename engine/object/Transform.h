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
        PictureChanges::Note();
    }
    Vec2 localScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s) {
        if (s == m_localScale) return;
        m_localScale = s;
        PictureChanges::Note();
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

protected:
    Transform(GameObject* owner, bool isRect) : m_owner(owner), m_isRect(isRect) {}

    GameObject* m_owner;
    Vec2 m_localPosition;  // plain transforms only; a rect derives it
    float m_localRotation = 0.0f;
    Vec2 m_localScale{1.0f, 1.0f};

private:
    friend class GameObject;
    bool m_isRect = false;
};

}  // namespace engine
