/*
 * Checks a byte stream whose one overloaded call writes, measures or reads a value, depending on
 * the mode passed with it. Tests feed values or hand-made bytes through a fresh stream and compare
 * the exact output, the counted size and the failure flag. Writing and measuring must agree byte
 * for byte, since a size pass stores nothing and only counts. Reading depends on order: values
 * come back in the sequence they were written, and one failed read makes the later ones fail too.
 */
#include "foundation/lib/CMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using lib::libdef::CMemoryStream;
using eTYPE = CMemoryStream::eTYPE;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Each field callback runs twice on separate streams, once to write and once to measure. The value
// lives inside the callback, so both passes start from the same input, and bytes serves as both
// the expected content and the expected length.
struct WidthCase {
    std::string name;
    std::function<void(CMemoryStream&, eTYPE)> field;
    Bytes bytes;
};

std::vector<WidthCase> WidthCases() {
    return {
        {"bool true",
         [](CMemoryStream& s, eTYPE t) {
             bool v = true;
             s.ReadorWrite(v, t);
         },
         {0x01}},
        {"bool false",
         [](CMemoryStream& s, eTYPE t) {
             bool v = false;
             s.ReadorWrite(v, t);
         },
         {0x00}},
        {"short -2",
         [](CMemoryStream& s, eTYPE t) {
             // In 16-bit two's complement -2 is 0xFFFE, and the low byte goes first, giving FE FF.
             std::int16_t v = -2;
             s.ReadorWrite(v, t);
         },
         {0xFE, 0xFF}},
        {"int 1",
         [](CMemoryStream& s, eTYPE t) {
             std::int32_t v = 1;
             s.ReadorWrite(v, t);
         },
         {0x01, 0, 0, 0}},
        {"int -1",
         [](CMemoryStream& s, eTYPE t) {
             std::int32_t v = -1;
             s.ReadorWrite(v, t);
         },
         {0xFF, 0xFF, 0xFF, 0xFF}},
        {"uint 0x80000001",
         [](CMemoryStream& s, eTYPE t) {
             // The two end bytes differ, so a swapped byte order would show: 01 comes first and 80
             // last.
             std::uint32_t v = 0x80000001u;
             s.ReadorWrite(v, t);
         },
         {0x01, 0, 0, 0x80}},
        {"long 1",
         [](CMemoryStream& s, eTYPE t) {
             std::int64_t v = 1;
             s.ReadorWrite(v, t);
         },
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"float 1.0",
         [](CMemoryStream& s, eTYPE t) {
             // The IEEE 754 bits of 1.0f are 0x3F800000, stored low byte first as 00 00 80 3F.
             float v = 1.0f;
             s.ReadorWrite(v, t);
         },
         {0x00, 0x00, 0x80, 0x3F}},
        {"enum as int32",
         [](CMemoryStream& s, eTYPE t) {
             // The enum takes the width of its underlying type, so 0x0102 fills four bytes: 02 01
             // 00 00.
             enum class eKey : std::int32_t { A = 0x0102 };
             eKey v = eKey::A;
             s.ReadorWrite(v, t);
         },
         {0x02, 0x01, 0, 0}},
        {"byte array of 3",
         [](CMemoryStream& s, eTYPE t) {
             // An array is a 32-bit length followed by its raw bytes, so three elements take 4 + 3
             // = 7 bytes and an empty array still takes 4.
             s.ReadorWrite(Bytes{7, 8, 9}, t);
         },
         {3, 0, 0, 0, 7, 8, 9}},
        {"byte array of 0", [](CMemoryStream& s, eTYPE t) { s.ReadorWrite(Bytes{}, t); }, {0, 0, 0, 0}},
    };
}

}  // namespace

TEST(CMemoryStreamTest, WidthsAndSizesAgree) {
    for (const WidthCase& c : WidthCases()) {
        SCOPED_TRACE(c.name);
        CMemoryStream writer;
        c.field(writer, eTYPE::WRITE);
        EXPECT_EQ(writer.ToBytes(), c.bytes);

        CMemoryStream sizer;
        c.field(sizer, eTYPE::SIZE);
        EXPECT_EQ(sizer.GetTotalSize(), static_cast<std::int32_t>(c.bytes.size()));
        EXPECT_TRUE(sizer.ToBytes().empty()) << "a SIZE pass writes nothing";
    }
}

