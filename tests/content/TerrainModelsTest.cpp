// The shipped ground pieces: neighbouring pieces meet without a step in their light, so the
// map reads as one field and not as a board of tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/CSceneManager.h"
#include "game/ContentLoader.h"

namespace {

constexpr int kBlock = 8;

// Brightness of each cell of one piece, row by row, from its vertex colours (4 a cell).
std::vector<float> Cells(const engine::Mesh& mesh) {
    std::vector<float> out;
    for (std::size_t v = 0; v + 3 < mesh.colors.size(); v += 4)
        out.push_back(mesh.colors[v].r + mesh.colors[v].g + mesh.colors[v].b);
    return out;
}

// A strip's usual light: high enough in its order that the few darker cells of long grass,
// which can bunch up, do not move it.
float Usual(std::vector<float> v) {
    const std::size_t at = v.size() * 3 / 4;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

TEST(TerrainModels, GroundPiecesMeetWithoutASeam) {
    engine::Engine::Reset();
    std::string error;
    ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
    for (int no = 0; no < 3; ++no) {
        const auto asset = engine::Resources::Load<CSceneManager::BaseTerrainAsset>("BaseTerrainObject_" +
                                                                                    std::to_string(no));
        ASSERT_NE(asset, nullptr);
        engine::Object* ground = (*asset)(nullptr);
        ASSERT_NE(ground, nullptr);
        engine::Object* model = ground->Find("model");
        ASSERT_NE(model, nullptr);
        std::map<std::pair<int, int>, std::vector<float>> pieces;
        for (engine::Object* part : model->Children()) {
            int bx = 0;
            int by = 0;
            if (std::sscanf(part->Name().c_str(), "ground_%d_%d", &bx, &by) != 2) continue;
            if (auto* filter = part->GetComponent<engine::MeshFilter>())
                pieces[{bx, by}] = Cells(*filter->SharedMesh());
        }
        ASSERT_GT(pieces.size(), 4u);
        // Each edge strip against its neighbour's.
        float worst = 0;
        for (const auto& [at, cells] : pieces) {
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(kBlock * kBlock));
            const auto right = pieces.find({at.first + 1, at.second});
            const auto below = pieces.find({at.first, at.second + 1});
            const auto strip = [](const std::vector<float>& c, bool column, int line) {
                std::vector<float> s;
                for (int i = 0; i < kBlock; ++i)
                    s.push_back(column ? c[static_cast<std::size_t>(i * kBlock + line)]
                                       : c[static_cast<std::size_t>(line * kBlock + i)]);
                return Usual(s);
            };
            if (right != pieces.end())
                worst =
                    std::max(worst, std::abs(strip(cells, true, kBlock - 1) - strip(right->second, true, 0)) /
                                        strip(cells, true, kBlock - 1));
            if (below != pieces.end())
                worst = std::max(worst,
                                 std::abs(strip(cells, false, kBlock - 1) - strip(below->second, false, 0)) /
                                     strip(cells, false, kBlock - 1));
        }
        EXPECT_LT(worst, 0.06f) << "ground " << no;
    }
    engine::Engine::Reset();
}

}  // namespace
