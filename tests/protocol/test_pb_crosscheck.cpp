// Every generated class against libprotobuf's classes compiled from the equivalent .proto:
// bodies we write parse there with the same values, and bodies written there decode here.
// Single values are set non-zero and message list elements are never empty, where the two
// encodings differ on purpose; number and text lists carry zeros and empty texts, which both
// write.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "ProtoFiller.h"
#include "ProtoTestSupport.h"
#include "proto_check.pb.h"

using namespace prototest;
namespace gp = google::protobuf;

namespace {

void fillTheirs(gp::Message& m, int depth, int& n) {
    const gp::Descriptor* d = m.GetDescriptor();
    const gp::Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        ++n;
        const bool rep = f->is_repeated();
        switch (f->cpp_type()) {
            case gp::FieldDescriptor::CPPTYPE_INT32:
                if (rep) { r->AddInt32(&m, f, n); r->AddInt32(&m, f, 0); r->AddInt32(&m, f, -n); } else r->SetInt32(&m, f, -n);
                break;
            case gp::FieldDescriptor::CPPTYPE_INT64:
                if (rep) { r->AddInt64(&m, f, int64_t{n} << 40); r->AddInt64(&m, f, 0); r->AddInt64(&m, f, -3); } else r->SetInt64(&m, f, (int64_t{n} << 33) + 1);
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT32:
                if (rep) { r->AddUInt32(&m, f, 0xFFFFFFF0u); r->AddUInt32(&m, f, 0); } else r->SetUInt32(&m, f, 0x80000000u + static_cast<uint32_t>(n));
                break;
            case gp::FieldDescriptor::CPPTYPE_UINT64:
                if (rep) { r->AddUInt64(&m, f, ~0ull); r->AddUInt64(&m, f, 0); } else r->SetUInt64(&m, f, ~0ull - static_cast<uint64_t>(n));
                break;
            case gp::FieldDescriptor::CPPTYPE_FLOAT:
                if (rep) { r->AddFloat(&m, f, n + 0.75f); r->AddFloat(&m, f, 0.0f); } else r->SetFloat(&m, f, static_cast<float>(n) + 0.25f);
                break;
            case gp::FieldDescriptor::CPPTYPE_DOUBLE:
                if (rep) { r->AddDouble(&m, f, n * 0.125); r->AddDouble(&m, f, 0.0); } else r->SetDouble(&m, f, n * 0.75);
                break;
            case gp::FieldDescriptor::CPPTYPE_BOOL:
                if (rep) { r->AddBool(&m, f, true); r->AddBool(&m, f, false); } else r->SetBool(&m, f, true);
                break;
            case gp::FieldDescriptor::CPPTYPE_STRING: {
                const bool isBytes = f->type() == gp::FieldDescriptor::TYPE_BYTES;
                std::string v = isBytes ? std::string("\x00\x7F", 2) : std::string("t");
                if (isBytes)
                    v.push_back(static_cast<char>(n));
                else
                    v.append(std::to_string(n));
                if (rep) { r->AddString(&m, f, v); r->AddString(&m, f, isBytes ? "\x01" : ""); } else r->SetString(&m, f, v);
                break;
            }
            case gp::FieldDescriptor::CPPTYPE_MESSAGE:
                if (!rep) {
                    fillTheirs(*r->MutableMessage(&m, f), depth + 1, n);
                } else if (addElementsAt(depth + 1, ProtoFactory::Instance()->classInfo(f->message_type()->name()))) {
                    fillTheirs(*r->AddMessage(&m, f), depth + 1, n);
                    fillTheirs(*r->AddMessage(&m, f), depth + 1, n);
                }
                break;
            default: FAIL() << "type not covered by the filler";
        }
    }
}

template <class T, class Get>
std::vector<T> theirList(const gp::Message& m, const gp::FieldDescriptor* f, Get get) {
    std::vector<T> out;
    for (int k = 0; k < m.GetReflection()->FieldSize(m, f); ++k) out.push_back(get(k));
    return out;
}

