/*
 * Stores each kind as one file, the payload followed by a four-byte checksum, and keeps a result,
 * a load buffer and a write ticket per kind. A save gets its bytes from FileBytes, then writes
 * them at once or hands them to the background writer. Collect later turns a finished ticket into
 * a result, which is why the status queries call it first. Direct saves, loads and deletes go
 * through WaitWrites, so they act on a file only after earlier writes have landed.
 */
#include "foundation/save/CSaveLoad_PC.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "foundation/lib/hash.h"

namespace {

constexpr std::int32_t KIND_NUM = static_cast<std::int32_t>(CSaveLoad::eSAVEDATATYPE::NUM);

// Request ids are kind numbers and also index the per-kind arrays, so this test has to come before
// an array access.
bool IsKind(const std::int32_t index) {
    return index >= 0 && index < KIND_NUM;
}

std::int32_t IndexOf(const CSaveLoad::eSAVEDATATYPE type) {
    return static_cast<std::int32_t>(type);
}

}  // namespace

CSaveLoad_PC::LoadBuffer& CSaveLoad_PC::Buffer(const std::int32_t index) {
    switch (index) {
        case 0:
            return m_LoadBuffer0;
        case 1:
            return m_LoadBuffer1;
        case 2:
            return m_LoadBuffer2;
        case 3:
            return m_LoadBuffer3;
        // Every index other than 0 to 3 lands on the last buffer, so callers check IsKind first.
        default:
            return m_LoadBuffer4;
    }
}

// Dropping the buffer keeps old bytes from being read as the outcome of the failed request. The
// index must already be a valid kind.
void CSaveLoad_PC::Fail(const std::int32_t index) {
    Buffer(index).reset();
    m_ResultArray[static_cast<std::size_t>(index)] = eRESULT::FAILD;
}

std::vector<std::uint8_t> CSaveLoad_PC::Wrap(std::vector<std::uint8_t> payload) {
    // The checksum goes on the end of the payload's own buffer: no copy of a large save.
    std::vector<std::uint8_t> bytes = std::move(payload);
    // The sum is taken before the four bytes are added, so it covers the payload alone. They go in
    // lowest byte first: a payload adding up to 300 gives 44, stored as 2C 00 00 00.
    const auto sum = static_cast<std::uint32_t>(lib::hash::CalcChecksum(bytes));
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> CSaveLoad_PC::FileBytes(const eSAVEDATATYPE type) {
    const std::filesystem::path folder = engine::Paths::DataDir() / "userdata";
    std::error_code error;
    // The error_code overload reports a failed check without throwing. If the folder cannot be
    // made, the payload is not even built.
    if (!std::filesystem::is_directory(folder, error) && !engine::Files::CreateDirectories(folder)) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> payload = CSaveLoad::MakePayload(type);
    if (!payload) {
        return std::nullopt;
    }
    return Wrap(std::move(*payload));
}

std::int32_t CSaveLoad_PC::SaveReq(const eSAVEDATATYPE type, const bool /*bNotRemove*/) {
    // The id is returned on failure as well, so success can only be read from GetResult. A value
    // outside the kinds comes back unchanged and records nothing.
    const std::int32_t index = IndexOf(type);
    if (!IsKind(index)) {
        return index;
    }
    // A write still in flight lands first, so this one is the file's last word.
    WaitWrites();
    const std::optional<std::vector<std::uint8_t>> bytes = FileBytes(type);
    // The order matters: bytes is dereferenced only once it is known to hold a payload.
    if (!bytes ||
        !engine::Files::WriteAtomic(CSaveLoad::MakeFileName(type), std::span<const std::uint8_t>(*bytes))) {
        Fail(index);
        return index;
    }
    // The kind's load buffer is kept: a screen may still show what it loaded.
    m_ResultArray[static_cast<std::size_t>(index)] = eRESULT::SUCCESS;
    return index;
}

std::int32_t CSaveLoad_PC::SaveReqBackground(const eSAVEDATATYPE type) {
    const std::int32_t index = IndexOf(type);
    if (!IsKind(index)) {
        return index;
    }
    Collect();
    // The payload is built here, on the calling thread, so the file holds the state at the time of
    // the request; only the writing is handed over.
    std::optional<std::vector<std::uint8_t>> bytes = FileBytes(type);
    if (!bytes) {
        Fail(index);
        return index;
    }
    const auto kind = static_cast<std::size_t>(index);
    m_PendingWrite[kind] = engine::BackgroundWriter::Submit(CSaveLoad::MakeFileName(type), std::move(*bytes));
    // NONE replaces the previous result, so an earlier SUCCESS is not taken for the outcome of
    // this write.
    m_ResultArray[kind] = eRESULT::NONE;
    return index;
}

void CSaveLoad_PC::Collect() {
    for (std::int32_t i = 0; i < KIND_NUM; ++i) {
        // A reference, so that clearing it below frees the slot in the array.
        std::uint64_t& ticket = m_PendingWrite[static_cast<std::size_t>(i)];
        if (ticket == 0) {
            continue;
        }
        const std::optional<bool> written = engine::BackgroundWriter::TakeOutcome(ticket);
        // No outcome yet means the write is still running; the ticket stays for the next call.
        if (!written) {
            continue;
        }
        ticket = 0;
        if (*written) {
            m_ResultArray[static_cast<std::size_t>(i)] = eRESULT::SUCCESS;
        } else {
            Fail(i);
        }
    }
}

void CSaveLoad_PC::WaitWrites() {
    for (const std::uint64_t ticket : m_PendingWrite) {
        if (ticket != 0) {
            // One wait serves all tickets, hence the break.
            engine::BackgroundWriter::WaitIdle();
            break;
        }
    }
    // Taking the outcomes in now stops an old one from overwriting the result that the caller is
    // about to store.
    Collect();
}

std::uint64_t CSaveLoad_PC::PendingWrite(const std::int32_t requestId) {
    return IsKind(requestId) ? m_PendingWrite[static_cast<std::size_t>(requestId)] : 0;
}

bool CSaveLoad_PC::IsDone(const std::int32_t requestId) {
    // Without this a finished write would still hold its ticket and look unfinished. An id outside
    // the kinds counts as done.
    Collect();
    return PendingWrite(requestId) == 0;
}

bool CSaveLoad_PC::IsDoneAll() {
    Collect();
    for (const std::uint64_t ticket : m_PendingWrite) {
        if (ticket != 0) {
            return false;
        }
    }
    return true;
}

std::int32_t CSaveLoad_PC::LoadReq(const eSAVEDATATYPE type, const bool /*bNotRemove*/) {
    const std::int32_t index = IndexOf(type);
    if (!IsKind(index)) {
        return index;
    }
    WaitWrites();  // the newest bytes of the file are read
    const std::string path = CSaveLoad::MakeFileName(type);
    std::vector<std::uint8_t> bytes;
    // A missing, unreadable or too short file is FAILD; BROKEN is kept for a checksum that does
    // not match.
    if (!engine::Files::Exists(path) || !engine::Files::Read(path, bytes) || bytes.size() < LOAD_SIZE_MIN) {
        Fail(index);
        return index;
    }
    // Undoes Wrap: the last four bytes are read lowest first, so 2C 00 00 00 becomes 44.
    const std::size_t payloadSize = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
        stored |= static_cast<std::uint32_t>(bytes[payloadSize + static_cast<std::size_t>(i)]) << (8 * i);
    }
    // The checksum is cut off before summing, so both the sum and the buffer handed out hold the
    // payload alone.
    bytes.resize(payloadSize);
    const auto sum = static_cast<std::uint32_t>(lib::hash::CalcChecksum(bytes));
    // The computed sum is at most 255, so a non-zero value in the upper three stored bytes also
    // counts as broken.
    if (sum != stored) {
        Buffer(index).reset();
        m_ResultArray[static_cast<std::size_t>(index)] = eRESULT::BROKEN;
        return index;
    }
    // A new vector is stored and the old one is not altered, so a holder of the earlier buffer
    // keeps its bytes.
    Buffer(index) = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    m_ResultArray[static_cast<std::size_t>(index)] = eRESULT::SUCCESS;
    return index;
}

