#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The live instances of one kind of component, each with a creation number that breaks ties
// so that the same scene always draws and hits in the same order. Members add themselves when
// constructed and remove themselves when destroyed, so no entry can outlive its component.
template <class T>
class Registry {
  public:
    void Add(T* item, std::size_t& slot) {
        slot = m_Items.size();
        m_Items.push_back(item);
        m_Slots.push_back(&slot);
    }

    void Remove(std::size_t& slot) {
        if (slot >= m_Items.size()) return;
        const std::size_t last = m_Items.size() - 1;
        m_Items[slot] = m_Items[last];
        m_Slots[slot] = m_Slots[last];
        *m_Slots[slot] = slot;
        m_Items.pop_back();
        m_Slots.pop_back();
        slot = static_cast<std::size_t>(-1);
    }

    const std::vector<T*>& Items() const { return m_Items; }

    static std::uint64_t NextSequence() {
        static std::uint64_t s_Next = 1;
        return s_Next++;
    }

  private:
    std::vector<T*> m_Items;
    std::vector<std::size_t*> m_Slots;
};

}  // namespace engine
