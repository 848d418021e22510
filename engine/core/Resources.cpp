/*
 * Keeps loaders and loaded assets in two maps keyed by name and type, so one name can stand for
 * assets of different types. LoadAny tries the cache, then the loader, then for text the content
 * files. Asynchronous requests wait in a queue until StepAsync passes them to the same LoadAny,
 * and callers see the result through a state shared with the queue.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Content.h"

namespace engine {
namespace {
using Key = std::pair<std::string, std::type_index>;

struct Registry {
    std::map<Key, Resources::AnyLoader> loaders;
    std::map<Key, std::shared_ptr<void>> cache;
    struct Pending {
        Key key;
        std::shared_ptr<detail::ResourceRequestState> state;
        int frames = 1;
    };
    std::vector<Pending> pending;
};

Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

void Resources::RegisterAny(std::string name, std::type_index type, AnyLoader loader) {
    Reg().loaders[{std::move(name), type}] = std::move(loader);
}

std::shared_ptr<void> Resources::LoadAny(std::string_view name, std::type_index type) {
    Registry& r = Reg();
    Key key{std::string(name), type};
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    std::shared_ptr<void> asset;
    if (auto it = r.loaders.find(key); it != r.loaders.end()) {
        asset = it->second();
    } else if (type == std::type_index(typeid(TextAsset))) {
        if (auto bytes = Content::Find(name))
            asset = std::make_shared<TextAsset>(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    // A failed load isn't cached, so the next call for that name tries again.
    if (asset) r.cache[key] = asset;
    return asset;
}

std::shared_ptr<detail::ResourceRequestState> Resources::LoadAsyncAny(std::string_view name,
                                                                      std::type_index type) {
    auto state = std::make_shared<detail::ResourceRequestState>();
    Reg().pending.push_back({Key{std::string(name), type}, state, 1});
    return state;
}

void Resources::StepAsync() {
    Registry& r = Reg();
    // The queue is moved out first because a loader may itself call LoadAsync, which appends to
    // r.pending during the loop.
    std::vector<Registry::Pending> pending = std::move(r.pending);
    r.pending.clear();
    for (auto& p : pending) {
        // Requests start with frames at 1: the first step lowers it to 0 and requeues, the second
        // loads.
        if (p.frames-- > 0) {
            r.pending.push_back(std::move(p));
            continue;
        }
        p.state->asset = LoadAny(p.key.first, p.key.second);
        p.state->done = true;
    }
}

void Resources::UnloadUnused() {
    // A count of 1 is the cache's own reference; a finished request that is still held counts as
    // another holder.
    std::erase_if(Reg().cache, [](const auto& kv) { return kv.second.use_count() <= 1; });
}

std::size_t Resources::CachedCount() {
    return Reg().cache.size();
}

void Resources::Reset() {
    Reg().cache.clear();
    Reg().pending.clear();
}

}  // namespace engine
