#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers a control calls (a click, a value change). AddListener returns an id for
// RemoveListener, since functions cannot be compared. Handlers may add or remove handlers while
// being called; the change applies from the next call.
template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int AddListener(Handler h) {
        const int id = ++m_NextId;
        m_Handlers.push_back({id, std::move(h)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_Handlers, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_Handlers.clear(); }
    int ListenerCount() const { return static_cast<int>(m_Handlers.size()); }

    void Invoke(Args... args) {
        const std::vector<Entry> copy = m_Handlers;
        for (const Entry& e : copy)
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> m_Handlers;
    int m_NextId = 0;
};

}  // namespace engine
