/*
 * Keeps bytes with one position shared by reads and writes, so reading back what was just written
 * needs SetSeekStart first. Typed reads pass through ReadRaw, which checks bounds and latches the
 * failure flag, and multi-byte ones are assembled by ReadLE. An owned buffer is grown ahead of
 * need, so m_Size, not the vector's length, marks where the data ends. A stream over the caller's
 * bytes ignores writes.
 */
#include "foundation/lib/CMemoryStream.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace lib::libdef {

CMemoryStream::CMemoryStream() = default;

CMemoryStream::CMemoryStream(const std::span<const std::uint8_t> data)
    : m_External(data), m_bExternal(true) {}

// m_Stream is declared before m_Size, so the size is read from the vector after the move.
// Reversing the declarations would read an unbuilt vector.
CMemoryStream::CMemoryStream(std::vector<std::uint8_t>&& data)
    : m_Stream(std::move(data)), m_Size(m_Stream.size()) {}

void CMemoryStream::Dispose() {
    m_Stream.clear();
    m_Stream.shrink_to_fit();
    m_Size = 0;
    m_External = {};
    // With this cleared, Data falls back to the emptied buffer instead of the caller's bytes.
    m_bExternal = false;
    m_bDisposed = true;
    m_Position = 0;
}

std::span<const std::uint8_t> CMemoryStream::Data() const {
    if (m_bExternal) {
        return m_External;
    }
    return {m_Stream.data(), m_Size};
}

std::vector<std::uint8_t> CMemoryStream::ToBytes() const {
    const auto data = Data();
    return {data.begin(), data.end()};
}

std::vector<std::uint8_t> CMemoryStream::TakeBytes() {
    // The caller's bytes cannot be moved out, so they are copied and the position stays where it
    // was.
    if (m_bExternal) {
        return ToBytes();
    }
    m_Position = 0;
    m_Stream.resize(m_Size);  // drops the spare room; the capacity stays for the checksum
    // This follows the resize, which needs the old size, and matches the vector that the move
    // leaves empty.
    m_Size = 0;
    return std::move(m_Stream);
}

void CMemoryStream::Reserve(const std::size_t bytes) {
    if (!m_bExternal && !m_bDisposed && bytes > m_Stream.size()) {
        // Resized rather than reserved, because writes store into existing elements. m_Size stays,
        // so the added room does not count as data.
        m_Stream.resize(bytes);
    }
}

void CMemoryStream::Grow(const std::size_t bytes) {
    // Doubling keeps regrowth rare. A first 4-byte write gives 64 bytes, and 4 more on a full 64
    // give max(128, 68, 64) = 128.
    m_Stream.resize(std::max({m_Stream.size() * 2, m_Size + bytes, std::size_t{64}}));
}

void CMemoryStream::SetSeekStart() {
    m_Position = 0;
}

bool CMemoryStream::IsEnd() const {
    return m_Position == Data().size();
}

std::size_t CMemoryStream::Remaining() const {
    const std::size_t size = Data().size();
    // The comparison keeps the unsigned subtraction from wrapping to a huge count.
    return m_Position < size ? size - m_Position : 0;
}

void CMemoryStream::WriteRaw(const std::uint8_t* bytes, const std::size_t count) {
    // The caller's bytes are read-only; writing is for streams of our own.
    if (m_bDisposed || m_bExternal) {
        return;
    }
    if (m_Position + count > m_Stream.size()) {
        // Grow counts from m_Size, not from the position. At position 60 with 62 bytes written in
        // a buffer of 64, adding 8 asks for 6 more.
        Grow(m_Position + count - m_Size);
    }
    std::copy_n(bytes, count, m_Stream.begin() + static_cast<std::ptrdiff_t>(m_Position));
    m_Position += count;
    // Overwriting earlier bytes must not shorten the data, so the size only moves up.
    m_Size = std::max(m_Size, m_Position);
}

