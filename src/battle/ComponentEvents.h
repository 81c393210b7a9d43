// The per-actor event table: the event kinds every actor carries a listener list for, and the
// payload record each kind names.
#pragma once

#include "battle/ActorParams.h"
#include "engine/runtime/Math.h"

enum class ComponentEventType : int {
    Min = 0,
    OnActorMove = 1,
    OnActorStop = 2,
    OnMoveParamSync = 3,
    OnAttrParamSync = 4,
    SyncActorPos = 5,
    Max = 6,
};

// The empty base of the payloads.
struct ComponentEventParam {
    virtual ~ComponentEventParam() = default;
};

struct OnMoveParamSyncEventParam : ComponentEventParam {
    EntityMoveParam param;
};

struct OnAttrParamSyncEventParam : ComponentEventParam {
    MonsterAttrParam param;
};

struct SyncActorPosEventParam : ComponentEventParam {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The payload record a kind names (ComponentEventParam for the kinds that name none).
template <ComponentEventType>
struct ComponentEventParamAttr {
    using type = ComponentEventParam;
};
template <>
struct ComponentEventParamAttr<ComponentEventType::OnMoveParamSync> {
    using type = OnMoveParamSyncEventParam;
};
template <>
struct ComponentEventParamAttr<ComponentEventType::OnAttrParamSync> {
    using type = OnAttrParamSyncEventParam;
};
template <>
struct ComponentEventParamAttr<ComponentEventType::SyncActorPos> {
    using type = SyncActorPosEventParam;
};
