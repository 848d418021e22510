/*
 * Keeps one table of shaders by name for the whole program, filled with the built-in ones on first
 * use. Find hands out shared pointers to constant entries. Register stores a new object under the
 * name instead of editing the old one, so whoever already holds a shader keeps the flags it had.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {

namespace {
// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> s_Table = [] {
        std::map<std::string, std::shared_ptr<const Shader>, std::less<>> t;
        auto add = [&t](Shader s) {
            // Copied because s, and its name with it, is moved from on the next line.
            const std::string name = s.name;
            t[name] = std::make_shared<const Shader>(std::move(s));
        };
        using B = Shader::Blend;
        // Flags run lit, fog, bend, depthTest, depthWrite: "Sprite/NoDepth" is unlit and fogless,
        // bends, and neither tests nor writes depth.
        add({"Standard", true, true, true, true, true, B::Opaque, 2000});
        add({"Unlit", false, true, true, true, true, B::Opaque, 2000});
        add({"Transparent", true, true, true, true, false, B::Alpha, 3000});
        add({"Unlit/Transparent", false, true, true, true, false, B::Alpha, 3000});
        add({"Sprite", false, false, true, true, false, B::Alpha, 3000});
        add({"Sprite/NoDepth", false, false, true, false, false, B::Alpha, 3100});
        add({"Line", false, false, true, true, false, B::Alpha, 3000});
        add({"Line/NoDepth", false, false, true, false, false, B::Alpha, 3100});
        add({"Particle/Alpha", false, false, true, true, false, B::Alpha, 3000});
        add({"Particle/Additive", false, false, true, true, false, B::Additive, 3000});
        return t;
    }();
    return s_Table;
}
}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    auto& t = Table();
    const auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

void Shader::Register(const Shader& shader) {
    Table()[shader.name] = std::make_shared<const Shader>(shader);
}

}  // namespace engine
