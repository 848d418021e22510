/*
 * Checks the cache on disk by storing bytes under a set, a build hash and a name, then loading
 * them back by the same three. The fixture points Paths at a temporary folder, so the tests can
 * also reach a stored file directly, to see that it is gone or to damage it. A load that misses
 * returns false, and a store under a new hash drops that set's older folder.
 */
#include "engine/platform/ContentCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/platform/Paths.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class ContentCacheTest : public ::testing::Test {
  protected:
    // Leftovers of an earlier run go first, so a test's first Load meets an empty cache.
    void SetUp() override {
        m_Dir = testsupport::TempPath("cache");
        fs::remove_all(m_Dir);
        Paths::SetRoot(m_Dir);
    }
    void TearDown() override {
        Paths::SetRoot({});
        fs::remove_all(m_Dir);
    }
    // Repeats the cache's own layout for the "sounds" set: "aaaa" and "se_tap" give
    // sounds-aaaa/se_tap under the cache folder. Should that layout change, a check that a file is
    // absent would pass without testing anything.
    static fs::path FileOf(const char* hash, const char* name) {
        return Paths::CacheDir() / (std::string("sounds-") + hash) / name;
    }
    fs::path m_Dir;
};

TEST_F(ContentCacheTest, KeepsBytesPerBuildAndClearsOtherBuilds) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(ContentCache::Load("sounds", "aaaa", "se_tap", out));
    ASSERT_TRUE(ContentCache::Store("sounds", "aaaa", "se_tap", bytes));
    ASSERT_TRUE(ContentCache::Load("sounds", "aaaa", "se_tap", out));
    EXPECT_EQ(out, bytes);
    EXPECT_FALSE(ContentCache::Load("sounds", "bbbb", "se_tap", out)) << "another build's hash";

    // A new build's first store clears the old build's folder; other sets are left alone.
    ASSERT_TRUE(ContentCache::Store("art", "aaaa", "x", bytes));
    ASSERT_TRUE(ContentCache::Store("sounds", "bbbb", "se_tap", bytes));
    EXPECT_FALSE(fs::exists(FileOf("aaaa", "se_tap")));
    EXPECT_TRUE(ContentCache::Load("art", "aaaa", "x", out));

    // Names become plain file names inside the set's folder.
    ASSERT_TRUE(ContentCache::Store("sounds", "bbbb", "../../escape", bytes));
    EXPECT_TRUE(ContentCache::Load("sounds", "bbbb", "../../escape", out));
    // Followed as a path from sounds-bbbb, the name would climb two folders and land beside the
    // cache folder. Instead its slashes and leading dot become underscores.
    EXPECT_FALSE(fs::exists(Paths::CacheDir().parent_path() / "escape"));
    EXPECT_TRUE(fs::exists(FileOf("bbbb", "_._.._escape")));
}

// The cache folder is outside input: any damage reads as a miss, never as bytes.
TEST_F(ContentCacheTest, DamagedFilesReadAsMissing) {
    const std::vector<std::uint8_t> bytes(100, 7);
    using Damage = std::function<void(std::vector<char>&)>;
    // The positions follow the stored layout: magic from byte 0, size in bytes 4 to 11 with the
    // low byte first, checksum last. So 101 in byte 4 claims one byte more than the 100 stored.
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"empty", [](std::vector<char>& f) { f.clear(); }},
        {"cut short", [](std::vector<char>& f) { f.resize(f.size() - 9); }},
        {"one byte more", [](std::vector<char>& f) { f.push_back(0); }},
        {"payload flipped", [](std::vector<char>& f) { f[40] ^= 1; }},
        {"checksum flipped", [](std::vector<char>& f) { f.back() ^= 1; }},
        {"wrong magic", [](std::vector<char>& f) { f[0] = 'X'; }},
        {"size says more", [](std::vector<char>& f) { f[4] = 101; }},
        {"size huge", [](std::vector<char>& f) { f[11] = 0x7f; }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        // Storing again replaces the file the previous case damaged.
        ASSERT_TRUE(ContentCache::Store("sounds", "cccc", "clip", bytes));
        const fs::path path = FileOf("cccc", "clip");
        std::vector<char> file;
        {
            std::ifstream in(path, std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        damage(file);
        // The unnamed stream closes at the end of this statement, so the damaged bytes are written
        // out before Load reads them.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(file.data(), static_cast<std::streamsize>(file.size()));
        // The stale 42 shows that a failed load empties the vector.
        std::vector<std::uint8_t> out = {42};
        EXPECT_FALSE(ContentCache::Load("sounds", "cccc", "clip", out));
        EXPECT_TRUE(out.empty());
    }
}

// A reader may take the bytes straight into its own buffer, and may refuse a size it cannot use.
TEST_F(ContentCacheTest, PlacedLoadsFillTheCallersBufferOrRefuse) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(ContentCache::Store("sounds", "dddd", "clip", bytes));
    std::vector<float> samples;
    // Eight bytes become two floats; three do not divide by four, so null refuses them.
    const auto asFloats = [&samples](std::size_t size) -> std::uint8_t* {
        if (size % sizeof(float) != 0) return nullptr;
        samples.resize(size / sizeof(float));
        return reinterpret_cast<std::uint8_t*>(samples.data());
    };
    ASSERT_TRUE(ContentCache::Load("sounds", "dddd", "clip", asFloats));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(std::memcmp(samples.data(), bytes.data(), bytes.size()), 0);
    ASSERT_TRUE(ContentCache::Store("sounds", "dddd", "odd", std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(ContentCache::Load("sounds", "dddd", "odd", asFloats));
    ASSERT_TRUE(ContentCache::Store("sounds", "dddd", "none", std::vector<std::uint8_t>{}));
    // With no bytes to place, a null buffer is no refusal and the load succeeds.
    EXPECT_TRUE(
        ContentCache::Load("sounds", "dddd", "none", [](std::size_t) -> std::uint8_t* { return nullptr; }));
}

}  // namespace
