// The little-endian reader and writer: the value forms, and reads past the end.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "net/ByteArray.h"
#include "net/WriteByteArray.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteArrayTest, WriterProducesTheLittleEndianForms) {
    struct Case {
        const char* what;
        void (*write)(WriteByteArray&);
        Bytes bytes;
    };
    // A text starts with a 16-bit length and a block with a 32-bit count, low byte first. The
    // length counts UTF-8 bytes and not characters, so the single character in the last case has
    // length 3.
    const Case cases[] = {
        {"text xyz", [](WriteByteArray& w) { w.writeString(std::string("xyz")); }, {0x03, 0x00, 0x78, 0x79, 0x7A}},
        {"empty text", [](WriteByteArray& w) { w.writeString(std::string()); }, {0x00, 0x00}},
        {"int32 -2", [](WriteByteArray& w) { w.writeInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int16 0x1234", [](WriteByteArray& w) { w.writeInt16(0x1234); }, {0x34, 0x12}},
        {"int16 -1", [](WriteByteArray& w) { w.writeInt16(-1); }, {0xFF, 0xFF}},
        {"byte 0xFF", [](WriteByteArray& w) { w.writeByte(0xFF); }, {0xFF}},
        {"bools", [](WriteByteArray& w) { w.writeBool(true); w.writeBoolean(false); w.writeBoolean(true); }, {1, 0, 1}},
        {"byte block", [](WriteByteArray& w) { w.writeByteList({9, 8}); }, {0x02, 0x00, 0x00, 0x00, 9, 8}},
        {"utf-8 text", [](WriteByteArray& w) { w.writeString(std::string("中")); }, {0x03, 0x00, 0xE4, 0xB8, 0xAD}},
    };
    for (const auto& c : cases) {
        // A new writer for each case, so the bytes compared come from that one write.
        WriteByteArray w;
        c.write(w);
        EXPECT_EQ(w.getBytes(), c.bytes) << c.what;
    }
}

TEST(ByteArrayTest, ReaderDecodesEachFormAndAdvancesPastIt) {
    // The fields follow the order of the reads below: text, empty text, byte, two booleans, int32,
    // float, int16, a block of two and a last byte. A read that took the wrong number of bytes
    // would spoil those after it.
    ByteArray r(Bytes{0x03, 0x00, 0x78, 0x79, 0x7A, 0x00, 0x00, 0xFF, 0x05, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,
                      0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0x80});
    EXPECT_EQ(r.readString(), "xyz");
    // Two bytes of length plus three of text.
    EXPECT_EQ(r.pos, 5);
    EXPECT_EQ(r.readString(), "");
    // Despite its name, readInt8 gives 255 for 0xFF and not -1.
    EXPECT_EQ(r.readInt8(), 255);
    // The byte is 0x05: any value other than zero reads as true, though the writer puts 1.
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.readBool());
    EXPECT_EQ(r.readInt32(), -2);
    // The bytes 00 00 80 3F are 0x3F800000 in little-endian order, the IEEE 754 form of 1.0.
    EXPECT_EQ(r.readFloat32(), 1.0f);
    EXPECT_EQ(r.readInt16(), -2);
    EXPECT_EQ(r.readByteList(), (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(r.readByte(), 0x80);
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(ByteArrayTest, WrittenValuesReadBackUnchanged) {
    WriteByteArray w;
    w.writeString(std::string("héllo"));
    w.writeInt32(INT32_MIN);
    w.writeInt16(INT16_MAX);
    // An empty block still writes its count of 0, which the reader needs to find the boolean after
    // it.
    w.writeByteList({});
    w.writeBool(true);
    ByteArray r(w.getBytes());
    EXPECT_EQ(r.readString(), "héllo");
    EXPECT_EQ(r.readInt32(), INT32_MIN);
    EXPECT_EQ(r.readInt16(), INT16_MAX);
    EXPECT_TRUE(r.readByteList().empty());
    EXPECT_TRUE(r.readBool());
}

TEST(ByteArrayTest, ReadsPastTheEndFailWithoutReading) {
    struct Case {
        const char* what;
        Bytes bytes;
        void (*read)(ByteArray&);
        int32_t posAfter;  // the count of a string or block is consumed before its data fails
    };
    // Numbers are checked before the position moves, so a failed read leaves it at 0. A text or
    // block has already used its 2 or 4 count bytes. A negative count must be refused before it
    // serves as a size. In the huge case, adding the count 0x7FFFFFFF to position 4 would overflow
    // 32 bits, so it has to be compared with the bytes that remain.
    const Case cases[] = {
        {"empty reader", {}, [](ByteArray& r) { r.readByte(); }, 0},
        {"int16 of one byte", {1}, [](ByteArray& r) { r.readInt16(); }, 0},
        {"int32 of three bytes", {1, 2, 3}, [](ByteArray& r) { r.readInt32(); }, 0},
        {"float of two bytes", {1, 2}, [](ByteArray& r) { r.readFloat32(); }, 0},
        {"text longer than the rest", {0x05, 0x00, 0x41}, [](ByteArray& r) { r.readString(); }, 2},
        {"text of negative length", {0xFF, 0xFF, 0x41}, [](ByteArray& r) { r.readString(); }, 2},
        {"block longer than the rest", {0x09, 0, 0, 0, 1}, [](ByteArray& r) { r.readByteList(); }, 4},
        {"block of negative count", {0xFF, 0xFF, 0xFF, 0xFF}, [](ByteArray& r) { r.readByteList(); }, 4},
        {"huge block count", {0xFF, 0xFF, 0xFF, 0x7F, 1}, [](ByteArray& r) { r.readByteList(); }, 4},
    };
    for (const auto& c : cases) {
        ByteArray r(c.bytes);
        // The position is checked after the throw, so the reader must still be usable once a read
        // has failed.
        EXPECT_THROW(c.read(r), std::out_of_range) << c.what;
        EXPECT_EQ(r.pos, c.posAfter) << c.what;
    }
}

TEST(ByteArrayTest, DefaultReaderHoldsAnEmptyArray) {
    ByteArray r;
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_THROW(r.readBool(), std::out_of_range);
}

TEST(ByteArrayTest, WriterRefusesNullAndOverlongTexts) {
    WriteByteArray w;
    // Null is refused, while an empty text is valid and writes a length of 0.
    EXPECT_THROW(w.writeString(std::nullopt), std::invalid_argument);
    EXPECT_THROW(w.writeString(std::string(WriteByteArray::MAX_STRING_BYTES + 1, 'a')), std::length_error);
    // Both refusals happen before any byte is written; a length left behind without its text would
    // shift everything after it.
    EXPECT_TRUE(w.getBytes().empty());
    w.writeString(std::string(WriteByteArray::MAX_STRING_BYTES, 'a'));
    ByteArray r(w.getBytes());
    // The longest allowed text also has to come back whole: the reader treats a length of 0xFFFF
    // as negative, so the limit must stay within the positive 16-bit range.
    EXPECT_EQ(r.readString().size(), WriteByteArray::MAX_STRING_BYTES);
}

TEST(ByteArrayTest, GetBytesGivesSeparateEqualCopiesAndClearEmpties) {
    WriteByteArray w;
    w.writeInt16(7);
    Bytes a = w.getBytes();
    Bytes b = w.getBytes();
    EXPECT_EQ(a, b);
    // Changing one copy must not reach the writer's own bytes, so the next call still equals the
    // untouched copy.
    a[0] = 99;
    EXPECT_EQ(w.getBytes(), b);
    w.clear();
    EXPECT_TRUE(w.getBytes().empty());
}

}  // namespace
