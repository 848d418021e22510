#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace lib::libdef {

// Turns records into little-endian bytes and back. A record has one routine that
// visits its fields in a fixed order with a mode, so writing, reading and sizing
// can never drift apart. A read past the data puts the stream in a failed state:
// the value is left unchanged and every later read fails too; the record routine
// checks IsFailed() at its end.
class CMemoryStream {
  public:
    enum class eTYPE : std::int32_t { READ = 0, WRITE = 1, SIZE = 2 };

    // An empty growable stream, for WRITE and SIZE passes.
    CMemoryStream();
    // A stream over the caller's bytes, read in place; the caller keeps them alive.
    explicit CMemoryStream(std::span<const std::uint8_t> data);
    // A stream that keeps the bytes it reads.
    explicit CMemoryStream(std::vector<std::uint8_t>&& data);

    CMemoryStream(const CMemoryStream&) = delete;
    CMemoryStream& operator=(const CMemoryStream&) = delete;

    // Forgets the bytes; later operations do nothing and reads fail.
    void Dispose();
    // Everything written so far, whatever the position.
    std::vector<std::uint8_t> ToBytes() const;
    // Hands over the bytes written without a copy; the stream is left empty.
    std::vector<std::uint8_t> TakeBytes();
    // Room for this many bytes, so a large record is written without regrowing.
    void Reserve(std::size_t bytes);
    // Bytes counted by SIZE passes.
    std::int32_t GetTotalSize() const { return m_TotalSize; }
    void SetSeekStart();
    bool IsEnd() const;
    // True once a read ran past the data or was refused.
    bool IsFailed() const { return m_bFailed; }
    // A record routine refuses what it read (an index or kind out of bounds): the
    // stream fails as if the data had ended, so the whole load is refused.
    void Fail() { m_bFailed = true; }
    // Bytes left between the position and the end.
    std::size_t Remaining() const;

    // Inline, so the record routines that walk a large map write each field without a call.
    void ReadorWrite(bool& value, const eTYPE type) { Visit(value, type); }
    void ReadorWrite(std::int16_t& value, const eTYPE type) { Visit(value, type); }
    void ReadorWrite(std::int32_t& value, const eTYPE type) { Visit(value, type); }
    void ReadorWrite(std::uint32_t& value, const eTYPE type) { Visit(value, type); }
    void ReadorWrite(std::int64_t& value, const eTYPE type) { Visit(value, type); }
    void ReadorWrite(float& value, const eTYPE type) { Visit(value, type); }
    // Enums (key codes included) are stored as their int32 value.
    template <class E>
    requires std::is_enum_v<E>
    void ReadorWrite(E& value, const eTYPE type) {
        auto raw = static_cast<std::int32_t>(value);
        const bool wasFailed = m_bFailed;
        ReadorWrite(raw, type);
        if (type == eTYPE::READ && !wasFailed && !m_bFailed) {
            value = static_cast<E>(raw);
        }
    }
    // Length-prefixed bytes. READ returns a new array; a length that is negative
    // or longer than the data left fails the stream and returns an empty array.
    std::vector<std::uint8_t> ReadorWrite(const std::vector<std::uint8_t>& bytes, eTYPE type);

    // The count of a list. On READ a count is refused (the stream fails, the value
    // stays) when it is negative or when count elements of at least minElementSize
    // bytes could not fit in what is left, so nothing is allocated from a bad count.
    void ReadorWriteCount(std::int32_t& count, eTYPE type, std::int32_t minElementSize = 1);

    void Write(const bool value) { WriteLE(static_cast<std::uint8_t>(value ? 1 : 0)); }
    void Write(const std::int32_t value) { WriteLE(static_cast<std::uint32_t>(value)); }
    void Write(const std::uint32_t value) { WriteLE(value); }
    void Write(const std::int16_t value) { WriteLE(static_cast<std::uint16_t>(value)); }
    void Write(const std::int64_t value) { WriteLE(static_cast<std::uint64_t>(value)); }
    void Write(const float value) { WriteLE(std::bit_cast<std::uint32_t>(value)); }

    // Each returns false, leaving the value unchanged, when the data ends.
    bool Read(bool& value);
    bool Read(std::int32_t& value);
    bool Read(std::uint32_t& value);
    bool Read(std::int16_t& value);
    bool Read(std::int64_t& value);
    bool Read(float& value);

  private:
    template <class V>
    void Visit(V& value, const eTYPE type) {
        switch (type) {
            case eTYPE::READ:
                Read(value);
                break;
            case eTYPE::WRITE:
                Write(value);
                break;
            case eTYPE::SIZE:
                // A bool is one byte on disk whatever sizeof(bool) is.
                m_TotalSize += std::is_same_v<V, bool> ? 1 : static_cast<std::int32_t>(sizeof(V));
                break;
        }
    }

    template <class U>
    void WriteLE(const U value) {
        static_assert(std::is_unsigned_v<U>);
        // The usual case, a record written front to back: the bytes go straight on the end.
        if (m_Position == m_Size && !m_bDisposed && !m_bExternal) {
            if (m_Stream.size() - m_Size < sizeof(U)) Grow(sizeof(U));
            std::uint8_t* out = m_Stream.data() + m_Size;
            for (std::size_t i = 0; i < sizeof(U); ++i) {
                out[i] = static_cast<std::uint8_t>(value >> (8 * i));
            }
            m_Size += sizeof(U);
            m_Position = m_Size;
            return;
        }
        std::uint8_t bytes[sizeof(U)];
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        WriteRaw(bytes, sizeof(U));
    }

    std::span<const std::uint8_t> Data() const;
    // Room for at least this many more bytes after the written ones.
    void Grow(std::size_t bytes);
    void WriteRaw(const std::uint8_t* bytes, std::size_t count);
    bool ReadRaw(std::uint8_t* bytes, std::size_t count);
    template <class U>
    bool ReadLE(U& value);

    // The bytes are the first m_Size of the buffer; the rest is room to write into.
    std::vector<std::uint8_t> m_Stream;
    std::size_t m_Size = 0;
    std::span<const std::uint8_t> m_External;
    bool m_bExternal = false;
    bool m_bDisposed = false;
    bool m_bFailed = false;
    std::size_t m_Position = 0;
    std::int32_t m_TotalSize = 0;
};

}  // namespace lib::libdef
