// The lifecycle interfaces of the manager registry: which of its passes reach a manager.
#pragma once

// Marks a class as a manager of the registry. Every manager also implements IInit, IUpdate
// and IDestroy (the registry calls those three on every manager); the other four are optional.
class IManager {
public:
    virtual ~IManager() = default;
};

// The initialisation pass at start-up; runs before the next manager is created.
class IInit {
public:
    virtual ~IInit() = default;
    virtual void Init() = 0;
};

// Runs once every manager is created and initialised; managers subscribe to events here.
class IOnAllManagerInit {
public:
    virtual ~IOnAllManagerInit() = default;
    virtual void OnAllManagerInit() = 0;
};

// The per-frame pass, in registry order.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Update() = 0;
};

// The late per-frame pass, after the per-frame calls and resumed tasks.
class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    virtual void LateUpdate() = 0;
};

// Runs when the app regains focus.
class IFocus {
public:
    virtual ~IFocus() = default;
    virtual void Focus() = 0;
};

// The first shutdown pass; managers unsubscribe from events here.
class IBeforeAllManagerDestroy {
public:
    virtual ~IBeforeAllManagerDestroy() = default;
    virtual void BeforeAllManagerDestroy() = 0;
};

// The second shutdown pass, in registry order.
class IDestroy {
public:
    virtual ~IDestroy() = default;
    virtual void Destroy() = 0;
};
