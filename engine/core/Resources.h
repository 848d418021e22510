#pragma once
// Assets by name: registered loaders, a cache, asynchronous loads that complete over
// frames, and release of what nobody holds any more.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Raw bytes of a content file or any other text/binary asset.
class TextAsset {
  public:
    explicit TextAsset(std::vector<std::uint8_t> b) : bytes(std::move(b)) {}
    std::vector<std::uint8_t> bytes;
    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

namespace detail {
struct ResourceRequestState {
    std::shared_ptr<void> asset;
    bool done = false;
};
}  // namespace detail

template <class T>
class ResourceRequest {
  public:
    ResourceRequest() = default;
    explicit ResourceRequest(std::shared_ptr<detail::ResourceRequestState> s) : m_State(std::move(s)) {}
    bool IsDone() const { return !m_State || m_State->done; }
    std::shared_ptr<T> Asset() const {
        return m_State ? std::static_pointer_cast<T>(m_State->asset) : nullptr;
    }

  private:
    std::shared_ptr<detail::ResourceRequestState> m_State;
};

class Resources {
  public:
    using AnyLoader = std::function<std::shared_ptr<void>()>;

    template <class T>
    static void Register(std::string name, std::function<std::shared_ptr<T>()> loader) {
        RegisterAny(std::move(name), typeid(T),
                    [loader = std::move(loader)] { return std::shared_ptr<void>(loader()); });
    }
    // The cached asset, or a fresh load; null when nothing of that name and type exists.
    // A TextAsset falls back to the content file of that path.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(LoadAny(name, typeid(T)));
    }
    // Completes at the end of a later frame; the asset is null when the name is unknown.
    template <class T>
    static ResourceRequest<T> LoadAsync(std::string_view name) {
        return ResourceRequest<T>(LoadAsyncAny(name, typeid(T)));
    }
    // Drops cached assets that nobody else holds.
    static void UnloadUnused();
    static std::size_t CachedCount();

    static void RegisterAny(std::string name, std::type_index type, AnyLoader loader);
    static std::shared_ptr<void> LoadAny(std::string_view name, std::type_index type);
    static std::shared_ptr<detail::ResourceRequestState> LoadAsyncAny(std::string_view name,
                                                                      std::type_index type);
    // Engine hooks.
    static void StepAsync();
    static void Reset();
};

}  // namespace engine
