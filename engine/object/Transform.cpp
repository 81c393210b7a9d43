/*
 * Converts between local and world space, climbing the owner's parents and caching each world
 * matrix until it is marked stale. Setters end in Moved(), which marks the subtree through
 * Invalidate; the next read rebuilds the matrices from the highest stale ancestor down.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = m_owner ? m_owner->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

RectTransform* Transform::AsRect() { return m_isRect ? static_cast<RectTransform*>(this) : nullptr; }

const RectTransform* Transform::AsRect() const { return m_isRect ? static_cast<const RectTransform*>(this) : nullptr; }

Vec2 Transform::localPosition() const {
    // In a parent spanning -100 to 100 on x, with both anchors at 0, an anchored x of 30 gives a
    // local x of -70.
    if (const RectTransform* r = AsRect()) return r->AnchorReference() + r->anchoredPosition();
    return m_localPosition;
}

void Transform::SetLocalPosition(Vec2 p) {
    if (RectTransform* r = AsRect()) r->SetAnchoredPosition(p - r->AnchorReference());
    else if (!(p == m_localPosition)) {
        m_localPosition = p;
        Moved();
    }
}

void Transform::NoteTouchesBelow() const {
    if (!m_owner || m_owner->MayPlaceTouches()) PictureChanges::NoteTouches();
}

void Transform::Invalidate(bool force) const {
    const bool stale = m_worldStale && (m_rectStale || !m_isRect);
    // If this is already stale, so is everything below it, and the walk can end here. Force skips
    // that shortcut for the starting transform only; the children are called without it.
    if (stale && !force) return;
    m_worldStale = true;
    if (m_isRect) m_rectStale = true;
    // Destroyed children still in the list are marked too: they may be asked until they go.
    if (m_owner)
        for (std::size_t i = 0; i < m_owner->childCount(); ++i)
            if (const GameObject* child = m_owner->GetChild(i)) child->transform().Invalidate(false);
}

Affine2 Transform::localMatrix() const { return Affine2::TRS(localPosition(), m_localRotation, m_localScale); }

Affine2 Transform::localToWorldMatrix() const {
    if (m_worldStale) {
        const Transform* p = parent();
        m_world = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        m_worldStale = false;
    }
    return m_world;
}

Vec2 Transform::position() const {
    const Affine2 m = localToWorldMatrix();
    return {m.tx, m.ty};
}

void Transform::SetPosition(Vec2 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    float r = m_localRotation;
    // The sum is not wrapped: 200 degrees under a parent at 200 reads as 400.
    for (const Transform* p = parent(); p; p = p->parent()) r += p->m_localRotation;
    return r;
}

void Transform::SetRotation(float degrees) {
    const Transform* p = parent();
    SetLocalRotation(degrees - (p ? p->rotation() : 0.0f));
}

Vec2 Transform::lossyScale() const {
    Vec2 s = m_localScale;
    // Scales multiply axis by axis, with rotation left out.
    for (const Transform* p = parent(); p; p = p->parent()) s = Vec2::Scale(s, p->m_localScale);
    return s;
}

void Transform::CopyFrom(const Transform& other) {
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    // The source's accessor is used instead of its field, because a rect source derives its
    // position. A rect target keeps its placement here, and its override copies the rest.
    if (!m_isRect) m_localPosition = other.localPosition();
    Moved();
}

}  // namespace engine