// The first difference between our message and theirs, or the empty text.
std::string compare(ProtoMessage& ours, const gp::Message& theirs, const std::string& path) {
    const ProtoClassInfo* info = ours.classInfo();
    const gp::Descriptor* d = theirs.GetDescriptor();
    const gp::Reflection* r = theirs.GetReflection();
    if (static_cast<int>(info->field_count) != d->field_count()) return path + ": field counts differ";
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& fi = info->fields[i];
        const gp::FieldDescriptor* f = d->FindFieldByNumber(static_cast<int>(fi.number));
        const std::string p = path + "." + fi.name;
        if (!f || f->name() != fi.name) return p + ": no such field there";
        auto differ = [&](auto a, auto b) { return a == b ? std::string() : p + ": " + ::testing::PrintToString(a) + " vs " + ::testing::PrintToString(b); };
        auto bytesOf = [](const std::string& s) { return ProtoBytes(s.begin(), s.end()); };
        std::string diff;
        switch (fi.type) {
            case 1: diff = differ(*ours.fieldAs<int32_t>(i), r->GetInt32(theirs, f)); break;
            case 2: diff = differ(*ours.fieldAs<int64_t>(i), r->GetInt64(theirs, f)); break;
            case 3: diff = differ(*ours.fieldAs<uint32_t>(i), r->GetUInt32(theirs, f)); break;
            case 4: diff = differ(*ours.fieldAs<uint64_t>(i), r->GetUInt64(theirs, f)); break;
            case 5: diff = differ(*ours.fieldAs<float>(i), r->GetFloat(theirs, f)); break;
            case 6: diff = differ(*ours.fieldAs<double>(i), r->GetDouble(theirs, f)); break;
            case 7: diff = differ(*ours.fieldAs<std::string>(i), r->GetString(theirs, f)); break;
            case 8: diff = compare(*ours.fieldAs<ProtoRefBase>(i)->getBase(), r->GetMessage(theirs, f), p); break;
            case 9: diff = differ(*ours.fieldAs<ProtoBytes>(i), bytesOf(r->GetString(theirs, f))); break;
            case 10: diff = differ(*ours.fieldAs<bool>(i), r->GetBool(theirs, f)); break;
            case 101: diff = differ(*ours.fieldAs<std::vector<int32_t>>(i), theirList<int32_t>(theirs, f, [&](int k) { return r->GetRepeatedInt32(theirs, f, k); })); break;
            case 102: diff = differ(*ours.fieldAs<std::vector<int64_t>>(i), theirList<int64_t>(theirs, f, [&](int k) { return r->GetRepeatedInt64(theirs, f, k); })); break;
            case 103: diff = differ(*ours.fieldAs<std::vector<uint32_t>>(i), theirList<uint32_t>(theirs, f, [&](int k) { return r->GetRepeatedUInt32(theirs, f, k); })); break;
            case 104: diff = differ(*ours.fieldAs<std::vector<uint64_t>>(i), theirList<uint64_t>(theirs, f, [&](int k) { return r->GetRepeatedUInt64(theirs, f, k); })); break;
            case 105: diff = differ(*ours.fieldAs<std::vector<float>>(i), theirList<float>(theirs, f, [&](int k) { return r->GetRepeatedFloat(theirs, f, k); })); break;
            case 106: diff = differ(*ours.fieldAs<std::vector<double>>(i), theirList<double>(theirs, f, [&](int k) { return r->GetRepeatedDouble(theirs, f, k); })); break;
            case 107: diff = differ(*ours.fieldAs<std::vector<std::string>>(i), theirList<std::string>(theirs, f, [&](int k) { return r->GetRepeatedString(theirs, f, k); })); break;
            case 108: {
                const auto& l = *ours.fieldAs<ProtoListBase>(i);
                if (static_cast<int>(l.size()) != r->FieldSize(theirs, f)) return p + ": list sizes differ";
                for (size_t k = 0; k < l.size() && diff.empty(); ++k)
                    diff = compare(*l.getBase(k), r->GetRepeatedMessage(theirs, f, static_cast<int>(k)), p + "[" + std::to_string(k) + "]");
                break;
            }
            case 109: diff = differ(*ours.fieldAs<std::vector<ProtoBytes>>(i), theirList<ProtoBytes>(theirs, f, [&](int k) { return bytesOf(r->GetRepeatedString(theirs, f, k)); })); break;
            case 110: diff = differ(*ours.fieldAs<std::vector<bool>>(i), theirList<bool>(theirs, f, [&](int k) { return r->GetRepeatedBool(theirs, f, k); })); break;
            default: diff = p + ": type not compared";
        }
        if (!diff.empty()) return diff;
    }
    return {};
}