// All or nothing: with 3 bytes left, a 4-byte read copies none and keeps the position, and even a
// 1-byte read fails afterwards.
bool CMemoryStream::ReadRaw(std::uint8_t* bytes, const std::size_t count) {
    if (m_bFailed || m_bDisposed || Remaining() < count) {
        m_bFailed = true;
        return false;
    }
    const auto data = Data();
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(m_Position), count, bytes);
    m_Position += count;
    return true;
}

// Builds the value by shifts, so the host's byte order does not matter: bytes 0x34, 0x12 give
// 0x1234.
template <class U>
bool CMemoryStream::ReadLE(U& value) {
    static_assert(std::is_unsigned_v<U>);
    std::uint8_t bytes[sizeof(U)];
    if (!ReadRaw(bytes, sizeof(U))) {
        return false;
    }
    U result = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        result = static_cast<U>(result | (static_cast<U>(bytes[i]) << (8 * i)));
    }
    value = result;
    return true;
}

bool CMemoryStream::Read(bool& value) {
    std::uint8_t byte = 0;
    if (!ReadRaw(&byte, 1)) {
        return false;
    }
    value = byte != 0;
    return true;
}

bool CMemoryStream::Read(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!ReadLE(raw)) {
        return false;
    }
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool CMemoryStream::Read(std::uint32_t& value) {
    return ReadLE(value);
}

bool CMemoryStream::Read(std::int16_t& value) {
    std::uint16_t raw = 0;
    if (!ReadLE(raw)) {
        return false;
    }
    value = static_cast<std::int16_t>(raw);
    return true;
}

bool CMemoryStream::Read(std::int64_t& value) {
    std::uint64_t raw = 0;
    if (!ReadLE(raw)) {
        return false;
    }
    value = static_cast<std::int64_t>(raw);
    return true;
}

bool CMemoryStream::Read(float& value) {
    std::uint32_t raw = 0;
    if (!ReadLE(raw)) {
        return false;
    }
    // Copies the bit pattern, so the float comes back exactly as written.
    value = std::bit_cast<float>(raw);
    return true;
}

std::vector<std::uint8_t> CMemoryStream::ReadorWrite(const std::vector<std::uint8_t>& bytes,
                                                     const eTYPE type) {
    switch (type) {
        case eTYPE::READ: {
            std::int32_t length = 0;
            if (!Read(length)) {
                return {};
            }
            // Tested before the array is allocated, so a bad length costs no memory. With 10 bytes
            // left, 10 is accepted and 11 fails the stream.
            if (length < 0 || static_cast<std::size_t>(length) > Remaining()) {
                m_bFailed = true;
                return {};
            }
            std::vector<std::uint8_t> result(static_cast<std::size_t>(length));
            ReadRaw(result.data(), result.size());
            return result;
        }
        case eTYPE::WRITE:
            Write(static_cast<std::int32_t>(bytes.size()));
            WriteRaw(bytes.data(), bytes.size());
            return bytes;
        case eTYPE::SIZE:
            // The 4 is the length prefix, so 5 bytes count as 9.
            m_TotalSize += 4 + static_cast<std::int32_t>(bytes.size());
            return bytes;
    }
    return bytes;
}

void CMemoryStream::ReadorWriteCount(std::int32_t& count, const eTYPE type,
                                     const std::int32_t minElementSize) {
    if (type != eTYPE::READ) {
        ReadorWrite(count, type);
        return;
    }
    std::int32_t stored = 0;
    if (!Read(stored)) {
        return;
    }
    // The product is taken in 64 bits, where two int32 values cannot overflow it. Three elements
    // of 4 bytes need 12, so 10 remaining bytes refuse the count. A minElementSize of 0 leaves
    // only the negative check.
    const auto need = static_cast<std::uint64_t>(std::max(stored, 0)) *
                      static_cast<std::uint64_t>(std::max(minElementSize, 0));
    if (stored < 0 || need > Remaining()) {
        m_bFailed = true;
        return;
    }
    count = stored;
}

}  // namespace lib::libdef
