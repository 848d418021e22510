#pragma once
// Weak handles to engine-owned things. A Ref reads null once its target is destroyed,
// so a reference that can outlive its target never dangles.
#include <memory>

namespace engine {

// Base of everything a Ref can point at: it carries a liveness flag shared with the Refs.
class Trackable {
  public:
    Trackable() : m_Alive(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *m_Alive = false; }
    const std::shared_ptr<bool>& AliveFlag() const { return m_Alive; }

  protected:
    void MarkDead() { *m_Alive = false; }

  private:
    std::shared_ptr<bool> m_Alive;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Target(target) {
        if (target) m_Alive = static_cast<const Trackable*>(target)->AliveFlag();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (m_Alive && *m_Alive) ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_Target = nullptr;
        m_Alive.reset();
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* m_Target = nullptr;
    std::shared_ptr<bool> m_Alive;
};

}  // namespace engine
