// Byte-level behaviour of the writer, the reader and the per-slot value steps.
#include <bit>
#include <functional>
#include <limits>

#include "ProtoTestSupport.h"
#include "protocol/runtime/ProtoDecodeError.h"

using namespace prototest;

namespace {

class WireCodec : public ProtoFixture {
protected:
    std::string written(const std::function<void(ProtoWriterStream&)>& write) {
        ProtoMemoryStream stream;
        ProtoWriterStream w;
        w.set_stream(&stream);
        write(w);
        w.Flush();
        return hex(stream.toArray());
    }
    static ProtoField slot(uint64_t code) {
        ProtoField f;
        f.field_type(code);
        return f;
    }
};

struct SlotCase {
    const char* name;
    std::function<ProtoField()> make;
    uint64_t field;
    const char* expected;
};

TEST_F(WireCodec, SlotWritersProduceTheDocumentedBytes) {
    const SlotCase cases[] = {
        {"int32 5", [] { auto f = slot(1); f.int32_value(5); return f; }, 1, "08 05"},
        {"int32 300 in field 2", [] { auto f = slot(1); f.int32_value(300); return f; }, 2, "10 AC 02"},
        {"int32 300 in field 1", [] { auto f = slot(1); f.int32_value(300); return f; }, 1, "08 AC 02"},
        {"int32 0 is left out", [] { return slot(1); }, 1, ""},
        {"int32 -1 takes ten bytes", [] { auto f = slot(1); f.int32_value(-1); return f; }, 1, "08 FF FF FF FF FF FF FF FF FF 01"},
        {"int64 -2", [] { auto f = slot(2); f.int64_value(-2); return f; }, 1, "08 FE FF FF FF FF FF FF FF FF 01"},
        {"uint32 max", [] { auto f = slot(3); f.uint32_value(0xFFFFFFFFu); return f; }, 1, "08 FF FF FF FF 0F"},
        {"uint64 max", [] { auto f = slot(4); f.uint64_value(~0ull); return f; }, 1, "08 FF FF FF FF FF FF FF FF FF 01"},
        {"field 16 has a two-byte key", [] { auto f = slot(1); f.int32_value(1); return f; }, 16, "80 01 01"},
        {"float 0 is written", [] { return slot(5); }, 3, "1D 00 00 00 00"},
        {"float 1.5", [] { auto f = slot(5); f.float_value(1.5f); return f; }, 1, "0D 00 00 C0 3F"},
        {"double 0 is written", [] { return slot(6); }, 2, "11 00 00 00 00 00 00 00 00"},
        {"bool true as int32", [] { auto f = slot(10); f.int32_value(1); return f; }, 1, "08 01"},
        {"string abc", [] { auto f = slot(7); f.string_value("abc"); return f; }, 1, "0A 03 61 62 63"},
        {"empty string is left out", [] { return slot(7); }, 1, ""},
        {"bytes", [] { auto f = slot(9); f.object_value(ProtoObject::make<ProtoBytes>(9, ProtoBytes{1, 2})); return f; }, 1, "0A 02 01 02"},
        {"repeated int32 [0, 5] not packed",
         [] { auto f = slot(101); f.object_value(ProtoObject::make<std::vector<int32_t>>(101, std::vector<int32_t>{0, 5})); return f; }, 1, "08 00 08 05"},
        {"repeated int32 [0, 0, 7]",
         [] { auto f = slot(101); f.object_value(ProtoObject::make<std::vector<int32_t>>(101, std::vector<int32_t>{0, 0, 7})); return f; }, 1, "08 00 08 00 08 07"},
        {"repeated int32 with a list of the wrong type writes nothing",
         [] { auto f = slot(101); f.object_value(ProtoObject::make<std::vector<int64_t>>(102, std::vector<int64_t>{1})); return f; }, 1, ""},
        {"repeated string ['', abc]",
         [] { auto f = slot(107); f.object_value(ProtoObject::make<std::vector<std::string>>(107, std::vector<std::string>{"", "abc"})); return f; }, 1, "0A 00 0A 03 61 62 63"},
    };
    for (const auto& c : cases) {
        ProtoField f = c.make();
        const std::string got = written([&](ProtoWriterStream& w) {
            switch (f.base_field_type()) {
                case 1: case 10: ProtoMessage::write_int32_value(w, c.field, f); break;
                case 2: ProtoMessage::write_int64_value(w, c.field, f); break;
                case 3: ProtoMessage::write_uint32_value(w, c.field, f); break;
                case 4: ProtoMessage::write_uint64_value(w, c.field, f); break;
                case 5: ProtoMessage::write_float_value(w, c.field, f); break;
                case 6: ProtoMessage::write_double_value(w, c.field, f); break;
                case 7: ProtoMessage::write_string_value(w, c.field, f); break;
                case 9: ProtoMessage::write_bytes_value(w, c.field, f); break;
            }
        });
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(WireCodec, ReadersInvertTheWritersForEveryScalarType) {
    struct Case { uint64_t code; uint64_t raw; };
    const Case cases[] = {{1, static_cast<uint64_t>(-1)}, {2, static_cast<uint64_t>(INT64_MIN)}, {3, 0xFFFFFFFFull}, {4, ~0ull}};
    for (const auto& c : cases) {
        ProtoField in = slot(c.code);
        in.uint64_value(c.raw);
        if (c.code == 1) in.int32_value(-1);
        const ProtoBytes body = bytes(written([&](ProtoWriterStream& w) {
            if (c.code == 1) ProtoMessage::write_int32_value(w, 1, in);
            if (c.code == 2) ProtoMessage::write_int64_value(w, 1, in);
            if (c.code == 3) ProtoMessage::write_uint32_value(w, 1, in);
            if (c.code == 4) ProtoMessage::write_uint64_value(w, 1, in);
        }));
        ProtoReaderStream r;
        r.set_buffer(body.data(), body.size(), 0, static_cast<int64_t>(body.size()));
        uint64_t number;
        uint32_t wire;
        r.read_key(number, wire);
        ProtoField out = slot(c.code);
        if (c.code == 1) ProtoMessage::read_int32_value(r, out);
        if (c.code == 2) ProtoMessage::read_int64_value(r, out);
        if (c.code == 3) ProtoMessage::read_uint32_value(r, out);
        if (c.code == 4) ProtoMessage::read_uint64_value(r, out);
        EXPECT_EQ(number, 1u);
        EXPECT_EQ(wire, 0u);
        if (c.code == 1) EXPECT_EQ(out.int32_value(), -1);
        else if (c.code == 3) EXPECT_EQ(out.uint32_value(), 0xFFFFFFFFu);
        else EXPECT_EQ(out.uint64_value(), c.raw) << c.code;
        EXPECT_EQ(r.readable_bytes(), 0);
    }
}

TEST_F(WireCodec, VarintsCutShortOrOverlongStayInsideTheWindow) {
    struct Case { const char* body; uint64_t value; int32_t consumed; };
    const Case cases[] = {
        {"AC 02", 300, 2},
        {"AC", 0x2C, 1},                                   // cut by the end: the bits read so far
        {"", 0, 0},
        {"FF FF FF FF FF FF FF FF FF FF 01", ~0ull, 11},   // 11 bytes: extra bits fold in modulo 64
    };
    for (const auto& c : cases) {
        const ProtoBytes b = bytes(c.body);
        ProtoReaderStream r;
        r.set_buffer(b.data(), b.size(), 0, static_cast<int64_t>(b.size()));
        EXPECT_EQ(r.read_uint64(), c.value) << c.body;
        EXPECT_EQ(r.position(), c.consumed) << c.body;
    }
}

TEST_F(WireCodec, ShortFixedValuesAndLengthsAreCutToTheBytesLeft) {
    const ProtoBytes f = bytes("00 00 C0");
    ProtoReaderStream r;
    r.set_buffer(f.data(), f.size(), 0, 3);
    EXPECT_EQ(r.read_float(), std::bit_cast<float>(0x00C00000u));
    EXPECT_EQ(r.readable_bytes(), 0);

    const ProtoBytes s = bytes("0A 61 62 63 64");  // length 10, four bytes left
    r.set_buffer(s.data(), s.size(), 0, 5);
    EXPECT_EQ(r.read_string(), "abcd");
    EXPECT_EQ(r.readable_bytes(), 0);

    const ProtoBytes huge = bytes("FF FF FF FF 07 01 02");  // a length of 2^31 - 1 with two bytes left
    r.set_buffer(huge.data(), huge.size(), 0, 7);
    EXPECT_EQ(hex(r.read_array_bytes()), "01 02");

    const ProtoBytes negative = bytes("FF FF FF FF 0F 01");  // reads as -1: no array
    r.set_buffer(negative.data(), negative.size(), 0, 6);
    EXPECT_TRUE(r.read_array_bytes().empty());
}

TEST_F(WireCodec, InvalidUtf8DecodesToReplacementCharacters) {
    const ProtoBytes s = bytes("06 61 FF 62 E2 82 63");
    ProtoReaderStream r;
    r.set_buffer(s.data(), s.size(), 0, 7);
    EXPECT_EQ(r.read_string(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
}

TEST_F(WireCodec, BlocksGrowInWholeStepsOf1024Bytes) {
    struct Case { int32_t written; int32_t asked; size_t length; };
    const Case cases[] = {{1000, 100, 2048}, {1000, 3000, 4096}, {0, 1024, 1024}, {0, 1025, 2048}};
    for (const auto& c : cases) {
        ProtoWriterStream w;
        w.set_stream(nullptr);
        for (int32_t i = 0; i < c.written; ++i) w.write_uint32(7);
        w.ensure_space(c.asked);
        EXPECT_EQ(w.buffer().size(), c.length) << c.written << "+" << c.asked;
        EXPECT_EQ(w.write_count(), c.written);
        EXPECT_EQ(w.buffer()[0], c.written ? 7 : 0);
    }
}

TEST_F(WireCodec, A3000ByteBlockReplacesTheBufferOnceBy3072Bytes) {
    ProtoField f = slot(9);
    f.object_value(ProtoObject::make<ProtoBytes>(9, ProtoBytes(3000, 0x5A)));
    ProtoWriterStream w;
    w.set_stream(nullptr);
    ProtoMessage::write_bytes_value(w, 1, f);
    EXPECT_EQ(w.buffer().size(), 3072u);
    EXPECT_EQ(w.write_count(), 1 + 2 + 3000);
}

TEST_F(WireCodec, ByteRangesBeyondTheSourceAreCut) {
    const ProtoBytes src{1, 2, 3};
    EXPECT_EQ(written([&](ProtoWriterStream& w) { w.write_proto_bytes(1, src.data(), src.size(), 1, 10); }), "0A 02 02 03");
    EXPECT_EQ(written([&](ProtoWriterStream& w) { w.write_proto_bytes(1, src.data(), src.size(), 5, 2); }), "0A 00");
    EXPECT_EQ(written([&](ProtoWriterStream& w) { w.write_proto_bytes(1, nullptr, 0, 0, 4); }), "0A 00");
}

TEST_F(WireCodec, NestedFlushAppendsLengthAndBody) {
    ProtoWriterStream inner;
    inner.set_stream(nullptr);
    inner.write_proto_int32(1, 5);
    EXPECT_EQ(written([&](ProtoWriterStream& w) {
                  w.write_key(3, 2);
                  inner.Flush(w);
              }),
              "1A 02 08 05");
}

TEST_F(WireCodec, ReaderWindowIsClampedToTheStream) {
    ProtoMemoryStream stream(bytes("01 02 03 04"));
    ProtoReaderStream r;
    r.set_stream(&stream, 2, 100);
    EXPECT_EQ(r.readable_bytes(), 2);
    r.set_stream(&stream, -5, 1);
    EXPECT_EQ(r.position(), 0);
    EXPECT_EQ(r.readable_bytes(), 1);
    r.set_stream(&stream, 10, 10);
    EXPECT_EQ(r.readable_bytes(), 0);
}

}  // namespace
