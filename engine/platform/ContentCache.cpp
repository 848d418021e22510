/*
 * Keeps generated bytes on disk as one file per name, in a folder whose name joins the set and the
 * hash. Store frames the payload with a magic and its size in front and a checksum behind, and
 * Load accepts a file only when all three agree with what it reads. Both build their paths through
 * the same helpers, so equal arguments lead to the same file. Failures come back as false, and no
 * state is held in memory between calls.
 */
#include "engine/platform/ContentCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'K', 'R', 'C', '1'};
// With the trailer this makes 12 + 8 = 20 bytes of framing, the length of a file with an empty
// payload.
constexpr std::size_t kHeader = sizeof kMagic + sizeof(std::uint64_t);  // magic, payload size
constexpr std::size_t kTrailer = sizeof(std::uint64_t);                 // checksum

// FNV-1a over whole 64-bit words (then the tail bytes): a damaged or cut file is caught at a
// fraction of a byte-wise hash's cost on clips of megabytes.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    // A span of 20 bytes takes two rounds here and leaves 4 bytes to the loop below. The word is
    // copied with memcpy because the data need not be aligned for a 64-bit read.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * kPrime;
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ bytes[i]) * kPrime;
    return h;
}

// Names come from our own content, but a path is still made only of plain characters.
std::string Safe(std::string_view s) {
    std::string out;
    for (const char c : s) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        // A dot is kept except in first place, so ".." becomes "_." and can't climb out of the
        // folder; "a/b" becomes "a_b".
        out += plain && !(c == '.' && out.empty()) ? c : '_';
    }
    return out.empty() ? std::string("_") : out;
}

fs::path Folder(std::string_view set, std::string_view hash) {
    return Paths::CacheDir() / (Safe(set) + "-" + Safe(hash));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    // The lowest byte goes first whatever the machine's byte order, so 258 is stored as 2, 1 and
    // six zeros. GetU64 must mirror this.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t GetU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

// Folders of the same set made by other builds are of no more use.
void RemoveOtherBuilds(std::string_view set, const fs::path& keep) {
    std::error_code ec;
    const std::string prefix = Safe(set) + "-";
    // The error code keeps a missing cache folder from throwing: the loop then simply doesn't run.
    for (fs::directory_iterator it(Paths::CacheDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->path() != keep && name.rfind(prefix, 0) == 0 && it->is_directory(ec)) {
            // A separate code, so that a folder that can't be removed doesn't end the sweep.
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace

bool ContentCache::Load(std::string_view set, std::string_view hash, std::string_view name,
                        std::vector<std::uint8_t>& out) {
    const bool ok = Load(set, hash, name, [&out](std::size_t size) {
        out.resize(size);
        return out.data();
    });
    if (!ok) out.clear();
    return ok;
}

bool ContentCache::Load(std::string_view set, std::string_view hash, std::string_view name,
                        const Place& place) {
    // Opened at its end, so that tellg gives the file's length.
    std::ifstream in(Folder(set, hash) / Safe(name), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff length = in.tellg();
    // This also keeps the subtraction below from wrapping round. A failed tellg gives -1 and is
    // turned away here too.
    if (length < static_cast<std::streamoff>(kHeader + kTrailer)) return false;
    in.seekg(0);
    std::uint8_t header[kHeader];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
    // The size is checked against the file's own length before anything is placed for it.
    const std::uint64_t size = GetU64(header + sizeof kMagic);
    if (size != static_cast<std::uint64_t>(length) - kHeader - kTrailer) return false;
    const auto n = static_cast<std::size_t>(size);
    // The buffer is filled before the checksum can be tested, which is why a false result may
    // leave damaged bytes in it.
    std::uint8_t* payload = place(n);
    if (n > 0 && payload == nullptr) return false;
    std::uint8_t trailer[kTrailer];
    if (n > 0 && !in.read(reinterpret_cast<char*>(payload), static_cast<std::streamsize>(n))) return false;
    if (!in.read(reinterpret_cast<char*>(trailer), sizeof trailer)) return false;
    return Checksum({payload, n}) == GetU64(trailer);
}

bool ContentCache::Store(std::string_view set, std::string_view hash, std::string_view name,
                         std::span<const std::uint8_t> bytes) {
    const fs::path folder = Folder(set, hash);
    std::error_code ec;
    // The sweep runs only when this hash has no folder yet, so later stores of the same build skip
    // it.
    if (!fs::exists(folder, ec)) {
        RemoveOtherBuilds(set, folder);
        fs::create_directories(folder, ec);
        if (ec) return false;
    }
    std::vector<std::uint8_t> header(kMagic, kMagic + sizeof kMagic);
    PutU64(header, bytes.size());
    std::vector<std::uint8_t> trailer;
    PutU64(trailer, Checksum(bytes));
    // A temporary beside it, renamed over: a reader never sees half a file.
    const fs::path path = folder / Safe(name);
    const fs::path temp = folder / (Safe(name) + ".tmp");
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        for (const std::span<const std::uint8_t> part :
             {std::span<const std::uint8_t>(header), bytes, std::span<const std::uint8_t>(trailer)})
            o.write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
        // A file that couldn't be opened ends up here as well, since writes to a failed stream do
        // nothing.
        if (!o) {
            o.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // Runs after the block above has closed the stream, and replaces a file already kept under
    // that name.
    fs::rename(temp, path, ec);
    if (!ec) return true;
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
}

}  // namespace engine