std::int32_t CSaveLoad_PC::LoadHeaderReq(const eSAVEDATATYPE type, const bool /*bNotRemove*/) {
    const std::int32_t index = IndexOf(type);
    if (!IsKind(index)) {
        return index;
    }
    WaitWrites();
    const std::string path = CSaveLoad::MakeFileName(type);
    std::vector<std::uint8_t> bytes;
    // SYSTEM is refused here. No checksum is tested, so SUCCESS does not mean that the whole file
    // is intact.
    if (type == eSAVEDATATYPE::SYSTEM || !engine::Files::Exists(path) || !engine::Files::Read(path, bytes)) {
        Fail(index);
        return index;
    }
    // A short file still shows as a header; what it lacks reads as zero.
    std::vector<std::uint8_t> header(HEADER_SIZE, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), HEADER_SIZE), header.begin());
    // The header takes the same slot as a full load, so it replaces the payload loaded before for
    // this kind.
    Buffer(index) = std::make_shared<const std::vector<std::uint8_t>>(std::move(header));
    m_ResultArray[static_cast<std::size_t>(index)] = eRESULT::SUCCESS;
    return index;
}

void CSaveLoad_PC::DeleteFile(const eSAVEDATATYPE type) {
    if (!IsKind(IndexOf(type))) {
        return;
    }
    WaitWrites();  // a write in flight would put the file back
    const std::string path = CSaveLoad::MakeFileName(type);
    // Only the file goes; the kind's result and load buffer stay as they were.
    if (engine::Files::Exists(path)) {
        engine::Files::Delete(path);
    }
}

CSaveLoad_PC::eRESULT CSaveLoad_PC::GetResult(const std::int32_t requestId) {
    Collect();
    return IsKind(requestId) ? m_ResultArray[static_cast<std::size_t>(requestId)] : eRESULT::NONE;
}

void CSaveLoad_PC::SetResult(const std::int32_t requestId, const eRESULT result) {
    if (IsKind(requestId)) {
        m_ResultArray[static_cast<std::size_t>(requestId)] = result;
    }
}

CSaveLoad_PC::LoadBuffer CSaveLoad_PC::GetLoadBuffer(const std::int32_t requestId) {
    return IsKind(requestId) ? Buffer(requestId) : nullptr;
}

// Results are left alone, so a kind can still read SUCCESS while its buffer is null.
void CSaveLoad_PC::ClearBuffer() {
    for (std::int32_t i = 0; i < KIND_NUM; ++i) {
        Buffer(i).reset();
    }
}

std::uint64_t CSaveLoad_PC::AvailableStorageMB() {
    // The cache folder exists on a phone from install; here it may not yet, and a
    // missing folder must not read as a full disk.
    const std::filesystem::path cache = engine::Paths::CacheDir();
    engine::Files::CreateDirectories(cache);
    const std::int64_t mib = engine::Files::FreeSpaceMiB(cache);
    // A negative number cast to unsigned would look like a huge amount of free space, so it
    // becomes 0.
    return mib > 0 ? static_cast<std::uint64_t>(mib) : 0;
}