class CrossCheck : public ProtoFixture {
protected:
    static std::unique_ptr<gp::Message> theirs(const std::string& name) {
        const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pbcheck." + name);
        if (!d) return nullptr;
        return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
    }
};

TEST_F(CrossCheck, OurBodiesParseInLibprotobufWithTheSameValues) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto ours = ProtoFactory::Instance()->create_instance(name);
        int n = 0;
        fillOurs(*ours, 0, n);
        const ProtoBytes body = ProtobufNet::Serialize(*ours);
        ASSERT_FALSE(body.empty()) << name;
        auto pb = theirs(std::string(name));
        ASSERT_TRUE(pb) << name;
        ASSERT_TRUE(pb->ParseFromArray(body.data(), static_cast<int>(body.size()))) << name;
        EXPECT_EQ(compare(*ours, *pb, std::string(name)), "");
        // And libprotobuf writes the same body back, apart from packing its number lists.
        const std::string back = pb->SerializeAsString();
        auto again = ProtobufNet::unSerialize(reinterpret_cast<const uint8_t*>(back.data()), back.size(), name);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(ProtobufNet::Serialize(*again), body) << name;
    }
}

TEST_F(CrossCheck, LibprotobufBodiesDecodeHereWithTheSameValues) {
    for (std::string_view name : ProtoFactory::Instance()->classNames()) {
        auto pb = theirs(std::string(name));
        ASSERT_TRUE(pb) << name;
        int n = 0;
        fillTheirs(*pb, 0, n);
        const std::string body = pb->SerializeAsString();
        auto ours = ProtoFactory::Instance()->Deserialize(std::string_view(body), std::string(name));
        ASSERT_TRUE(ours) << name;
        EXPECT_EQ(compare(*ours, *pb, std::string(name)), "");
    }
}

TEST_F(CrossCheck, AllZeroListElementWrittenByLibprotobufReadsBackAsADefaultInstance) {
    pbcheck::Proto10179006 pb;
    pb.set_equip_uid(5);
    pb.add_lock_entry_list();  // (0, 0): libprotobuf writes it as an element of length 0
    auto* pair = pb.add_lock_entry_list();
    pair->set_key(1);
    pair->set_value(2);
    const std::string body = pb.SerializeAsString();
    EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(body.data()), body.size()), "08 05 1A 00 1A 04 08 01 10 02");
    auto ours = ProtobufNet::unSerialize(reinterpret_cast<const uint8_t*>(body.data()), body.size(), "Proto10179006");
    ASSERT_TRUE(ours);
    EXPECT_EQ(compare(*ours, pb, "Proto10179006"), "");
}

TEST_F(CrossCheck, GeneratedProtoMatchesTheSchemaShape) {
    pbcheck::ProtoShowHero h;
    EXPECT_EQ(h.GetDescriptor()->field_count(), 30);
    EXPECT_EQ(h.GetDescriptor()->FindFieldByName("totem_info")->message_type()->name(), "ProtoHeroTotem");
}

}  // namespace
