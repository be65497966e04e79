#pragma once
// The three singleton bases the game's managers derive from.
//   MonoSingleton<T>  registered when created, found on demand, never created; a second one
//                     destroys its own object. `keepAlive` keeps the object across loads.
//   SceneSingleton<T> found, or created on demand as an object named after the type.
//   Singleton<T>      find-or-create, no duplicate check.
// Static state is cleared when the instance dies, so a scene reload never leaves a dangling one.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
public:
    bool keepAlive = false;

    static T* Instance() {
        if (!_instance()) _instance() = engine::World::Get().FindObjectOfType<T>();
        return _instance().get();
    }
    static void SetInstance(T* value) { _instance() = value; }
    static bool HasInstance() { return Instance() != nullptr; }

    void Awake() override {
        T* existing = Instance();
        if (existing && existing != static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            return;
        }
        _instance() = static_cast<T*>(this);
        if (keepAlive) engine::World::Get().DontDestroyOnLoad(gameObject());
        OnSingletonAwake();
    }
    void OnDestroy() override {
        if (_instance().get() == static_cast<T*>(this)) _instance() = nullptr;
        OnSingletonDestroy();
    }

protected:
    // Hooks for derived classes (Awake and OnDestroy belong to the base).
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

private:
    static engine::Ref<T>& _instance() {
        static engine::Ref<T> r;
        return r;
    }
};

template <class T>
class SceneSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (!instance()) {
            instance() = engine::World::Get().FindObjectOfType<T>();
            if (!instance()) {
                engine::Debug::LogFormat("Create singleton object: {0}", T::kTypeName);
                auto* go = engine::GameObject::Create(T::kTypeName);
                instance() = go->template AddComponent<T>();
                if (!instance()) {
                    engine::Debug::LogWarning(std::string("Can't find singleton object: ") + T::kTypeName);
                    engine::Debug::LogError(std::string("Can't create singleton object: ") + T::kTypeName);
                }
            }
        }
        return instance().get();
    }
    static bool IsInstantiated() { return static_cast<bool>(instance()); }

    void Awake() override {
        if (!instance())
            instance() = static_cast<T*>(this);
        else if (instance().get() != static_cast<T*>(this)) {
            engine::Object::Destroy(this);
            return;
        }
        OnInstanceAccepted();
    }
    void OnDestroy() override {
        if (instance().get() == static_cast<T*>(this)) instance() = nullptr;
    }

protected:
    // Runs only on the instance that was accepted at creation.
    virtual void OnInstanceAccepted() {}
    void KeepAcrossLoads() { engine::World::Get().DontDestroyOnLoad(gameObject()); }

private:
    static engine::Ref<T>& instance() {
        static engine::Ref<T> r;
        return r;
    }
};

template <class T>
class Singleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (!m_instance()) {
            m_instance() = engine::World::Get().FindObjectOfType<T>();
            if (!m_instance()) m_instance() = engine::GameObject::Create(T::kTypeName)->template AddComponent<T>();
        }
        return m_instance().get();
    }

private:
    static engine::Ref<T>& m_instance() {
        static engine::Ref<T> r;
        return r;
    }
};

// Keeps its object across scene loads once it starts.
class KeepAlive : public engine::MonoBehaviour {
public:
    ENGINE_TYPE_NAME(KeepAlive)
    void Start() override { engine::World::Get().DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