TEST(CMemoryStreamTest, SizeOfMixedRecordAndByteArray) {
    CMemoryStream sizer;
    bool b = true;
    std::int16_t s = 1;
    std::int32_t i = 1;
    std::int64_t l = 1;
    sizer.ReadorWrite(b, eTYPE::SIZE);
    sizer.ReadorWrite(s, eTYPE::SIZE);
    sizer.ReadorWrite(i, eTYPE::SIZE);
    sizer.ReadorWrite(l, eTYPE::SIZE);
    // 1 + 2 + 4 + 8 = 15: fields are packed with no alignment padding, unlike a struct holding the
    // same members.
    EXPECT_EQ(sizer.GetTotalSize(), 15);

    const Bytes ten(10, 0xAB);
    CMemoryStream arraySizer;
    arraySizer.ReadorWrite(ten, eTYPE::SIZE);
    CMemoryStream arrayWriter;
    arrayWriter.ReadorWrite(ten, eTYPE::WRITE);
    // The 4-byte length plus 10 data bytes, both as counted and as really written.
    EXPECT_EQ(arraySizer.GetTotalSize(), 14);
    EXPECT_EQ(arrayWriter.ToBytes().size(), 14u);
}

TEST(CMemoryStreamTest, RoundTripOfEveryType) {
    CMemoryStream writer;
    bool b = true;
    std::int16_t s = -12345;
    std::int32_t i = -123456789;
    // This lies above the signed 32-bit maximum of 2147483647, so handling it as signed would be
    // noticed on the way back.
    std::uint32_t u = 4000000000u;
    std::int64_t l = -9000000000000000000;
    float f = -3.25f;
    const Bytes blob{1, 2, 3, 4, 5};
    writer.ReadorWrite(b, eTYPE::WRITE);
    writer.ReadorWrite(s, eTYPE::WRITE);
    writer.ReadorWrite(i, eTYPE::WRITE);
    writer.ReadorWrite(u, eTYPE::WRITE);
    writer.ReadorWrite(l, eTYPE::WRITE);
    writer.ReadorWrite(f, eTYPE::WRITE);
    writer.ReadorWrite(blob, eTYPE::WRITE);
    const Bytes bytes = writer.ToBytes();

    CMemoryStream reader(bytes);
    bool b2 = false;
    std::int16_t s2 = 0;
    std::int32_t i2 = 0;
    std::uint32_t u2 = 0;
    std::int64_t l2 = 0;
    float f2 = 0;
    reader.ReadorWrite(b2, eTYPE::READ);
    reader.ReadorWrite(s2, eTYPE::READ);
    reader.ReadorWrite(i2, eTYPE::READ);
    reader.ReadorWrite(u2, eTYPE::READ);
    reader.ReadorWrite(l2, eTYPE::READ);
    reader.ReadorWrite(f2, eTYPE::READ);
    // The array form hands back what it read as its return value; the argument is only an input,
    // which is why an empty one will do here.
    const Bytes blob2 = reader.ReadorWrite(Bytes{}, eTYPE::READ);
    EXPECT_FALSE(reader.IsFailed());
    // The end is reached only if the reads consumed exactly what the writes produced: 1 + 2 + 4 +
    // 4 + 8 + 4 + 4 + 5 = 32 bytes.
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_EQ(b2, b);
    EXPECT_EQ(s2, s);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(u2, u);
    EXPECT_EQ(l2, l);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(blob2, blob);
}

TEST(CMemoryStreamTest, AnyNonZeroByteReadsAsTrue) {
    const Bytes data{0x02, 0x00};
    CMemoryStream reader(data);
    bool first = false;
    // Starts as the opposite of the expected result, so the zero byte must really be stored for
    // the check to pass.
    bool second = true;
    reader.ReadorWrite(first, eTYPE::READ);
    reader.ReadorWrite(second, eTYPE::READ);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(CMemoryStreamTest, ShortReadFailsAndLeavesValue) {
    const Bytes data{1, 2, 3};
    CMemoryStream reader(data);
    // Three bytes are one short of an int. The value 77 shows that a partial read is not copied
    // into the target.
    std::int32_t value = 77;
    reader.ReadorWrite(value, eTYPE::READ);
    EXPECT_TRUE(reader.IsFailed());
    EXPECT_EQ(value, 77);

    // Once failed, a read that would fit still fails: nothing after a gap is trusted.
    bool flag = false;
    reader.ReadorWrite(flag, eTYPE::READ);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(reader.IsFailed());
}

TEST(CMemoryStreamTest, ByteArrayLengthsThatCannotBeTrusted) {
    struct Case {
        const char* name;
        Bytes data;
        bool fails;
        std::size_t size;
    };
    // The length is checked against the bytes left after it: 2 with two bytes left fits, 3 does
    // not. 0x7FFFFFFF is the largest positive length, and adding it to the 4 bytes already read
    // would overflow a 32-bit int. The last case ends before the length itself is complete.
    const Case cases[] = {
        {"empty array", {0, 0, 0, 0}, false, 0},
        {"exact fit", {2, 0, 0, 0, 9, 9}, false, 2},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 9, 9}, true, 0},
        {"longer than the data", {3, 0, 0, 0, 9, 9}, true, 0},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F}, true, 0},
        {"no length", {1, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryStream reader(c.data);
        // The argument has three elements so that a failed read returning it would be caught; the
        // result must be empty instead.
        const Bytes result = reader.ReadorWrite(Bytes{5, 5, 5}, eTYPE::READ);
        EXPECT_EQ(reader.IsFailed(), c.fails);
        EXPECT_EQ(result.size(), c.size);
    }
}

TEST(CMemoryStreamTest, CountIsRefusedWhenItCannotFit) {
    struct Case {
        const char* name;
        Bytes data;
        std::int32_t minElementSize;
        bool fails;
    };
    // A count passes if count times the minimum element size fits in the rest of the data: 2 * 4 =
    // 8 with 8 bytes left is accepted, with 4 left it is refused. For the huge count, 0x7FFFFFFF *
    // 8 does not fit in 32 bits, so the test must hold without wrapping.
    const Case cases[] = {
        {"zero count", {0, 0, 0, 0}, 4, false},
        {"two ints that are there", {2, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 4, false},
        {"two ints with one missing", {2, 0, 0, 0, 1, 1, 1, 1}, 4, true},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, 1, true},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 0}, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryStream reader(c.data);
        // No case holds -5, so finding it afterwards proves that a refused count was not stored.
        std::int32_t count = -5;
        reader.ReadorWriteCount(count, eTYPE::READ, c.minElementSize);
        EXPECT_EQ(reader.IsFailed(), c.fails);
        if (c.fails) {
            EXPECT_EQ(count, -5);
        }
    }

    CMemoryStream writer;
    std::int32_t count = 3;
    // The fit test applies to reading only: a count of 3 is written although no elements follow it
    // yet.
    writer.ReadorWriteCount(count, eTYPE::WRITE, 4);
    EXPECT_EQ(writer.ToBytes(), (Bytes{3, 0, 0, 0}));
}

TEST(CMemoryStreamTest, ToBytesIgnoresPositionAndStreamWorksInBothDirections) {
    CMemoryStream stream;
    std::int32_t a = 1;
    std::int32_t b = 2;
    stream.ReadorWrite(a, eTYPE::WRITE);
    stream.ReadorWrite(b, eTYPE::WRITE);
    // Rewinding moves the position but drops no data, so the whole 8 bytes are still returned and
    // the next read starts at the first int.
    stream.SetSeekStart();
    EXPECT_EQ(stream.ToBytes().size(), 8u);
    EXPECT_FALSE(stream.IsEnd());

    std::int32_t back = 0;
    stream.ReadorWrite(back, eTYPE::READ);
    EXPECT_EQ(back, 1);
}

TEST(CMemoryStreamTest, UnknownModeAndDisposeChangeNothing) {
    CMemoryStream stream;
    std::int32_t value = 5;
    // 7 is none of the modes, so the call must not touch the value, the bytes or the counted size.
    stream.ReadorWrite(value, static_cast<eTYPE>(7));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(stream.ToBytes().empty());
    EXPECT_EQ(stream.GetTotalSize(), 0);

    stream.ReadorWrite(value, eTYPE::WRITE);
    // After disposal the stream stays unusable: a write is dropped without storing anything, and a
    // read sets the failure flag and leaves the value at 5.
    stream.Dispose();
    EXPECT_TRUE(stream.ToBytes().empty());
    stream.ReadorWrite(value, eTYPE::WRITE);
    EXPECT_TRUE(stream.ToBytes().empty());
    stream.ReadorWrite(value, eTYPE::READ);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(value, 5);
}
